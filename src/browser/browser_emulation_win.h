// Without a browser-emulation entry for the host program, the WebBrowser control renders every
// page in its oldest document mode. The entry is per user and keyed by the executable's file name.
#pragma once

// Sets this program's entry to the newest installed engine, before the control is first created.
// Writes only when the entry holds something else; a registry that refuses the write is no error.
void UseNewestBrowserEngine();
