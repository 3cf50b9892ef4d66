// Writes PNG pictures of the editor for reviewing its look by eye, and times
// a full repaint at the largest width.
//
//   xvfb-run -a build/tests/halvenor_editor_snapshots <output folder>
//
// Pictures: widths 600, 1120 and 1600 with every side panel closed, with the
// Noise, Pulse and Duck panel open and with the preset browser open; at 1120
// also at 200 % scale, with a busy setting (grain, pulse glow, filters) and
// bypassed (after the fade to grey); the update popup over the window, and
// the info window.

#include "editor/InfoWindow.h"
#include "gui/EditorProbe.h"
#include "presets/PresetManager.h"
#include "support/TestEnvironment.h"
#include "update/ProductVersion.h"
#include "update/UpdatePopup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
using Editor = VelmoraAudioProcessorEditor;

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}

void openPanel (Editor& editor, juce::TextButton& toggle)
{
    click (toggle);
    EditorProbe::tick (editor, 10);
}

// The browser over the factory bank and one user preset, with a factory
// preset current.
void openBrowser (Editor& editor, ProcessorHarness& harness)
{
    editor.savePresetAs (PresetManager::getUserPresetsFolder().getChildFile ("Aether Hall.xml"));
    harness.processor().setPresetName ("Celestial");
    editor.togglePresetBrowser();
    EditorProbe::tick (editor); // the selector follows the name
}

// The popup as it shows over the window (without entering the modal loop),
// with notes long enough to wrap, so that every text of it shows.
void showUpdatePopup (Editor& editor)
{
    auto popup =
        std::make_unique<UpdatePopup> ("1.2.0", "https://trnw.example/get",
                                       "Smoother tails in every mode, a calmer Pulse at slow rates and "
                                       "two new factory presets.");
    popup->setLookAndFeel (&editor.getLookAndFeel());
    popup->setBounds ((editor.getWidth() - UpdatePopup::width) / 2,
                      (editor.getHeight() - UpdatePopup::height) / 2, UpdatePopup::width,
                      UpdatePopup::height);
    // The editor deletes the popups it hosts when it goes.
    editor.addAndMakeVisible (popup.release());
}

struct Shot
{
    const char* name;
    std::function<void (Editor&)> prepare;
};

void busySetting (ProcessorHarness& harness)
{
    harness.set ("noise", 0.8f);
    harness.set ("wobble", 0.7f);
    harness.set ("lowcut", 400.0f);
    harness.set ("highcut", 3000.0f);
    harness.set ("crush", 0.35f);
    harness.set ("duck", 0.5f);
    harness.set ("detune", 0.45f);
    harness.set ("derez", 0.12f);
    harness.set ("reverbmode", 2.0f);
    harness.set ("wobble_wave", 2.0f);
    harness.set ("predelay_sync", 1.0f);
    harness.set ("noise_selfosc", 1.0f);
    harness.set ("duck_sidechain", 1.0f);
    harness.processor().clouds.store (35.0f);
}

int snapshot (ProcessorHarness& harness, int width, float scale, const Shot& shot, const juce::File& folder)
{
    Editor editor (harness.processor());
    editor.setSize (width, expectedEditorHeight (width, 0));
    EditorProbe::tick (editor, 2);
    if (shot.prepare)
        shot.prepare (editor);
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, scale);
    const auto suffix =
        scale == 1.0f ? juce::String() : "@" + juce::String (juce::roundToInt (scale * 100)) + "pct";
    const auto file =
        folder.getChildFile ("editor-" + juce::String (width) + "-" + shot.name + suffix + ".png");
    if (!writePng (image, file))
    {
        std::cerr << "could not write " << file.getFullPathName() << "\n";
        return 1;
    }
    std::cout << file.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    if (scale > 1.0f)
    {
        // A one-to-one crop of the top-left corner, to judge sharpness.
        const auto detail = image.getClippedImage (
            {0, 0, juce::jmin (1000, image.getWidth()), juce::jmin (620, image.getHeight())});
        if (!writePng (detail, file.getSiblingFile (file.getFileNameWithoutExtension() + "-detail.png")))
            return 1;
    }
    return 0;
}

// The info window's panel with the editor's look and feel, as the title click
// shows it (without its window: the virtual display has no window manager).
int infoSnapshot (ProcessorHarness& harness, const juce::File& folder)
{
    const Editor editor (harness.processor());
    InfoPanelComponent panel;
    panel.versionText = productVersion;
    panel.setSize (InfoWindow::width, InfoWindow::height);
    panel.setLookAndFeel (&editor.getLookAndFeel());
    const auto image = panel.createComponentSnapshot (panel.getLocalBounds());
    panel.setLookAndFeel (nullptr);
    const auto file = folder.getChildFile ("info-panel.png");
    if (!writePng (image, file))
    {
        std::cerr << "could not write " << file.getFullPathName() << "\n";
        return 1;
    }
    std::cout << file.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return 0;
}

// Mean time of one repaint of the whole window (background and every
// control) and of the background alone, at 1600 wide.
void timePaint (ProcessorHarness& harness)
{
    Editor editor (harness.processor());
    editor.setSize (1600, expectedEditorHeight (1600, 0));
    EditorProbe::tick (editor, 2);
    juce::Image target (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    const auto measure = [&] (bool withChildren)
    {
        constexpr int runs = 40;
        juce::Graphics g (target);
        editor.paintEntireComponent (g, true); // warm caches (grain, glyphs)
        const auto start = juce::Time::getMillisecondCounterHiRes();
        for (int i = 0; i < runs; ++i)
        {
            if (withChildren)
                editor.paintEntireComponent (g, true);
            else
                editor.paint (g);
        }
        return (juce::Time::getMillisecondCounterHiRes() - start) / runs;
    };
    const auto background = measure (false);
    const auto full = measure (true);
    std::cout << "paint at 1600 x " << editor.getHeight() << ": background " << background
              << " ms, whole window " << full << " ms\n";
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: halvenor_editor_snapshots <output folder>\n";
        return 2;
    }
    const juce::ScopedJuceInitialiser_GUI framework;
    const ScopedConfigHome configHome;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();

    int failures = 0;
    {
        ProcessorHarness harness;
        const Shot shots[] = {
            {"closed", nullptr},
            {"noise", [] (Editor& e) { openPanel (e, EditorProbe::noisePanelButton (e)); }},
            {"pulse", [] (Editor& e) { openPanel (e, EditorProbe::wobblePanelButton (e)); }},
            {"duck", [] (Editor& e) { openPanel (e, EditorProbe::duckPanelButton (e)); }},
            {"browser", [&harness] (Editor& e) { openBrowser (e, harness); }},
        };
        for (int width : {600, 1120, 1600})
            for (const auto& shot : shots)
                failures += snapshot (harness, width, 1.0f, shot, folder);
        failures += snapshot (harness, 1120, 2.0f, shots[0], folder);
        failures += snapshot (harness, 1120, 2.0f, shots[2], folder);
        failures += snapshot (harness, 1120, 1.0f, {"update", showUpdatePopup}, folder);
        failures += infoSnapshot (harness, folder);
        timePaint (harness);
    }
    {
        ProcessorHarness harness;
        busySetting (harness);
        const Shot busy{"busy", [] (Editor& e) { openPanel (e, EditorProbe::wobblePanelButton (e)); }};
        failures += snapshot (harness, 1120, 1.0f, busy, folder);
        failures += snapshot (harness, 600, 1.0f, busy, folder);
        timePaint (harness);
        harness.set ("bypass", 1.0f);
        const Shot bypassed{"bypassed", [] (Editor& e) { EditorProbe::tick (e, 90); }};
        failures += snapshot (harness, 1120, 1.0f, bypassed, folder);
    }
    juce::DeletedAtShutdown::deleteAll();
    return failures == 0 ? 0 : 1;
}
