#include "editor/PluginEditor.h"

// The title click's action: opens the info window, or brings the open one to
// the front. Until the info window exists the click does nothing.
void VelmoraAudioProcessorEditor::showInfoWindow() {}
