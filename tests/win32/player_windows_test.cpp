#include "watcher/player_windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/scoped_win.h"

namespace {

std::vector<unsigned char> Bytes(const std::vector<wchar_t>& block) {
  std::vector<unsigned char> bytes(block.size() * sizeof(wchar_t));
  std::memcpy(bytes.data(), block.data(), bytes.size());
  return bytes;
}

TEST(AnsiToUtf16, ConvertsInTheSystemCodePageWithTheTerminator) {
  struct Case {
    std::string text;
    std::vector<unsigned char> bytes;
  };
  const Case cases[] = {
      {"abc", {0x61, 0x00, 0x62, 0x00, 0x63, 0x00, 0x00, 0x00}},
      {"\xBF\xE1", {0x77, 0x91, 0x00, 0x00}},  // "酷"
      {"", {0x00, 0x00}},
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(AnsiToUtf16(c.text, CP_ACP)), c.bytes) << c.text;
}

TEST(AnsiToUtf16, FailedConversionGivesTheEmptyText) {
  // No such code page: the platform refuses, the result is the two zero bytes.
  EXPECT_EQ(Bytes(AnsiToUtf16("abc", 12345)), (std::vector<unsigned char>{0x00, 0x00}));
}

class TopLevelWindows : public ::testing::Test {
 protected:
  HWND Make(const char* className, const std::string& title) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassExA(&windowClass);
    HWND window = CreateWindowExA(0, className, title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    windows_.emplace_back(window);
    return window;
  }
  std::vector<UniqueWindow> windows_;
};

TEST_F(TopLevelWindows, ReadWindowTitleCutsAt255Bytes) {
  const std::string longTitle(300, 'x');
  HWND window = Make("VeltrinTitleTest", longTitle);
  EXPECT_EQ(ReadWindowTitle(window), longTitle.substr(0, 255));
  EXPECT_EQ(ReadWindowTitle(nullptr), "");
  HWND gone = Make("VeltrinTitleTest", "gone");
  windows_.back().Reset();
  EXPECT_EQ(ReadWindowTitle(gone), "");
}

TEST_F(TopLevelWindows, NetEaseMainWindowIsTheUpperOfItsClass) {
  EXPECT_EQ(FindNetEaseMainWindow(), nullptr);
  HWND lower = Make(kNetEaseWindowClass, "Lower - x");
  HWND upper = Make(kNetEaseWindowClass, "Upper - x");
  SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(lower, upper, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(FindNetEaseMainWindow(), upper);
  SetWindowPos(lower, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(FindNetEaseMainWindow(), lower);
}

}  // namespace
