/*
 * Finds and instantiates the plug-in bundle through the framework's VST3 and LV2 hosting, and
 * looks up hosted parameters by display name. For VST3, describe() takes the first type found in
 * the bundle and load() creates an instance from it. For LV2, a new format object searches the
 * bundle's parent folder and the plug-in is found by its URI. Any failure on either path returns a
 * null pointer with no error text.
 */
#include "HostedPlugin.h"

#include "support/BundleUnderTest.h"

juce::String HostedPlugin::bundlePath()
{
    // Passes bundleUnderTest both the variable's name and the built path, then decodes the
    // std::string it returns as UTF-8.
    return juce::String::fromUTF8 (bundleUnderTest ("HALVENOR_VST3_BUNDLE", HALVENOR_VST3_BUNDLE).c_str());
}

juce::String HostedPlugin::builtBundlePath()
{
    // The compiled-in path, whatever the environment says.
    return HALVENOR_VST3_BUNDLE;
}

std::unique_ptr<juce::PluginDescription> HostedPlugin::describe (const juce::String& bundle)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle);
    if (found.isEmpty())
        return nullptr;
    // A copy, because found owns its descriptions and deletes them on return; a bundle with
    // several types yields only its first.
    return std::make_unique<juce::PluginDescription> (*found[0]);
}

std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::load (double sampleRate, int blockSize)
{
    return loadFrom (bundlePath(), sampleRate, blockSize);
}

std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::loadFrom (const juce::String& bundle,
                                                                   double sampleRate, int blockSize)
{
    const auto description = describe (bundle);
    if (description == nullptr)
        return nullptr;
    return load (*description, sampleRate, blockSize);
}

std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::load (const juce::PluginDescription& description,
                                                               double sampleRate, int blockSize)
{
    juce::VST3PluginFormat format;
    juce::String error;
    // The error text is dropped, so a failed creation shows only as a null instance.
    return format.createInstanceFromDescription (description, sampleRate, blockSize, error);
}

juce::String HostedLv2Plugin::uri()
{
    return lv2PluginUri;
}

juce::String HostedLv2Plugin::bundlePath()
{
    return juce::String::fromUTF8 (bundleUnderTest ("HALVENOR_LV2_BUNDLE", HALVENOR_LV2_BUNDLE).c_str());
}

juce::String HostedLv2Plugin::builtBundlePath()
{
    return HALVENOR_LV2_BUNDLE;
}

namespace
{
// A fresh format object each time: it loads the bundles found on its search
// path when it is created, and instances keep what they need alive.
std::unique_ptr<juce::LV2PluginFormat> lv2FormatWith (const juce::String& bundlePath)
{
    auto format = std::make_unique<juce::LV2PluginFormat>();
    const juce::File bundle (bundlePath);
    // The bundle's folder goes on the path, not the bundle itself, and the search is not
    // recursive.
    format->searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()),
                                   false);
    return format;
}
} // namespace

std::unique_ptr<juce::PluginDescription> HostedLv2Plugin::describe()
{
    auto format = lv2FormatWith (bundlePath());
    juce::OwnedArray<juce::PluginDescription> found;
    // LV2 types are found by URI, so whichever bundle on the search path declares it is the one
    // described.
    format->findAllTypesForFile (found, uri());
    if (found.isEmpty())
        return nullptr;
    return std::make_unique<juce::PluginDescription> (*found[0]);
}

std::unique_ptr<juce::AudioPluginInstance> HostedLv2Plugin::load (double sampleRate, int blockSize)
{
    return loadFrom (bundlePath(), sampleRate, blockSize);
}

std::unique_ptr<juce::AudioPluginInstance> HostedLv2Plugin::loadFrom (const juce::String& bundle,
                                                                      double sampleRate, int blockSize)
{
    // The lookup is repeated with this format object instead of calling describe(), so the
    // instance comes from the format that loaded this bundle.
    auto format = lv2FormatWith (bundle);
    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile (found, uri());
    if (found.isEmpty())
        return nullptr;
    juce::String error;
    return format->createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
}

juce::AudioProcessorParameter* findHostedParameter (juce::AudioPluginInstance& plugin,
                                                    const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == name)
            return parameter;
    return nullptr;
}

void setHostedParameter (juce::AudioPluginInstance& plugin, const juce::String& name, float normalised)
{
    auto* parameter = findHostedParameter (plugin, name);
    // Only debug builds stop here; otherwise an unknown name leaves the plug-in untouched.
    jassert (parameter != nullptr);
    if (parameter != nullptr)
        parameter->setValueNotifyingHost (normalised);
}
