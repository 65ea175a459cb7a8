/*
 * Routes the two key buttons: one opens the correction window for the submission base address, the
 * other submits the result list's first row as a key record.
 */
#include "app/key_submission_buttons.h"

#include <string>

#include "app/main_window_layout.h"
#include "app/program.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "submission/key_record.h"
#include "submission/key_submission.h"
#include "submission/key_submission_window.h"
#include "watcher/song_name_rules.h"

void OnPublishKeyButton(LayoutWindow&) { RunKeySubmissionWindow(Globals().SubmissionBaseAddress); }

void OnAddKeyButton(LayoutWindow& mainWindow) {
  HWND list = mainWindow.Control(mainwin::超级列表框1);
  // Row 0, columns 0 to 2 are the list's song, key and scale columns, each trimmed of blanks
  // before the record is built.
  const std::string song = TrimBlanks(ListCellText(list, 0, 0));
  const std::string key = TrimBlanks(ListCellText(list, 0, 1));
  const std::string scale = TrimBlanks(ListCellText(list, 0, 2));
  SubmitKeyRecord(Globals().SubmissionBaseAddress, BuildKeyRecord(song, key, scale));
}
