// Handlers bound to the main window's events.
#pragma once

class LayoutWindow;

// Start-up sequence, run by the window's created event.
void OnMainWindowCreated(LayoutWindow& mainWindow);

void OnMainWindowSizeChanged(LayoutWindow& mainWindow);
void OnQueryBoxGotFocus(LayoutWindow& mainWindow);
void OnQueryBoxKeyPressed(LayoutWindow& mainWindow);
void OnGlobalCheckTimerTick(LayoutWindow& mainWindow);
void OnIdleTimerTick(LayoutWindow& mainWindow);
// 时钟2: the KuGou scan, every 2 seconds whatever player is chosen.
void OnPlayerScanTimerTick(LayoutWindow& mainWindow);
