// The main window's two buttons that send a corrected key and scale to the key service.
#pragma once

class LayoutWindow;

// 按钮EX4 "发布基调": opens a new correction window, modal, until the user closes it.
void OnPublishKeyButton(LayoutWindow& mainWindow);
// 按钮EX3 "添加基调": submits the record made of the first row of the result list.
void OnAddKeyButton(LayoutWindow& mainWindow);
