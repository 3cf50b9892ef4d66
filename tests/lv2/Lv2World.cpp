#include "Lv2World.h"

#include "support/BundleUnderTest.h"

Lv2World::Lv2World()
{
    worldPtr = lilv_world_new();
    // Only the bundle under test: whatever else is installed on the machine
    // must not be able to answer for it.
    auto* bundle = lilv_new_file_uri (worldPtr, nullptr, (std::string (bundlePath()) + "/").c_str());
    lilv_world_load_bundle (worldPtr, bundle);
    lilv_node_free (bundle);

    const auto* plugins = lilv_world_get_all_plugins (worldPtr);
    pluginPtr = lilv_plugins_get_by_uri (plugins, uri (pluginUri()));
    // lilv reads the plug-in's data files on first use of the plug-in; the
    // property queries below go to the world directly, so read them now.
    if (pluginPtr != nullptr)
        lilv_plugin_get_num_ports (pluginPtr);
}

Lv2World::~Lv2World()
{
    for (auto* collection : ownedCollections)
        lilv_nodes_free (collection);
    for (auto* node : ownedNodes)
        lilv_node_free (node);
    lilv_world_free (worldPtr);
}

const char* Lv2World::bundlePath()
{
    return HALVENOR_LV2_BUNDLE;
}

const char* Lv2World::pluginUri()
{
    return lv2PluginUri;
}

const LilvNode* Lv2World::uri (const std::string& text)
{
    ownedNodes.push_back (lilv_new_uri (worldPtr, text.c_str()));
    return ownedNodes.back();
}

std::optional<std::string> Lv2World::text (const LilvNode* subject, const std::string& predicate)
{
    auto* value = lilv_world_get (worldPtr, subject, uri (predicate), nullptr);
    if (value == nullptr)
        return std::nullopt;
    std::string result = lilv_node_as_string (value);
    lilv_node_free (value);
    return result;
}

std::optional<double> Lv2World::number (const LilvNode* subject, const std::string& predicate)
{
    auto* value = lilv_world_get (worldPtr, subject, uri (predicate), nullptr);
    if (value == nullptr)
        return std::nullopt;
    std::optional<double> result;
    if (lilv_node_is_float (value) || lilv_node_is_int (value))
        result = static_cast<double> (lilv_node_as_float (value));
    lilv_node_free (value);
    return result;
}

std::vector<const LilvNode*> Lv2World::objects (const LilvNode* subject, const std::string& predicate)
{
    auto* found = lilv_world_find_nodes (worldPtr, subject, uri (predicate), nullptr);
    std::vector<const LilvNode*> result;
    if (found == nullptr)
        return result;
    ownedCollections.push_back (found);
    LILV_FOREACH (nodes, i, found)
    result.push_back (lilv_nodes_get (found, i));
    return result;
}
