#pragma once

// Equal-power blend of the aligned dry copy into the wet signal (channels 0
// and 1, in place): wet gain sin(v pi/2), dry gain cos(v pi/2). A fully wet
// setting (v >= 1) leaves the wet samples untouched; v < 0 gives the dry only.
template <typename Sample>
void mixDryWet (Sample* left, Sample* right, const double* dryLeft, const double* dryRight, int numSamples,
                float dryWet) noexcept;

// The two gains for one dry/wet setting, worked out once for as many blocks
// as the setting stays put.
struct DryWetGains
{
    double dry = 1.0;
    double wet = 0.0;
    bool wetOnly = false; // the wet samples stay as they are
};

DryWetGains dryWetGainsFor (float dryWet) noexcept;

template <typename Sample>
void mixDryWet (Sample* left, Sample* right, const double* dryLeft, const double* dryRight, int numSamples,
                const DryWetGains& gains) noexcept;
