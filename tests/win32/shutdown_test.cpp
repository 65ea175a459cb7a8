// Ending a process by its id, as the main window's closing does with its own.
#include "app/shutdown.h"

#include <gtest/gtest.h>

#include "platform/scoped_win.h"

namespace {

TEST(TerminateProcessById, EndsTheProcessWithExitCode0) {
  // A copy of this test program that never runs a line.
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(
      CreateProcessA(path, nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &startup, &info));
  UniqueHandle process(info.hProcess);
  UniqueHandle thread(info.hThread);

  EXPECT_TRUE(TerminateProcessById(info.dwProcessId));
  ASSERT_EQ(WaitForSingleObject(process.Get(), 10000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.Get(), &exitCode);
  EXPECT_EQ(exitCode, 0u);
}

TEST(TerminateProcessById, IsFalseForAProcessThatCannotBeOpened) {
  EXPECT_FALSE(TerminateProcessById(0));
  EXPECT_FALSE(TerminateProcessById(0xFFFFFFFCu));
}

}  // namespace
