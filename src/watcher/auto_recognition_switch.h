// The hidden switch 选择框1 that turns automatic song recognition on and off.
#pragma once

class LayoutWindow;

// Bound to the switch's change event; the user's flip only.
void OnAutoRecognitionSwitchChanged(LayoutWindow& mainWindow);
