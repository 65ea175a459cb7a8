/*
 * Fills a WNDCLASSEXA from the settings and registers it under the executable's module; a stock
 * system cursor is loaded only when one is named, else the class has none.
 */
#include "platform/window_class.h"

bool RegisterWindowClass(const WindowClassSettings& settings) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = settings.style;
  windowClass.lpfnWndProc = settings.procedure;
  windowClass.cbWndExtra = settings.extraBytes;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = settings.cursor ? LoadCursorA(nullptr, settings.cursor) : nullptr;
  windowClass.lpszClassName = settings.name;
  return RegisterClassExA(&windowClass) != 0;
}
