// The process-wide random generator and the random built-ins: the frozen
// WELL512a sequence, the seed rules, the ranges of the integer and real
// built-ins and choose.
#include "runtime/Base/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "runtime/Function/Function_Random.h"
#include "tests/unit/BuiltinTestSupport.h"

namespace {

// Read during static initialisation, before any test can reseed: the state
// is seeded with 0 before anything runs.
const uint32_t kFirstOutputAtStart = RandomUInt32();

// The first outputs for seed 0, computed independently of this code from the
// published WELL512a recurrence and the seeding sequence, then frozen.
const std::vector<uint32_t> kSeedZeroSequence = {0xcdc05dcf, 0xf6780aef, 0x41457df1, 0xa5bc7f31,
                                                 0xe07406e7, 0x89d19ea2, 0x3125810e, 0x693cbb3d};

std::vector<uint32_t> Outputs(int count) {
  std::vector<uint32_t> outputs;
  for (int i = 0; i < count; ++i) outputs.push_back(RandomUInt32());
  return outputs;
}

TEST(RandomGenerator, StartsSeededWithZero) { EXPECT_EQ(kFirstOutputAtStart, kSeedZeroSequence[0]); }

TEST(RandomGenerator, FrozenSequencesForKnownSeeds) {
  struct Case {
    uint32_t seed;
    std::vector<uint32_t> outputs;
  };
  const Case cases[] = {
      {0, kSeedZeroSequence},
      {12345, {0x6645f496, 0x2034eb28, 0x82082b01, 0x7a69ecf3}},
      {0xFFFFFFFF, {0x9720e69d, 0x97b8085d, 0xeda9cde8, 0xcb5884db}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SeedRandom(c.seed), c.seed);
    EXPECT_EQ(Outputs(int(c.outputs.size())), c.outputs) << "seed " << c.seed;
  }
}

TEST(RandomGenerator, SeedBuiltinsTakeTheUnsignedSeed) {
  struct Case {
    Arg seed;
    double expected;
  };
  const Case cases[] = {{-1, 4294967295.0}, {3000000000.0, 3000000000.0}, {2.7, 2.0}, {0, 0.0}};
  for (const Case& c : cases) {
    CallBuiltin("random_set_seed", {c.seed});
    EXPECT_EQ(CallBuiltin("random_get_seed", {}).Real(), c.expected);
  }
  CallBuiltin("random_set_seed", {0});
  EXPECT_EQ(Outputs(4), std::vector<uint32_t>(kSeedZeroSequence.begin(), kSeedZeroSequence.begin() + 4));
}

TEST(RandomGenerator, RandomizeReturnsTheSeedItSet) {
  const CallResult seed = CallBuiltin("randomize", {});
  EXPECT_EQ(seed.Real(), double(GetRandomSeed()));
  const std::vector<uint32_t> after = Outputs(4);
  SeedRandom(uint32_t(seed.Real()));
  EXPECT_EQ(Outputs(4), after);
  const CallResult again = CallBuiltin("randomise", {});
  EXPECT_EQ(again.Real(), double(GetRandomSeed()));
}

// The two tempering masks differ only in bit 2, which the recurrence masks
// against a value shifted left by 5: both variants give the same outputs.
// Switching must not reseed either way.
TEST(RandomGenerator, VersionSwitchKeepsTheSequenceGoing) {
  SeedRandom(0);
  RandomUInt32();
  CallBuiltin("random_use_old_version", {1});
  EXPECT_EQ(RandomUInt32(), kSeedZeroSequence[1]);
  CallBuiltin("random_use_old_version", {0});
  EXPECT_EQ(RandomUInt32(), kSeedZeroSequence[2]);
}

TEST(RandomGenerator, DerivedNumbersComeFromTheOutputs) {
  SeedRandom(0);
  EXPECT_DOUBLE_EQ(RandomFraction(1.0), kSeedZeroSequence[0] / 4294967296.0);
  EXPECT_DOUBLE_EQ(RandomFraction(10.0), kSeedZeroSequence[1] / 4294967296.0 * 10.0);

  // Two outputs make one 63-bit number, the second giving the high bits.
  const uint64_t r = (uint64_t(kSeedZeroSequence[1] & 0x7FFFFFFF) << 32) | kSeedZeroSequence[0];
  for (int64_t n : {int64_t(7), int64_t(-7), int64_t(1) << 40, INT64_MIN}) {
    SeedRandom(0);
    const uint64_t magnitude = n < 0 ? 0 - uint64_t(n) : uint64_t(n);
    const int64_t expected = n < 0 ? -int64_t(r % magnitude) : int64_t(r % magnitude);
    EXPECT_EQ(RandomInt64Mod(n), expected) << n;
  }

  SeedRandom(0);
  EXPECT_EQ(RandomUInt32Mod(-3), kSeedZeroSequence[0] % 3);
  EXPECT_EQ(RandomUInt32Mod(0), 0u);  // no limit to take the remainder by
}

TEST(RandomBuiltins, ResultsStayInTheirRanges) {
  SeedRandom(99);
  std::set<double> irandomNegative;
  std::set<double> irandomRange;
  for (int i = 0; i < 400; ++i) {
    const double r = CallBuiltin("random", {10}).Real();
    EXPECT_TRUE(r >= 0.0 && r < 10.0) << r;
    EXPECT_EQ(CallBuiltin("random_range", {10, 10}).Real(), 10.0);
    const double rr = CallBuiltin("random_range", {5, -5}).Real();
    EXPECT_TRUE(rr >= -5.0 && rr < 5.0) << rr;
    EXPECT_EQ(CallBuiltin("irandom", {0}).Real(), 0.0);
    irandomNegative.insert(CallBuiltin("irandom", {-3}).Real());
    irandomRange.insert(CallBuiltin("irandom_range", {5, 2}).Real());
  }
  EXPECT_EQ(irandomNegative, (std::set<double>{-3, -2, -1, 0}));
  EXPECT_EQ(irandomRange, (std::set<double>{2, 3, 4, 5}));
}

// Spans of 2^63 or more overflow signed arithmetic; the result must still lie
// between the bounds and on the side of n.
TEST(RandomBuiltins, IntegerRangesAtTheLimitsOfInt64) {
  SeedRandom(5);
  for (int i = 0; i < 200; ++i) {
    IRandomRange(INT64_MIN, INT64_MAX);  // every value is in range; must not trap
    // A span of about 1.5 * 2^63: negative in signed arithmetic.
    const int64_t lo = -(int64_t(1) << 62) - (int64_t(1) << 61);
    const int64_t hi = (int64_t(1) << 62) + (int64_t(1) << 61);
    const int64_t wide = IRandomRange(hi, lo);
    EXPECT_TRUE(wide >= lo && wide <= hi) << wide;
    EXPECT_GE(IRandom(INT64_MAX), 0);
    EXPECT_LE(IRandom(INT64_MIN), 0);
    const int64_t near = IRandomRange(7, 9);
    EXPECT_TRUE(near >= 7 && near <= 9);
  }
}

TEST(RandomBuiltins, ChoosePicksOneArgument) {
  EXPECT_EQ(CallBuiltin("choose", {}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("choose", {}).Kind(), KIND_REAL);
  EXPECT_EQ(CallBuiltin("choose", {"a"}).Text(), "a");

  // The pick is the next output modulo the count.
  SeedRandom(0);
  EXPECT_EQ(CallBuiltin("choose", {"x", "y", "z"}).Text(), "y");  // 0xcdc05dcf % 3 == 1

  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) seen.insert(CallBuiltin("choose", {"x", "y", "z"}).Text());
  EXPECT_EQ(seen, (std::set<std::string>{"x", "y", "z"}));

  // A chosen array is shared, not copied.
  CallResult array = MakeNumberArray({1, 2});
  const CallResult chosen = CallBuiltin("choose", {array.value()});
  EXPECT_EQ(chosen.value().array, array.value().array);

  ScriptValue a = MakeRealValue(4), b = MakeRealValue(8);
  ScriptValue* values[] = {&a, &b};
  CallResult direct;
  SeedRandom(0);
  ChooseValue(direct.value(), 2, values);
  EXPECT_EQ(direct.Real(), 8.0);  // 0xcdc05dcf is odd
  ChooseValue(direct.value(), 0, values);
  EXPECT_EQ(direct.Real(), 0.0);
}

}  // namespace
