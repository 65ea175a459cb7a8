// The main window's layout: control and timer ids. The ids are also how tests find the controls.
#pragma once

#include <windows.h>

#include "platform/layout.h"

namespace mainwin {

enum Control : int {
  标签EX4 = 1001,  // "播放器选择："
  组合框EX1,       // player selector
  选择框窗口置顶,  // topmost switch
  选择框贴边隐藏,  // edge docking switch
  外形框1,         // hosts the browser
  标签1,           // last KuGou song
  标签2,           // last KuGou song before its parenthesis
  自动获取标签,    // last Fanxing or 网易云 song
  选择框1,         // auto-recognition switch
  标签EX2,         // "自动识别："
  编辑框2,         // song query box
  编辑框1,
  超级列表框1,  // result list
  组合框1,      // hidden short player list
  组合框2,      // hidden player list
  选择框3,      // hidden topmost check box
  按钮2,        // selects the first player
  按钮EX4,      // "发布基调"
  按钮EX3,      // "添加基调"
};

enum Timer : UINT_PTR {
  时钟2 = 1,     // KuGou scan, 2000 ms
  全局检测时钟,  // no effect, so kept stopped
  时钟1,         // never fires
  窗口停靠时钟,  // edge docking, 100 ms while docking is on
};

inline constexpr int kWidth = 373;
inline constexpr int kHeight = 498;

}  // namespace mainwin

const WindowLayout& MainWindowLayout();
