// Sending a corrected key and scale for a song to the key service: the handlers bound to the
// correction window and to the main window's two submission buttons.
#pragma once

#include <string>

class LayoutWindow;

// 按钮EX4 "发布基调": opens a new correction window, modal, until the user closes it.
void OnPublishKeyButton(LayoutWindow& mainWindow);
// 按钮1 of the correction window: submits the record made of the window's inputs.
void OnSubmitKeyRecord(LayoutWindow& keySubmissionWindow);
// 按钮EX3 "添加基调": submits the record made of the first row of the result list.
void OnAddKeyButton(LayoutWindow& mainWindow);

// What the reply box shows of the service's reply: its bytes up to the first zero byte.
std::string ReplyNoticeText(const std::string& reply);
