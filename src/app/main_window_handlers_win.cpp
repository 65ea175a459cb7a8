// Main-window handlers that belong to no other feature.
#include "app/main_window_handlers.h"

#include "app/main_window_layout.h"
#include "app/program.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "watcher/kugou_scan.h"

// The controls keep their places whatever the size; there is nothing to re-place.
void OnMainWindowSizeChanged(LayoutWindow&) {}

// The placeholder text goes for good once the box has been entered.
void OnQueryBoxGotFocus(LayoutWindow& mainWindow) { WriteCaption(mainWindow.Control(mainwin::编辑框2), ""); }

void OnQueryBoxKeyPressed(LayoutWindow&) {}
void OnGlobalCheckTimerTick(LayoutWindow&) {}
void OnIdleTimerTick(LayoutWindow&) {}

void OnPlayerScanTimerTick(LayoutWindow&) { ScanForKuGouMainWindow(Globals().TopLevelWindows, KuGouMainWindow); }
