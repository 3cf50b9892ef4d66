#pragma once

// The whole chain's latency in samples, at every sample rate: the ducker's
// alignment delays wet and dry by this much (so that its detector can look up
// to this far ahead of what is heard), bypass delays its input by the same
// amount, and the plug-in reports it to the host.
inline constexpr int chainLatencySamples = 255;
