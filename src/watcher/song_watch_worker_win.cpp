#include "watcher/song_watch_worker.h"

#include <memory>
#include <string>

#include "build_settings.h"
#include "platform/browser_commands.h"
#include "platform/controls.h"
#include "platform/file_system.h"
#include "platform/gui_marshal.h"
#include "platform/scoped_win.h"
#include "platform/text_conversion.h"
#include "platform/waits.h"
#include "watcher/cache_folder_removal.h"
#include "watcher/player_windows.h"
#include "watcher/song_watch_pass.h"

namespace {

// How long the GUI thread gives an ended worker to leave. Its waits wake at once and its GUI
// steps are dropped, so it leaves within a few milliseconds unless the file system holds it.
constexpr DWORD kWorkerLeaveTimeoutMs = 5000;

// The token of the worker started last. GUI thread only: each worker gets its own token in hand
// as it starts, so a worker whose thread is slow to start can never take a later worker's token.
std::shared_ptr<WorkerToken> g_currentToken;

constexpr size_t kSongMemoryLabels = 3;

// The worker's own copy of the song memory and of LastNetEaseTitle. Only the worker writes them,
// so the copy stays what the window shows; a new worker takes it from the window as it starts.
struct SongMemoryCopy {
  std::string captions[kSongMemoryLabels];
  std::string lastNetEaseTitle;
};

// What a worker's thread starts with; the thread takes it over.
struct WorkerStart {
  std::shared_ptr<WorkerToken> token;
  SongWatchSetup setup;
  SongMemoryCopy memory;
};

size_t IndexOf(SongMemoryLabel label) { return static_cast<size_t>(label); }

// The worker's outside world. Control state is read and written on the GUI thread, one whole step
// at a time, and only while the worker's token stands. The song memory is read from the worker's
// copy and written only when its text changes.
class WorkerHost final : public SongWatchHost {
 public:
  WorkerHost(std::shared_ptr<WorkerToken> token, const SongWatchSetup& setup, SongMemoryCopy memory)
      : token_(std::move(token)), setup_(setup), memory_(std::move(memory)) {}

  // An ended worker follows no player, so the pass it is in runs out with nothing but pauses.
  int32_t ReadPlayerChoice() override { return token_->Revoked() ? 0 : setup_.playerChoice->load(); }

  std::string ReadKuGouTitle() override { return ReadWindowTitle(setup_.kuGouMainWindow->load()); }
  std::string ReadNetEaseTitle() override { return ReadWindowTitle(FindNetEaseMainWindow()); }

  std::string FirstCacheFileName() override { return FirstFileName(setup_.cacheFolder); }

  void RemoveCacheFolder() override {
    if (!token_->Revoked()) RemovePlayerCacheFolder(setup_.cacheFolder);
  }

  std::string ReadCaption(SongMemoryLabel label) override { return memory_.captions[IndexOf(label)]; }

  void WriteCaption(SongMemoryLabel label, const std::string& caption) override {
    std::string& remembered = memory_.captions[IndexOf(label)];
    if (remembered == caption) return;
    if (RunOnGuiThread(*token_, [&] { ::WriteCaption(LabelOf(label), caption); })) remembered = caption;
  }

  void SetLastNetEaseTitle(const std::string& title) override {
    if (memory_.lastNetEaseTitle == title) return;
    if (RunOnGuiThread(*token_, [&] { *setup_.lastNetEaseTitle = title; })) memory_.lastNetEaseTitle = title;
  }

  bool ResultListHasSong(const std::string& song) override {
    bool found = false;
    RunOnGuiThread(*token_, [&] { found = FindListRow(setup_.resultList, song) >= 0; });
    return found;
  }

  void DeleteAllResultRows() override {
    RunOnGuiThread(*token_, [&] { DeleteAllListRows(setup_.resultList); });
  }

  void ClearKeyDetails() override {
    RunOnGuiThread(*token_, [&] { ::WriteCaption(setup_.keyDetails, ""); });
  }

  void NavigateTo(const std::string& lookupAddress) override {
    std::vector<wchar_t> address = AnsiToUtf16(lookupAddress, CP_ACP);
    // On the GUI thread, so that an ended worker can navigate no more once it is revoked there.
    RunOnGuiThread(*token_, [&] { ecef::LoadUrl(address.data()); });
  }

  // Events dispatched as they arrive leave the queue as empty as a sleep followed by a look into
  // it would, and a wait that sees no event costs no look.
  void Pause(int milliseconds) override { ::TimedWait(token_->StopEvent(), milliseconds); }
  void TimedWait(int milliseconds) override { ::TimedWait(token_->StopEvent(), milliseconds); }
  bool StopRequested() override { return token_->Revoked(); }

 private:
  HWND LabelOf(SongMemoryLabel label) const {
    switch (label) {
      case SongMemoryLabel::KuGouSong: return setup_.kuGouSongLabel;
      case SongMemoryLabel::KuGouSongBeforeParen: return setup_.kuGouSongBeforeParenLabel;
      case SongMemoryLabel::AutoRecognizedSong: return setup_.autoRecognizedSongLabel;
    }
    return nullptr;
  }

  std::shared_ptr<WorkerToken> token_;
  const SongWatchSetup& setup_;
  SongMemoryCopy memory_;
};

// GUI thread only: the window's song memory as it stands.
SongMemoryCopy SongMemoryOf(const SongWatchSetup& setup) {
  SongMemoryCopy memory;
  memory.captions[IndexOf(SongMemoryLabel::KuGouSong)] = ReadCaption(setup.kuGouSongLabel);
  memory.captions[IndexOf(SongMemoryLabel::KuGouSongBeforeParen)] = ReadCaption(setup.kuGouSongBeforeParenLabel);
  memory.captions[IndexOf(SongMemoryLabel::AutoRecognizedSong)] = ReadCaption(setup.autoRecognizedSongLabel);
  memory.lastNetEaseTitle = *setup.lastNetEaseTitle;
  return memory;
}

// The thread's routine; it takes over what its start hands it.
DWORD WINAPI SongWatchThreadEntry(LPVOID startParameter) {
  const std::unique_ptr<WorkerStart> start(static_cast<WorkerStart*>(startParameter));
  WorkerHost host(start->token, start->setup, std::move(start->memory));
  RunSongWatchLoop(host, build_settings::kServiceBaseAddress);
  return 0;
}

}  // namespace

UniqueHandle StartSongWatchWorker(SongWatchSetup setup) {
  auto token = std::make_shared<WorkerToken>();
  // Without its stop event a worker's waits could not be woken to end it: no worker then.
  if (!token->StopEvent()) return {};
  g_currentToken = token;
  SongMemoryCopy memory = SongMemoryOf(setup);
  auto handedOver = std::make_unique<WorkerStart>(WorkerStart{std::move(token), std::move(setup), std::move(memory)});
  UniqueHandle thread(CreateThread(nullptr, 0, SongWatchThreadEntry, handedOver.get(), 0, nullptr));
  // A thread that started owns what it was handed.
  if (thread) handedOver.release();
  return thread;
}

bool SongWatchWorkerRuns(HANDLE thread) {
  // An ended worker whose thread is still leaving (held up by the file system, say) follows the
  // player no more: it does not count.
  return thread && g_currentToken && !g_currentToken->Revoked() && WaitForSingleObject(thread, 0) == WAIT_TIMEOUT;
}

void EndSongWatchWorker(HANDLE thread) {
  if (g_currentToken) g_currentToken->Revoke();
  // Let it leave, answering any step it is blocked in, so that at most one worker ever runs.
  if (thread) WaitAnsweringWorkerSteps(thread, kWorkerLeaveTimeoutMs);
}
