// The correction window: a song name, one of twelve keys, one of three scales and a submit
// button. Its ids are also how tests find its controls.
#pragma once

#include <string>

namespace keywin {

enum Control : int {
  标签1 = 2001,  // "歌曲名称："
  歌曲名称编辑框,
  标签2,           // "正确歌曲基调："
  歌曲基调组合框,  // the twelve keys
  标签3,           // "正确歌曲音阶："
  音阶组合框,      // the three scales
  按钮1,           // submits
};

inline constexpr int kWidth = 351;
inline constexpr int kHeight = 231;

}  // namespace keywin

// Opens a new correction window, modal, until the user closes it. Its button submits the record
// made of the window's inputs to the key service under `submissionBase`.
void RunKeySubmissionWindow(const std::string& submissionBase);
