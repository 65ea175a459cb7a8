// A stand-in for the browser library that records every call for the end-to-end drivers: one
// line per call in ECef.log beside the DLL, "command<TAB>thread<TAB>parent<TAB>address<TAB>tick",
// the address in UTF-8. It also shows the last address in a child window, so a screenshot
// tells what the program asked for.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/scoped_win.h"

namespace {

// Exports BrowCreate, LoadUrl and Run, each of which appends one log line beside the module
// through Record; BrowCreate and LoadUrl also store the address that ViewProc paints. g_lock
// guards g_view and g_shownAddress between the exports and painting, and it also serialises
// appends so lines from different threads never interleave. g_module is set in DllMain and is used
// for both the log path and the view's window class.
HMODULE g_module = nullptr;
SRWLOCK g_lock = SRWLOCK_INIT;
HWND g_view = nullptr;
std::wstring g_shownAddress;

// The first call measures the length including the terminator, so L"ab" gives 3 and a 2-byte
// string. A result of 0 (failure) or 1 (empty text) returns empty. The second call may write its
// terminator into the slot std::string keeps past its size.
std::string Utf8(const wchar_t* text) {
  if (!text) return "(null)";
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return {};
  std::string result(static_cast<size_t>(bytes - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), bytes, nullptr, nullptr);
  return result;
}

// The line is formatted before the lock is taken, so only the file append is serialised. The log
// sits in the module's folder, with the file name put after the last backslash of the module path.
void Record(const char* command, HWND parent, const wchar_t* address) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(g_module, path, MAX_PATH);
  if (wchar_t* slash = wcsrchr(path, L'\\')) wcscpy(slash + 1, L"ECef.log");
  char line[4096];
  const int length = std::snprintf(line, sizeof line, "%s\t%lu\t%p\t%s\t%llu\r\n", command, GetCurrentThreadId(),
                                   static_cast<void*>(parent), Utf8(address).c_str(), GetTickCount64());
  ScopedExclusiveLock lock(g_lock);
  // The file is opened and closed on each call, and the share flags let the driver read or delete
  // the log while the program runs.
  HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(length > 0 ? length : 0), &written, nullptr);
    CloseHandle(file);
  }
}

// Returns a copy, so the caller paints without holding the lock.
std::wstring ShownAddress() {
  ScopedSharedLock lock(g_lock);
  return g_shownAddress;
}

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The first line marks the view, and the address follows on the next line, wrapped by
    // DT_WORDBREAK within an 8-pixel margin.
    std::wstring text = L"ECef (recording)\n" + ShownAddress();
    InflateRect(&client, -8, -8);
    DrawTextW(dc, text.c_str(), -1, &client, DT_WORDBREAK | DT_NOPREFIX);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void Show(const wchar_t* address) {
  HWND view = nullptr;
  {
    ScopedExclusiveLock lock(g_lock);
    g_shownAddress = address ? address : L"";
    view = g_view;
  }
  // The repaint is requested only after the lock is released. TRUE erases the background, so a
  // shorter address leaves no trace of the longer one before it.
  if (view) InvalidateRect(view, nullptr, TRUE);
}

}  // namespace

extern "C" {

// Registration is repeated on every call; after the first, RegisterClassW fails because the class
// exists, and CreateWindowExW still uses that class. The view is inset by one pixel on each side
// of the parent's client area. Returns 1 only when the view was created.
__declspec(dllexport) int __stdcall BrowCreate(HWND parent, const wchar_t* address) {
  Record("BrowCreate", parent, address);
  WNDCLASSW viewClass{};
  viewClass.lpfnWndProc = ViewProc;
  viewClass.hInstance = g_module;
  viewClass.lpszClassName = L"RecordingBrowserView";
  RegisterClassW(&viewClass);
  RECT client{};
  GetClientRect(parent, &client);
  HWND view = CreateWindowExW(0, viewClass.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 1, 1, client.right - 2,
                              client.bottom - 2, parent, nullptr, g_module, nullptr);
  {
    ScopedExclusiveLock lock(g_lock);
    g_view = view;
  }
  Show(address);
  return view != nullptr;
}

__declspec(dllexport) int __stdcall LoadUrl(const wchar_t* address) {
  Record("LoadUrl", nullptr, address);
  Show(address);
  return 1;
}

__declspec(dllexport) int __stdcall Run() {
  Record("Run", nullptr, nullptr);
  return 1;
}

}  // extern "C"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_module = instance;
  return TRUE;
}
