#include "app/auto_recognition_switch.h"

#include "app/main_window_layout.h"
#include "app/program.h"
#include "app/settings.h"
#include "platform/controls.h"
#include "platform/runtime.h"
#include "platform/window.h"
#include "watcher/cache_folder_removal.h"
#include "watcher/song_watch_worker.h"

namespace {

// Which of the main window's controls the worker reads and writes: the song memory is 标签1 (the
// KuGou song), 标签2 (标签1 before its "(") and 自动获取标签 (the Fanxing or 网易云 song).
SongWatchSetup SongWatchSetupOf(const LayoutWindow& mainWindow) {
  return {.cacheFolder = Globals().PlayerCacheFolder,
          .kuGouMainWindow = &KuGouMainWindow,
          .playerChoice = &PlayerChoice,
          .kuGouSongLabel = mainWindow.Control(mainwin::标签1),
          .kuGouSongBeforeParenLabel = mainWindow.Control(mainwin::标签2),
          .autoRecognizedSongLabel = mainWindow.Control(mainwin::自动获取标签),
          .resultList = mainWindow.Control(mainwin::超级列表框1),
          .keyDetails = mainWindow.Control(mainwin::编辑框1),
          .lastNetEaseTitle = &Globals().LastNetEaseTitle};
}

// Ending the program releases the globals and unloads the browser library: the worker goes first.
void EndWorkerBeforeRelease() { EndSongWatchWorker(Globals().SongWatchThread.Get()); }

bool SwitchIsOn(const LayoutWindow& mainWindow) { return ReadSwitchState(mainWindow.Control(mainwin::选择框1)) != 0; }

void TurnOn(LayoutWindow& mainWindow) {
  SetControlVisible(mainWindow.Control(mainwin::自动获取标签), true);
  SetControlVisible(mainWindow.Control(mainwin::编辑框2), false);
  SetControlEnabled(mainWindow.Control(mainwin::组合框1), true);
  RemovePlayerCacheFolder(Globals().PlayerCacheFolder);
  // At most one worker: the one already running goes on.
  if (!SongWatchWorkerRuns(Globals().SongWatchThread.Get())) StartSongWatchWorkerOn(mainWindow);
  settings::WriteText(settings::kAutoRecognition, "1");
}

void TurnOff(const LayoutWindow& mainWindow) {
  SetControlEnabled(mainWindow.Control(mainwin::组合框1), false);
  SetControlVisible(mainWindow.Control(mainwin::自动获取标签), false);
  SetControlVisible(mainWindow.Control(mainwin::编辑框2), true);
  settings::WriteText(settings::kAutoRecognition, "0");
  DeleteAllListRows(mainWindow.Control(mainwin::超级列表框1));
  EndSongWatchWorker(Globals().SongWatchThread.Get());
}

}  // namespace

void StartSongWatchWorkerOn(LayoutWindow& mainWindow) {
  static bool endingStepRegistered = false;
  if (!endingStepRegistered) {
    runtime::RegisterEndingStep(EndWorkerBeforeRelease);
    endingStepRegistered = true;
  }
  // The handle of an earlier worker, ended or still ending, is closed here; its thread goes on
  // leaving as it would.
  Globals().SongWatchThread = StartSongWatchWorker(SongWatchSetupOf(mainWindow));
}

// Two separate tests, in this order; turning on leaves the switch on, so each call runs one.
void OnAutoRecognitionSwitchChanged(LayoutWindow& mainWindow) {
  if (SwitchIsOn(mainWindow)) TurnOn(mainWindow);
  if (!SwitchIsOn(mainWindow)) TurnOff(mainWindow);
}
