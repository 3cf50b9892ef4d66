#pragma once

#include <array>
#include <cstddef>
#include <cstring>

// Whether a block's settings differ from the last block's, compared by their
// bits: a change of sign of zero counts as a change, and a NaN matches only
// the same NaN (a derivation from the same bits gives the same result).
template <typename Setting, std::size_t count>
class SettingsWatch
{
public:
    using Settings = std::array<Setting, count>;

    bool changed (const Settings& settings) noexcept
    {
        if (valid && std::memcmp (settings.data(), last.data(), sizeof (Settings)) == 0)
            return false;
        last = settings;
        valid = true;
        return true;
    }

private:
    Settings last{};
    bool valid = false;
};

// Values derived from a block's settings (coefficients, lengths, gains), kept
// until a setting changes: whatever the derivation would make of the new
// settings, it is made of them. At rest the
// derivation (often exp, pow or a loop of roundings) is skipped, which is
// what keeps short blocks from paying for it on every block.
template <typename Setting, std::size_t count, typename Derived>
class ChangeCache
{
public:
    using Settings = typename SettingsWatch<Setting, count>::Settings;

    template <typename Derive>
    const Derived& get (const Settings& settings, Derive&& derive)
    {
        if (watch.changed (settings))
            derived = derive();
        return derived;
    }

private:
    SettingsWatch<Setting, count> watch;
    Derived derived{};
};
