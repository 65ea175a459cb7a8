/*
 * Drives a copy of the program from outside for the end-to-end tests. ProgramFolder makes a
 * temporary folder holding the executable and, optionally, the recording browser library, whose
 * tab-separated log BrowserCalls reads back. RunningProgram starts that copy, finds its windows by
 * process id, and reads or works its controls through messages with time-outs, so a busy GUI
 * thread cannot hang a test. settings_store reads and writes the program's registry key.
 * RecordingShell runs its own thread with a window of the taskbar's class, which records the
 * tray-icon notices sent to it and tracks which icons are present; WaitUntil's 20 ms polling ties
 * the waits together.
 */
#include "support/driver.h"

#include "app/main_window_layout.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/window_class.h"

namespace e2e {
namespace {

// Matched together with the child-control check in MainWindow, so that only the real main window
// is accepted.
constexpr char kMainWindowClass[] = "VeltrinWindow";
// Generous: a loaded test machine can keep the program's GUI thread busy for a while.
constexpr UINT kReplyTimeoutMs = 10000;
constexpr char kSettingsKey[] = "Software\\Morvex\\VLTN";

std::string ClassName(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// Sent with a time-out rather than through GetWindowText, so the text comes from the other
// process's window and the call gives up after kReplyTimeoutMs; on failure the zeroed buffer
// yields an empty string.
std::string WindowText(HWND window) {
  char text[4096] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, kReplyTimeoutMs,
                      &copied);
  return std::string(text);
}

// Depth-first: children go before the folder itself. Read-only files are reset to normal first,
// because DeleteFileA refuses read-only files; failures are ignored.
void DeleteFolder(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = entry.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        DeleteFolder(path);
      } else {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(find, &entry));
    FindClose(find);
  }
  RemoveDirectoryA(folder.c_str());
}

// Two passes, one to size the result and one to convert; the log writes its addresses as UTF-8.
std::wstring FromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), units);
  return result;
}

// Converts to code page 936, so combo texts compare with the GBK byte strings the tests use.
std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int bytes =
      WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), result.data(), bytes, nullptr, nullptr);
  return result;
}

}  // namespace

// The condition is tested before the deadline, so even a zero time-out evaluates it once; between
// tries the loop sleeps 20 ms.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Sleep(20);
  }
}

// A path that already has a drive letter is kept. Any other path gets a Z: prefix and backslashes,
// so "/tmp/vltn.exe" becomes "Z:\tmp\vltn.exe".
std::string WindowsPath(const std::string& unixPath) {
  if (unixPath.size() > 1 && unixPath[1] == ':') return unixPath;
  std::string path = "Z:" + unixPath;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string EnvironmentPath(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? WindowsPath(value) : std::string();
}

// Empty text returns at once, because a zero-length conversion reports failure rather than zero
// units.
std::wstring Widen(const std::string& gbk) {
  if (gbk.empty()) return {};
  const int units = MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
  std::wstring result(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), result.data(), units);
  return result;
}

// --- program folder -------------------------------------------------------------------------

ProgramFolder::ProgramFolder(bool withBrowserLibrary, const std::string& executableName)
    : executableName_(executableName) {
  // The process id and a running count make each folder name distinct, both within a run and
  // across parallel test processes: the third folder of process 4242 is vltn-e2e-4242-3.
  static int counter = 0;
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  path_ = std::string(temp) + "vltn-e2e-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
  CreateDirectoryA(path_.c_str(), nullptr);
  CopyFileA(EnvironmentPath("VELTRIN_VLTN_EXE").c_str(), Executable().c_str(), FALSE);
  if (withBrowserLibrary) {
    CopyFileA(EnvironmentPath("VELTRIN_RECORDING_ECEF").c_str(), (path_ + "\\ECef.dll").c_str(), FALSE);
  }
}

// Removes the folder with everything the program wrote into it.
ProgramFolder::~ProgramFolder() { DeleteFolder(path_); }

// Each log line is command, thread, parent window in hex, UTF-8 address and tick, separated by
// tabs. Trailing CRs are dropped and lines with fewer than five fields are skipped. A missing log
// gives an empty list, and the file is read again on every call, so the result reflects what has
// been logged so far.
std::vector<BrowserCall> ProgramFolder::BrowserCalls() const {
  std::vector<BrowserCall> calls;
  std::ifstream log(path_ + "\\ECef.log", std::ios::binary);
  std::string line;
  while (std::getline(log, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t')) fields.push_back(field);
    if (fields.size() < 5) continue;
    BrowserCall call;
    call.command = fields[0];
    call.thread = std::stoul(fields[1]);
    call.parent = reinterpret_cast<HWND>(std::stoull(fields[2], nullptr, 16));
    call.address = FromUtf8(fields[3]);
    call.tick = std::stoull(fields[4]);
    calls.push_back(call);
  }
  return calls;
}

std::vector<BrowserCall> ProgramFolder::BrowserCalls(const std::string& command) const {
  std::vector<BrowserCall> selected;
  for (const BrowserCall& call : BrowserCalls()) {
    if (call.command == command) selected.push_back(call);
  }
  return selected;
}

// --- running program ------------------------------------------------------------------------

RunningProgram::RunningProgram(const ProgramFolder& folder) {
  // The temporary folder, not the program's own folder, becomes the working directory, so anything
  // the program finds beside itself must come from its executable's path.
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // Quoted so that a path with spaces stays one argument; CreateProcessA gets a writable buffer
  // for the command line.
  std::string commandLine = "\"" + folder.Executable() + "\"";
  if (CreateProcessA(folder.Executable().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, temp,
                     &startup, &info)) {
    // Only the process handle is kept; the thread handle is closed at once.
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    processId_ = info.dwProcessId;
  }
}

// A copy that is still running is ended with exit code 1 and given up to 10 s to go before its
// handle is closed.
RunningProgram::~RunningProgram() {
  if (!process_) return;
  if (Running()) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 10000);
  }
  CloseHandle(process_);
}

// A zero wait that times out means the process has not ended yet.
bool RunningProgram::Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

// EnumWindows visits top-level windows only; the search state travels through the LPARAM.
std::vector<HWND> RunningProgram::TopLevelWindows() const {
  struct Search {
    DWORD processId;
    std::vector<HWND> windows;
  } search{processId_, {}};
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        auto* s = reinterpret_cast<Search*>(context);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->processId) s->windows.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.windows;
}

// A cached handle is reused while it is still a window. Otherwise this polls for a visible
// top-level window of the main class that has a child with id 1001, and on a time-out it returns
// whatever mainWindow_ last held, which callers check for null.
HWND RunningProgram::MainWindow(std::chrono::milliseconds timeout) {
  if (mainWindow_ && IsWindow(mainWindow_)) return mainWindow_;
  WaitUntil(
      [&] {
        for (HWND window : TopLevelWindows()) {
          if (ClassName(window) == kMainWindowClass && GetDlgItem(window, 1001) && IsWindowVisible(window)) {
            mainWindow_ = window;
            return true;
          }
        }
        return false;
      },
      timeout);
  return mainWindow_;
}

// Every accessor resolves the control through MainWindow again, so it follows a main window that
// has been recreated.
HWND RunningProgram::Control(int id) { return GetDlgItem(MainWindow(), id); }
std::string RunningProgram::Caption(int id) { return WindowText(Control(id)); }
// Reads the style bit, not IsWindowVisible, so a control counts as visible even when it lies
// outside the window or its parent is hidden.
bool RunningProgram::IsControlVisible(int id) { return (GetWindowLongA(Control(id), GWL_STYLE) & WS_VISIBLE) != 0; }
bool RunningProgram::IsControlEnabled(int id) { return IsWindowEnabled(Control(id)) != FALSE; }
// Only BST_CHECKED gives 1; an indeterminate state or a failed send gives 0.
int RunningProgram::SwitchState(int id) {
  DWORD_PTR state = 0;
  SendMessageTimeoutA(Control(id), BM_GETCHECK, 0, 0, SMTO_NORMAL, kReplyTimeoutMs, &state);
  return state == BST_CHECKED ? 1 : 0;
}

// The text of an entry is fetched only when its length fits the 256-unit buffer; longer entries
// come back with an empty name.
std::vector<ComboEntry> RunningProgram::ComboEntries(int id) {
  HWND combo = Control(id);
  std::vector<ComboEntry> entries;
  DWORD_PTR count = 0;
  SendMessageTimeoutA(combo, CB_GETCOUNT, 0, 0, SMTO_NORMAL, kReplyTimeoutMs, &count);
  for (WPARAM index = 0; index < count; ++index) {
    // Asked in UTF-16: Wine gives another process an owner-drawn combo's text as UTF-16 even when
    // it is asked in ANSI.
    wchar_t text[256] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(combo, CB_GETLBTEXTLEN, index, 0, SMTO_NORMAL, kReplyTimeoutMs, &length);
    if (length < std::size(text)) {
      SendMessageTimeoutW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, kReplyTimeoutMs,
                          &length);
    }
    DWORD_PTR data = 0;
    SendMessageTimeoutA(combo, CB_GETITEMDATA, index, 0, SMTO_NORMAL, kReplyTimeoutMs, &data);
    entries.push_back({Narrow(text), static_cast<LPARAM>(data)});
  }
  return entries;
}

// CB_ERR (-1) stays when nothing is selected or the send fails; the cast through LRESULT keeps it
// at -1 instead of a large unsigned value.
int RunningProgram::ComboIndex(int id) {
  DWORD_PTR selection = static_cast<DWORD_PTR>(CB_ERR);
  SendMessageTimeoutA(Control(id), CB_GETCURSEL, 0, 0, SMTO_NORMAL, kReplyTimeoutMs, &selection);
  return static_cast<int>(static_cast<LRESULT>(selection));
}

// One-based: index 0 gives 1, and no selection (-1) gives 0.
int RunningProgram::KitComboValue(int id) { return ComboIndex(id) + 1; }

void RunningProgram::PressKey(int id, WORD virtualKey) {
  HWND control = Control(id);
  // The scan code goes in bits 16 to 23 with a repeat count of 1; the key-up adds bits 30 and 31,
  // the previous-state and transition flags.
  const LPARAM scanCode = static_cast<LPARAM>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC)) << 16;
  PostMessageA(control, WM_KEYDOWN, virtualKey, scanCode | 1);
  PostMessageA(control, WM_KEYUP, virtualKey, scanCode | 1 | 0xC0000000);
}

// Each call uses a new marker value, so a value left by an earlier call cannot satisfy the wait.
// It returns false if the marker is not read back within 30 s.
bool RunningProgram::Settle() {
  // A harmless posted marker, the text limit of the unused edit box 编辑框1, comes out of the
  // queue after them.
  static WPARAM marker = 1000;
  HWND probe = Control(mainwin::编辑框1);
  PostMessageA(probe, EM_SETLIMITTEXT, ++marker, 0);
  return WaitUntil(
      [&] {
        DWORD_PTR limit = 0;
        SendMessageTimeoutA(probe, EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, 5000, &limit);
        return limit == marker;
      },
      30s);
}

void RunningProgram::ClickCloseButton() {
  HWND main = MainWindow();
  RECT client{};
  GetClientRect(main, &client);
  // The skin puts the close button, 30 x 24, 8 pixels in from the top right corner.
  const LPARAM point = MAKELPARAM(client.right - 8 - 15, 8 + 12);
  PostMessageA(main, WM_LBUTTONDOWN, MK_LBUTTON, point);
  PostMessageA(main, WM_LBUTTONUP, 0, point);
}

// #32770 is the dialog class that message boxes use; the first visible one found is read.
std::optional<MessageBoxInfo> RunningProgram::WaitForMessageBox(std::chrono::milliseconds timeout) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        for (HWND window : TopLevelWindows()) {
          if (ClassName(window) == "#32770" && IsWindowVisible(window)) {
            found = window;
            return true;
          }
        }
        return false;
      },
      timeout);
  if (!found) return std::nullopt;
  return ReadMessageBox(found);
}

// Gives nullopt when the program never started or has not ended within the time-out.
std::optional<DWORD> RunningProgram::WaitForExit(std::chrono::milliseconds timeout) {
  if (!process_ || WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return code;
}

std::vector<COLORREF> ScreenPixels(const RECT& rect) {
  std::vector<COLORREF> pixels;
  HDC screen = GetDC(nullptr);
  for (LONG y = rect.top; y < rect.bottom; ++y) {
    for (LONG x = rect.left; x < rect.right; ++x) pixels.push_back(GetPixel(screen, x, y));
  }
  ReleaseDC(nullptr, screen);
  return pixels;
}

// The texts of the non-icon statics are joined in enumeration order. An icon static counts only if
// it actually holds an icon, and only visible buttons are listed, by caption. Both spellings of
// each class name are accepted.
MessageBoxInfo ReadMessageBox(HWND box) {
  MessageBoxInfo info;
  info.window = box;
  info.title = WindowText(box);
  struct Children {
    MessageBoxInfo* info;
  } children{&info};
  EnumChildWindows(
      box,
      [](HWND child, LPARAM context) -> BOOL {
        auto* c = reinterpret_cast<Children*>(context);
        const std::string className = ClassName(child);
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        if (className == "Static" || className == "STATIC") {
          if ((style & SS_TYPEMASK) == SS_ICON) {
            if (SendMessageA(child, STM_GETICON, 0, 0)) c->info->hasIcon = true;
          } else {
            const std::string text = WindowText(child);
            if (!text.empty()) c->info->text += text;
          }
        } else if ((className == "Button" || className == "BUTTON") && IsWindowVisible(child)) {
          c->info->buttons.push_back(WindowText(child));
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return info;
}

void PressMessageBoxButton(HWND box, int buttonId) {
  // The same WM_COMMAND a click would send. It is posted, so the call does not wait for the box to
  // close.
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0);
}

// --- settings -------------------------------------------------------------------------------

namespace settings_store {

// Removes the whole key and its subkeys; a key that is missing is ignored.
void Clear() { RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey); }

// A value that is missing, or does not fit in 1024 bytes, gives nullopt. A non-string value gives
// "(type N)", so a comparison with an expected text fails and shows the type. RRF_NOEXPAND keeps
// expandable strings as stored.
std::optional<std::string> Read(const char* name) {
  char buffer[1024] = {};
  DWORD size = sizeof buffer;
  DWORD type = 0;
  if (RegGetValueA(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_ANY | RRF_NOEXPAND, &type, buffer, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  if (type != REG_SZ) return "(type " + std::to_string(type) + ")";
  return std::string(buffer);
}

// Creates the key if needed; the size includes the terminating null, so "0" is stored as 2 bytes.
void Write(const char* name, const std::string& text) {
  HKEY key = nullptr;
  RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
  RegCloseKey(key);
}

// Enumerates until RegEnumValueA reports anything but success, which at the end is
// ERROR_NO_MORE_ITEMS; a missing key gives an empty list.
std::vector<std::string> ValueNames() {
  std::vector<std::string> names;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  for (DWORD index = 0;; ++index) {
    char name[256] = {};
    DWORD length = sizeof name;
    if (RegEnumValueA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, length);
  }
  RegCloseKey(key);
  return names;
}

}  // namespace settings_store

// Start-up counts as finished once ZD reads "1", which is why tests set it to "0" before starting.
bool StartUpFinished() {
  return WaitUntil([] { return settings_store::Read("ZD") == "1"; });
}

// --- recording shell ------------------------------------------------------------------------

namespace {

// The taskbar's class, which Shell_NotifyIcon looks up to deliver tray notices.
constexpr char kShellTrayClass[] = "Shell_TrayWnd";

// Offsets in the data of Wine's notification-area notices.
constexpr size_t kNoticeWindowAt = 0;
constexpr size_t kNoticeIdAt = 4;
constexpr size_t kNoticeFlagsAt = 8;
constexpr size_t kNoticeCallbackAt = 12;
constexpr size_t kNoticeTipAt = 16;
constexpr size_t kNoticeTipUnits = 128;
constexpr size_t kNoticeIconWidthAt = 944;
constexpr size_t kNoticeIconHeightAt = 948;

// Reads four bytes at the offset in native order; data too short for them gives 0 instead of
// reading past the end.
uint32_t ReadU32(const COPYDATASTRUCT& data, size_t at) {
  uint32_t value = 0;
  if (data.cbData >= at + sizeof value) std::memcpy(&value, static_cast<const char*>(data.lpData) + at, sizeof value);
  return value;
}

}  // namespace

// Shared by the test thread and the shell's own thread; the lock guards notices and icons.
struct RecordingShell::State {
  mutable std::mutex lock;
  std::vector<TrayNotice> notices;
  std::vector<std::pair<HWND, UINT>> icons;
  HWND window = nullptr;
  std::thread thread;

  // Every notice is recorded, including refused ones. The window is sent as 32 bits and is
  // sign-extended to a handle. The tip is read only when the whole 128-unit field is present and
  // stops at the first null. The return value becomes the sender's result: adding the same window
  // and id twice gives FALSE the second time and leaves one entry, modify succeeds only for a
  // known icon, and delete removes it.
  BOOL Receive(const COPYDATASTRUCT& data) {
    TrayNotice notice;
    notice.message = static_cast<DWORD>(data.dwData);
    notice.window = reinterpret_cast<HWND>(static_cast<INT_PTR>(static_cast<int32_t>(ReadU32(data, kNoticeWindowAt))));
    notice.id = ReadU32(data, kNoticeIdAt);
    notice.flags = ReadU32(data, kNoticeFlagsAt);
    notice.callbackMessage = ReadU32(data, kNoticeCallbackAt);
    if (data.cbData >= kNoticeTipAt + kNoticeTipUnits * sizeof(wchar_t)) {
      const auto* tip = reinterpret_cast<const wchar_t*>(static_cast<const char*>(data.lpData) + kNoticeTipAt);
      notice.tip.assign(tip, wcsnlen(tip, kNoticeTipUnits));
    }
    if (notice.flags & NIF_ICON) {
      notice.iconWidth = static_cast<int>(ReadU32(data, kNoticeIconWidthAt));
      notice.iconHeight = static_cast<int>(ReadU32(data, kNoticeIconHeightAt));
    }
    GetWindowThreadProcessId(notice.window, &notice.process);

    std::lock_guard<std::mutex> guard(lock);
    notices.push_back(notice);
    const std::pair<HWND, UINT> icon{notice.window, notice.id};
    const auto found = std::find(icons.begin(), icons.end(), icon);
    switch (notice.message) {
      case NIM_ADD:
        if (found != icons.end()) return FALSE;
        icons.push_back(icon);
        return TRUE;
      case NIM_MODIFY: return found != icons.end();
      case NIM_DELETE:
        if (found == icons.end()) return FALSE;
        icons.erase(found);
        return TRUE;
      default: return FALSE;
    }
  }

  // The State pointer passed at creation is stored at WM_NCCREATE, so later messages find it;
  // messages before that see no State. WM_CLOSE destroys the window and WM_DESTROY ends the
  // message loop.
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      SetWindowLongPtrA(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    }
    auto* self = reinterpret_cast<State*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && message == WM_COPYDATA) return self->Receive(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    if (message == WM_CLOSE) {
      DestroyWindow(window);
      return 0;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
  }
};

// The thread registers the class, creates the window and hands it back through the promise; the
// constructor blocks on get(), so the window exists, or is null, when construction ends, and the
// thread no longer touches created after that.
RecordingShell::RecordingShell() : state_(std::make_unique<State>()) {
  std::promise<HWND> created;
  std::future<HWND> window = created.get_future();
  state_->thread = std::thread([this, &created] {
    RegisterWindowClass({.name = kShellTrayClass, .procedure = State::WindowProc});
    created.set_value(CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kShellTrayClass, "", WS_POPUP, 0, 0, 0, 0,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), state_.get()));
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    // Unregistered after the loop ends, so a later RecordingShell can register the class again.
    UnregisterClassA(kShellTrayClass, GetModuleHandleA(nullptr));
  });
  state_->window = window.get();
}

// The close is posted to the shell's thread, which destroys the window and leaves its loop; join
// then waits for that thread.
RecordingShell::~RecordingShell() {
  if (state_->window) PostMessageA(state_->window, WM_CLOSE, 0, 0);
  state_->thread.join();
}

// True only when FindWindowA's first window of the taskbar class is this one.
bool RecordingShell::Active() const {
  return state_->window && FindWindowA(kShellTrayClass, nullptr) == state_->window;
}

// Returns a copy taken under the lock, so callers never touch the live list.
std::vector<TrayNotice> RecordingShell::Notices() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->notices;
}

// Filters on the process id looked up when each notice arrived.
std::vector<TrayNotice> RecordingShell::Notices(DWORD process) const {
  std::vector<TrayNotice> selected;
  for (const TrayNotice& notice : Notices()) {
    if (notice.process == process) selected.push_back(notice);
  }
  return selected;
}

// True while the window-and-id pair has been added and not yet deleted.
bool RecordingShell::HasIcon(HWND window, UINT id) const {
  std::lock_guard<std::mutex> guard(state_->lock);
  const std::pair<HWND, UINT> icon{window, id};
  return std::find(state_->icons.begin(), state_->icons.end(), icon) != state_->icons.end();
}

}  // namespace e2e
