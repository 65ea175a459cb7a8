// The wait of a worker thread. It wakes early only when the worker is being ended.
#pragma once

#include <windows.h>

// Processes the thread's events, those already queued at once and the others as they arrive, until
// more than `milliseconds` have passed or `stop` is signalled. Sleeps between events instead of
// polling. A quit message stays in the queue.
void TimedWait(HANDLE stop, DWORD milliseconds);
