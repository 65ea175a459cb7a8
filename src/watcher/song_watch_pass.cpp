/*
 * Runs the song watch worker's passes. Each pass reads which player is chosen and cuts the current
 * song from that player's title or cache file. It has the host navigate to a lookup address when
 * that song differs from the one held in a memory label. The branch then writes the song back into
 * the label, so later passes look up only a changed song. All effects go through SongWatchHost,
 * and RunSongWatchLoop repeats passes until the host asks to stop.
 */
#include "watcher/song_watch_pass.h"

#include "watcher/song_name_rules.h"

namespace {

constexpr int kPauseMilliseconds = 500;
constexpr int kParenthesisLookupDelayMilliseconds = 500;

void Pause(SongWatchHost& host) { host.Pause(kPauseMilliseconds); }

void NavigateToLookup(SongWatchHost& host, const std::string& serviceBaseAddress, const std::string& lookupText) {
  host.NavigateTo(BuildLookupAddress(serviceBaseAddress, lookupText));
}

bool DiffersFromMemory(SongWatchHost& host, const std::string& song, SongMemoryLabel memory) {
  return song != host.ReadCaption(memory);
}

// Each branch cuts its song once per pass and remembers exactly that song, the one it looked up or
// found equal to the memory: a song that changes meanwhile differs from the memory at the next
// pass and is looked up then, once.
void FollowKuGou(SongWatchHost& host, const std::string& serviceBaseAddress) {
  const std::string song = ExtractKuGouSongName(host.ReadKuGouTitle());
  if (song.empty()) return;
  if (DiffersFromMemory(host, song, SongMemoryLabel::KuGouSong)) {
    // For "Name (Live)" the lookup uses "Name", trimmed and after a delay; a song starting with
    // "(" leaves nothing before it, so the whole song is looked up.
    const std::string partBeforeParen = TrimBlanks(TextBeforeParenthesis(song));
    if (!partBeforeParen.empty()) {
      host.TimedWait(kParenthesisLookupDelayMilliseconds);
      NavigateToLookup(host, serviceBaseAddress, partBeforeParen);
    } else {
      NavigateToLookup(host, serviceBaseAddress, song);
    }
  }
  host.WriteCaption(SongMemoryLabel::KuGouSong, song);
  // This label receives the untrimmed part before "(", which is empty when the song has none.
  host.WriteCaption(SongMemoryLabel::KuGouSongBeforeParen, TextBeforeParenthesis(song));
}

void FollowFanxing(SongWatchHost& host, const std::string& serviceBaseAddress) {
  const std::string fileName = host.FirstCacheFileName();
  if (fileName.empty()) return;
  // A name without ".mp3" gives an empty base name, which ends in the fallback song name.
  const std::string song = ExtractSongNameFromCacheFile(TextLeftOf(fileName, kMp3Extension));
  if (DiffersFromMemory(host, song, SongMemoryLabel::AutoRecognizedSong)) {
    // The memory holds the untrimmed song, while the lookup uses the trimmed one.
    NavigateToLookup(host, serviceBaseAddress, TrimBlanks(song));
  }
  host.WriteCaption(SongMemoryLabel::AutoRecognizedSong, song);
  ShowLookupResultRows(host, song);
  // The player writes a new file for its next song; this one and any others have been used.
  host.RemoveCacheFolder();
}

void FollowNetEase(SongWatchHost& host, const std::string& serviceBaseAddress) {
  const std::string title = host.ReadNetEaseTitle();
  const std::string song = TextBeforeDash(title);
  if (DiffersFromMemory(host, song, SongMemoryLabel::AutoRecognizedSong)) {
    NavigateToLookup(host, serviceBaseAddress, song);
  }
  host.SetLastNetEaseTitle(title);
  host.WriteCaption(SongMemoryLabel::AutoRecognizedSong, song);
}

}  // namespace

std::string BuildLookupAddress(const std::string& serviceBaseAddress, const std::string& lookupText) {
  // The lookup text is appended after "#" as given, without encoding.
  return serviceBaseAddress + "#" + lookupText;
}

void RunSongWatchPass(SongWatchHost& host, const std::string& serviceBaseAddress) {
  bool anyBranchRan = false;
  // The choice is read again for every branch, so a choice that changes mid-pass can run a second
  // branch, each followed by its own pause.
  const auto followIfChosen = [&](int32_t player, void (*follow)(SongWatchHost&, const std::string&)) {
    if (host.ReadPlayerChoice() != player) return;
    follow(host, serviceBaseAddress);
    Pause(host);
    anyBranchRan = true;
  };
  followIfChosen(PlayerKuGou, FollowKuGou);
  followIfChosen(PlayerFanxing, FollowFanxing);
  followIfChosen(PlayerNetEase, FollowNetEase);
  // With no player chosen the pass still pauses, so the loop never spins without waiting.
  if (!anyBranchRan) Pause(host);
}

void RunSongWatchLoop(SongWatchHost& host, const std::string& serviceBaseAddress) {
  while (!host.StopRequested()) RunSongWatchPass(host, serviceBaseAddress);
}

void ShowLookupResultRows(SongWatchHost& host, const std::string& song) {
  // When the result list already holds the song, its rows and key details stay; otherwise both are
  // cleared.
  if (host.ResultListHasSong(song)) return;
  host.DeleteAllResultRows();
  host.ClearKeyDetails();
}
