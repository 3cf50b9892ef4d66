#pragma once

#include "support/ReferenceSituations.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Renders of the reference situations, and how they travel between test
// binaries and get pinned.
namespace reference
{
// Two output channels in the precision they were rendered in (a 32-bit render
// holds float values).
struct Render
{
    Precision precision = Precision::Float;
    std::array<std::vector<double>, 2> channels;
};

// 64-bit FNV-1a over the samples in their own precision, left then right.
std::uint64_t hashOf (const Render& render);

// Renders are handed between test binaries as files.
bool writeRender (const std::string& path, const Render& render);
std::optional<Render> readRender (const std::string& path);

// Where one format's host leaves a render for another to compare with.
std::string renderPath (const std::string& folder, const std::string& situation, const std::string& format);
} // namespace reference
