// The three waits of a worker thread. Each wakes early only when the worker is being ended.
#pragma once

#include <windows.h>

// Suspends the thread for `milliseconds`, or until `stop` is signalled.
void SleepUnlessStopped(HANDLE stop, DWORD milliseconds);

// Dispatches the messages waiting in the calling thread's own queue and returns when none waits.
// A quit message stays in the queue.
void ProcessPendingEvents();

// Processes the thread's events as they arrive until more than `milliseconds` have passed, or
// until `stop` is signalled. Sleeps between events instead of polling.
void TimedWait(HANDLE stop, DWORD milliseconds);
