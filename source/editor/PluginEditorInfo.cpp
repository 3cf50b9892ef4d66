#include "editor/PluginEditor.h"

// The title click's action: opens the info window, or brings the open one to
// the front.
void VelmoraAudioProcessorEditor::showInfoWindow()
{
    infoWindow.show (*this);
}
