#include "runtime/Base/Random.h"

#include <chrono>

#include "runtime/Platform/Timing.h"

namespace {

struct RandomState {
  uint32_t words[16];
  uint32_t index;
  uint32_t mix;
  uint32_t seed;
};

// The linear congruential sequence that spreads a seed over the state.
// Computed in 32-bit signed arithmetic with wrap-around and an arithmetic
// shift, as the generator always has.
constexpr void FillState(RandomState& state, uint32_t seed) {
  state.seed = seed;
  int32_t v = static_cast<int32_t>(seed);
  for (uint32_t& word : state.words) {
    uint32_t next = static_cast<uint32_t>(v) * 214013u + 2531011u;
    v = (static_cast<int32_t>(next) >> 16) & 0x7FFFFFFF;
    word = static_cast<uint32_t>(v);
  }
  state.index = 0;
}

constexpr RandomState MakeSeededState(uint32_t seed) {
  RandomState state{};
  state.mix = RANDOM_MIX_CURRENT;
  FillState(state, seed);
  return state;
}

// Seeded with 0 at compile time: no static-initialisation order to care about.
constinit RandomState g_random = MakeSeededState(0);

// r mod magnitude for a 63-bit r from two successive outputs; a magnitude of
// 0 stands for "no limit" and answers r.
uint64_t RandomUInt63Mod(uint64_t magnitude) {
  uint64_t low = RandomUInt32();
  uint64_t high = RandomUInt32() & 0x7FFFFFFFu;
  uint64_t r = (high << 32) | low;
  return magnitude == 0 ? r : r % magnitude;
}

}  // namespace

uint32_t SeedRandom(uint32_t seed) {
  FillState(g_random, seed);
  return seed;
}

uint32_t GetRandomSeed() { return g_random.seed; }

void SetRandomVersion(bool old) { g_random.mix = old ? RANDOM_MIX_OLD : RANDOM_MIX_CURRENT; }

uint32_t RandomUInt32() {
  uint32_t* s = g_random.words;
  uint32_t index = g_random.index;
  uint32_t a = s[index];
  uint32_t c = s[(index + 13) & 15];
  uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
  c = s[(index + 9) & 15];
  c ^= c >> 11;
  a = s[index] = b ^ c;
  uint32_t d = a ^ ((a << 5) & g_random.mix);
  index = (index + 15) & 15;
  a = s[index];
  s[index] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
  g_random.index = index;
  return s[index];
}

uint32_t RandomUInt32Mod(int n) {
  uint32_t value = RandomUInt32();
  // |INT_MIN| computed in unsigned arithmetic, where it is representable.
  uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  return magnitude == 0 ? 0 : value % magnitude;
}

double RandomFraction(double x) {
  double fraction = RandomUInt32() * (1.0 / 4294967296.0);
  return x == 1.0 ? fraction : fraction * x;
}

int64_t RandomInt64Mod(int64_t n) {
  uint64_t magnitude = n < 0 ? 0u - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  uint64_t r = RandomUInt63Mod(magnitude);
  return n < 0 ? static_cast<int64_t>(0u - r) : static_cast<int64_t>(r);
}

// The runtime's microsecond clock alone starts near 0 on every run; adding a
// raw reading of the system's steady counter makes two runs differ.
static uint64_t RawCounterReading() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

namespace {
// Set while the input is recorded or played back: a run must draw the same
// numbers both times.
bool randomizeFixed = false;
}  // namespace

void SetRandomizeFixed(bool fixed) { randomizeFixed = fixed; }

uint32_t RandomizeSeed() {
  if (randomizeFixed) return SeedRandom(0);
  uint64_t t = static_cast<uint64_t>(GetTimeMicroseconds()) + RawCounterReading();
  uint32_t lo = static_cast<uint32_t>(t);
  uint32_t hi = static_cast<uint32_t>(t >> 32);
  uint32_t seed = (lo + hi) ^ ((lo >> 16) & 0xFFFFu) ^ (lo << 16);
  return SeedRandom(seed);
}

double RandomReal(double x) { return RandomFraction(1.0) * x; }

double RandomRange(double a, double b) {
  double low = a < b ? a : b;
  double span = b > a ? b - a : a - b;
  return low + RandomFraction(1.0) * span;
}

// 0 .. n inclusive. The span |n| + 1 is taken in unsigned arithmetic so that
// n = INT64_MAX or INT64_MIN keeps the result on the side of n instead of
// wrapping to the other sign.
int64_t IRandom(int64_t n) {
  if (n >= 0) return static_cast<int64_t>(RandomUInt63Mod(static_cast<uint64_t>(n) + 1));
  uint64_t r = RandomUInt63Mod(0u - static_cast<uint64_t>(n) + 1);
  return static_cast<int64_t>(0u - r);
}

// lo .. hi inclusive. The span hi - lo + 1 is unsigned: a span of 2^63 or
// more would turn negative in signed arithmetic and put the result below lo;
// a span of the whole 64-bit range wraps to 0, which means "no limit".
int64_t IRandomRange(int64_t a, int64_t b) {
  int64_t lo = a < b ? a : b;
  int64_t hi = a < b ? b : a;
  uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1;
  return static_cast<int64_t>(static_cast<uint64_t>(lo) + RandomUInt63Mod(span));
}
