#include "editor/PluginEditor.h"
#include "platform/DesktopOpener.h"
#include "presets/PresetActions.h"
#include "presets/PresetLoader.h"
#include "presets/PresetManager.h"
#include "presets/PresetSummary.h"

// The editor's side of presets: the selector in the title bar, the "presets"
// caption that replaces the reverb-mode box while the browser is open, and
// the browser below the title bar, whose actions end up here. The file work
// itself is in PresetActions; what is left here is the current preset's name
// and the questions asked on the way.

void VelmoraAudioProcessorEditor::setUpPresetControls()
{
    presetSelector.setText (audioProcessor.getPresetName(), juce::dontSendNotification);
    presetSelector.onClick = [this] { togglePresetBrowser(); };
    addAndMakeVisible (presetSelector);

    presetsCaption.setText ("presets", juce::dontSendNotification);
    presetsCaption.setBorderSize (juce::BorderSize<int> (0));
    presetsCaption.setJustificationType (juce::Justification::centredRight);
    presetsCaption.setColour (juce::Label::textColourId, Palette::cream);
    presetsCaption.setInterceptsMouseClicks (false, false);
    addChildComponent (presetsCaption);

    installPresetCallbacks();
    addChildComponent (presetBrowser);
}

void VelmoraAudioProcessorEditor::installPresetCallbacks()
{
    presetBrowser.onLoadPreset = [this] (const juce::File& file) { loadPreset (file); };
    presetBrowser.onClose = [this] { closePresetBrowser(); };
    presetBrowser.onInit = [this]
    {
        PresetActions::resetToDefaults (audioProcessor);
        audioProcessor.setPresetName ("Init");
        presetSelector.setText ("Init", juce::dontSendNotification);
        refreshPresetBrowser();
        repaint();
    };
    presetBrowser.onSaveAs = [this] { saveAsPresetInteractive(); };
    presetBrowser.onOpenFolder = []
    {
        const auto folder = PresetActions::folderToShow (PresetManager::getPresetsFolder());
        if (folder != juce::File())
            DesktopOpener::open (folder);
    };
    presetBrowser.onRenamePreset = [this] (const juce::File& file, const juce::String& typedName)
    { return renamePreset (file, typedName); };
    presetBrowser.onDeletePreset = [] (const juce::File& file)
    { return PresetActions::deleteUserPreset (file, PresetManager::getUserPresetsFolder()); };
    presetBrowser.onPresetsChanged = [this] { refreshPresetBrowser(); };
}

void VelmoraAudioProcessorEditor::togglePresetBrowser()
{
    if (presetBrowser.isVisible())
    {
        closePresetBrowser();
        return;
    }
    refreshPresetBrowser();
    placePresetBrowser();

    reverbModeBox.setVisible (false);
    presetsCaption.setVisible (true);
    presetBrowser.setVisible (true);
    presetBrowser.toFront (true);
    presetsCaption.toFront (false);
}

// The browser covers everything below the title bar, at the window's zoom.
void VelmoraAudioProcessorEditor::placePresetBrowser()
{
    const auto look = presetBrowserScaleFor (zoomFactor);
    presetBrowser.scale = look.scale;
    auto& list = presetBrowser.getListBox();
    list.setRowHeight (look.rowHeight);
    if (auto* viewport = list.getViewport())
        viewport->setSingleStepSizes (20, look.rowHeight);
    list.updateContent();

    const auto top = static_cast<int> (42.0f * zoomFactor);
    presetBrowser.setBounds (0, top, getWidth(), getHeight() - top);
    presetBrowser.resized(); // the scale may change while the size does not
    presetBrowser.repaint();
}

void VelmoraAudioProcessorEditor::closePresetBrowser()
{
    presetBrowser.setVisible (false);
    presetsCaption.setVisible (false);
    reverbModeBox.setVisible (true);
}

void VelmoraAudioProcessorEditor::refreshPresetBrowser()
{
    std::vector<PresetBrowser::Row> rows;
    for (const auto& entry : PresetManager::listAllPresets())
    {
        const auto summary = readPresetSummary (entry.file);
        rows.push_back ({entry.name, entry.file, summary.reverb, summary.selfOsc, entry.isFactory});
    }
    presetBrowser.rows = std::move (rows);
    presetBrowser.currentPresetName = audioProcessor.getPresetName();
    presetBrowser.rowsChanged();
}

// A file that cannot be loaded changes nothing; the browser closes either way.
void VelmoraAudioProcessorEditor::loadPreset (const juce::File& file)
{
    if (PresetLoader::loadPresetFile (file, audioProcessor.parameters))
    {
        audioProcessor.setPresetName (file.getFileNameWithoutExtension());
        presetSelector.setText (audioProcessor.getPresetName(), juce::dontSendNotification);
        reverbModeChanged();
        repaint();
    }
    closePresetBrowser();
}

// Renaming the current preset renames the current name with it.
bool VelmoraAudioProcessorEditor::renamePreset (const juce::File& file, const juce::String& typedName)
{
    const auto result =
        PresetActions::renameUserPreset (file, typedName, PresetManager::getUserPresetsFolder());
    if (!result.succeeded)
        return false;
    if (audioProcessor.getPresetName() == file.getFileNameWithoutExtension())
        audioProcessor.setPresetName (result.name);
    presetSelector.setText (audioProcessor.getPresetName(), juce::dontSendNotification);
    return true;
}

//==============================================================================
void VelmoraAudioProcessorEditor::saveAsPresetInteractive()
{
    // A new chooser replaces one still open; the old one's answer is dropped.
    presetFileChooser = std::make_unique<juce::FileChooser> (
        "Save preset", PresetManager::getUserPresetsFolder().getChildFile ("Untitled.xml"), "*.xml", true);
    const auto chooserFlags = juce::FileBrowserComponent::saveMode |
                              juce::FileBrowserComponent::canSelectFiles |
                              juce::FileBrowserComponent::warnAboutOverwriting;
    const SafePointer<VelmoraAudioProcessorEditor> self (this);
    presetFileChooser->launchAsync (chooserFlags,
                                    [self] (const juce::FileChooser& chooser)
                                    {
                                        if (self != nullptr)
                                            self->savePresetAs (chooser.getResults().getFirst());
                                    });
}

void VelmoraAudioProcessorEditor::savePresetAs (const juce::File& chosen)
{
    if (chosen.getFullPathName().isEmpty())
        return;
    const auto target = PresetActions::saveTargetFor (chosen);
    // The chooser asked about the name the user typed, not about the one with
    // ".xml" added: a file of that name is not replaced without asking.
    if (target == chosen || !target.exists())
    {
        writePresetTo (target);
        return;
    }
    const SafePointer<VelmoraAudioProcessorEditor> self (this);
    presetDialog.show (
        makeAlertWindow ("Replace preset", "\"" + target.getFileName() + "\" already exists. Replace it?",
                         juce::MessageBoxIconType::QuestionIcon, {{"Replace", 1}, {"Cancel", 0}}, this),
        [self, target] (int result, const juce::AlertWindow&)
        {
            if (self != nullptr && result == 1)
                self->writePresetTo (target);
        });
}

// A failed write leaves the file that was there, and the current name, as
// they were, and says so.
void VelmoraAudioProcessorEditor::writePresetTo (const juce::File& target)
{
    if (!PresetActions::writePreset (audioProcessor.parameters, target))
    {
        presetDialog.show (
            makeAlertWindow ("Save failed",
                             "The preset could not be written to \"" + target.getFullPathName() + "\".",
                             juce::MessageBoxIconType::WarningIcon, {{"OK", 0}}, this),
            nullptr);
        return;
    }
    audioProcessor.setPresetName (target.getFileNameWithoutExtension());
    presetSelector.setText (audioProcessor.getPresetName(), juce::dontSendNotification);
    refreshPresetBrowser();
}
