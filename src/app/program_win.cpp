/*
 * Creates the globals, registers their release, loads the main window, whose created event runs
 * the start-up, then runs the message loop.
 */
#include "app/program.h"

#include <memory>

#include "app/main_window_layout.h"
#include "build_settings.h"
#include "platform/message_loop.h"
#include "platform/runtime.h"
#include "platform/window.h"

namespace {

// Owner of ProgramGlobals; Globals() dereferences it unchecked, so it is valid only between
// InitGlobals and ReleaseGlobals.
std::unique_ptr<ProgramGlobals> g_globals;

void InitGlobals() {
  g_globals = std::make_unique<ProgramGlobals>();
  g_globals->SubmissionBaseAddress = build_settings::kSubmissionBaseAddress;
}

void ReleaseGlobals() { g_globals.reset(); }

}  // namespace

std::atomic<HWND> KuGouMainWindow{nullptr};
std::atomic<int32_t> PlayerChoice{0};

ProgramGlobals& Globals() { return *g_globals; }

LayoutWindow& MainWindow() {
  static LayoutWindow window(MainWindowLayout());
  return window;
}

int ProgramEntry() {
  InitGlobals();
  runtime::RegisterReleaseRoutine(ReleaseGlobals);
  // The created event runs the whole start-up sequence inside the load.
  if (!MainWindow().Load()) runtime::FatalError("MainWindow");
  RunMessageLoop();
  return 0;
}
