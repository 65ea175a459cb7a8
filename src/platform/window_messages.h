// Private window messages and timer ids of the platform layer, in one place.
#pragma once

#include <windows.h>

inline constexpr UINT kTrayNotifyMessage = WM_APP + 1;  // notification-area icon callbacks
inline constexpr UINT kMarshalMessage = WM_APP + 2;     // a worker's step run on the GUI thread
