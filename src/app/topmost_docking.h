// The two switches of the main window's top row that change how it sits on the screen: 窗口置顶
// keeps it above other windows (kept in ckzd), 贴边隐藏 docks it at the screen's edges (kept in
// cktk), with the docking timer's step.
#pragma once

#include <windows.h>

class LayoutWindow;

// Start-up steps: each switch as its setting says ("1" on, anything else or nothing off), applied
// to the window; the settings are read, not written.
void RestoreTopmostSwitch(LayoutWindow& mainWindow);
void RestoreEdgeDockingSwitch(LayoutWindow& mainWindow);

// Bound to the user's flips of the two switches and clicks of the hidden check box 选择框3.
void OnTopmostSwitchChanged(LayoutWindow& mainWindow);
void OnEdgeHideSwitchChanged(LayoutWindow& mainWindow);
void OnTopmostCheckboxClicked(LayoutWindow& mainWindow);

// Bound to the docking timer, which runs every 100 ms while docking is on.
void OnDockTimerTick(LayoutWindow& mainWindow);

// One docking step (DecideEdgeDockingMove) on the window: reads the cursor, the window's outer
// rectangle and the primary screen's width, and moves the window only when the rules give it
// another place. A minimised window is left alone. Allocates nothing and waits for nothing, so
// it may run ten times a second. The edge docking test drives it directly.
void UpdateEdgeDocking(HWND window);
