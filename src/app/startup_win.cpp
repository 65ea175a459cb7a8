// The start-up sequence: everything the main window's created event does, in its fixed order.
#include "app/auto_recognition_switch.h"
#include "app/main_window_handlers.h"
#include "app/main_window_layout.h"
#include "app/player_selector.h"
#include "app/program.h"
#include "app/setting_text.h"
#include "app/settings.h"
#include "app/single_instance.h"
#include "app/topmost_docking.h"
#include "app/tray.h"
#include "app/window_placement.h"
#include "build_settings.h"
#include "platform/browser_commands.h"
#include "platform/controls.h"
#include "platform/file_system.h"
#include "platform/runtime.h"
#include "platform/text_conversion.h"
#include "platform/window.h"
#include "watcher/cache_folder_removal.h"

namespace {

// Appended to DocumentsFolderPath(); the trailing backslash makes the stored folder path end in a
// separator.
constexpr char kPlayerCacheSubfolder[] = "FXbanzou\\Buffer\\";

// An update leaves the old executable under this name; it goes at the next start.
void RemoveLeftoverDeleteFile() { DeleteFileIfExists(runtime::ExecutableFileName() + ".delete"); }

void CreateBrowser(const LayoutWindow& mainWindow) {
  HWND host = mainWindow.Control(mainwin::外形框1);
  // The browser takes wide text, so the build's service address is turned from the ANSI code page
  // into UTF-16.
  std::vector<wchar_t> startPage = AnsiToUtf16(build_settings::kServiceBaseAddress, CP_ACP);
  ecef::BrowCreate(host, startPage.data());
}

}  // namespace

void OnMainWindowCreated(LayoutWindow& mainWindow) {
  WINDOWPLACEMENT placement{};
  // This is the first step, so a refused second copy ends before it moves a window, adds a tray
  // icon or removes the cache folder. The event is named by runtime::ExecutableFileName(), the box
  // has style 0 (OK only), and the running copy is not activated.
  EnsureSingleInstance(runtime::ExecutableFileName(), /*showNotice=*/true,
                       "\xC4\xFA\xD2\xD1\xBF\xAA\xC6\xF4\xC8\xED\xBC\xFE\xA3\xAC"
                       "\xC7\xEB\xCE\xF0\xD6\xD8\xB8\xB4\xB4\xF2\xBF\xAA\xA1\xA3");  // "您已开启软件，请勿重复打开。"
  RestoreWindowPlacement(mainWindow.Handle(), placement);
  RemoveLeftoverDeleteFile();
  SetUpTray(mainWindow);
  Globals().PlayerCacheFolder = DocumentsFolderPath() + kPlayerCacheSubfolder;
  // A missing setting counts as off without being read; otherwise IsSettingOn decides on the
  // stored text.
  const bool autoRecognitionOn =
      settings::ValueExists(settings::kAutoRecognition) && IsSettingOn(settings::ReadText(settings::kAutoRecognition));
  WriteSwitchState(mainWindow.Control(mainwin::选择框1), autoRecognitionOn ? 1 : 0);
  // Uses the path stored in Globals() just above.
  RemovePlayerCacheFolder(Globals().PlayerCacheFolder);
  SetUpPlayerSelector(mainWindow);
  RestoreTopmostSwitch(mainWindow);
  RestoreEdgeDockingSwitch(mainWindow);
  CreateBrowser(mainWindow);
  StartSongWatchWorkerOn(mainWindow);
  ecef::Run();
  settings::WriteText(settings::kAutoRecognition, "1");
}
