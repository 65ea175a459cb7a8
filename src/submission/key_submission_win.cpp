#include "submission/key_submission.h"

#include <windows.h>

#include "app/main_window_layout.h"
#include "app/program.h"
#include "build_settings.h"
#include "platform/controls.h"
#include "platform/runtime.h"
#include "platform/window.h"
#include "submission/http_read.h"
#include "submission/key_record.h"
#include "submission/key_submission_window.h"
#include "watcher/song_name_rules.h"

namespace {

// Text of the combo's chosen item; empty while none is chosen.
std::string ChosenItemText(HWND combo) {
  const int index = ReadComboIndex(combo);
  if (index < 0) return {};
  const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT copied = SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  if (copied == CB_ERR) return {};
  text.resize(static_cast<size_t>(copied));
  return text;
}

// Confirm, send, show the reply. Nothing is sent unless the user answers Yes.
void SubmitKeyRecord(const std::string& record) {
  if (runtime::ShowNotice(record, MB_YESNO | MB_DEFBUTTON1) != IDYES) return;
  const std::string address =
      BuildSubmissionAddress(Globals().SubmissionBaseAddress, build_settings::kSubmissionCheckValue, record);
  runtime::ShowNotice(ReplyNoticeText(HttpRead(address, kKeyServiceTimeouts)), MB_OK);
}

}  // namespace

void OnPublishKeyButton(LayoutWindow&) {
  LayoutWindow window(KeySubmissionWindowLayout());
  if (!window.Load()) return;
  window.RunModal();
}

void OnSubmitKeyRecord(LayoutWindow& window) {
  const std::string song = ReadCaption(window.Control(keywin::歌曲名称编辑框));
  const std::string key = ChosenItemText(window.Control(keywin::歌曲基调组合框));
  const std::string scale = ChosenItemText(window.Control(keywin::音阶组合框));
  SubmitKeyRecord(BuildKeyRecord(song, key, scale));
}

void OnAddKeyButton(LayoutWindow& mainWindow) {
  HWND list = mainWindow.Control(mainwin::超级列表框1);
  const std::string song = TrimBlanks(ListCellText(list, 0, 0));
  const std::string key = TrimBlanks(ListCellText(list, 0, 1));
  const std::string scale = TrimBlanks(ListCellText(list, 0, 2));
  SubmitKeyRecord(BuildKeyRecord(song, key, scale));
}
