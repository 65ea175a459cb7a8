/*
 * Drives RunSongWatchPass and RunSongWatchLoop through FakeHost. FakeHost is a SongWatchHost whose
 * clock moves only on waits, pauses and navigations, and which records every effect in a string
 * log. Each pass reads the player choice once per player branch. The PlayerKuGou branch cuts the
 * song out of a title, the PlayerFanxing branch uses the first cache file name, and the
 * PlayerNetEase branch cuts a second title. A song not yet in memory is looked up by navigating to
 * kBase plus '#' and the lookup text. Tests compare whole logs, so the order of host calls is part
 * of what they check.
 */
#include "watcher/song_watch_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr char kBase[] = "http://svc/lookup.html";
// The trailing blank belongs to the marker; a title without it yields no song.
constexpr char kKuGouTitleEnd[] = " - \xBF\xE1\xB9\xB7\xD2\xF4\xC0\xD6 ";  // " - 酷狗音乐 "

using Log = std::vector<std::string>;

// Places a song where ExtractKuGouSongName finds it: after a first " - " and before
// kKuGouTitleEnd.
std::string KuGouTitle(const std::string& song) { return "Singer - " + song + kKuGouTitleEnd; }

std::string Navigation(const std::string& lookupText) { return std::string("navigate ") + kBase + "#" + lookupText; }

// A pass in which no player branch acts logs exactly this single entry.
const Log kPause = {"pause 500"};

Log Join(std::initializer_list<Log> parts) {
  Log joined;
  for (const Log& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// Gives the label names used in log entries; "?" covers values outside the enum.
const char* LabelName(SongMemoryLabel label) {
  switch (label) {
    case SongMemoryLabel::KuGouSong: return "KuGouSong";
    case SongMemoryLabel::KuGouSongBeforeParen: return "KuGouSongBeforeParen";
    case SongMemoryLabel::AutoRecognizedSong: return "AutoRecognizedSong";
  }
  return "?";
}

// A title that the player shows from a virtual time on.
struct TitleFrom {
  int64_t time;
  std::string title;
};

// The last entry whose time has come wins, so entries must be listed in time order. Before the
// first entry the title is empty, which the tests use for a closed window.
std::string TitleAt(const std::vector<TitleFrom>& titles, int64_t now) {
  std::string shown;
  for (const TitleFrom& entry : titles) {
    if (entry.time <= now) shown = entry.title;
  }
  return shown;
}

// The worker's world on a virtual clock that only the waits advance. Effects go to an event log.
class FakeHost final : public SongWatchHost {
 public:
  std::vector<int32_t> choices{0};  // successive reads of the selector; the last one repeats
  std::vector<TitleFrom> kuGouTitles;
  std::vector<TitleFrom> netEaseTitles;
  std::vector<std::string> cacheFiles;  // in listing order
  std::vector<std::string> resultRows;
  std::string keyDetails = "C major";
  std::map<SongMemoryLabel, std::string> captions;
  std::string lastNetEaseTitle;
  int64_t stopFrom = std::numeric_limits<int64_t>::max();
  int64_t navigationMilliseconds = 0;  // virtual time that a navigation takes

  int64_t now = 0;
  Log log;
  int choiceReads = 0;  // picks the next of `choices`

  int32_t ReadPlayerChoice() override {
    // Clamping the index makes the last choice repeat for all later reads. choices must not be
    // empty, or size() - 1 would wrap.
    const size_t index = std::min<size_t>(choiceReads++, choices.size() - 1);
    return choices[index];
  }
  std::string ReadKuGouTitle() override { return TitleAt(kuGouTitles, now); }
  std::string ReadNetEaseTitle() override { return TitleAt(netEaseTitles, now); }
  std::string FirstCacheFileName() override { return cacheFiles.empty() ? "" : cacheFiles.front(); }
  void RemoveCacheFolder() override {
    cacheFiles.clear();
    log.push_back("remove cache folder");
  }
  // operator[] yields an empty caption for a label that was never written.
  std::string ReadCaption(SongMemoryLabel label) override { return captions[label]; }
  void WriteCaption(SongMemoryLabel label, const std::string& caption) override {
    captions[label] = caption;
    log.push_back(std::string(LabelName(label)) + " := " + caption);
  }
  void SetLastNetEaseTitle(const std::string& title) override {
    lastNetEaseTitle = title;
    log.push_back("LastNetEaseTitle := " + title);
  }
  bool ResultListHasSong(const std::string& song) override {
    return std::find(resultRows.begin(), resultRows.end(), song) != resultRows.end();
  }
  void DeleteAllResultRows() override {
    resultRows.clear();
    log.push_back("delete result rows");
  }
  void ClearKeyDetails() override {
    keyDetails.clear();
    log.push_back("clear key details");
  }
  void NavigateTo(const std::string& lookupAddress) override {
    // The clock advances before the entry is logged, so a title change timed inside a navigation
    // is what the following memory write sees.
    now += navigationMilliseconds;
    log.push_back("navigate " + lookupAddress);
  }
  void Pause(int milliseconds) override {
    now += milliseconds;
    log.push_back("pause " + std::to_string(milliseconds));
  }
  void TimedWait(int milliseconds) override {
    now += milliseconds;
    log.push_back("timed wait " + std::to_string(milliseconds));
  }
  // The flag turns on once virtual time reaches stopFrom, so a test picks its number of passes by
  // choosing a time.
  bool StopRequested() override { return now >= stopFrom; }

  // One pause ends every pass.
  std::ptrdiff_t Passes() const { return std::count(log.begin(), log.end(), "pause 500"); }

  Log Navigations() const {
    Log navigations;
    for (const std::string& entry : log) {
      // rfind with position 0 matches only at the beginning, which makes this a prefix test.
      if (entry.rfind("navigate ", 0) == 0) navigations.push_back(entry);
    }
    return navigations;
  }
};

// Per pass, the three tests all see the given choice.
std::vector<int32_t> ChoicesPerPass(std::initializer_list<int32_t> passes) {
  // Each pass reads the selector three times, so each choice is inserted three times.
  std::vector<int32_t> reads;
  for (int32_t choice : passes) reads.insert(reads.end(), 3, choice);
  return reads;
}

// None of these titles holds both markers, so there is no song. The pass only pauses and leaves
// both memories holding their old, different song.
TEST(SongWatchPass, KuGouWithoutSongOnlyPausesAndKeepsMemory) {
  const struct {
    const char* name;
    std::string title;
  } cases[] = {
      {"no window recorded or window closed", ""},
      {"title without KuGou's markers", "Tune"},
      {"right marker without its final blank", "Singer - Tune - \xBF\xE1\xB9\xB7\xD2\xF4\xC0\xD6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost host;
    host.choices = {PlayerKuGou};
    host.kuGouTitles = {{0, c.title}};
    host.captions[SongMemoryLabel::KuGouSong] = "Old (Live)";
    host.captions[SongMemoryLabel::KuGouSongBeforeParen] = "Old ";

    RunSongWatchPass(host, kBase);

    EXPECT_EQ(host.log, kPause);
    EXPECT_EQ(host.captions[SongMemoryLabel::KuGouSong], "Old (Live)");
    EXPECT_EQ(host.captions[SongMemoryLabel::KuGouSongBeforeParen], "Old ");
  }
}

// When an ASCII '(' has non-blank text before it, the pass waits 500 ms, looks up that text
// trimmed, and stores the untrimmed text in KuGouSongBeforeParen. Otherwise it looks up the whole
// song at once, untrimmed, and the before-paren memory gets TextBeforeParenthesis's result, which
// may be blanks or "".
TEST(SongWatchPass, KuGouNewSongIsLookedUpAndRemembered) {
  const struct {
    const char* name;
    std::string song;
    bool waitsFirst;
    std::string lookupText;
    std::string beforeParen;
  } cases[] = {
      {"text before '(' waits, then looks up that text trimmed", "Tune (Live)", true, "Tune", "Tune "},
      {"blanks around the text before '('", "  Tune  (Live)", true, "Tune", "  Tune  "},
      {"GBK song goes into the address as its bytes",
       "\xC7\xE7\xCC\xEC (\xCF\xD6\xB3\xA1)",  // "晴天 (现场)"
       true, "\xC7\xE7\xCC\xEC", "\xC7\xE7\xCC\xEC "},
      {"no '('", "Tune", false, "Tune", ""},
      {"no '(': the whole song, not trimmed", " Tune ", false, " Tune ", ""},
      {"song beginning with '('", "(Live) Tune", false, "(Live) Tune", ""},
      {"only blanks before '('", "  (Live)", false, "  (Live)", "  "},
      {"only a full-width blank before '('", "\xA1\xA1(Live)", false, "\xA1\xA1(Live)", "\xA1\xA1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost host;
    host.choices = {PlayerKuGou};
    host.kuGouTitles = {{0, KuGouTitle(c.song)}};
    host.captions[SongMemoryLabel::KuGouSong] = "Old";

    RunSongWatchPass(host, kBase);

    // The expected log order is: optional wait, navigation, then the two memory writes, then the
    // pause.
    const Log wait = c.waitsFirst ? Log{"timed wait 500"} : Log{};
    EXPECT_EQ(host.log,
              Join({wait,
                    {Navigation(c.lookupText), "KuGouSong := " + c.song, "KuGouSongBeforeParen := " + c.beforeParen},
                    kPause}));
  }
}

TEST(SongWatchPass, KuGouSameSongOverManyPassesIsLookedUpOnce) {
  FakeHost host;
  host.choices = {PlayerKuGou};
  host.kuGouTitles = {{0, KuGouTitle("Tune (Live)")}};
  // The first pass takes a 500 ms wait plus a 500 ms pause, and the next nine take 500 ms each, so
  // the flag turns on at 5500 ms, right after the tenth pass.
  host.stopFrom = 10 * 500 + 500;  // ten passes; the first also waits 500 ms

  RunSongWatchLoop(host, kBase);

  EXPECT_EQ(host.Navigations(), Log{Navigation("Tune")});
  // Both memories are rewritten on every pass, but only the first pass navigates, because later
  // passes find the song already remembered.
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "KuGouSong := Tune (Live)"), 10);
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "KuGouSongBeforeParen := Tune "), 10);
  EXPECT_EQ(host.Passes(), 10);
}

// The memory holds the song that was looked up, so a song shown meanwhile is looked up at the
// next pass: once, and with the same wait.
TEST(SongWatchPass, KuGouSongChangingDuringTheWaitIsLookedUpAtTheNextPass) {
  FakeHost host;
  host.choices = {PlayerKuGou};
  // The title changes at 200 ms, during the first wait, yet the first pass still looks up "Tune".
  // At 1000 ms the second pass sees "Other (Live)", waits and navigates. At 2000 ms the third pass
  // finds it remembered and only rewrites memory, and the stop comes at 2500 ms.
  host.kuGouTitles = {{0, KuGouTitle("Tune (Live)")}, {200, KuGouTitle("Other (Live)")}};
  host.stopFrom = 2500;  // three passes, two of them with the wait

  RunSongWatchLoop(host, kBase);

  EXPECT_EQ(
      host.log,
      Join({{"timed wait 500", Navigation("Tune"), "KuGouSong := Tune (Live)", "KuGouSongBeforeParen := Tune "},
            kPause,
            {"timed wait 500", Navigation("Other"), "KuGouSong := Other (Live)", "KuGouSongBeforeParen := Other "},
            kPause,
            {"KuGouSong := Other (Live)", "KuGouSongBeforeParen := Other "},
            kPause}));
}

TEST(SongWatchPass, SongChangingBetweenTheNavigationAndTheMemoryWriteIsLookedUpOnceAtTheNextPass) {
  const struct {
    const char* name;
    int32_t player;
    std::vector<TitleFrom> titles;
    Log navigations;
    SongMemoryLabel memory;
    std::string remembered;
  } cases[] = {
      {"KuGou, looked up at once",
       PlayerKuGou,
       {{0, KuGouTitle("Tune")}, {5, KuGouTitle("Other")}},
       {Navigation("Tune"), Navigation("Other")},
       SongMemoryLabel::KuGouSong,
       "Other"},
      {"KuGou, after the wait",
       PlayerKuGou,
       {{0, KuGouTitle("Tune (Live)")}, {505, KuGouTitle("Other (Live)")}},
       {Navigation("Tune"), Navigation("Other")},
       SongMemoryLabel::KuGouSong,
       "Other (Live)"},
      {"\xCD\xF8\xD2\xD7\xD4\xC6",
       PlayerNetEase,
       {{0, "Tune - Singer"}, {5, "Other - Singer"}},  // "网易云"
       {Navigation("Tune "), Navigation("Other ")},
       SongMemoryLabel::AutoRecognizedSong,
       "Other "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost host;
    host.choices = {c.player};
    (c.player == PlayerKuGou ? host.kuGouTitles : host.netEaseTitles) = c.titles;
    // Each navigation takes 10 ms, which carries the clock past the title change at 5 ms, or at
    // 505 ms after the wait, before memory is written. The expected two navigations show that the
    // next pass looks up the new song exactly once.
    host.navigationMilliseconds = 10;
    host.stopFrom = 4000;

    RunSongWatchLoop(host, kBase);

    EXPECT_EQ(host.Navigations(), c.navigations);
    EXPECT_EQ(host.captions[c.memory], c.remembered);
    if (c.player == PlayerNetEase) {
      // The last-title memory holds the full title, not the cut song.
      EXPECT_EQ(host.lastNetEaseTitle, "Other - Singer");
    }
  }
}

// The file name is cut at ".mp3" and then through ExtractSongNameFromCacheFile. The trimmed song
// is looked up unless memory already holds the song, and the untrimmed song is remembered. Because
// no row holds the song, the rows are deleted and the key details cleared, and the cache folder is
// removed last. An upper-case ".MP3" leaves nothing before the extension, so the song becomes
// three blanks, which trim to an empty lookup text.
TEST(SongWatchPass, FanxingCacheFileIsLookedUpRememberedAndRemoved) {
  const struct {
    const char* name;
    std::vector<std::string> files;
    std::string memory;
    Log navigation;
    std::string song;
  } cases[] = {
      {"first of two files is used",
       {"Singer-Tune(Live).mp3", "Singer-Next(Live).mp3"},
       "Old",
       {Navigation("Tune")},
       "Tune"},
      {"looked up trimmed, remembered untrimmed", {"Singer - Title(Live).mp3"}, "Old", {Navigation("Title")}, " Title"},
      {"song already remembered", {"Singer-Tune(Live).mp3"}, "Tune", {}, "Tune"},
      {"name without .mp3 looks up nothing after '#'", {"Singer-Tune(Live).MP3"}, "Old", {Navigation("")}, "   "},
      {"name without .mp3 with three blanks remembered", {"Singer-Tune(Live).MP3"}, "   ", {}, "   "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost host;
    host.choices = {PlayerFanxing};
    host.cacheFiles = c.files;
    host.resultRows = {"Other"};
    host.captions[SongMemoryLabel::AutoRecognizedSong] = c.memory;

    RunSongWatchPass(host, kBase);

    EXPECT_EQ(
        host.log,
        Join({c.navigation,
              {"AutoRecognizedSong := " + c.song, "delete result rows", "clear key details", "remove cache folder"},
              kPause}));
    EXPECT_TRUE(host.cacheFiles.empty());
    EXPECT_EQ(host.keyDetails, "");
  }
}

// With no cache file the pass only pauses, so memory, key details and the folder all stay as they
// were.
TEST(SongWatchPass, FanxingEmptyCacheFolderOnlyPauses) {
  FakeHost host;
  host.choices = {PlayerFanxing};
  host.captions[SongMemoryLabel::AutoRecognizedSong] = "Tune";

  RunSongWatchPass(host, kBase);

  EXPECT_EQ(host.log, kPause);
  EXPECT_EQ(host.captions[SongMemoryLabel::AutoRecognizedSong], "Tune");
  EXPECT_EQ(host.keyDetails, "C major");
}

// The rows stay only when one equals the song exactly, blanks included. Otherwise all rows are
// deleted and the key details cleared together.
TEST(SongWatchPass, ResultRowsStayOnlyWhenOneHoldsTheSong) {
  const struct {
    std::vector<std::string> rows;
    std::string song;
    bool emptied;
  } cases[] = {
      {{"Tune"}, "Tune", false},
      {{"Other", "Tune"}, "Tune", false},
      {{"Tune"}, "Tune ", true},
      {{}, "Tune", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.song);
    FakeHost host;
    host.resultRows = c.rows;

    ShowLookupResultRows(host, c.song);

    EXPECT_EQ(host.resultRows, c.emptied ? std::vector<std::string>{} : c.rows);
    EXPECT_EQ(host.keyDetails.empty(), c.emptied);
  }
}

// The song is TextBeforeDash of the title, so it keeps its trailing blank and is looked up with
// it. Both memories are written on every pass, but the second pass with the same title does not
// navigate.
TEST(SongWatchPass, NetEaseSongKeepsTheBlankBeforeTheDash) {
  FakeHost host;
  host.choices = {PlayerNetEase};
  host.netEaseTitles = {{0, "Tune - Singer"}};

  RunSongWatchPass(host, kBase);
  EXPECT_EQ(host.log,
            Join({{Navigation("Tune "), "LastNetEaseTitle := Tune - Singer", "AutoRecognizedSong := Tune "}, kPause}));

  host.log.clear();
  RunSongWatchPass(host, kBase);
  EXPECT_EQ(host.log, Join({{"LastNetEaseTitle := Tune - Singer", "AutoRecognizedSong := Tune "}, kPause}));
}

// The title reads empty while memory still holds a song, so the first pass looks up an empty text
// and clears both memories. Later passes find the empty song remembered and do not navigate.
TEST(SongWatchPass, NetEaseClosedLooksUpNothingOnceThenStaysQuiet) {
  FakeHost host;
  host.choices = {PlayerNetEase};
  host.captions[SongMemoryLabel::AutoRecognizedSong] = "Tune ";
  host.lastNetEaseTitle = "Tune - Singer";
  host.stopFrom = 5 * 500;

  RunSongWatchLoop(host, kBase);

  EXPECT_EQ(host.Navigations(), Log{Navigation("")});
  EXPECT_EQ(host.captions[SongMemoryLabel::AutoRecognizedSong], "");
  EXPECT_EQ(host.lastNetEaseTitle, "");
}

// The PlayerFanxing and PlayerNetEase branches both use AutoRecognizedSong, so "Tune " remembered
// by one is not looked up again by the other. The PlayerKuGou pass in between writes only its own
// memories.
TEST(SongWatchPass, FanxingAndNetEaseShareOneMemory) {
  FakeHost host;
  host.choices = ChoicesPerPass({PlayerFanxing, PlayerKuGou, PlayerNetEase, PlayerFanxing});
  host.cacheFiles = {"Singer-Tune (Live).mp3"};
  host.kuGouTitles = {{0, KuGouTitle("Other")}};
  host.netEaseTitles = {{0, "Tune - Singer"}};

  RunSongWatchPass(host, kBase);  // Fanxing: "Tune " remembered, "Tune" looked up
  RunSongWatchPass(host, kBase);  // KuGou: the page now shows another song
  RunSongWatchPass(host, kBase);  // 网易云: the same song as remembered
  // The first pass removed the cache folder, so the file is put back.
  host.cacheFiles = {"Singer-Tune (Live).mp3"};
  RunSongWatchPass(host, kBase);  // back to Fanxing, same song again

  EXPECT_EQ(host.Navigations(), (Log{Navigation("Tune"), Navigation("Other")}));
  EXPECT_EQ(host.captions[SongMemoryLabel::AutoRecognizedSong], "Tune ");
}

// Choices other than the player values 1 to 3 act in no branch, even though every source holds a
// song.
TEST(SongWatchPass, ChoiceOutsideThePlayersOnlyPauses) {
  for (int32_t choice : {0, 4, -1, 100}) {
    SCOPED_TRACE(choice);
    FakeHost host;
    host.choices = {choice};
    host.kuGouTitles = {{0, KuGouTitle("Tune")}};
    host.netEaseTitles = {{0, "Tune - Singer"}};
    host.cacheFiles = {"Singer-Tune(Live).mp3"};

    RunSongWatchPass(host, kBase);

    EXPECT_EQ(host.log, kPause);
  }
}

// The three reads in a pass decide, in order, the PlayerKuGou, PlayerFanxing and PlayerNetEase
// branches, so with reads {2, 1, 1} each read misses its own branch and only the pause runs. A
// pause follows each branch that runs, so a pass running several branches logs several pauses.
TEST(SongWatchPass, ChoiceChangingWithinAPassCountsFromTheNextTest) {
  const Log kuGou = {Navigation("Tune"), "KuGouSong := Tune", "KuGouSongBeforeParen := "};
  const Log fanxing = {Navigation("Next"), "AutoRecognizedSong := Next", "delete result rows", "clear key details",
                       "remove cache folder"};
  const Log netEase = {Navigation("Song "), "LastNetEaseTitle := Song - Singer", "AutoRecognizedSong := Song "};
  const struct {
    const char* name;
    std::vector<int32_t> choices;
    Log log;
  } cases[] = {
      {"KuGou then Fanxing", {1, 2, 2}, Join({kuGou, kPause, fanxing, kPause})},
      {"KuGou then 网易云", {1, 1, 3}, Join({kuGou, kPause, netEase, kPause})},
      {"Fanxing then 网易云", {2, 2, 3}, Join({fanxing, kPause, netEase, kPause})},
      {"all three", {1, 2, 3}, Join({kuGou, kPause, fanxing, kPause, netEase, kPause})},
      {"each test too late for its player", {2, 1, 1}, kPause},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost host;
    host.choices = c.choices;
    host.kuGouTitles = {{0, KuGouTitle("Tune")}};
    host.cacheFiles = {"Singer-Next(Live).mp3"};
    host.netEaseTitles = {{0, "Song - Singer"}};

    RunSongWatchPass(host, kBase);

    EXPECT_EQ(host.log, c.log);
  }
}

TEST(SongWatchLoop, StopFlagIsTestedBeforeEveryPass) {
  const struct {
    int64_t stopFrom;
    int passes;
  } cases[] = {
      {0, 0}, {500, 1}, {600, 2},  // set during the second pass: that pass runs to its end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stopFrom);
    FakeHost host;
    host.stopFrom = c.stopFrom;

    RunSongWatchLoop(host, kBase);

    EXPECT_EQ(host.Passes(), c.passes);
  }
}

// The text is appended after '#' byte for byte, with no percent-encoding, so blanks, reserved
// characters and GBK bytes pass through unchanged. An empty text leaves a trailing '#'.
TEST(LookupAddress, TextGoesInUnencoded) {
  const struct {
    std::string lookupText;
    std::string address;
  } cases[] = {
      {"Tune", "http://svc/lookup.html#Tune"},
      {"", "http://svc/lookup.html#"},
      {"Tune ", "http://svc/lookup.html#Tune "},
      {"a&b %20#c?", "http://svc/lookup.html#a&b %20#c?"},
      {"\xC7\xE7\xCC\xEC", "http://svc/lookup.html#\xC7\xE7\xCC\xEC"},  // "晴天"
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BuildLookupAddress(kBase, c.lookupText), c.address);
  }
}

}  // namespace
