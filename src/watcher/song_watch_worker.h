// The song watch worker's thread: started at every start-up and by the auto-recognition switch,
// ended by that switch and when the program ends.
#pragma once

#include <windows.h>

// The thread routine; its argument is not read.
DWORD WINAPI SongWatchThreadEntry(LPVOID);

// Starts a worker on SongWatchThreadEntry and stores its handle in SongWatchThread. GUI thread.
void StartSongWatchWorker();

// True while the thread that SongWatchThread names has not ended.
bool SongWatchWorkerRuns();

// Ends the worker that SongWatchThread names: from the moment this returns, none of its
// navigations or control writes happens, and its thread has ended (or is about to, if it was
// busy outside the program for longer than it should be). SongWatchThread keeps naming it.
// GUI thread.
void EndSongWatchWorker();
