/*
 * Windows side of the single-instance guard and its searches. EnsureSingleInstance tries to open a
 * named event. If the event exists, it may show a box, may activate the running copy's window, and
 * then ends the program. If the event does not exist, it creates it. Window searches take a fresh
 * EnumWindows snapshot of records and filter it, testing visibility live. The process search walks
 * a Toolhelp process snapshot, and FindMainWindowOfProcessName joins the two: first the process
 * with that file name, then its first visible window.
 */
#include "app/single_instance.h"

#include <tlhelp32.h>

#include "app/single_instance_text.h"
#include "platform/runtime.h"
#include "platform/scoped_win.h"
#include "watcher/player_windows.h"

namespace {

constexpr char kDefaultInstanceEventName[] = "Veltrin.SingleInstance";
constexpr char kRefusalTitle[] = "\xD3\xD1\xC7\xE9\xCC\xE1\xD0\xD1:";  // "友情提醒:"
constexpr int kClassNameBufferSize = 50;

DWORD GetWindowProcessId(HWND windowHandle) {
  DWORD processId = 0;
  GetWindowThreadProcessId(windowHandle, &processId);
  return processId;
}

DWORD GetWindowThreadId(HWND windowHandle) { return GetWindowThreadProcessId(windowHandle, nullptr); }

// At most 49 bytes.
std::string GetWindowClassName50(HWND windowHandle) {
  char name[kClassNameBufferSize] = {};
  const int length = GetClassNameA(windowHandle, name, kClassNameBufferSize);
  // A failed call returns 0 and gives an empty name.
  return std::string(name, length > 0 ? static_cast<size_t>(length) : 0);
}

bool IsWindowShown(HWND windowHandle) { return IsWindowVisible(windowHandle) != FALSE; }

void RecordTopLevelWindow(std::vector<TopLevelWindowRecord>& records, HWND windowHandle) {
  records.push_back({.windowHandle = windowHandle,
                     .processId = GetWindowProcessId(windowHandle),
                     .threadId = GetWindowThreadId(windowHandle),
                     .windowTitle = ReadWindowTitle(windowHandle),
                     .windowClassName = GetWindowClassName50(windowHandle)});
}

// EnumWindows callback: appends the window's record to the std::vector<TopLevelWindowRecord> that
// `records` points to; never stops the enumeration.
BOOL CALLBACK RecordTopLevelWindowCallback(HWND windowHandle, LPARAM records) {
  RecordTopLevelWindow(*reinterpret_cast<std::vector<TopLevelWindowRecord>*>(records), windowHandle);
  return TRUE;
}

}  // namespace

void EnsureSingleInstance(const std::string& eventName, bool showNotice, const std::string& noticeText,
                          UINT noticeStyle, bool activateRunning) {
  const std::string name = eventName.empty() ? kDefaultInstanceEventName : eventName;
  // Neither handle is ever closed: the event marks a running copy for exactly as long as the
  // process that created it lives, and the platform closes the handles when processes end.
  if (OpenEventA(EVENT_ALL_ACCESS, FALSE, name.c_str())) {
    if (showNotice) {
      // The refusal has its own title with a trailing colon, not kDefaultProcessMessageTitle, and
      // a style of 0 is MB_OK.
      ShowMessageBoxForProcess(noticeText.empty() ? kDefaultInstanceNotice : noticeText, noticeStyle, kRefusalTitle);
    }
    // The search goes by runtime::ExecutableFileName(), not by the event name. A null or
    // NoSuchProcessWindow() result leaves ActivateWindow without effect.
    if (activateRunning) ActivateWindow(FindMainWindowOfProcessName(runtime::ExecutableFileName()));
    runtime::EndProgram(0);
  }
  // A failed open, whatever the reason, counts as no other copy; two starts at the same moment can
  // both get here.
  CreateEventA(nullptr, FALSE, FALSE, name.c_str());
}

int ShowMessageBoxForProcess(const std::string& messageText, UINT messageStyle, const std::string& messageTitle,
                             std::optional<HWND> ownerWindow) {
  // An owner the caller gives is used even when it is null; only a missing owner starts the
  // search, which snapshots every top-level window.
  HWND owner = ownerWindow ? *ownerWindow : FindVisibleWindowOfProcess(GetCurrentProcessId());
  const std::string& title = messageTitle.empty() ? std::string(kDefaultProcessMessageTitle) : messageTitle;
  // Example: OK is IDOK 1, giving 0; No is IDNO 7, giving 6; MessageBoxA returns 0 when it fails,
  // giving -1.
  return MessageBoxA(owner, messageText.c_str(), title.c_str(), messageStyle) - 1;
}

HWND FindVisibleWindowOfProcess(DWORD processId, const std::optional<std::string>& titlePart,
                                const std::optional<std::string>& classPart) {
  std::vector<TopLevelWindowRecord> records;
  // A new snapshot each call: windows created after it are not seen, and windows destroyed since
  // then fail the live visibility test.
  SnapshotTopLevelWindows(records);
  for (const TopLevelWindowRecord& record : records) {
    // Visibility is tested now, not when the snapshot was taken.
    if (record.processId == processId && IsWindowShown(record.windowHandle) &&
        (!titlePart || ContainsTextPart(record.windowTitle, *titlePart)) &&
        (!classPart || ContainsTextPart(record.windowClassName, *classPart))) {
      return record.windowHandle;
    }
  }
  return nullptr;
}

int SnapshotTopLevelWindows(std::vector<TopLevelWindowRecord>& records) {
  std::vector<TopLevelWindowRecord> gathered;
  EnumWindows(RecordTopLevelWindowCallback, reinterpret_cast<LPARAM>(&gathered));
  // `records` changes only in this one move, after EnumWindows returns; whatever the callback
  // appended by then becomes the result, possibly nothing.
  records = std::move(gathered);
  return static_cast<int>(records.size());
}

// -1 as a handle, distinct from the null that FindVisibleWindowOfProcess gives when the process
// exists but shows no window.
HWND NoSuchProcessWindow() { return reinterpret_cast<HWND>(static_cast<INT_PTR>(-1)); }

HWND FindMainWindowOfProcessName(const std::string& exeName) {
  const DWORD processId = FindProcessIdByName(exeName);
  if (processId == 0) return NoSuchProcessWindow();
  return FindVisibleWindowOfProcess(processId);
}

DWORD FindProcessIdByName(const std::string& exeName, bool caseSensitive) {
  UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return 0;
  PROCESSENTRY32 entry{};
  // Process32First fails unless dwSize holds the structure's size.
  entry.dwSize = sizeof entry;
  for (BOOL found = Process32First(snapshot.Get(), &entry); found; found = Process32Next(snapshot.Get(), &entry)) {
    if (SameExecutableName(entry.szExeFile, exeName, caseSensitive)) return entry.th32ProcessID;
  }
  return 0;
}

void ActivateWindow(HWND windowHandle, bool makeTopmost) {
  // Restored first, so a minimised or maximised window gets its normal size back before it is
  // raised.
  ShowWindow(windowHandle, SW_RESTORE);
  SetForegroundWindow(windowHandle);
  SetWindowPos(windowHandle, makeTopmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
