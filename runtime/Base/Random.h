// The process-wide pseudo-random generator behind every random built-in.
//
// A WELL512a generator (16-word state) seeded through a linear congruential
// sequence. It starts seeded with 0, so a game that never reseeds gets the
// same sequence on every run. Main thread only; the state is not guarded.
#pragma once

#include <cstdint>

// Tempering masks of the recurrence: the current variant and the older one.
inline constexpr uint32_t RANDOM_MIX_CURRENT = 0xDA442D24u;
inline constexpr uint32_t RANDOM_MIX_OLD = 0xDA442D20u;

// Seeds the state and returns the seed.
uint32_t SeedRandom(uint32_t seed);
// The last seed given to SeedRandom.
uint32_t GetRandomSeed();
// Selects the older variant's tempering mask (true) or the current one.
void SetRandomVersion(bool old);

// The next 32-bit output.
uint32_t RandomUInt32();
// The next output modulo |n| (unsigned remainder). n = 0 answers 0.
uint32_t RandomUInt32Mod(int n);
// The next output scaled into [0, x).
double RandomFraction(double x);
// sign(n) * (r mod |n|) for a 63-bit r built from two outputs; sign(n) is -1
// for negative n, else 1. n = 0 answers r itself.
int64_t RandomInt64Mod(int64_t n);

// While set, RandomizeSeed seeds with 0 instead of the clock (input record
// and playback runs).
void SetRandomizeFixed(bool fixed);
// Reseeds from the microsecond clock and returns the new seed.
uint32_t RandomizeSeed();

// Direct forms of the random built-ins, called by compiled code.
double RandomReal(double x);                // [0, x)
double RandomRange(double a, double b);     // [min(a, b), max(a, b))
int64_t IRandom(int64_t n);                 // 0 .. n inclusive, either sign
int64_t IRandomRange(int64_t a, int64_t b); // min .. max inclusive
