/*
 * Checks the reference support code against the plug-in. The first test checks that its table of
 * parameter ranges matches the processor's parameters position by position. The second checks that
 * each situation is consistent: its block lengths add up to its length, its settings and parameter
 * events stay inside those ranges, and each event points at a block that exists. The third checks
 * that render files written in float or double are read back with the same hash and samples, and
 * that a file that is not a render is refused.
 */
#include "plugin/PluginProcessor.h"
#include "support/ReferenceRender.h"

#include <gtest/gtest.h>

#include <set>

// The reference situations drive hosts that know nothing of the plug-in's
// code: their copy of the parameter ranges must be the plug-in's own, or a
// normalising host would set other values than a plain-value host does.
TEST (ReferenceSituations, ParameterRangesAreThoseThePluginDeclares)
{
    VelmoraAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    const auto& ranges = reference::parameterRanges();
    // Parameters are matched by index, so the table must have the same count and the same order as
    // getParameters.
    ASSERT_EQ (ranges.size(), static_cast<size_t> (parameters.size()));
    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& expected = ranges[static_cast<size_t> (i)];
        const auto* parameter = dynamic_cast<const juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr) << expected.id;
        EXPECT_EQ (parameter->getParameterID().toStdString(), expected.id);
        // getName (100) asks for up to 100 characters, so the whole name is compared rather than a
        // shortened one.
        EXPECT_EQ (parameter->getName (100).toStdString(), expected.name);

        const auto& range = parameter->getNormalisableRange();
        // Exact equality, because a change in the last bit of any of these four numbers moves the
        // normalised values a host computes.
        EXPECT_EQ (range.start, expected.start) << expected.id;
        EXPECT_EQ (range.end, expected.end) << expected.id;
        EXPECT_EQ (range.interval, expected.interval) << expected.id;
        EXPECT_EQ (range.skew, expected.skew) << expected.id;

        // Switches and choices are set to whole numbers only.
        const juce::NormalisableRange<float> copy (expected.start, expected.end, expected.interval,
                                                   expected.skew);
        // For whole-number ranges, one step per value: a range from 0 to 3 with interval 1 gives
        // steps = 3 and tests 0, 1, 2 and 3. Any other range is sampled at 65 evenly spaced
        // points.
        const auto steps = expected.interval == 1.0f ? static_cast<int> (expected.end - expected.start) : 64;
        for (int step = 0; step <= steps; ++step)
        {
            const auto plain = expected.start + (expected.end - expected.start) * static_cast<float> (step) /
                                                    static_cast<float> (steps);
            // Snapping first copies what the parameter does to an off-grid value. ASSERT ends the
            // whole test at the first mismatch.
            ASSERT_EQ (copy.convertTo0to1 (copy.snapToLegalValue (plain)), parameter->convertTo0to1 (plain))
                << expected.id << " " << plain;
        }
    }
}

TEST (ReferenceSituations, EverySituationIsWellFormed)
{
    std::set<std::string> names;
    for (const auto& situation : reference::situations())
    {
        SCOPED_TRACE (situation.name);
        EXPECT_TRUE (names.insert (situation.name).second) << "the name is taken twice";

        // Every length must be positive and fit the buffer sized by maximumBlock, and together
        // they must cover exactly the situation's length, or the render would overrun or come out
        // short.
        const auto blocks = situation.blocks();
        int total = 0;
        for (const auto length : blocks)
        {
            EXPECT_GT (length, 0);
            EXPECT_LE (length, situation.maximumBlock());
            total += length;
        }
        EXPECT_EQ (total, situation.length);

        const auto inRange = [] (const std::string& id, float value)
        {
            // An id with no range counts as out of range, so a misspelt id fails here.
            const auto* range = reference::findRange (id);
            return range != nullptr && value >= range->start && value <= range->end;
        };
        for (const auto& [id, value] : situation.settings)
            EXPECT_TRUE (inRange (id, value)) << id << " " << value;
        for (const auto& event : situation.events)
        {
            // An event whose block index is past the last block would never be applied.
            EXPECT_LT (event.block, static_cast<int> (blocks.size()));
            // Only parameter events have a range to check; host-bypass and reactivation values are
            // left unchecked.
            if (event.kind == reference::Event::Kind::Parameter)
            {
                EXPECT_TRUE (inRange (event.id, event.value)) << event.id << " " << event.value;
            }
        }
    }
}

TEST (ReferenceSituations, RendersSurviveTheTripThroughAFile)
{
    const juce::TemporaryFile file;
    for (const auto precision : {reference::Precision::Float, reference::Precision::Double})
    {
        reference::Render render;
        render.precision = precision;
        // Tiny values of both signs test that small magnitudes and their signs survive the file.
        render.channels[0] = {0.0, -0.5, 1.0e-30, 0.25};
        render.channels[1] = {1.0, 0.125, -1.0e-30, -0.75};
        if (precision == reference::Precision::Double)
            render.channels[1][1] = 0.1;
        ASSERT_TRUE (reference::writeRender (file.getFile().getFullPathName().toStdString(), render));
        const auto read = reference::readRender (file.getFile().getFullPathName().toStdString());
        ASSERT_TRUE (read.has_value());
        EXPECT_EQ (read->precision, precision);
        EXPECT_EQ (reference::hashOf (*read), reference::hashOf (render));
        // Float renders are expected to come back narrowed to float and widened again; double
        // renders are expected back unchanged.
        for (size_t c = 0; c < 2; ++c)
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ (read->channels[c][i],
                           precision == reference::Precision::Float
                               ? static_cast<double> (static_cast<float> (render.channels[c][i]))
                               : render.channels[c][i]);
    }
    // Overwrites the same file with plain text, which readRender must answer with an empty
    // optional.
    ASSERT_TRUE (file.getFile().replaceWithText ("not a render"));
    EXPECT_FALSE (reference::readRender (file.getFile().getFullPathName().toStdString()).has_value());
}
