// Keeps a second copy of the program from running beside the first: a running copy holds a named
// event, and a start that finds the event present ends at once. With it, the window and process
// searches that the guard uses. Everything runs on the GUI thread; snapshots must not overlap.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// One top-level window as seen when the snapshot was taken.
struct TopLevelWindowRecord {
  HWND windowHandle = nullptr;
  DWORD processId = 0;          // 0 when it cannot be read
  DWORD threadId = 0;           // 0 when it cannot be read
  std::string windowTitle;      // at most 255 bytes
  std::string windowClassName;  // at most 49 bytes
};

// "对不起,该进程已打开!"
inline constexpr char kDefaultInstanceNotice[] =
    "\xB6\xD4\xB2\xBB\xC6\xF0,\xB8\xC3\xBD\xF8\xB3\xCC\xD2\xD1\xB4\xF2\xBF\xAA!";
// "友情提醒"
inline constexpr char kDefaultProcessMessageTitle[] = "\xD3\xD1\xC7\xE9\xCC\xE1\xD0\xD1";

// Returns only when no other process holds the event `eventName` (empty: a fixed name of the
// program's), which this copy then holds until its process ends. The name is used as given: no
// namespace, no case folding. When another copy holds it: shows `noticeText` (empty: the default)
// with the style as given and the title "友情提醒:" when `showNotice`, waits for the box to be
// closed, brings the running copy's window to the front when `activateRunning`, and ends the
// program with exit code 0.
void EnsureSingleInstance(const std::string& eventName = {}, bool showNotice = false,
                          const std::string& noticeText = kDefaultInstanceNotice, UINT noticeStyle = 0,
                          bool activateRunning = false);

// The searches and the box below serve the guard; outside this file only tests reach them.

// MessageBoxA, waiting until the box is closed. The button code minus 1 (0 OK, 1 Cancel, 2 Abort,
// 3 Retry, 4 Ignore, 5 Yes, 6 No), -1 when no box could be shown. An empty title takes the
// default. Without a given owner, the own process's first visible top-level window owns the box;
// with none, the box has no owner.
int ShowMessageBoxForProcess(const std::string& messageText, UINT messageStyle = MB_ICONINFORMATION,
                             const std::string& messageTitle = kDefaultProcessMessageTitle,
                             std::optional<HWND> ownerWindow = std::nullopt);

// The first top-level window, in enumeration order, of the process that is visible now and whose
// title and class name hold the given parts (ContainsTextPart: ASCII case ignored, at character
// starts); a part not given is not tested. Null when none.
HWND FindVisibleWindowOfProcess(DWORD processId, const std::optional<std::string>& titlePart = std::nullopt,
                                const std::optional<std::string>& classPart = std::nullopt);

// Replaces the contents of `records` with one record for each top-level window, in enumeration
// order. The number of records.
int SnapshotTopLevelWindows(std::vector<TopLevelWindowRecord>& records);

// What FindMainWindowOfProcessName gives when no process has the name: all bits set.
HWND NoSuchProcessWindow();
// The first visible top-level window of the first process with that executable file name (case
// ignored); null when it has none, NoSuchProcessWindow() when no process has the name.
HWND FindMainWindowOfProcessName(const std::string& exeName);
// The id of the first process, in snapshot order, with that executable file name; the own process
// is not skipped. Case ignored means ASCII letters only (SameExecutableName). 0 when none.
DWORD FindProcessIdByName(const std::string& exeName, bool caseSensitive = false);

// Restores the window, brings it to the foreground and places it above all non-topmost windows,
// or above all windows when `makeTopmost`. Size and place stay. No effect on a null or -1 handle.
void ActivateWindow(HWND windowHandle, bool makeTopmost = false);
