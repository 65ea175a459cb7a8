// The end of the program when the user closes the main window.
#pragma once

#include <windows.h>

#include <optional>

class LayoutWindow;

// Bound to the main window's will-be-destroyed event: saves the placement, removes the tray
// icon and ends the process at once with exit code 0, without the runtime's ordinary ending.
void OnMainWindowClosing(LayoutWindow& mainWindow);

// Ends the process of `processId` (the own process when none is given) with exit code 0. False
// when it cannot be opened or terminated. Tests reach it with another process's id.
bool TerminateProcessById(std::optional<DWORD> processId = std::nullopt);
