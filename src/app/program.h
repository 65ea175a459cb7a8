// The program entry and the program-lifetime globals.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

class LayoutWindow;

struct ProgramGlobals {
  std::vector<HWND> TopLevelWindows;
  std::string SubmissionBaseAddress;
  // Set once at start-up, before any worker starts.
  std::string PlayerCacheFolder;
  // Names the last worker started; never closed, so it can be asked whether that worker runs.
  HANDLE SongWatchThread = nullptr;
  std::string LastNetEaseTitle;
};

ProgramGlobals& Globals();

// Written by the GUI thread's KuGou scan, read by the song watch worker. One machine word that
// lives as long as the process, so a worker still ending never reads freed memory.
extern std::atomic<HWND> KuGouMainWindow;
LayoutWindow& MainWindow();

int ProgramEntry();
void InitGlobals();
void ReleaseGlobals();
