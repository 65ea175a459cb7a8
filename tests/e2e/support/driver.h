// Drives the real vltn.exe under Wine from outside: its program folder, its process, its
// windows and boxes, its settings, and what it asked the browser library to do.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// Polls `condition` until it holds or `timeout` passes.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s);

// "Z:\..." for a path of the Unix side.
std::string WindowsPath(const std::string& unixPath);
std::string EnvironmentPath(const char* variable);

// One call the program made into the browser library.
struct BrowserCall {
  std::string command;  // BrowCreate, LoadUrl or Run
  DWORD thread = 0;
  HWND parent = nullptr;  // BrowCreate only
  std::wstring address;
  ULONGLONG tick = 0;
};

// A fresh folder holding the program and, unless told otherwise, the recording ECef.dll.
class ProgramFolder {
 public:
  explicit ProgramFolder(bool withBrowserLibrary = true, const std::string& executableName = "vltn.exe");
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string Executable() const { return path_ + "\\" + executableName_; }
  const std::string& ExecutableName() const { return executableName_; }
  std::vector<BrowserCall> BrowserCalls() const;
  std::vector<BrowserCall> BrowserCalls(const std::string& command) const;

 private:
  std::string path_;
  std::string executableName_;
};

struct MessageBoxInfo {
  HWND window = nullptr;
  std::string title;
  std::string text;
  bool hasIcon = false;
  std::vector<std::string> buttons;
};

struct ComboEntry {
  std::string text;
  LPARAM data = 0;  // the entry's item data: a kit combo keeps its icon there
};

class RunningProgram {
 public:
  // Starts the program from `folder`, with another folder as its current directory.
  explicit RunningProgram(const ProgramFolder& folder);
  ~RunningProgram();  // ends the process if it still runs
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  DWORD ProcessId() const { return processId_; }
  // The visible main window, once it is there.
  HWND MainWindow(std::chrono::milliseconds timeout = 30s);
  HWND Control(int id);
  std::string Caption(int id);
  bool IsControlVisible(int id);
  bool IsControlEnabled(int id);
  int SwitchState(int id);
  // Combos: the entries in list order, the 0-based selection (-1 for none) and the kit combo's
  // value (the 1-based selection, 0 for none).
  std::vector<ComboEntry> ComboEntries(int id);
  int ComboIndex(int id);
  int KitComboValue(int id);
  // A key pressed and released on a control, as the keyboard delivers it.
  void PressKey(int id, WORD virtualKey);
  // Waits until the program's GUI thread has handled everything posted to it so far.
  bool Settle();
  // A click on the close button that the skin draws in the main window's header.
  void ClickCloseButton();
  // A message box of the program, once one shows.
  std::optional<MessageBoxInfo> WaitForMessageBox(std::chrono::milliseconds timeout = 10s);
  // The exit code, once the process has ended.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout = 15s);
  bool Running() const;
  std::vector<HWND> TopLevelWindows() const;

 private:
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  HWND mainWindow_ = nullptr;
};

// What the screen shows in a rectangle of screen coordinates, row by row.
std::vector<COLORREF> ScreenPixels(const RECT& rect);

MessageBoxInfo ReadMessageBox(HWND box);
void PressMessageBoxButton(HWND box, int buttonId);

// HKEY_CURRENT_USER\Software\Morvex\VLTN
namespace settings_store {
void Clear();
std::optional<std::string> Read(const char* name);
void Write(const char* name, const std::string& text);
std::vector<std::string> ValueNames();
}  // namespace settings_store

// True once a start-up has run to its end: its last step stores ZD = "1".
bool StartUpFinished();

std::wstring Widen(const std::string& gbk);

// One notice that a program sent to the notification area about an icon.
struct TrayNotice {
  DWORD message = 0;  // NIM_ADD, NIM_MODIFY or NIM_DELETE
  DWORD process = 0;  // of the icon's window, when the notice came
  HWND window = nullptr;
  UINT id = 0;
  UINT flags = 0;
  UINT callbackMessage = 0;
  std::wstring tip;
  int iconWidth = 0;  // 0 without an icon
  int iconHeight = 0;
};

// Stands in for the taskbar's notification area while it lives: a topmost window of the shell's
// class, so that Shell_NotifyIcon finds it before Wine's own. It records each notice and keeps
// the icons as a shell does: an add of a present icon, or a change or delete of an absent one,
// fails. It reads what Wine's shell32 sends: WM_COPYDATA with the NIM_ message as dwData and
// data that begins with the fields of NOTIFYICONDATA in a fixed layout.
class RecordingShell {
 public:
  RecordingShell();
  ~RecordingShell();
  RecordingShell(const RecordingShell&) = delete;
  RecordingShell& operator=(const RecordingShell&) = delete;

  // False when Shell_NotifyIcon would not reach this stand-in.
  bool Active() const;
  std::vector<TrayNotice> Notices() const;
  // The notices about icons of windows of one process.
  std::vector<TrayNotice> Notices(DWORD process) const;
  bool HasIcon(HWND window, UINT id) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace e2e
