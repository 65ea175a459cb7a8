#pragma once

// The song watch worker's passes: which player to follow, how its song is cut out, when the browser
// is sent to the song's lookup page. The worker's outside world is SongWatchHost, so the passes run
// the same against the real windows and against a test's fake.

#include <cstdint>
#include <string>

// Values of the player selector (its 1-based entry); any other value follows no player.
inline constexpr int32_t PlayerKuGou = 1;
inline constexpr int32_t PlayerFanxing = 2;
inline constexpr int32_t PlayerNetEase = 3;

// The hidden labels of the main window that remember the last song looked up (which labels they
// are is the main window's business). They belong to the window, so the memory outlives a change
// of player and a restart of the worker.
enum class SongMemoryLabel {
  KuGouSong,             // the last KuGou song as cut from the title
  KuGouSongBeforeParen,  // KuGouSong's caption before its first "("
  AutoRecognizedSong,    // the last Fanxing or 网易云 song, one memory for both
};

// Everything the worker reads or writes outside itself. Each call is one whole step: a control's
// state is read or written on the GUI thread, never seen half done.
// Once the worker is being ended, StopRequested is true, the waits return at once and every write,
// navigation and removal is dropped, so the pass in progress runs out without effect.
class SongWatchHost {
 public:
  virtual ~SongWatchHost() = default;

  // The player selector's value as the GUI thread last set it.
  virtual int32_t ReadPlayerChoice() = 0;
  // KuGouMainWindow's title as the word holds the window at this moment; "" for none or a dead one.
  virtual std::string ReadKuGouTitle() = 0;
  // The title of the 网易云 main window, looked for anew; "" when there is none.
  virtual std::string ReadNetEaseTitle() = 0;
  // Bare name of the first entry of the player cache folder that is not a folder, in listing
  // order; "" for a missing or empty folder.
  virtual std::string FirstCacheFileName() = 0;
  virtual void RemoveCacheFolder() = 0;

  virtual std::string ReadCaption(SongMemoryLabel label) = 0;
  virtual void WriteCaption(SongMemoryLabel label, const std::string& caption) = 0;
  virtual void SetLastNetEaseTitle(const std::string& title) = 0;

  // Whole-text search of the first column of the result list.
  virtual bool ResultListHasSong(const std::string& song) = 0;
  virtual void DeleteAllResultRows() = 0;
  virtual void ClearKeyDetails() = 0;  // the key details box emptied

  // Sends the browser to the address (ANSI); the outcome is not reported.
  virtual void NavigateTo(const std::string& lookupAddress) = 0;

  // Lets the time pass, and returns with the worker's own queue empty: what waits in it has been
  // dispatched.
  virtual void Pause(int milliseconds) = 0;
  // Keeps processing the worker's events until the time has passed.
  virtual void TimedWait(int milliseconds) = 0;

  virtual bool StopRequested() = 0;
};

// Runs passes until the host asks the worker to stop; tested before every pass.
void RunSongWatchLoop(SongWatchHost& host, const std::string& serviceBaseAddress);

// The loop's steps. Outside this file only tests call them.

// The service base address followed by "#" and the lookup text, which goes in unencoded.
std::string BuildLookupAddress(const std::string& serviceBaseAddress, const std::string& lookupText);

// One pass: the player choice is read anew before each of its three tests, so a choice changed
// mid-pass counts from the next test on. Every branch, and a pass with none, ends in a 500 ms pause.
void RunSongWatchPass(SongWatchHost& host, const std::string& serviceBaseAddress);

// Empties the result list and the key details unless the list holds a row for the song.
void ShowLookupResultRows(SongWatchHost& host, const std::string& song);
