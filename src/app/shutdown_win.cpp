#include "app/shutdown.h"

#include "app/tray.h"
#include "app/window_placement.h"
#include "platform/scoped_win.h"
#include "platform/window.h"

namespace {

DWORD GetOwnProcessId() { return GetCurrentProcessId(); }

}  // namespace

void OnMainWindowClosing(LayoutWindow& mainWindow) {
  SaveWindowPlacement(mainWindow.Handle());
  DeleteMainWindowTrayIcon();
  // Should the termination fail, the window's destruction goes on and the program ends as it
  // does when its last window is gone.
  TerminateProcessById();
}

bool TerminateProcessById(std::optional<DWORD> processId) {
  UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, processId.value_or(GetOwnProcessId())));
  return process && TerminateProcess(process.Get(), 0) == TRUE;
}
