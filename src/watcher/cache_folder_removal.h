#pragma once

#include <string>

// Removes the folder with everything in it: moves it, in one move, into a scratch folder of its
// own under the temporary folder, then deletes the scratch folder. The outcome of one step does
// not stop the next, but nothing is moved without a freshly made scratch folder. A folder that is
// a link is never moved, and nothing it points at is touched: only the link is removed, where the
// system allows it. Nothing is reported. Calls from several threads run one at a time.
// Returns true when a search no longer finds the folder path as given (always true for a path
// ending in "\").
bool RemovePlayerCacheFolder(const std::string& folder);
