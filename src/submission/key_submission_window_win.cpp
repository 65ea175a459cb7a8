#include "submission/key_submission_window.h"

#include <windows.h>

#include "platform/controls.h"
#include "platform/layout.h"
#include "platform/window.h"
#include "submission/key_record.h"
#include "submission/key_submission.h"

namespace {

using namespace keywin;

// The correction window and the address its button submits to.
class KeySubmissionWindow : public LayoutWindow {
 public:
  KeySubmissionWindow(const WindowLayout& layout, std::string submissionBase)
      : LayoutWindow(layout), submissionBase_(std::move(submissionBase)) {}
  const std::string& SubmissionBase() const { return submissionBase_; }

 private:
  std::string submissionBase_;
};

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

// 按钮1: submits the record made of the window's inputs. Bound in this window's layout only, so
// the window it is handed is always a KeySubmissionWindow.
void OnSubmitKeyRecord(LayoutWindow& window) {
  const std::string song = ReadCaption(window.Control(歌曲名称编辑框));
  const std::string key = ChosenItemText(window.Control(歌曲基调组合框));
  const std::string scale = ChosenItemText(window.Control(音阶组合框));
  SubmitKeyRecord(static_cast<KeySubmissionWindow&>(window).SubmissionBase(), BuildKeyRecord(song, key, scale));
}

// One control a line reads as the layout it is.
// clang-format off
constexpr ControlSpec kControls[] = {
    {.id = 标签1, .kind = ControlKind::Label, .x = 24, .y = 24, .width = 72, .height = 32,
     .caption = "\xB8\xE8\xC7\xFA\xC3\xFB\xB3\xC6\xA3\xBA"},  // "歌曲名称："
    {.id = 歌曲名称编辑框, .kind = ControlKind::EditBox, .x = 112, .y = 30, .width = 160, .height = 20},
    {.id = 标签2, .kind = ControlKind::Label, .x = 16, .y = 56, .width = 88, .height = 32,
     .caption = "\xD5\xFD\xC8\xB7\xB8\xE8\xC7\xFA\xBB\xF9\xB5\xF7\xA3\xBA"},  // "正确歌曲基调："
    {.id = 歌曲基调组合框, .kind = ControlKind::DropListCombo, .x = 112, .y = 64, .width = 160, .height = 20,
     .items = kKeyItemTexts},
    {.id = 标签3, .kind = ControlKind::Label, .x = 16, .y = 88, .width = 88, .height = 32,
     .caption = "\xD5\xFD\xC8\xB7\xB8\xE8\xC7\xFA\xD2\xF4\xBD\xD7\xA3\xBA"},  // "正确歌曲音阶："
    {.id = 音阶组合框, .kind = ControlKind::DropListCombo, .x = 112, .y = 96, .width = 160, .height = 20,
     .items = kScaleItemTexts},
    // The window runtime's default caption of a button that was given none.
    {.id = 按钮1, .kind = ControlKind::PushButton, .x = 240, .y = 144, .width = 72, .height = 32,
     .caption = "\xB0\xB4\xC5\xA5"},  // "按钮"
};
// clang-format on

constexpr ControlBinding kBindings[] = {
    {按钮1, ControlEvent::Clicked, OnSubmitKeyRecord},
};

// No window event is bound: closing the window runs nothing of the program's.
constexpr WindowLayout kLayout{
    .width = kWidth,
    .height = kHeight,
    .frame = WindowFrame::FixedDialog,
    .controls = kControls,
    .bindings = kBindings,
};

}  // namespace

void RunKeySubmissionWindow(const std::string& submissionBase) {
  KeySubmissionWindow window(kLayout, submissionBase);
  if (!window.Load()) return;
  window.RunModal();
}
