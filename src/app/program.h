// The program entry and the program-lifetime globals.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

class LayoutWindow;

struct ProgramGlobals {
  std::vector<HWND> TopLevelWindows;
  // Written by the GUI thread's scan, read by the song watch worker.
  std::atomic<HWND> KuGouMainWindow{nullptr};
  std::string SubmissionBaseAddress;
  // Set once at start-up, before any worker starts.
  std::string PlayerCacheFolder;
  // Names the last worker started; never closed, so it can be asked whether that worker runs.
  HANDLE SongWatchThread = nullptr;
  std::string LastNetEaseTitle;
};

ProgramGlobals& Globals();
LayoutWindow& MainWindow();

int ProgramEntry();
void InitGlobals();
void ReleaseGlobals();
