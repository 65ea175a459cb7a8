// Waits for Veltrin's main window to show and saves what it looks like on screen as a BMP file;
// with --open-selector, with the player selector's drop-down list open, the list included.
//   window_shot.exe OUTPUT.bmp [TIMEOUT_SECONDS] [--open-selector]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/main_window_layout.h"

namespace {

BOOL CALLBACK TakeIfMainWindow(HWND window, LPARAM context) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  if (lstrcmpA(name, "VeltrinWindow") == 0 && IsWindowVisible(window) && GetDlgItem(window, 1001)) {
    *reinterpret_cast<HWND*>(context) = window;
    return FALSE;
  }
  return TRUE;
}

HWND FindMainWindow() {
  HWND found = nullptr;
  EnumWindows(TakeIfMainWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

bool SaveBitmap(const char* path, HDC source, const RECT& rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  HDC memory = CreateCompatibleDC(source);
  HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, source, rect.left, rect.top, SRCCOPY);
  SelectObject(memory, previous);

  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  const int stride = (width * 3 + 3) & ~3;
  std::vector<unsigned char> pixels(static_cast<size_t>(stride) * height);
  GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);

  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  FILE* out = std::fopen(path, "wb");
  if (!out) return false;
  std::fwrite(&file, sizeof file, 1, out);
  std::fwrite(&header, sizeof header, 1, out);
  std::fwrite(pixels.data(), 1, pixels.size(), out);
  return std::fclose(out) == 0;
}

BOOL CALLBACK TakeIfOpenList(HWND window, LPARAM context) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  if (lstrcmpA(name, "ComboLBox") == 0 && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(context) = window;
    return FALSE;
  }
  return TRUE;
}

// The open drop-down list of a combo of `window`'s thread, or null.
HWND OpenDropDownList(HWND window) {
  HWND found = nullptr;
  EnumThreadWindows(GetWindowThreadProcessId(window, nullptr), TakeIfOpenList, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_shot OUTPUT.bmp [TIMEOUT_SECONDS] [--open-selector]\n");
    return 2;
  }
  const DWORD timeout = (argc > 2 ? std::atoi(argv[2]) : 60) * 1000;
  const bool openSelector = argc > 3 && std::strcmp(argv[3], "--open-selector") == 0;
  const ULONGLONG start = GetTickCount64();
  HWND window = nullptr;
  while (!(window = FindMainWindow())) {
    if (GetTickCount64() - start > timeout) {
      std::fprintf(stderr, "window_shot: no main window\n");
      return 1;
    }
    Sleep(200);
  }
  Sleep(2000);  // let it finish painting
  RECT rect{};
  GetWindowRect(window, &rect);
  if (openSelector) {
    SetForegroundWindow(window);
    SendMessageA(GetDlgItem(window, mainwin::组合框EX1), CB_SHOWDROPDOWN, TRUE, 0);
    Sleep(1000);
    HWND list = OpenDropDownList(window);
    if (!list) {
      std::fprintf(stderr, "window_shot: the selector's list did not open\n");
      return 1;
    }
    RECT listRect{};
    GetWindowRect(list, &listRect);
    UnionRect(&rect, &rect, &listRect);
  }
  HDC screen = GetDC(nullptr);
  const bool saved = SaveBitmap(argv[1], screen, rect);
  ReleaseDC(nullptr, screen);
  // Closed again without a pick: the user finds the selector as it was.
  if (openSelector) SendMessageA(GetDlgItem(window, mainwin::组合框EX1), CB_SHOWDROPDOWN, FALSE, 0);
  return saved ? 0 : 1;
}
