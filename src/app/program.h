// The program entry and the program-lifetime globals.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image_group.h"
#include "platform/popup_menu.h"
#include "platform/scoped_win.h"

class LayoutWindow;

struct ProgramGlobals {
  // Empty until the start-up gives it its settings and item; the tray icon pops it up.
  PopupMenu TrayMenu;
  // The KuGou scan's list: the top-level windows of KuGou's class (matched case-blind) that its
  // last scan found, top of the Z order first; not every top-level window.
  std::vector<HWND> TopLevelWindows;
  std::string SubmissionBaseAddress;
  // Set once at start-up, before any worker starts.
  std::string PlayerCacheFolder;
  // Names the last worker started, so it can be asked whether that worker runs; kept after the
  // worker has ended.
  UniqueHandle SongWatchThread;
  std::string LastNetEaseTitle;
  // Not yet created until the start-up fills it; the player selector shows its icons.
  ImageGroup PlayerIcons;
};

ProgramGlobals& Globals();

// Written by the GUI thread's KuGou scan, read by the song watch worker. One machine word that
// lives as long as the process, so a worker still ending never reads freed memory.
extern std::atomic<HWND> KuGouMainWindow;
// The player selector's value (1 KuGou, 2 Fanxing, 3 网易云; 0 none), published by the GUI thread
// whenever the value is set, for the song watch worker to read without a trip to that thread.
extern std::atomic<int32_t> PlayerChoice;
LayoutWindow& MainWindow();

int ProgramEntry();
