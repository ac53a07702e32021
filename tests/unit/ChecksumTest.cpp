#include "runtime/Support/Checksum.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(Crc32, RegisterIsTheComplementOfStandardCrc32) {
  InitCrc32Table();
  EXPECT_EQ(Crc32Update("123456789", 9), 0x340BC6D9u);
  EXPECT_EQ(Crc32Update("", 0), 0xFFFFFFFFu);
  EXPECT_EQ(Crc32String("123456789"), 0x340BC6D9u);
  EXPECT_EQ(Crc32String(""), 0xFFFFFFFFu);
  EXPECT_EQ(Crc32String(nullptr), 0xFFFFFFFFu);

  std::mt19937 random(7);
  for (size_t length : {1u, 3u, 255u, 256u, 4097u}) {
    std::vector<uint8_t> data(length);
    for (auto& b : data) b = static_cast<uint8_t>(random());
    const uint32_t standard = static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(length)));
    EXPECT_EQ(Crc32Update(data.data(), length), ~standard) << length;
  }
}

std::string Sha1Hex(const std::string& message, size_t pieceSize) {
  SHA1Context context;
  EXPECT_EQ(SHA1Reset(&context), 1);
  for (size_t at = 0; at < message.size(); at += pieceSize) {
    const size_t n = std::min(pieceSize, message.size() - at);
    EXPECT_EQ(SHA1Input(&context, reinterpret_cast<const uint8_t*>(message.data() + at), n), 1);
  }
  EXPECT_EQ(SHA1Result(&context), 1);
  uint8_t digest[20];
  SHA1DigestBytes(&context, digest);
  std::string hex;
  for (uint8_t b : digest) {
    static const char kDigits[] = "0123456789abcdef";
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

TEST(Sha1, PublishedVectorsWholeAndInPieces) {
  const struct {
    std::string message;
    const char* digest;
  } cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      // 56 bytes: the length no longer fits in the first block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       "a49b2446a02c645bf419f995b67091253a04a259"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const auto& c : cases) {
    for (size_t piece : {size_t{1}, size_t{7}, size_t{64}, size_t{1000000}}) {
      if (piece == 1 && c.message.size() > 1000) continue;
      EXPECT_EQ(Sha1Hex(c.message, piece), c.digest) << c.message.substr(0, 20) << " in pieces of " << piece;
    }
  }
}

TEST(Sha1, ResultIsStableAndLaterInputCorrupts) {
  SHA1Context context;
  SHA1Reset(&context);
  SHA1Input(&context, reinterpret_cast<const uint8_t*>("abc"), 3);
  ASSERT_EQ(SHA1Result(&context), 1);
  uint8_t first[20], second[20];
  SHA1DigestBytes(&context, first);
  ASSERT_EQ(SHA1Result(&context), 1);
  SHA1DigestBytes(&context, second);
  EXPECT_EQ(std::memcmp(first, second, 20), 0);

  EXPECT_EQ(SHA1Input(&context, reinterpret_cast<const uint8_t*>("d"), 1), 0);
  EXPECT_EQ(context.corrupted, 1);
  EXPECT_EQ(SHA1Result(&context), 0);
  EXPECT_EQ(SHA1Reset(&context), 1);  // a reset makes it usable again
  EXPECT_EQ(SHA1Result(&context), 1);
  EXPECT_EQ(SHA1Result(nullptr), 0);
}

std::string Encode(const std::string& data) {
  std::vector<char> out(4 * ((data.size() + 2) / 3) + 1, '#');
  Base64Encode(data.data(), data.size(), out.data());
  EXPECT_EQ(std::strlen(out.data()), out.size() - 1);
  return out.data();
}

TEST(Base64, EncodesWithPadding) {
  const struct {
    std::string data;
    const char* text;
  } cases[] = {
      {"", ""},         {"a", "YQ=="},          {"ab", "YWI="},         {"abc", "YWJj"},
      {"abcd", "YWJjZA=="}, {"\xFF\xFE\xFD", "//79"}, {std::string("\0", 1), "AA=="},
  };
  for (const auto& c : cases) EXPECT_EQ(Encode(c.data), c.text);
}

TEST(Base64, DecodedLengthAndStopsAtPaddingOrStrangers) {
  const struct {
    const char* text;
    size_t length;   // Base64DecodedLength
    const char* bytes;  // what Base64Decode yields
  } cases[] = {
      {"YWJj", 3, "abc"}, {"YWI=", 2, "ab"},   {"YWJjYQ==", 4, "abca"}, {"", 0, ""},
      {"YQ", 1, "a"},     {"YW=J", 1, "a"},    {"YW!j", 1, "a"},        {"Y", 0, ""},
      {"YWJjY", 3, "abc"},  // a lone final character yields nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Base64DecodedLength(c.text), c.length) << c.text;
    uint8_t out[16];
    std::memset(out, '#', sizeof out);
    const size_t n = Base64Decode(c.text, sizeof out, out, true);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), n), c.bytes) << c.text;
    EXPECT_EQ(out[n], 0) << c.text;
  }
  EXPECT_EQ(Base64DecodedLength(nullptr), 0u);
}

TEST(Base64, DecodeRespectsTheOutputSize) {
  uint8_t out[8];
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(Base64Decode("YWJjZGVm", 2, out, false), 2u);
  EXPECT_EQ(std::memcmp(out, "ab#", 3), 0);
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(Base64Decode("YWJjZGVm", 3, out, true), 2u);
  EXPECT_EQ(std::memcmp(out, "ab\0#", 4), 0);
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(Base64Decode("YWJj", 1, out, true), 0u);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], '#');
}

TEST(Base64, RoundTripsEveryLength) {
  std::mt19937 random(3);
  for (size_t length = 0; length < 70; ++length) {
    std::string data(length, '\0');
    for (char& c : data) c = static_cast<char>(random());
    const std::string text = Encode(data);
    ASSERT_EQ(Base64DecodedLength(text.c_str()), length);
    std::vector<uint8_t> out(length + 1);
    ASSERT_EQ(Base64Decode(text.c_str(), out.size(), out.data(), true), length);
    EXPECT_EQ(std::memcmp(out.data(), data.data(), length), 0) << length;
  }
}

TEST(MurmurHash3, KnownValues) {
  const struct {
    const char* text;
    uint32_t seed;
    uint32_t hash;
  } cases[] = {
      {"abc", 0, 0xB3DD93FAu},
      {"", 0, 0u},
      {"", 1, 0x514E28B7u},
      {"", 0xFFFFFFFFu, 0x81F16F39u},
      {"a", 0x9747B28Cu, 0x7FA09EA6u},
      {"aa", 0x9747B28Cu, 0x5D211726u},
      {"aaa", 0x9747B28Cu, 0x283E0130u},
      {"aaaa", 0x9747B28Cu, 0x5A97808Au},
      {"abcd", 0x9747B28Cu, 0xF0478627u},
      {"Hello, world!", 0x9747B28Cu, 0x24884CBAu},
      {"The quick brown fox jumps over the lazy dog", 0x9747B28Cu, 0x2FA826CDu},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MurmurHash3(c.text, std::strlen(c.text), c.seed), c.hash) << c.text << " seed " << c.seed;
  }
}

}  // namespace
