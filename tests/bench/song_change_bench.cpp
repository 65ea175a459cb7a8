#include <cstdio>
#include <functional>
#include <random>

#include "bench_programs.h"
#include "benches.h"
#include "build_settings.h"
#include "support/players.h"

namespace bench {
namespace {

constexpr auto kNavigationTimeout = 5s;
constexpr auto kFirstNavigationTimeout = 10s;  // KuGou's window is found by a 2-second scan
constexpr auto kQuietAfterSeries = 1500ms;

std::wstring LookupAddress(const std::string& lookupText) {
  return e2e::Widen(std::string(build_settings::kServiceBaseAddress) + "#" + lookupText);
}

std::string Numbered(const char* stem, int number) {
  char text[64];
  std::snprintf(text, sizeof text, "%s %03d", stem, number);
  return text;
}

// Changes of song spaced at random, so that they fall at every phase of the worker's pause.
class SongChanges {
 public:
  SongChanges(VeltrinRun& run, unsigned seed) : run_(run), random_(seed) {}

  // A first song, uncounted: the program has found the player once it is looked up.
  bool Begin(const std::function<void()>& change) {
    const size_t before = run_.Navigations();
    change();
    return PumpUntil([&] { return run_.Navigations() > before; }, kFirstNavigationTimeout);
  }

  // `change(number)` changes the song and gives the address that the change must lead to.
  SongChangeFigures Measure(const std::string& series, int changes, const std::function<std::wstring(int)>& change) {
    SongChangeFigures figures;
    figures.series = series;
    const size_t atStart = run_.Navigations();
    std::uniform_int_distribution<int> spacingMs(600, 1200);
    for (int index = 0; index < changes; ++index) {
      PumpFor(std::chrono::milliseconds(spacingMs(random_)));
      const size_t before = run_.Navigations();
      const ULONGLONG changed = GetTickCount64();
      const std::wstring expected = change(++songNumber_);
      ++figures.changes;
      if (!PumpUntil([&] { return run_.Navigations() > before; }, kNavigationTimeout)) {
        ++figures.missed;
        continue;
      }
      const e2e::BrowserCall navigation = run_.Folder().BrowserCalls("LoadUrl")[before];
      if (navigation.address != expected) ++figures.wrongAddress;
      figures.latencyMs.Add(static_cast<double>(navigation.tick) - static_cast<double>(changed));
    }
    PumpFor(kQuietAfterSeries);
    const int arrived = figures.changes - figures.missed;
    figures.extraNavigations = static_cast<int>(run_.Navigations() - atStart) - arrived;
    return figures;
  }

 private:
  VeltrinRun& run_;
  std::mt19937 random_;
  int songNumber_ = 0;
};

void MeasureKuGou(int changes, unsigned seed, std::vector<SongChangeFigures>& figures) {
  e2e::FakePlayerWindow kugou(e2e::kKuGouClass, e2e::KuGouTitle("Warm-up"));
  VeltrinRun run("1");
  if (!run.WaitForStartUp()) return;
  SongChanges songs(run, seed);
  if (!songs.Begin([] {})) return;
  figures.push_back(songs.Measure("KuGou", changes, [&](int number) {
    kugou.SetTitle(e2e::KuGouTitle(Numbered("Song", number)));
    return LookupAddress(Numbered("Song", number));
  }));
  // A song with "(" is looked up by the part before it, 500 ms later on purpose.
  figures.push_back(songs.Measure("KuGou, song with \"(\"", changes, [&](int number) {
    kugou.SetTitle(e2e::KuGouTitle(Numbered("Tune", number) + " (Live)"));
    return LookupAddress(Numbered("Tune", number));
  }));
}

void MeasureFanxing(int changes, unsigned seed, std::vector<SongChangeFigures>& figures) {
  e2e::RemovePlayerCacheFolderForTest();
  VeltrinRun run("2");
  if (!run.WaitForStartUp()) return;
  SongChanges songs(run, seed);
  if (!songs.Begin([] { e2e::WriteCacheFile("Singer - Warm-up.mp3"); })) return;
  figures.push_back(songs.Measure("Fanxing", changes, [&](int number) {
    // The program removes the folder after each song; a file of the last song left in it would be
    // listed first.
    PumpUntil([] { return !e2e::PlayerCacheFolderExists(); }, 3s);
    e2e::WriteCacheFile("Singer - " + Numbered("Song", number) + ".mp3");
    return LookupAddress(Numbered("Song", number));
  }));
  e2e::RemovePlayerCacheFolderForTest();
}

void MeasureNetEase(int changes, unsigned seed, std::vector<SongChangeFigures>& figures) {
  e2e::FakePlayerWindow netease(e2e::kNetEaseClass, "Warm-up - Singer");
  VeltrinRun run("3");
  if (!run.WaitForStartUp()) return;
  SongChanges songs(run, seed);
  if (!songs.Begin([] {})) return;
  figures.push_back(songs.Measure("NetEase", changes, [&](int number) {
    netease.SetTitle(Numbered("Song", number) + " - Singer");
    // What comes before the dash is looked up, the blank before it included.
    return LookupAddress(Numbered("Song", number) + " ");
  }));
}

}  // namespace

std::vector<SongChangeFigures> MeasureSongChanges(int changesPerSeries, unsigned seed) {
  std::vector<SongChangeFigures> figures;
  MeasureKuGou(changesPerSeries, seed, figures);
  MeasureFanxing(changesPerSeries, seed + 1, figures);
  MeasureNetEase(changesPerSeries, seed + 2, figures);
  return figures;
}

}  // namespace bench
