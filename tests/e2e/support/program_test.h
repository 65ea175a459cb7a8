// The start that nearly every end-to-end test makes: a cleared settings key, a fresh program
// folder, the program started from it, its main window found and its start-up run to its end.
// Header-only: the benchmark driver builds the support sources without GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/driver.h"

namespace e2e {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { settings_store::Clear(); }
  // The program ends before what a derived fixture keeps for it (a stand-in shell) goes.
  void TearDown() override { EndProgram(); }

  // Starts the program from Folder() and waits for its main window and the end of its start-up.
  // A copy that the test started before is ended first.
  [[nodiscard]] ::testing::AssertionResult Start() {
    ::testing::AssertionResult found = StartAndFindMainWindow();
    if (!found) return found;
    if (!StartUpFinished()) return ::testing::AssertionFailure() << "the start-up did not finish";
    return ::testing::AssertionSuccess();
  }

  // The same without waiting for the start-up's end: for what shows while it runs, or for a start
  // that has no end of its own to wait for.
  [[nodiscard]] ::testing::AssertionResult StartAndFindMainWindow() {
    Launch();
    main_ = program_->MainWindow();
    if (!main_) return ::testing::AssertionFailure() << "the main window did not show";
    return ::testing::AssertionSuccess();
  }

  // Starts the program and waits for nothing.
  void Launch() {
    EndProgram();
    program_ = std::make_unique<RunningProgram>(*folder_);
  }

  // A fresh folder for the next start; a copy still running from the old one is ended first.
  ProgramFolder& UseNewFolder(bool withBrowserLibrary = true, const std::string& executableName = "vltn.exe") {
    EndProgram();
    folder_ = std::make_unique<ProgramFolder>(withBrowserLibrary, executableName);
    return *folder_;
  }

  ProgramFolder& Folder() { return *folder_; }
  RunningProgram& Program() { return *program_; }
  // The main window of the latest start.
  HWND Main() const { return main_; }

 private:
  void EndProgram() {
    program_.reset();
    main_ = nullptr;
  }

  std::unique_ptr<ProgramFolder> folder_ = std::make_unique<ProgramFolder>();
  std::unique_ptr<RunningProgram> program_;
  HWND main_ = nullptr;
};

}  // namespace e2e
