/*
 * Times ScanForKuGouMainWindow over a crowd of hidden top-level windows with KuGou's main window
 * created after them, held either on the driver's own thread or by another driver process. A bare
 * EnumWindows walk is timed too, for comparison. WindowCrowd creates the windows and keeps them
 * for its lifetime. TimeScans runs the scans and checks whether the window they found is the
 * expected one. HoldWindows is the other process's side: it keeps a crowd alive and dispatches
 * messages until that process is ended.
 */
#include <atomic>
#include <memory>
#include <vector>

#include "bench_programs.h"
#include "benches.h"
#include "support/players.h"
#include "watcher/kugou_scan.h"

namespace bench {
namespace {

constexpr char kFillerClass[] = "VeltrinBenchFiller";

// Hidden top-level windows of another class, and KuGou's main window after them if asked.
class WindowCrowd {
 public:
  explicit WindowCrowd(int fillers, bool withKuGou = true) {
    for (int index = 0; index < fillers; ++index) {
      fillers_.push_back(std::make_unique<e2e::FakePlayerWindow>(kFillerClass, "Filler " + std::to_string(index)));
    }
    if (withKuGou) kugou_ = std::make_unique<e2e::FakePlayerWindow>(e2e::kKuGouClass, e2e::KuGouTitle("Tune"));
  }

  HWND KuGou() const { return kugou_ ? kugou_->Handle() : nullptr; }

 private:
  std::vector<std::unique_ptr<e2e::FakePlayerWindow>> fillers_;
  std::unique_ptr<e2e::FakePlayerWindow> kugou_;
};

ScanFigures TimeScans(int scans, HWND kugou) {
  ScanFigures figures;
  std::vector<HWND> windows;
  std::atomic<HWND> kuGouMainWindow{nullptr};
  // One uncounted scan first, so every timed scan starts from the state that a scan leaves in
  // windows and kuGouMainWindow.
  ScanForKuGouMainWindow(windows, kuGouMainWindow);
  for (int scan = 0; scan < scans; ++scan) {
    const double started = PreciseNowMs();
    ScanForKuGouMainWindow(windows, kuGouMainWindow);
    figures.scanMs.Add(PreciseNowMs() - started);
  }
  // What walking every top-level window costs by itself, whatever the scan does.
  for (int scan = 0; scan < scans; ++scan) {
    const double started = PreciseNowMs();
    // figures.windows keeps the count from the last walk.
    figures.windows = TopLevelWindowCount();
    figures.enumerationMs.Add(PreciseNowMs() - started);
  }
  // When kugou is null, as with a crowd that has none, this counts as found only if the scans left
  // the window null.
  figures.foundKuGou = kuGouMainWindow.load() == kugou;
  return figures;
}

HWND KuGouWindowOf(DWORD processId) {
  for (HWND window = FindWindowExA(nullptr, nullptr, e2e::kKuGouClass, nullptr); window;
       window = FindWindowExA(nullptr, window, e2e::kKuGouClass, nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Several processes may hold a window of KuGou's class; only the holder's window counts.
    if (owner == processId) return window;
  }
  return nullptr;
}

}  // namespace

ScanFigures MeasureScanOverOwnWindows(int fillers, int scans) {
  const WindowCrowd crowd(fillers);
  return TimeScans(scans, crowd.KuGou());
}

ScanFigures MeasureScanOverAnotherProcessWindows(int fillers, int scans) {
  WindowHolderRun holder(fillers, true);
  HWND kugou = nullptr;
  // The holder creates KuGou's window after all the others.
  if (!PumpUntil([&] { return (kugou = KuGouWindowOf(holder.ProcessId())) != nullptr; }, 60s)) {
    return {};
  }
  return TimeScans(scans, kugou);
}

int HoldWindows(int fillers, bool withKuGou) {
  const WindowCrowd crowd(fillers, withKuGou);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}

}  // namespace bench
