// The song watch worker's thread: started at every start-up and by the auto-recognition switch,
// ended by that switch and when the program ends. Every call here runs on the GUI thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/scoped_win.h"

// Everything the worker reaches outside itself, handed over at its start. The windows belong to
// the GUI thread: the worker reads and writes them only in marshalled steps.
struct SongWatchSetup {
  // The Fanxing accompaniment cache folder, ending in "\".
  std::string cacheFolder;
  // Written by the KuGou scan; lives as long as the process, so a worker still ending never
  // reads freed memory.
  const std::atomic<HWND>* kuGouMainWindow = nullptr;
  // The player selector's value, kept current by the GUI thread; lives as long as the process.
  const std::atomic<int32_t>* playerChoice = nullptr;
  // The labels that keep the song memory (SongMemoryLabel), one each. Nothing but the worker writes
  // them: it keeps its own copy, taken from them as it starts, and writes one only to change it.
  HWND kuGouSongLabel = nullptr;
  HWND kuGouSongBeforeParenLabel = nullptr;
  HWND autoRecognizedSongLabel = nullptr;
  HWND resultList = nullptr;  // list view whose first column holds the songs of the last lookup
  HWND keyDetails = nullptr;  // emptied together with the result list
  // Where each 网易云 pass keeps the title it read; written on the GUI thread only.
  std::string* lastNetEaseTitle = nullptr;
};

// Starts a worker on its own thread. The handle names that thread; it is empty when no thread
// could be started, or no event to end it by could be made.
UniqueHandle StartSongWatchWorker(SongWatchSetup setup);

// True while `thread`, the worker started last, follows the player: it has not been ended and its
// thread has not ended.
bool SongWatchWorkerRuns(HANDLE thread);

// Ends the worker started last, whose thread is `thread`: from the moment this returns, none of
// its navigations or control writes happens, and its thread has ended (or is about to, if it was
// busy outside the program for longer than it should be).
void EndSongWatchWorker(HANDLE thread);
