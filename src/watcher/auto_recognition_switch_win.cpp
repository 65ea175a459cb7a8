#include "watcher/auto_recognition_switch.h"

#include "app/main_window_layout.h"
#include "app/program.h"
#include "app/settings.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "watcher/cache_folder_removal.h"
#include "watcher/song_watch_worker.h"

namespace {

bool SwitchIsOn(const LayoutWindow& mainWindow) { return ReadSwitchState(mainWindow.Control(mainwin::选择框1)) != 0; }

void TurnOn(const LayoutWindow& mainWindow) {
  SetControlVisible(mainWindow.Control(mainwin::自动获取标签), true);
  SetControlVisible(mainWindow.Control(mainwin::编辑框2), false);
  SetControlEnabled(mainWindow.Control(mainwin::组合框1), true);
  RemovePlayerCacheFolder(Globals().PlayerCacheFolder);
  // At most one worker: the one already running goes on.
  if (!SongWatchWorkerRuns()) StartSongWatchWorker();
  settings::WriteText(settings::kAutoRecognition, "1");
}

void TurnOff(const LayoutWindow& mainWindow) {
  SetControlEnabled(mainWindow.Control(mainwin::组合框1), false);
  SetControlVisible(mainWindow.Control(mainwin::自动获取标签), false);
  SetControlVisible(mainWindow.Control(mainwin::编辑框2), true);
  settings::WriteText(settings::kAutoRecognition, "0");
  DeleteAllListRows(mainWindow.Control(mainwin::超级列表框1));
  EndSongWatchWorker();
}

}  // namespace

// Two separate tests, in this order; turning on leaves the switch on, so each call runs one.
void OnAutoRecognitionSwitchChanged(LayoutWindow& mainWindow) {
  if (SwitchIsOn(mainWindow)) TurnOn(mainWindow);
  if (!SwitchIsOn(mainWindow)) TurnOff(mainWindow);
}
