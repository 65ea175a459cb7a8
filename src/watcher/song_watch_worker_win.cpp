#include "watcher/song_watch_worker.h"

#include <memory>
#include <string>

#include "app/main_window_layout.h"
#include "app/program.h"
#include "build_settings.h"
#include "platform/browser_commands.h"
#include "platform/controls.h"
#include "platform/gui_marshal.h"
#include "platform/runtime.h"
#include "platform/scoped_win.h"
#include "platform/text_conversion.h"
#include "platform/waits.h"
#include "platform/window.h"
#include "watcher/cache_folder_removal.h"
#include "watcher/player_windows.h"
#include "watcher/song_watch_pass.h"

namespace {

// How long the GUI thread gives an ended worker to leave. Its waits wake at once and its GUI
// steps are dropped, so it leaves within a few milliseconds unless the file system holds it.
constexpr DWORD kWorkerLeaveTimeoutMs = 5000;

// The token of the worker that SongWatchThread names; replaced on the GUI thread only, read by a
// new worker as it starts.
SRWLOCK g_tokenLock = SRWLOCK_INIT;
std::shared_ptr<WorkerToken> g_currentToken;

std::shared_ptr<WorkerToken> CurrentToken() {
  AcquireSRWLockShared(&g_tokenLock);
  std::shared_ptr<WorkerToken> token = g_currentToken;
  ReleaseSRWLockShared(&g_tokenLock);
  return token;
}

int MainControlId(SongMemoryLabel label) {
  switch (label) {
    case SongMemoryLabel::KuGouSong: return mainwin::标签1;
    case SongMemoryLabel::KuGouSongBeforeParen: return mainwin::标签2;
    case SongMemoryLabel::AutoRecognizedSong: return mainwin::自动获取标签;
  }
  return 0;
}

HWND MainControl(int id) { return MainWindow().Control(id); }

// The worker's outside world. Control state is read and written on the GUI thread, one whole step
// at a time, and only while the worker's token stands.
class WorkerHost final : public SongWatchHost {
 public:
  WorkerHost(std::shared_ptr<WorkerToken> token, std::string cacheFolder)
      : token_(std::move(token)), cacheFolder_(std::move(cacheFolder)) {}

  int32_t ReadPlayerChoice() override {
    int32_t choice = 0;
    RunOnGuiThread(*token_, [&] { choice = ReadKitComboValue(MainControl(mainwin::组合框EX1)); });
    return choice;
  }

  std::string ReadKuGouTitle() override { return ReadWindowTitle(KuGouMainWindow.load()); }
  std::string ReadNetEaseTitle() override { return ReadWindowTitle(FindNetEaseMainWindow()); }

  std::string FirstCacheFileName() override {
    WIN32_FIND_DATAA entry;
    UniqueFindHandle find(FindFirstFileA((cacheFolder_ + "\\*.*").c_str(), &entry));
    if (!find) return {};
    do {
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return entry.cFileName;
    } while (FindNextFileA(find.Get(), &entry));
    return {};
  }

  void RemoveCacheFolder() override {
    if (!token_->Revoked()) RemovePlayerCacheFolder(cacheFolder_);
  }

  std::string ReadCaption(SongMemoryLabel label) override {
    std::string caption;
    RunOnGuiThread(*token_, [&] { caption = ::ReadCaption(MainControl(MainControlId(label))); });
    return caption;
  }

  void WriteCaption(SongMemoryLabel label, const std::string& caption) override {
    RunOnGuiThread(*token_, [&] { ::WriteCaption(MainControl(MainControlId(label)), caption); });
  }

  void SetLastNetEaseTitle(const std::string& title) override {
    RunOnGuiThread(*token_, [&] { Globals().LastNetEaseTitle = title; });
  }

  bool ResultListHasSong(const std::string& song) override {
    bool found = false;
    RunOnGuiThread(*token_, [&] { found = FindListRow(MainControl(mainwin::超级列表框1), song) >= 0; });
    return found;
  }

  void DeleteAllResultRows() override {
    RunOnGuiThread(*token_, [&] { DeleteAllListRows(MainControl(mainwin::超级列表框1)); });
  }

  void ClearKeyDetails() override {
    RunOnGuiThread(*token_, [&] { ::WriteCaption(MainControl(mainwin::编辑框1), ""); });
  }

  void NavigateTo(const std::string& lookupAddress) override {
    std::vector<wchar_t> address = AnsiToUtf16(lookupAddress, CP_ACP);
    // On the GUI thread, so that an ended worker can navigate no more once it is revoked there.
    RunOnGuiThread(*token_, [&] { ecef::LoadUrl(address.data()); });
  }

  void Sleep(int milliseconds) override { SleepUnlessStopped(token_->StopEvent(), milliseconds); }
  void ProcessPendingEvents() override { ::ProcessPendingEvents(); }
  void TimedWait(int milliseconds) override { ::TimedWait(token_->StopEvent(), milliseconds); }
  bool StopRequested() override { return token_->Revoked(); }

 private:
  std::shared_ptr<WorkerToken> token_;
  std::string cacheFolder_;
};

// Ending the program releases the globals and unloads the browser library: the worker goes first.
void EndWorkerBeforeRelease() { EndSongWatchWorker(); }

}  // namespace

DWORD WINAPI SongWatchThreadEntry(LPVOID) {
  std::shared_ptr<WorkerToken> token = CurrentToken();
  if (!token) return 0;
  // Set before any worker starts and never changed afterwards.
  std::string cacheFolder;
  if (!RunOnGuiThread(*token, [&] { cacheFolder = Globals().PlayerCacheFolder; })) return 0;
  WorkerHost host(token, cacheFolder);
  RunSongWatchLoop(host, build_settings::kServiceBaseAddress);
  return 0;
}

void StartSongWatchWorker() {
  static bool endingStepRegistered = false;
  if (!endingStepRegistered) {
    runtime::RegisterEndingStep(EndWorkerBeforeRelease);
    endingStepRegistered = true;
  }
  AcquireSRWLockExclusive(&g_tokenLock);
  g_currentToken = std::make_shared<WorkerToken>();
  ReleaseSRWLockExclusive(&g_tokenLock);
  Globals().SongWatchThread = CreateThread(nullptr, 0, SongWatchThreadEntry, nullptr, 0, nullptr);
}

bool SongWatchWorkerRuns() {
  HANDLE thread = Globals().SongWatchThread;
  return thread && WaitForSingleObject(thread, 0) == WAIT_TIMEOUT;
}

void EndSongWatchWorker() {
  std::shared_ptr<WorkerToken> token = CurrentToken();
  if (token) token->Revoke();
  // Let it leave, answering any step it is blocked in, so that at most one worker ever runs.
  if (HANDLE thread = Globals().SongWatchThread) WaitPumpingSentMessages(thread, kWorkerLeaveTimeoutMs);
}
