/*
 * Turns reference renders into bytes, hashes them and stores them in a small binary file, so one
 * test binary can leave a render for another. samplesAsBytes is the common path: left channel then
 * right, each sample as float for Float precision or as double, in native byte order. hashOf runs
 * FNV-1a over those bytes. writeRender puts an eight-byte tag and a two-word header (sample width,
 * frames per channel) in front of them, and readRender checks both before rebuilding the channels.
 */
#include "support/ReferenceRender.h"

#include "support/Fnv1a.h"

#include <cstring>
#include <fstream>

namespace reference
{
namespace
{
template <typename Sample>
void appendSamples (std::string& bytes, const std::vector<double>& channel)
{
    for (const auto value : channel)
    {
        // A Float render is narrowed back to float here, so its hash and file depend only on the
        // float values it holds.
        const auto sample = static_cast<Sample> (value);
        char raw[sizeof (Sample)];
        // Bytes are copied in host order, so files and hashes agree only between machines of the
        // same endianness.
        std::memcpy (raw, &sample, sizeof (Sample));
        bytes.append (raw, sizeof (Sample));
    }
}

std::string samplesAsBytes (const Render& render)
{
    std::string bytes;
    for (const auto& channel : render.channels)
    {
        if (render.precision == Precision::Float)
            appendSamples<float> (bytes, channel);
        else
            appendSamples<double> (bytes, channel);
    }
    return bytes;
}

constexpr char renderMagic[8] = {'H', 'L', 'V', 'R', 'E', 'N', 'D', '1'};
} // namespace

std::uint64_t hashOf (const Render& render)
{
    const auto bytes = samplesAsBytes (render);
    return fnv1a (bytes.data(), bytes.size());
}

bool writeRender (const std::string& path, const Render& render)
{
    std::ofstream file (path, std::ios::binary | std::ios::trunc);
    // Only the left channel's length is recorded, so both channels must be the same length for the
    // file to read back correctly.
    const std::uint64_t header[2] = {render.precision == Precision::Float ? 4u : 8u,
                                     render.channels[0].size()};
    file.write (renderMagic, sizeof (renderMagic));
    file.write (reinterpret_cast<const char*> (header), sizeof (header));
    const auto bytes = samplesAsBytes (render);
    file.write (bytes.data(), static_cast<std::streamsize> (bytes.size()));
    // The result reflects the stream state after every write, so an open or write failure anywhere
    // gives false.
    return static_cast<bool> (file);
}

std::optional<Render> readRender (const std::string& path)
{
    std::ifstream file (path, std::ios::binary);
    char magic[sizeof (renderMagic)] = {};
    std::uint64_t header[2] = {};
    file.read (magic, sizeof (magic));
    file.read (reinterpret_cast<char*> (header), sizeof (header));
    // The cap is 16 777 216 frames per channel; a header claiming more is refused before any
    // channel is resized.
    constexpr std::uint64_t longestRender = 1u << 24;
    // A short header, a wrong tag, a width other than 4 or 8, or too many frames all give nullopt.
    if (!file || std::memcmp (magic, renderMagic, sizeof (magic)) != 0 ||
        (header[0] != 4 && header[0] != 8) || header[1] > longestRender)
        return std::nullopt;

    Render render;
    render.precision = header[0] == 4 ? Precision::Float : Precision::Double;
    for (auto& channel : render.channels)
    {
        channel.resize (static_cast<size_t> (header[1]));
        for (auto& value : channel)
        {
            if (render.precision == Precision::Float)
            {
                float sample = 0.0f;
                file.read (reinterpret_cast<char*> (&sample), sizeof (sample));
                value = sample;
            }
            else
            {
                file.read (reinterpret_cast<char*> (&value), sizeof (value));
            }
        }
    }
    // Data cut short makes a read fail and gives nullopt; extra bytes after the samples are not
    // checked.
    if (!file)
        return std::nullopt;
    return render;
}

std::string renderPath (const std::string& folder, const std::string& situation, const std::string& format)
{
    // For example, folder "out", situation "bypass_toggle" and format "vst3" give
    // "out/bypass_toggle.vst3.render".
    return folder + "/" + situation + "." + format + ".render";
}
} // namespace reference
