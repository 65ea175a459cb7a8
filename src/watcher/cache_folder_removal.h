#pragma once

#include <string>

// Removes the folder with everything in it: moves it, in one move, into a scratch folder of its
// own under the temporary folder, then deletes the scratch folder. No step's outcome stops the
// next; nothing is reported. Safe to run from several threads at once on the same folder.
// Returns true when a search no longer finds the folder path as given (always true for a path
// ending in "\").
bool RemovePlayerCacheFolder(const std::string& folder);
