// The start-up sequence: everything the main window's created event does, in its fixed order.
#include "app/main_window_handlers.h"
#include "app/main_window_layout.h"
#include "app/player_selector.h"
#include "app/program.h"
#include "app/setting_text.h"
#include "app/settings.h"
#include "app/window_placement.h"
#include "build_settings.h"
#include "platform/browser_commands.h"
#include "platform/controls.h"
#include "platform/file_system.h"
#include "platform/runtime.h"
#include "platform/window.h"
#include "watcher/cache_folder_removal.h"
#include "watcher/player_windows.h"
#include "watcher/song_watch_worker.h"

namespace {

constexpr char kPlayerCacheSubfolder[] = "FXbanzou\\Buffer\\";

// An update leaves the old executable under this name; it goes at the next start.
void RemoveLeftoverDeleteFile() { DeleteFileIfExists(runtime::ExecutableFileName() + ".delete"); }

void CreateBrowser() {
  HWND host = MainWindow().Control(mainwin::外形框1);
  std::vector<wchar_t> startPage = AnsiToUtf16(build_settings::kServiceBaseAddress, CP_ACP);
  ecef::BrowCreate(host, startPage.data());
}

}  // namespace

void OnMainWindowCreated() {
  WINDOWPLACEMENT placement{};
  // [single instance]
  RestoreWindowPlacement(placement);
  RemoveLeftoverDeleteFile();
  // [tray]
  Globals().PlayerCacheFolder = DocumentsFolderPath() + kPlayerCacheSubfolder;
  const bool autoRecognitionOn = settings::ValueExists(settings::kAutoRecognition) &&
                                 IsSettingOn(settings::ReadText(settings::kAutoRecognition));
  WriteSwitchState(MainWindow().Control(mainwin::选择框1), autoRecognitionOn ? 1 : 0);
  RemovePlayerCacheFolder(Globals().PlayerCacheFolder);
  SetUpPlayerSelector();
  // [topmost]
  // [edge docking]
  CreateBrowser();
  StartSongWatchWorker();
  ecef::Run();
  settings::WriteText(settings::kAutoRecognition, "1");
}
