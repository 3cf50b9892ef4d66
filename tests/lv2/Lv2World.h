#pragma once

#include <lilv/lilv.h>

#include <optional>
#include <string>
#include <vector>

// The built LV2 bundle read through lilv, the way an LV2 host discovers it:
// one world holding only this bundle, and the plug-in found by its URI.
class Lv2World
{
public:
    Lv2World();
    ~Lv2World();
    Lv2World (const Lv2World&) = delete;
    Lv2World& operator= (const Lv2World&) = delete;

    static const char* bundlePath();
    static const char* pluginUri();

    LilvWorld* world() const { return worldPtr; }
    // Null when the bundle does not describe a plug-in under the expected URI.
    const LilvPlugin* plugin() const { return pluginPtr; }

    // A node for a full URI, owned by the world wrapper.
    const LilvNode* uri (const std::string& text);

    // The first object of (subject, predicate), if any.
    std::optional<std::string> text (const LilvNode* subject, const std::string& predicate);
    std::optional<double> number (const LilvNode* subject, const std::string& predicate);
    std::vector<const LilvNode*> objects (const LilvNode* subject, const std::string& predicate);

private:
    LilvWorld* worldPtr = nullptr;
    const LilvPlugin* pluginPtr = nullptr;
    std::vector<LilvNode*> ownedNodes;
    std::vector<LilvNodes*> ownedCollections;
};

namespace lv2uri
{
inline const std::string core = "http://lv2plug.in/ns/lv2core#";
inline const std::string rdfs = "http://www.w3.org/2000/01/rdf-schema#";
inline const std::string rdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
inline const std::string patch = "http://lv2plug.in/ns/ext/patch#";
inline const std::string doap = "http://usefulinc.com/ns/doap#";
} // namespace lv2uri
