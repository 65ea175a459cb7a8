// The players' side of the end-to-end tests: windows whose titles carry the song, and the Fanxing
// player's accompaniment cache folder.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// A top-level window of the given class in the driver's process, standing in for a player.
class FakePlayerWindow {
 public:
  FakePlayerWindow(const char* className, const std::string& title);
  ~FakePlayerWindow();
  FakePlayerWindow(const FakePlayerWindow&) = delete;
  FakePlayerWindow& operator=(const FakePlayerWindow&) = delete;

  HWND Handle() const { return window_; }
  void SetTitle(const std::string& title);

 private:
  HWND window_ = nullptr;
};

inline constexpr char kKuGouClass[] = "kugou_ui";
inline constexpr char kNetEaseClass[] = "OrpheusBrowserHost";
// " - 酷狗音乐 ": what KuGou puts after the song in its title.
inline constexpr char kKuGouTitleTail[] = " - \xBF\xE1\xB9\xB7\xD2\xF4\xC0\xD6 ";

// "Artist - <song> - 酷狗音乐 ..." as KuGou shows it.
std::string KuGouTitle(const std::string& song);

// Documents\FXbanzou\Buffer\ of the current user, as the program builds it.
std::string PlayerCacheFolder();
void WriteCacheFile(const std::string& name);
bool PlayerCacheFolderExists();
void RemovePlayerCacheFolderForTest();

}  // namespace e2e
