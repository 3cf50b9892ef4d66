#pragma once

// Linear output gain for a setting in decibels, in single precision; -100 dB
// or less is silence. 0 dB gives exactly 1.
float outputGainFactor (float gainDb) noexcept;
