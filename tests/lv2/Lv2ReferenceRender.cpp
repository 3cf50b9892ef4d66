/*
 * Renders a reference situation through an Lv2Instance. It seeds the C random generator, creates
 * the instance with the sidechain connected unless it is absent, and queues the tempo and initial
 * settings so they go out with the first block. The double input is converted to float, and
 * forEachBlock then maps each event to a parameter change, the enable port or a reactivation. Each
 * block runs in place on the float channels, which end up in the result.
 */
#include "Lv2ReferenceRender.h"

#include "Lv2Instance.h"

#include <cstdlib>

reference::Render renderThroughLv2 (Lv2World& world, const reference::Situation& situation)
{
    reference::Render result;
    // Seeded before the instance exists, so the plug-in's noise matches the other host's render of
    // the same situation.
    std::srand (reference::instanceSeed);
    Lv2Instance plugin (world, situation.sampleRate, situation.maximumBlock(),
                        situation.sidechain != reference::Sidechain::Absent);
    // Without an instance the render comes back empty.
    if (!plugin.valid())
        return result;
    plugin.setTempo (situation.tempo);
    for (const auto& [id, value] : situation.settings)
        plugin.setParameter (id, value);

    const auto input = reference::inputFor (situation);
    const auto toFloat = [] (const std::vector<double>& channel)
    { return std::vector<float> (channel.begin(), channel.end()); };
    auto left = toFloat (input.main[0]), right = toFloat (input.main[1]);
    const std::array<std::vector<float>, 2> sidechain{toFloat (input.sidechain[0]),
                                                      toFloat (input.sidechain[1])};

    reference::forEachBlock (
        situation,
        [&] (const reference::Event& event)
        {
            switch (event.kind)
            {
                case reference::Event::Kind::Parameter:
                    plugin.setParameter (event.id, event.value);
                    break;
                case reference::Event::Kind::HostBypass:
                    // The bypass value is inverted: 1.0 disables the plug-in and 0.0 enables it.
                    plugin.setEnabled (event.value < 0.5f);
                    break;
                case reference::Event::Kind::Reactivate:
                    plugin.reactivate();
                    break;
            }
        },
        [&] (size_t start, int length)
        { plugin.run (left, right, static_cast<int> (start), length, &sidechain); });
    result.channels[0].assign (left.begin(), left.end());
    result.channels[1].assign (right.begin(), right.end());
    return result;
}
