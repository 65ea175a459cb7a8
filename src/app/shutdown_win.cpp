#include "app/shutdown.h"

#include "app/tray.h"
#include "app/window_placement.h"
#include "platform/scoped_win.h"

void OnMainWindowClosing() {
  SaveWindowPlacement();
  DeleteMainWindowTrayIcon();
  // Should the termination fail, the window's destruction goes on and the program ends as it
  // does when its last window is gone.
  TerminateProcessById();
}

DWORD GetOwnProcessId() { return GetCurrentProcessId(); }

bool TerminateProcessById(std::optional<DWORD> processId) {
  UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, processId.value_or(GetOwnProcessId())));
  return process && TerminateProcess(process.Get(), 0) == TRUE;
}
