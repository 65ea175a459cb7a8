/*
 * Program entry: starts the runtime, registers the common control classes and the GUI marshal,
 * then runs ProgramEntry until its loop ends.
 */
#include <windows.h>

#include <commctrl.h>

#include "app/program.h"
#include "platform/gui_marshal.h"
#include "platform/runtime.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  runtime::StartUp();
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES;
  InitCommonControlsEx(&controls);
  InitGuiMarshal();
  runtime::EndAfterMessageLoop(ProgramEntry());
}
