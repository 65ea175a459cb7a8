#include "app/window_placement.h"

#include <string>
#include <vector>

#include "app/main_window_layout.h"
#include "app/placement_check.h"
#include "platform/runtime.h"

namespace {

constexpr char kPlacementFileName[] = "\\\xC5\xE4\xD6\xC3.ini";  // "\配置.ini"
constexpr char kSection[] = "\xB3\xA3\xB9\xE6";                  // "常规"
constexpr char kKey[] = "\xB4\xB0\xBF\xDA\xD0\xC5\xCF\xA2";      // "窗口信息"

// The file's record is the 44-byte structure, whatever the pointer size of the build.
constexpr UINT kRecordSize = 44;
static_assert(sizeof(WINDOWPLACEMENT) == kRecordSize);

std::string PlacementFilePath() { return runtime::ProgramFolder() + kPlacementFileName; }

PlacementRect ToPlacementRect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// Collects the monitor's work area in the coordinates of a placement's normal rectangle,
// workspace coordinates: there a monitor's work area begins at the monitor's own top-left corner.
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, RECT*, LPARAM workAreas) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info)) {
    RECT workArea = info.rcWork;
    OffsetRect(&workArea, info.rcMonitor.left - info.rcWork.left, info.rcMonitor.top - info.rcWork.top);
    reinterpret_cast<std::vector<PlacementRect>*>(workAreas)->push_back(ToPlacementRect(workArea));
  }
  return TRUE;
}

std::vector<PlacementRect> WorkAreasInWorkspaceCoordinates() {
  std::vector<PlacementRect> workAreas;
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&workAreas));
  return workAreas;
}

PlacementSize VirtualScreenSize() {
  return {GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace

void RestoreWindowPlacement(HWND mainWindow, WINDOWPLACEMENT& record) {
  record = WINDOWPLACEMENT{};
  if (GetPrivateProfileStructA(kSection, kKey, &record, kRecordSize, PlacementFilePath().c_str()) == 1 &&
      IsStoredPlacementUsable(ToPlacementRect(record.rcNormalPosition), {mainwin::kWidth, mainwin::kHeight},
                              VirtualScreenSize(), WorkAreasInWorkspaceCoordinates())) {
    SetWindowPlacement(mainWindow, &record);
  }
}

void SaveWindowPlacement(HWND mainWindow) {
  WINDOWPLACEMENT record{};
  record.length = kRecordSize;
  GetWindowPlacement(mainWindow, &record);
  WritePrivateProfileStructA(kSection, kKey, &record, kRecordSize, PlacementFilePath().c_str());
}
