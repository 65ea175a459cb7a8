// Program services of the window runtime: where the program lives, how it ends, and the boxes
// it shows for notices and fatal errors.
#pragma once

#include <windows.h>

#include <string>

namespace runtime {

// Caption of every notice box that is given no title of its own.
inline constexpr char kInfoCaption[] = "\xD0\xC5\xCF\xA2\xA3\xBA";  // "信息："

// Called once by WinMain before the program entry: learns the program folder and makes it the
// current directory.
void StartUp();

// Folder of the executable, without a trailing backslash.
const std::string& ProgramFolder();
// File name of the executable, extension included.
const std::string& ExecutableFileName();

// The program's release routine; runs at most once, on the GUI thread.
void RegisterReleaseRoutine(void (*routine)());
// Work that must be finished before the globals are released and the DLL commands' libraries
// are unloaded (ending the song watch worker). Runs on the GUI thread.
void RegisterEndingStep(void (*step)());

// False once the program has begun to end: from then on no event of the program's windows,
// controls or timers reaches a handler.
bool EventsDelivered();

// Ends the program: stops event delivery, runs the ending steps and the release routine,
// unloads the DLL commands' libraries and ends the process with the exit code.
[[noreturn]] void EndProgram(int exitCode);

// The runtime's own end after the message loop has run out: same as EndProgram.
[[noreturn]] void EndAfterMessageLoop(int exitCode);

// The runtime's error box for a failure it cannot recover from; ends the process with -1
// without running the release routine.
[[noreturn]] void FatalError(const std::string& message);

// A notice with the caption "信息：", task-modal, no owner. Returns the button code.
int ShowNotice(const std::string& text, UINT style = MB_OK);

}  // namespace runtime
