#include "watcher/auto_recognition_switch.h"

#include "app/main_window_layout.h"
#include "app/program.h"
#include "app/settings.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "watcher/cache_folder_removal.h"
#include "watcher/song_watch_worker.h"

namespace {

HWND MainControl(int id) { return MainWindow().Control(id); }
bool SwitchIsOn() { return ReadSwitchState(MainControl(mainwin::选择框1)) != 0; }

void TurnOn() {
  SetControlVisible(MainControl(mainwin::自动获取标签), true);
  SetControlVisible(MainControl(mainwin::编辑框2), false);
  SetControlEnabled(MainControl(mainwin::组合框1), true);
  RemovePlayerCacheFolder(Globals().PlayerCacheFolder);
  // At most one worker: the one already running goes on.
  if (!SongWatchWorkerRuns()) StartSongWatchWorker();
  settings::WriteText(settings::kAutoRecognition, "1");
}

void TurnOff() {
  SetControlEnabled(MainControl(mainwin::组合框1), false);
  SetControlVisible(MainControl(mainwin::自动获取标签), false);
  SetControlVisible(MainControl(mainwin::编辑框2), true);
  settings::WriteText(settings::kAutoRecognition, "0");
  DeleteAllListRows(MainControl(mainwin::超级列表框1));
  EndSongWatchWorker();
}

}  // namespace

// Two separate tests, in this order; turning on leaves the switch on, so each call runs one.
void OnAutoRecognitionSwitchChanged() {
  if (SwitchIsOn()) TurnOn();
  if (!SwitchIsOn()) TurnOff();
}
