// The worker's life on real threads and the real marshal point: ending, starting again while an
// ended worker is still leaving, and its waits.
#include "watcher/song_watch_worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/gui_marshal.h"
#include "platform/scoped_win.h"
#include "platform/waits.h"
#include "platform/window_class.h"
#include "watcher/song_watch_pass.h"

namespace {

constexpr char kKuGouTitleEnd[] = " - \xBF\xE1\xB9\xB7\xD2\xF4\xC0\xD6 ";  // " - 酷狗音乐 "

std::string KuGouTitle(const std::string& song) { return "Singer - " + song + kKuGouTitleEnd; }

double MillisecondsSince(LARGE_INTEGER start) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now;
}

// CPU time that the calling thread has used, in milliseconds.
double ThreadCpuMilliseconds() {
  FILETIME created, ended, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
  const auto ticks = [](FILETIME time) {
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

// Dispatches the test thread's messages (the marshal window's among them) until the condition
// holds or the time is up.
bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds) {
  const LARGE_INTEGER start = Now();
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    if (condition()) return true;
    if (MillisecondsSince(start) > milliseconds) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// A player window on a thread of its own. While `holdTitleReads`, every title read from another
// thread is held until Release, as a worker is held up by a slow file system.
class PlayerWindowThread {
 public:
  PlayerWindowThread(std::string title, bool holdTitleReads)
      : title_(std::move(title)),
        hold_(holdTitleReads),
        ready_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
        held_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
        release_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
        thread_(CreateThread(nullptr, 0, &PlayerWindowThread::Run, this, 0, &threadId_)) {
    WaitForSingleObject(ready_.Get(), 5000);
  }
  ~PlayerWindowThread() {
    Release();
    PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_.Get(), 5000);
  }
  PlayerWindowThread(const PlayerWindowThread&) = delete;
  PlayerWindowThread& operator=(const PlayerWindowThread&) = delete;

  HWND Handle() const { return window_; }
  bool WaitUntilAReadIsHeld(DWORD milliseconds) { return WaitForSingleObject(held_.Get(), milliseconds) == 0; }
  void Release() { SetEvent(release_.Get()); }

 private:
  static constexpr char kClass[] = "VeltrinWorkerLifePlayer";

  static DWORD WINAPI Run(LPVOID self) {
    static_cast<PlayerWindowThread*>(self)->Loop();
    return 0;
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<PlayerWindowThread*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_GETTEXT && self && self->hold_ && InSendMessage()) {
      SetEvent(self->held_.Get());
      WaitForSingleObject(self->release_.Get(), 30000);
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  void Loop() {
    RegisterWindowClass({.name = kClass, .procedure = Procedure});
    window_ = CreateWindowExA(0, kClass, title_.c_str(), WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetEvent(ready_.Get());
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    DestroyWindow(window_);
  }

  std::string title_;
  bool hold_;
  UniqueHandle ready_, held_, release_;
  HWND window_ = nullptr;
  DWORD threadId_ = 0;
  UniqueHandle thread_;
};

UniqueWindow MakeLabel() {
  return UniqueWindow(
      CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
}

// The worker's outside world as the main window would hand it over, on this (GUI) thread.
struct WorkerWorld {
  WorkerWorld() {
    InitGuiMarshal();
    setup.cacheFolder = "C:\\veltrin-no-such-folder\\";
    setup.kuGouMainWindow = &kuGouMainWindow;
    setup.playerChoice = &playerChoice;
    setup.kuGouSongLabel = kuGouSong.Get();
    setup.kuGouSongBeforeParenLabel = kuGouSongBeforeParen.Get();
    setup.autoRecognizedSongLabel = autoRecognizedSong.Get();
    setup.lastNetEaseTitle = &lastNetEaseTitle;
  }

  // Workers still leaving may read these after the test: they live as long as the process.
  static inline std::atomic<HWND> kuGouMainWindow{nullptr};
  static inline std::atomic<int32_t> playerChoice{PlayerKuGou};
  static inline std::string lastNetEaseTitle;
  UniqueWindow kuGouSong = MakeLabel();
  UniqueWindow kuGouSongBeforeParen = MakeLabel();
  UniqueWindow autoRecognizedSong = MakeLabel();
  SongWatchSetup setup;
};

// An ended worker that the file system (here: a title read) holds for longer than the end waits
// must not keep the switch from starting a new one; once let go, it does nothing more and leaves.
TEST(SongWatchWorkerLife, AWorkerStillLeavingAfterItsEndLeavesRoomForTheNextOne) {
  WorkerWorld world;
  PlayerWindowThread heldPlayer(KuGouTitle("Old (Live)"), true);
  PlayerWindowThread player(KuGouTitle("New (Live)"), false);
  // The memory holds each worker's song; only 标签2 is left for it to write, so no navigation.
  WriteCaption(world.kuGouSong.Get(), "Old (Live)");
  WriteCaption(world.kuGouSongBeforeParen.Get(), "stale");
  WorkerWorld::kuGouMainWindow = heldPlayer.Handle();

  UniqueHandle ended = StartSongWatchWorker(world.setup);
  ASSERT_TRUE(ended);
  ASSERT_TRUE(heldPlayer.WaitUntilAReadIsHeld(5000));
  EndSongWatchWorker(ended.Get());
  ASSERT_EQ(WaitForSingleObject(ended.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the worker was not held";

  // The switch turned on again, as it does: a new worker unless one runs.
  WriteCaption(world.kuGouSong.Get(), "New (Live)");
  WorkerWorld::kuGouMainWindow = player.Handle();
  EXPECT_FALSE(SongWatchWorkerRuns(ended.Get()));
  UniqueHandle next;
  if (!SongWatchWorkerRuns(ended.Get())) next = StartSongWatchWorker(world.setup);
  ASSERT_TRUE(next);
  EXPECT_TRUE(PumpUntil([&] { return ReadCaption(world.kuGouSongBeforeParen.Get()) == "New "; }, 5000));
  EXPECT_TRUE(SongWatchWorkerRuns(next.Get()));

  heldPlayer.Release();
  EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(ended.Get(), 0) == WAIT_OBJECT_0; }, 5000));
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(ReadCaption(world.kuGouSongBeforeParen.Get()), "New ") << "the ended worker wrote";
  EXPECT_TRUE(SongWatchWorkerRuns(next.Get()));

  EndSongWatchWorker(next.Get());
  EXPECT_EQ(WaitForSingleObject(next.Get(), 0), WAIT_OBJECT_0);
  EXPECT_FALSE(SongWatchWorkerRuns(next.Get()));
}

TEST(SongWatchWorkerWaits, NeverEndBeforeTheirTime) {
  const UniqueHandle stop(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  double worst = 1e9;
  for (int round = 0; round < 200; ++round) {
    const DWORD ms = 1 + round % 23;
    const LARGE_INTEGER start = Now();
    TimedWait(stop.Get(), ms);
    worst = std::min(worst, MillisecondsSince(start) - ms);
  }
  EXPECT_GT(worst, 0.0);
}

// What the pause test's window was sent, with when: the message's wParam and the milliseconds since
// the wait began.
std::vector<std::pair<WPARAM, double>> g_dispatched;
LARGE_INTEGER g_waitStart;

LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_APP) return DefWindowProcA(window, message, wParam, lParam);
  g_dispatched.emplace_back(wParam, MillisecondsSince(g_waitStart));
  return 0;
}

DWORD WINAPI PostSecondMessageLater(LPVOID window) {
  Sleep(150);
  PostMessageA(static_cast<HWND>(window), WM_APP, 2, 0);
  return 0;
}

// The worker's pause: a message that arrives while it waits is dispatched then, the wait still
// lasts its time, and it ends with the queue empty. A message already queued is dispatched first.
TEST(SongWatchWorkerWaits, DispatchEventsAsTheyArriveAndEndWithTheQueueEmpty) {
  constexpr char kClass[] = "VltnWaitsTestWindow";
  RegisterWindowClass({.name = kClass, .procedure = RecordingProcedure});
  const UniqueWindow window(
      CreateWindowExA(0, kClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr));
  ASSERT_NE(window.Get(), nullptr);
  const UniqueHandle stop(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  g_dispatched.clear();

  PostMessageA(window.Get(), WM_APP, 1, 0);
  const UniqueHandle poster(CreateThread(nullptr, 0, PostSecondMessageLater, window.Get(), 0, nullptr));
  g_waitStart = Now();
  TimedWait(stop.Get(), 400);
  const double waited = MillisecondsSince(g_waitStart);
  WaitForSingleObject(poster.Get(), 5000);

  EXPECT_GE(waited, 400.0);
  ASSERT_EQ(g_dispatched.size(), 2u);
  EXPECT_EQ(g_dispatched[0].first, 1u);
  EXPECT_LT(g_dispatched[0].second, 100.0) << "a queued message waited for the end";
  EXPECT_EQ(g_dispatched[1].first, 2u);
  EXPECT_GE(g_dispatched[1].second, 140.0);
  EXPECT_LT(g_dispatched[1].second, 390.0) << "an arriving message waited for the end";
  EXPECT_EQ(HIWORD(GetQueueStatus(QS_ALLINPUT)), 0u);
}

// A quit message stays in the worker's queue, and a stop event may be missing: either way the
// waits last their time without spinning, and a signalled stop still ends them at once.
TEST(SongWatchWorkerWaits, NeitherSpinNorEndEarlyWithAQuitMessageQueuedOrWithoutAStopEvent) {
  const UniqueHandle stop(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  const struct {
    const char* name;
    bool quitQueued;
    HANDLE stop;
  } cases[] = {
      {"quit message queued", true, stop.Get()},
      {"no stop event", false, nullptr},
      {"both", true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.quitQueued) PostQuitMessage(0);
    const double cpuBefore = ThreadCpuMilliseconds();
    const LARGE_INTEGER waitStart = Now();
    TimedWait(c.stop, 300);
    EXPECT_GE(MillisecondsSince(waitStart), 300.0);
    EXPECT_LT(ThreadCpuMilliseconds() - cpuBefore, 60.0);
    if (c.stop) {
      SetEvent(c.stop);
      const LARGE_INTEGER stopStart = Now();
      TimedWait(c.stop, 5000);
      EXPECT_LT(MillisecondsSince(stopStart), 1000.0);
      ResetEvent(c.stop);
    }
    MSG quit;
    EXPECT_EQ(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, c.quitQueued);
  }
}

}  // namespace
