#pragma once

// Takes and dispatches the GUI thread's messages until the last window of the program is gone.
void RunMessageLoop();
