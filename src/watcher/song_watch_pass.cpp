#include "watcher/song_watch_pass.h"

#include "watcher/song_name_rules.h"

namespace {

constexpr int kPauseMilliseconds = 500;
constexpr int kParenthesisLookupDelayMilliseconds = 500;

void Pause(SongWatchHost& host) {
  host.Sleep(kPauseMilliseconds);
  host.ProcessPendingEvents();
}

void NavigateToLookup(SongWatchHost& host, const std::string& serviceBaseAddress, const std::string& lookupText) {
  host.NavigateTo(BuildLookupAddress(serviceBaseAddress, lookupText));
}

bool DiffersFromMemory(SongWatchHost& host, const std::string& song, SongMemoryLabel memory) {
  return song != host.ReadCaption(memory);
}

// The KuGou and 网易云 branches keep no song between their steps: each step cuts it from the title
// as it reads now, so a step after a change of song sees the new one.
std::string CurrentKuGouSong(SongWatchHost& host) { return ExtractKuGouSongName(host.ReadKuGouTitle()); }

std::string CurrentNetEaseSong(SongWatchHost& host) { return TextBeforeDash(host.ReadNetEaseTitle()); }

void FollowKuGou(SongWatchHost& host, const std::string& serviceBaseAddress) {
  if (CurrentKuGouSong(host).empty()) return;
  if (DiffersFromMemory(host, CurrentKuGouSong(host), SongMemoryLabel::KuGouSong)) {
    const std::string partBeforeParen = TrimBlanks(TextBeforeParenthesis(CurrentKuGouSong(host)));
    if (!partBeforeParen.empty()) {
      host.TimedWait(kParenthesisLookupDelayMilliseconds);
      NavigateToLookup(host, serviceBaseAddress, partBeforeParen);
    } else {
      NavigateToLookup(host, serviceBaseAddress, CurrentKuGouSong(host));
    }
  }
  host.WriteCaption(SongMemoryLabel::KuGouSong, CurrentKuGouSong(host));
  host.WriteCaption(SongMemoryLabel::KuGouSongBeforeParen,
                    TextBeforeParenthesis(host.ReadCaption(SongMemoryLabel::KuGouSong)));
}

void FollowFanxing(SongWatchHost& host, const std::string& serviceBaseAddress) {
  const std::string fileName = host.FirstCacheFileName();
  if (fileName.empty()) return;
  const std::string song = ExtractSongNameFromCacheFile(TextLeftOf(fileName, kMp3Extension));
  if (DiffersFromMemory(host, song, SongMemoryLabel::AutoRecognizedSong)) {
    NavigateToLookup(host, serviceBaseAddress, TrimBlanks(song));
  }
  host.WriteCaption(SongMemoryLabel::AutoRecognizedSong, song);
  ShowLookupResultRows(host, song);
  // The player writes a new file for its next song; this one and any others have been used.
  host.RemoveCacheFolder();
}

void FollowNetEase(SongWatchHost& host, const std::string& serviceBaseAddress) {
  if (DiffersFromMemory(host, CurrentNetEaseSong(host), SongMemoryLabel::AutoRecognizedSong)) {
    NavigateToLookup(host, serviceBaseAddress, CurrentNetEaseSong(host));
  }
  const std::string title = host.ReadNetEaseTitle();
  host.SetLastNetEaseTitle(title);
  host.WriteCaption(SongMemoryLabel::AutoRecognizedSong, TextBeforeDash(title));
}

}  // namespace

std::string BuildLookupAddress(const std::string& serviceBaseAddress, const std::string& lookupText) {
  return serviceBaseAddress + "#" + lookupText;
}

void RunSongWatchPass(SongWatchHost& host, const std::string& serviceBaseAddress) {
  bool anyBranchRan = false;
  const auto followIfChosen = [&](int32_t player, void (*follow)(SongWatchHost&, const std::string&)) {
    if (host.ReadPlayerChoice() != player) return;
    follow(host, serviceBaseAddress);
    Pause(host);
    anyBranchRan = true;
  };
  followIfChosen(PlayerKuGou, FollowKuGou);
  followIfChosen(PlayerFanxing, FollowFanxing);
  followIfChosen(PlayerNetEase, FollowNetEase);
  if (!anyBranchRan) Pause(host);
}

void RunSongWatchLoop(SongWatchHost& host, const std::string& serviceBaseAddress) {
  while (!host.StopRequested()) RunSongWatchPass(host, serviceBaseAddress);
}

void ShowLookupResultRows(SongWatchHost& host, const std::string& song) {
  if (host.ResultListHasSong(song)) return;
  host.DeleteAllResultRows();
  host.ClearKeyDetails();
}
