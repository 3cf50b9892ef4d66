/*
 * Builds the wobble panel's six knobs, its sync toggle and two choice boxes, ties each to its
 * parameter, and lays them out in five columns. Speed and Rate sit at the same bounds in the
 * second column, and the toggle's state decides which pair is visible. Wave changes take two
 * steps. `parameterChanged` may run on any thread, so it only stores the clamped choice index in
 * an atomic. `applyWaveChange` later reads that index on its caller's thread and enables or dims
 * the Shape knob.
 */
#include "editor/WobbleAdvancedPanel.h"

#include "editor/FiniteParameterView.h"
#include "state/ParameterIDs.h"

WobbleAdvancedPanel::WobbleAdvancedPanel (juce::AudioProcessorValueTreeState& tree, juce::Colour accentColour)
    : AdvancedPanel (tree, accentColour)
{
    // Rate comes last and shares Speed's place; its texts are the note values.
    initKnobs ({{depthKnob, "Depth", ParamID::WobbleDepth},
                {speedKnob, "Speed", ParamID::WobbleSpeed},
                {shapeKnob, "Shape", ParamID::WobbleShape},
                {biasKnob, "Bias", ParamID::WobbleBias},
                {spreadKnob, "Spread", ParamID::WobbleSpread},
                {rateKnob, "Rate", ParamID::WobbleSyncRate}});

    syncButton.getProperties().set ("noteIcon", true);
    // Without this a click would not flip the toggle state that `showSpeedOrRate` reads.
    syncButton.setClickingTogglesState (true);
    // No border colour of its own: the look and feel's outline shows.
    Palette::setButtonColours (syncButton,
                               {Palette::transparent, Palette::transparent, Palette::sand, accent, {}});
    // Also runs when the host or a preset switches sync: the attachment
    // updates the button with a synchronous click notification.
    syncButton.onClick = [this] { showSpeedOrRate(); };
    addAndMakeVisible (syncButton);
    syncAttachment = ui::ToggleAttachment::to (parameters, ParamID::WobbleSync, syncButton);

    // Item IDs start at 1, so wave index n is item n + 1; indices 0 and 1 (Triangle, Square) are
    // the ones `applyWaveChange` treats as shaped.
    waveBox.addItemList ({"Triangle", "Square", "Saw Up", "Saw Down"}, 1);
    waveBox.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (waveBox);
    waveAttachment = ui::ChoiceAttachment::to (parameters, ParamID::WobbleWave, waveBox);

    modeBox.addItemList ({"VCA", "VCF"}, 1);
    modeBox.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (modeBox);
    modeAttachment = ui::ChoiceAttachment::to (parameters, ParamID::WobbleMode, modeBox);

    // Sets the visibility for whatever toggle state the attachment has just loaded, whether or not
    // that load sent a click.
    showSpeedOrRate();
    // The listener is registered before the current value is read, so a change made in between
    // still ends up in `reportedWave`.
    parameters.addParameterListener (ParamID::WobbleWave, this);
    reportedWave.store (static_cast<int> (ui::finiteClampedValue (parameters, ParamID::WobbleWave)));
    // `appliedWave` starts at -1, so this first call applies the loaded wave instead of skipping
    // it as unchanged.
    applyWaveChange();
}

WobbleAdvancedPanel::~WobbleAdvancedPanel()
{
    // Unregistered here so the tree stops calling `parameterChanged` on this object once it is
    // destroyed.
    parameters.removeParameterListener (ParamID::WobbleWave, this);
}

void WobbleAdvancedPanel::showSpeedOrRate()
{
    // Exactly one pair is visible at a time: Speed while the toggle is off, Rate while it is on.
    const auto synced = syncButton.getToggleState();
    for (auto* c : {static_cast<juce::Component*> (&speedKnob.slider),
                    static_cast<juce::Component*> (&speedKnob.label)})
        c->setVisible (!synced);
    for (auto* c :
         {static_cast<juce::Component*> (&rateKnob.slider), static_cast<juce::Component*> (&rateKnob.label)})
        c->setVisible (synced);
}

// May run on the audio thread or any other: only remember the value.
void WobbleAdvancedPanel::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Only the wave parameter matters here; any other ID is ignored.
    if (parameterID != ParamID::WobbleWave)
        return;
    // The raw value is clamped through the parameter's own range and truncated to an int index;
    // only the atomic store happens here, and no component is touched.
    if (const auto* wave = parameters.getParameter (ParamID::WobbleWave))
        reportedWave.store (static_cast<int> (ui::finiteClampedValue (*wave, newValue)));
}

void WobbleAdvancedPanel::applyWaveChange()
{
    const auto wave = reportedWave.load();
    // Repeated calls with an unchanged wave return at once, so frequent polling costs nothing
    // until the value moves.
    if (wave == appliedWave)
        return;
    appliedWave = wave;
    // Triangle (0) and Square (1) enable Shape; Saw Up (2) and Saw Down (3) disable it.
    const auto shapeMatters = wave == 0 || wave == 1;
    for (auto* c : {static_cast<juce::Component*> (&shapeKnob.slider),
                    static_cast<juce::Component*> (&shapeKnob.label)})
    {
        c->setEnabled (shapeMatters);
        // A disabled Shape knob is drawn at 35% opacity, and both the slider and its label change
        // together.
        c->setAlpha (shapeMatters ? 1.0f : 0.35f);
    }
}

void WobbleAdvancedPanel::resized()
{
    const auto m = metrics();
    placeCloseButton (m);

    // Five equal columns by integer division; the remainder is left unused, e.g. an inner width of
    // 503 gives columns of 100 and 3 spare pixels.
    const auto column = m.inner / 5;
    // Height of the choice boxes and the sync button: 24 design pixels scaled, never under 20.
    const auto b = juce::jmax (static_cast<int> (24.0f * m.s), 20);
    const auto t = static_cast<int> (4.0f * m.s);
    const auto lh = m.labelHeight;
    // Usable height inside the top and bottom margins, clamped to 0 for a tiny panel.
    const auto a = juce::jmax (getHeight() - 2 * m.margin, 0);
    const auto top = juce::jmin (a, static_cast<int> (8.0f * m.s));
    // The knob size is 76 scaled, shrunk so the top gap, the label, the spacing `t` and a box `b`
    // still fit in `a`, and never negative. With s = 1, a = 120 and lh = 14, this gives min(76,
    // 120 - 8 - 14 - 4 - 24) = 70.
    const auto side = juce::jmax (0, juce::jmin (static_cast<int> (76.0f * m.s), a - top - lh - t - b));
    // Vertical room left for the rows after the top gap and one gap above and below.
    const auto w = juce::jmax (a - 2 * m.gap - top, 0);
    // Knob rows: plain knobs centred, knobs with a box under them raised.
    const auto yA = m.margin + top + m.gap + (w - lh - side) / 2;
    const auto yE = m.margin + top + m.gap + (w - lh - side - t - b) / 2;

    auto x = m.pad;
    auto remaining = m.inner;
    // Hands out columns left to right, each inset by `gap` on both sides; only x and width are
    // meaningful, since y and height stay 0 and each caller supplies its own y.
    const auto nextColumn = [&]
    {
        // The last column takes whatever is left if that is less than a full column.
        const auto width = juce::jmin (remaining, column);
        const juce::Rectangle<int> content (x + m.gap, 0, juce::jmax (width - 2 * m.gap, 0), 0);
        x += width;
        remaining -= width;
        return content;
    };
    const auto place = [&] (KnobControl& knob, juce::Rectangle<int> content, int y)
    {
        // The knob square is centred horizontally in the column, and its label spans the full
        // column width just under it.
        knob.slider.setBounds (content.getX() + (content.getWidth() - side) / 2, y, side, side);
        knob.label.setBounds (content.getX(), y + side, content.getWidth(), lh);
    };

    place (depthKnob, nextColumn(), yA);

    const auto speedColumn = nextColumn();
    place (speedKnob, speedColumn, yA);
    // Rate takes exactly Speed's bounds; `showSpeedOrRate` decides which one shows.
    place (rateKnob, speedColumn, yA);
    // A b×b square at the column's right edge, vertically centred on the label line. With b = 24
    // and lh = 14, its top sits 5 pixels above the label's top.
    syncButton.setBounds (speedColumn.getX() + speedColumn.getWidth() - b, yA + side - (b - lh) / 2, b, b);

    const auto shapeColumn = nextColumn();
    place (shapeKnob, shapeColumn, yE);
    // The wave box fills the Shape column, `t` below its label.
    waveBox.setBounds (shapeColumn.getX(), yE + side + lh + t, shapeColumn.getWidth(), b);

    const auto biasColumn = nextColumn();
    place (biasKnob, biasColumn, yE);
    modeBox.setBounds (biasColumn.getX(), yE + side + lh + t, biasColumn.getWidth(), b);

    // Spread takes the fifth and last column, at the plain-knob height.
    place (spreadKnob, nextColumn(), yA);
}
