#include "app/window_placement.h"

#include <string>

#include "platform/runtime.h"

namespace {

constexpr char kPlacementFileName[] = "\\\xC5\xE4\xD6\xC3.ini";  // "\配置.ini"
constexpr char kSection[] = "\xB3\xA3\xB9\xE6";                  // "常规"
constexpr char kKey[] = "\xB4\xB0\xBF\xDA\xD0\xC5\xCF\xA2";      // "窗口信息"

// The file's record is the 44-byte structure, whatever the pointer size of the build.
constexpr UINT kRecordSize = 44;
static_assert(sizeof(WINDOWPLACEMENT) == kRecordSize);

std::string PlacementFilePath() { return runtime::ProgramFolder() + kPlacementFileName; }

}  // namespace

void RestoreWindowPlacement(HWND mainWindow, WINDOWPLACEMENT& record) {
  record = WINDOWPLACEMENT{};
  if (GetPrivateProfileStructA(kSection, kKey, &record, kRecordSize, PlacementFilePath().c_str()) == 1) {
    SetWindowPlacement(mainWindow, &record);
  }
}

void SaveWindowPlacement(HWND mainWindow) {
  WINDOWPLACEMENT record{};
  record.length = kRecordSize;
  GetWindowPlacement(mainWindow, &record);
  WritePrivateProfileStructA(kSection, kKey, &record, kRecordSize, PlacementFilePath().c_str());
}
