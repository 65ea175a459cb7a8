// Handlers bound to the main window's events.
#pragma once

// Start-up sequence, run by the window's created event.
void OnMainWindowCreated();

void OnMainWindowSizeChanged();
void OnQueryBoxGotFocus();
void OnQueryBoxKeyPressed();
void OnGlobalCheckTimerTick();
void OnIdleTimerTick();
