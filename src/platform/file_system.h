#pragma once

// Small file helpers in place of the window runtime's file commands. Paths are ANSI (GBK) texts;
// each is turned into UTF-16 once, on the way in, and the file system is asked with the W functions
// in the extended-length form, so that names with no ANSI form below a folder and paths longer
// than MAX_PATH are reached too.

#include <string>

// True when a find-first search on the path finds an entry, file or folder; the search takes
// patterns. A path ending in a separator is never found, as the search takes it for an empty
// pattern.
bool PathExists(const std::string& path);

// Deletes the file when the search finds an entry of that name; a folder of that name stays.
void DeleteFileIfExists(const std::string& path);

// True when the path names a link (a junction or a symbolic link), whatever it points at.
bool IsLink(const std::string& path);

// Deletes a folder with everything in it: its files, its sub-folders emptied the same way and
// removed, the folder itself last. Entries whose names begin with "." go too. What cannot be
// deleted (a file in use, a read-only file) stays, and so do the folders above it; nothing is
// reported. Links (junctions, symbolic links) are removed themselves and never followed, so
// nothing outside the folder is touched; a link handed in is removed likewise, a file handed in
// is left alone. The path's names are taken exactly as written: "foo." names the folder "foo.",
// not "foo", as Windows' path rules would have it.
void DeleteFolderTree(const std::string& folder);

// Bare name of the folder's first entry that is not a folder, in listing order, made ANSI; empty
// for a missing or empty folder or one that holds only folders.
std::string FirstFileName(const std::string& folder);

// The temporary folder, ending in "\"; empty when the system gives none.
std::string TemporaryFolderPath();

// The user's documents folder, ending in "\"; empty when it cannot be determined.
std::string DocumentsFolderPath();
