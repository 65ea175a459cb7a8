// The benchmarks' baseline: an empty Win32 program with a window of the main window's size and a
// message loop, nothing else. Given a file name, it appends "Visible<TAB>tick" to it once the
// window shows, on the clock the recording browser library logs with.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kWidth = 373;
constexpr int kHeight = 498;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void RecordVisible(const char* logPath) {
  char line[64];
  const int length = std::snprintf(line, sizeof line, "Visible\t%llu\r\n", GetTickCount64());
  HANDLE file = CreateFileA(logPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, line, static_cast<DWORD>(length), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = "VeltrinBenchEmptyWindow";
  if (!RegisterClassExA(&windowClass)) return 1;

  const int left = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
  HWND window = CreateWindowExA(0, windowClass.lpszClassName, "Empty", WS_POPUP, left, top, kWidth, kHeight, nullptr,
                                nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);

  char logPath[MAX_PATH] = {};
  std::strncpy(logPath, commandLine[0] == '"' ? commandLine + 1 : commandLine, sizeof logPath - 1);
  if (char* quote = std::strchr(logPath, '"')) *quote = '\0';
  if (logPath[0]) RecordVisible(logPath);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
