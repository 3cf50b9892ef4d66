#pragma once

#include <cstdint>

// Draws a noise seed from the C library's rand(): the 32-bit two's-complement
// negation of the drawn value, drawn again while the result is below 16386, so
// it is never zero. The processor draws its seeds in a fixed order, so a fresh
// instance in a fresh process always starts with the same noise.
uint32_t drawNoiseSeed();

// A left and a right seed, drawn in that order.
struct NoiseSeedPair
{
    uint32_t left;
    uint32_t right;
};

// Draws left first, then right (the two draws are sequenced, unlike two
// calls in one argument list).
NoiseSeedPair drawNoiseSeedPair();
