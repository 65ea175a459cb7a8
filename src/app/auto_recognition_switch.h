// Automatic song recognition on the main window: the song watch worker that follows the chosen
// player, and the hidden switch 选择框1 that turns it on and off.
#pragma once

class LayoutWindow;

// Starts a worker on the main window's controls and keeps its thread in SongWatchThread. The
// first start also makes the worker end before the program releases what it uses.
void StartSongWatchWorkerOn(LayoutWindow& mainWindow);

// Bound to the switch's change event; the user's flip only.
void OnAutoRecognitionSwitchChanged(LayoutWindow& mainWindow);
