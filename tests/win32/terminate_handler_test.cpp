// Our terminate handler in place of libstdc++'s verbose one: an exception that nothing handles ends
// the process at once, with abort()'s exit code and without a word on its standard streams.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/scoped_win.h"
#include "test_program_folder.h"

namespace {

// win32_tests.exe and terminate_probe.exe are built in the same folder.
std::wstring ProbePath() { return TestProgramFolder() + L"terminate_probe.exe"; }

TEST(TerminateHandler, EndsTheProcessWithAbortsExitCodeAndNoMessage) {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inheritable, 1 << 16));
  UniqueHandle output(readEnd);
  UniqueHandle probeOutput(writeEnd);
  SetHandleInformation(output.Get(), HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = probeOutput.Get();
  startup.hStdError = probeOutput.Get();
  PROCESS_INFORMATION info{};
  std::wstring path = ProbePath();
  ASSERT_TRUE(CreateProcessW(path.c_str(), nullptr, nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                             &startup, &info));
  UniqueHandle process(info.hProcess);
  UniqueHandle thread(info.hThread);
  probeOutput.Reset();

  ASSERT_EQ(WaitForSingleObject(process.Get(), 10000), WAIT_OBJECT_0);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.Get(), &exitCode);
  EXPECT_EQ(exitCode, 3u);

  // Every writer is gone, so the read returns what was written, or fails on the empty pipe.
  char text[4096];
  DWORD read = 0;
  std::string written;
  while (ReadFile(output.Get(), text, sizeof text, &read, nullptr) && read > 0) written.append(text, read);
  EXPECT_EQ(written, "");
}

}  // namespace
