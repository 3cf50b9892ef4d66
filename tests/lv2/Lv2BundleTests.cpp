/*
 * Loads the built LV2 bundle through Lv2World and checks what a host would read from its data: the
 * plug-in's identity, version and class, its audio, latency and control ports, and each parameter
 * property against the expected table. The fixture's helpers turn lilv queries into plain values:
 * port lists in index order, a port's group name, and a choice's item labels sorted by value. Each
 * test gets its own fixture, and SetUp stops a test before its body when no plug-in was found.
 */
#include "ExpectedParameters.h"
#include "Lv2World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace
{
const std::string atomFloat = "http://lv2plug.in/ns/ext/atom#Float";
const std::string portGroups = "http://lv2plug.in/ns/ext/port-groups#";

// Gives the plug-in URI, a colon, then the identifier, so "drywet" names the Dry/Wet property
// under the plug-in's own URI.
std::string propertyUri (const char* id)
{
    return std::string (Lv2World::pluginUri()) + ":" + id;
}

// The tolerance is relative but never below an absolute one millionth: an expected 20000 allows
// 0.02, an expected 0.7 allows 0.000001, enough for a value like 0.7 printed as a float.
void expectNear (double actual, double expected, const char* what, const char* id)
{
    // The bundle prints single-precision values.
    EXPECT_NEAR (actual, expected, 1.0e-6 * std::max (1.0, std::abs (expected))) << what << " of " << id;
}

class Lv2Bundle : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so no test reaches plugin()
    // with a null plug-in.
    void SetUp() override { ASSERT_NE (lv2.plugin(), nullptr) << "no plug-in in " << Lv2World::bundlePath(); }

    const LilvPlugin* plugin() const { return lv2.plugin(); }

    // The property name is appended to the LV2 core namespace, so callers pass only the short name
    // such as "integer".
    bool portHas (const LilvPort* port, const std::string& property)
    {
        return lilv_port_has_property (plugin(), port, lv2.uri (lv2uri::core + property));
    }

    // The direction is a short core name such as "InputPort", while the kind is a full URI; a port
    // must be both to be kept.
    std::vector<const LilvPort*> portsOfClass (const std::string& direction, const std::string& kind)
    {
        std::vector<const LilvPort*> result;
        // Ports are collected in index order, which the tests rely on when they expect fixed
        // positions such as the sidechain at inputs 2 and 3.
        for (uint32_t i = 0; i < lilv_plugin_get_num_ports (plugin()); ++i)
        {
            const auto* port = lilv_plugin_get_port_by_index (plugin(), i);
            if (lilv_port_is_a (plugin(), port, lv2.uri (lv2uri::core + direction)) &&
                lilv_port_is_a (plugin(), port, lv2.uri (kind)))
                result.push_back (port);
        }
        return result;
    }

    // The name of the port group (bus) an audio port belongs to.
    std::string groupName (const LilvPort* port)
    {
        // The returned node collection is owned here and freed before returning.
        auto* groups = lilv_port_get_value (plugin(), port, lv2.uri (portGroups + "group"));
        std::string name;
        // A port in no group, in more than one, or whose group has no name yields an empty string.
        if (groups != nullptr && lilv_nodes_size (groups) == 1)
            name = lv2.text (lilv_nodes_get_first (groups), lv2uri::core + "name").value_or ("");
        lilv_nodes_free (groups);
        return name;
    }

    // Item labels of a choice or switch, ordered by their values. The values
    // must be the plain item indices 0, 1, 2...: the units of the property's
    // own range, which is what a host sends back.
    std::vector<std::string> scalePointLabels (const char* id)
    {
        std::vector<std::pair<double, std::string>> points;
        // A point with no value gets -1, which sorts first and fails the index check below against
        // 0.
        for (const auto* point : lv2.objects (lv2.uri (propertyUri (id)), lv2uri::core + "scalePoint"))
            points.emplace_back (lv2.number (point, lv2uri::rdf + "value").value_or (-1.0),
                                 lv2.text (point, lv2uri::rdfs + "label").value_or (""));
        // Pairs sort by value, then by label, so the labels come out in item order.
        std::sort (points.begin(), points.end());
        std::vector<std::string> labels;
        for (size_t i = 0; i < points.size(); ++i)
        {
            // Values must run 0, 1, 2 with no gap: points at 0 and 2 fail at index 1. An empty
            // list passes with no check.
            EXPECT_EQ (points[i].first, static_cast<double> (i)) << id << " item " << points[i].second;
            labels.push_back (points[i].second);
        }
        return labels;
    }

    // Owns the lilv world and the loaded plug-in for this one test.
    Lv2World lv2;
};
} // namespace

TEST_F (Lv2Bundle, ThePluginIsFoundUnderTheMakersUriWithItsNameMakerVersionAndClass)
{
    EXPECT_STREQ (lilv_node_as_uri (lilv_plugin_get_uri (plugin())), "https://trnw.example/plugins/halvenor");
    EXPECT_TRUE (lilv_plugin_verify (plugin()));

    auto* name = lilv_plugin_get_name (plugin());
    ASSERT_NE (name, nullptr);
    EXPECT_STREQ (lilv_node_as_string (name), "Halvenor");
    // The name node is a new node the caller owns, so it is freed here; the plug-in URI node is
    // not, and is never freed.
    lilv_node_free (name);
    auto* maker = lilv_plugin_get_author_name (plugin());
    ASSERT_NE (maker, nullptr);
    EXPECT_STREQ (lilv_node_as_string (maker), "trnw");
    lilv_node_free (maker);

    const auto* subject = lilv_plugin_get_uri (plugin());
    // Exactly one release entry must exist; its revision is compared as text.
    const auto releases = lv2.objects (subject, lv2uri::doap + "release");
    ASSERT_EQ (releases.size(), 1u);
    EXPECT_EQ (lv2.text (releases[0], lv2uri::doap + "revision"), "1.0.0");
    EXPECT_EQ (lv2.number (subject, lv2uri::core + "minorVersion"), 0.0);
    EXPECT_EQ (lv2.number (subject, lv2uri::core + "microVersion"), 0.0);

    std::set<std::string> types;
    for (const auto* type : lv2.objects (subject, lv2uri::rdf + "type"))
        types.insert (lilv_node_as_uri (type));
    // Counting on a set gives 0 or 1, so each class must be present.
    EXPECT_EQ (types.count (lv2uri::core + "ReverbPlugin"), 1u);
    EXPECT_EQ (types.count (lv2uri::core + "Plugin"), 1u);
}

TEST_F (Lv2Bundle, AudioPortsAreStereoInAndOutWithAnOptionalStereoSidechain)
{
    const auto audio = lv2uri::core + "AudioPort";
    const auto inputs = portsOfClass ("InputPort", audio);
    const auto outputs = portsOfClass ("OutputPort", audio);
    // Four inputs are the stereo main input followed by the stereo sidechain.
    ASSERT_EQ (inputs.size(), 4u);
    ASSERT_EQ (outputs.size(), 2u);

    const char* const inputGroups[] = {"Input", "Input", "Sidechain", "Sidechain"};
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        EXPECT_EQ (groupName (inputs[i]), inputGroups[i]) << "input " << i;
        // Only the sidechain may be left unconnected by a host.
        EXPECT_EQ (portHas (inputs[i], "connectionOptional"), i >= 2) << "input " << i;
    }
    for (size_t i = 0; i < outputs.size(); ++i)
    {
        EXPECT_EQ (groupName (outputs[i]), "Output") << "output " << i;
        EXPECT_FALSE (portHas (outputs[i], "connectionOptional")) << "output " << i;
    }
}

TEST_F (Lv2Bundle, TheLatencyPortIsAnIntegerOutputThatReportsLatency)
{
    // The index means something only when the plug-in has a latency port, which the next line
    // asserts before the index is used.
    const auto index = lilv_plugin_get_latency_port_index (plugin());
    ASSERT_TRUE (lilv_plugin_has_latency (plugin()));
    const auto* port = lilv_plugin_get_port_by_index (plugin(), index);
    ASSERT_NE (port, nullptr);
    EXPECT_STREQ (lilv_node_as_string (lilv_port_get_symbol (plugin(), port)), "latency");
    EXPECT_TRUE (lilv_port_is_a (plugin(), port, lv2.uri (lv2uri::core + "OutputPort")));
    EXPECT_TRUE (lilv_port_is_a (plugin(), port, lv2.uri (lv2uri::core + "ControlPort")));
    EXPECT_TRUE (portHas (port, "reportsLatency"));
    EXPECT_TRUE (portHas (port, "integer"));
}

// The framework exports parameters as plug-in properties, not control ports:
// the only control inputs are the host's free-wheeling and enable switches.
TEST_F (Lv2Bundle, TheParametersArePropertiesWithTheirLabelsRangesAndDefaults)
{
    // Symbols are checked in port index order: free-wheeling first, then enabled.
    const auto controlInputs = portsOfClass ("InputPort", lv2uri::core + "ControlPort");
    ASSERT_EQ (controlInputs.size(), 2u);
    EXPECT_STREQ (lilv_node_as_string (lilv_port_get_symbol (plugin(), controlInputs[0])), "freeWheeling");
    EXPECT_STREQ (lilv_node_as_string (lilv_port_get_symbol (plugin(), controlInputs[1])), "enabled");

    const auto* subject = lilv_plugin_get_uri (plugin());
    std::set<std::string> writable, readable;
    for (const auto* node : lv2.objects (subject, lv2uri::patch + "writable"))
        writable.insert (lilv_node_as_uri (node));
    for (const auto* node : lv2.objects (subject, lv2uri::patch + "readable"))
        readable.insert (lilv_node_as_uri (node));
    // Equal size plus each expected URI found below makes the writable set exactly the table's
    // properties, given distinct identifiers; every one must also be readable.
    EXPECT_EQ (writable.size(), expectedParameters.size());
    EXPECT_EQ (readable, writable);

    for (const auto& expected : expectedParameters)
    {
        const auto uri = propertyUri (expected.id);
        EXPECT_EQ (writable.count (uri), 1u) << uri;
        const auto* property = lv2.uri (uri);
        EXPECT_EQ (lv2.text (property, lv2uri::rdfs + "label"), expected.label) << expected.id;
        // The range is compared as text with the atom Float type URI.
        EXPECT_EQ (lv2.text (property, lv2uri::rdfs + "range"), atomFloat) << expected.id;
        const auto minimum = lv2.number (property, lv2uri::core + "minimum");
        const auto maximum = lv2.number (property, lv2uri::core + "maximum");
        const auto defaultValue = lv2.number (property, lv2uri::core + "default");
        // Stops the whole test at the first property lacking a number, since the values are
        // dereferenced next.
        ASSERT_TRUE (minimum && maximum && defaultValue) << expected.id;
        expectNear (*minimum, expected.minimum, "minimum", expected.id);
        expectNear (*maximum, expected.maximum, "maximum", expected.id);
        expectNear (*defaultValue, expected.defaultValue, "default", expected.id);
    }
}

TEST_F (Lv2Bundle, ChoicesAndSwitchesListTheirItems)
{
    using Labels = std::vector<std::string>;
    EXPECT_EQ (scalePointLabels ("reverbmode"), (Labels{"Deep Space", "Nebula", "Aurora", "Void"}));
    EXPECT_EQ (scalePointLabels ("wobble_wave"), (Labels{"Triangle", "Square", "Saw Up", "Saw Down"}));
    EXPECT_EQ (scalePointLabels ("wobble_mode"), (Labels{"VCA", "VCF"}));
    EXPECT_EQ (scalePointLabels ("wobble_syncrate"), (Labels{"1/1", "1/2", "1/4", "1/8", "1/16", "1/32"}));
    const auto preDelayRates = scalePointLabels ("predelay_syncrate");
    // Twenty-one items at values 0 to 20; item 10 is the table's default for this parameter.
    ASSERT_EQ (preDelayRates.size(), 21u);
    EXPECT_EQ (preDelayRates.front(), "2/1.");
    EXPECT_EQ (preDelayRates[10], "1/4");
    EXPECT_EQ (preDelayRates.back(), "1/32T");

    // Each switch must list Off at 0 and On at 1 and also carry the toggled port property, so
    // hosts show it as a switch.
    for (const char* id : {"bypass", "noise_selfosc", "wobble_sync", "duck_sidechain", "predelay_sync"})
    {
        EXPECT_EQ (scalePointLabels (id), (Labels{"Off", "On"})) << id;
        const auto properties = lv2.objects (lv2.uri (propertyUri (id)), lv2uri::core + "portProperty");
        const bool toggled = std::any_of (properties.begin(), properties.end(),
                                          [] (const LilvNode* node)
                                          { return lilv_node_as_uri (node) == lv2uri::core + "toggled"; });
        EXPECT_TRUE (toggled) << id;
    }
    // Continuous controls offer no items.
    EXPECT_TRUE (scalePointLabels ("drywet").empty());
    // Properties without scale points give an empty list, with no index checks.
    EXPECT_TRUE (scalePointLabels ("outputgain").empty());
}
