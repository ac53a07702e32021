#include "runtime/Support/Checksum.h"

#include <array>
#include <cstring>

// ---------------------------------------------------------------- CRC-32

namespace {

constexpr std::array<uint32_t, 256> MakeCrc32Table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

// Built at compile time, so a checksum taken before start-up is still right.
constexpr std::array<uint32_t, 256> kCrc32Table = MakeCrc32Table();

}  // namespace

void InitCrc32Table() {}

uint32_t Crc32Update(const void* data, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  if (bytes == nullptr) return crc;
  for (size_t i = 0; i < n; ++i) crc = (crc >> 8) ^ kCrc32Table[(crc ^ bytes[i]) & 0xFF];
  return crc;
}

uint32_t Crc32String(const char* text) {
  if (text == nullptr) return 0xFFFFFFFFu;
  return Crc32Update(text, std::strlen(text));
}

// ---------------------------------------------------------------- SHA-1

namespace {

constexpr uint32_t RotateLeft(uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

void SHA1ProcessBlock(SHA1Context* context) {
  static constexpr uint32_t kRoundConstants[4] = {0x5A827999u, 0x6ED9EBA1u, 0x8F1BBCDCu, 0xCA62C1D6u};
  uint32_t w[80];
  for (int t = 0; t < 16; ++t) {
    const uint8_t* b = context->block + t * 4;
    w[t] = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
  }
  for (int t = 16; t < 80; ++t) w[t] = RotateLeft(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

  uint32_t a = context->hash[0], b = context->hash[1], c = context->hash[2], d = context->hash[3],
           e = context->hash[4];
  for (int t = 0; t < 80; ++t) {
    uint32_t f;
    if (t < 20) {
      f = (b & c) | (~b & d);
    } else if (t < 40 || t >= 60) {
      f = b ^ c ^ d;
    } else {
      f = (b & c) | (b & d) | (c & d);
    }
    const uint32_t temp = RotateLeft(a, 5) + f + e + w[t] + kRoundConstants[t / 20];
    e = d;
    d = c;
    c = RotateLeft(b, 30);
    b = a;
    a = temp;
  }
  context->hash[0] += a;
  context->hash[1] += b;
  context->hash[2] += c;
  context->hash[3] += d;
  context->hash[4] += e;
  context->blockIndex = 0;
}

// Pads with 0x80, zeros and the 64-bit big-endian bit length.
void SHA1PadMessage(SHA1Context* context) {
  context->block[context->blockIndex++] = 0x80;
  if (context->blockIndex > 56) {
    while (context->blockIndex < 64) context->block[context->blockIndex++] = 0;
    SHA1ProcessBlock(context);
  }
  while (context->blockIndex < 56) context->block[context->blockIndex++] = 0;
  const uint32_t halves[2] = {context->lengthHigh, context->lengthLow};
  for (int h = 0; h < 2; ++h) {
    for (int i = 0; i < 4; ++i) context->block[56 + h * 4 + i] = static_cast<uint8_t>(halves[h] >> (24 - 8 * i));
  }
  SHA1ProcessBlock(context);
}

}  // namespace

int SHA1Reset(SHA1Context* context) {
  if (context == nullptr) return 0;
  context->hash[0] = 0x67452301u;
  context->hash[1] = 0xEFCDAB89u;
  context->hash[2] = 0x98BADCFEu;
  context->hash[3] = 0x10325476u;
  context->hash[4] = 0xC3D2E1F0u;
  context->lengthLow = 0;
  context->lengthHigh = 0;
  std::memset(context->block, 0, sizeof context->block);
  context->blockIndex = 0;
  context->computed = 0;
  context->corrupted = 0;
  return 1;
}

int SHA1Input(SHA1Context* context, const uint8_t* bytes, size_t n) {
  if (context == nullptr) return 0;
  if (n == 0) return context->corrupted ? 0 : 1;
  if (bytes == nullptr) return 0;
  if (context->computed) context->corrupted = 1;
  if (context->corrupted) return 0;
  for (size_t i = 0; i < n; ++i) {
    context->block[context->blockIndex++] = bytes[i];
    context->lengthLow += 8;
    if (context->lengthLow == 0 && ++context->lengthHigh == 0) {
      context->corrupted = 1;  // more than 2^64 - 1 bits
      return 0;
    }
    if (context->blockIndex == 64) SHA1ProcessBlock(context);
  }
  return 1;
}

int SHA1Result(SHA1Context* context) {
  if (context == nullptr || context->corrupted) return 0;
  if (!context->computed) {
    SHA1PadMessage(context);
    std::memset(context->block, 0, sizeof context->block);  // the message is not kept
    context->lengthLow = 0;
    context->lengthHigh = 0;
    context->computed = 1;
  }
  return 1;
}

void SHA1DigestBytes(const SHA1Context* context, uint8_t digest[20]) {
  for (int i = 0; i < 20; ++i) digest[i] = static_cast<uint8_t>(context->hash[i / 4] >> (24 - 8 * (i % 4)));
}

// ---------------------------------------------------------------- base64

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeBase64Values() {
  std::array<int8_t, 256> values{};
  for (auto& v : values) v = -1;
  for (int i = 0; i < 64; ++i) values[static_cast<uint8_t>(kBase64Alphabet[i])] = static_cast<int8_t>(i);
  return values;
}

constexpr std::array<int8_t, 256> kBase64Values = MakeBase64Values();

int Base64Value(char c) { return kBase64Values[static_cast<uint8_t>(c)]; }

// Alphabet characters at the start of `text`, looking at no more than max.
size_t Base64Run(const char* text, size_t max) {
  size_t n = 0;
  while (n < max && Base64Value(text[n]) >= 0) ++n;
  return n;
}

}  // namespace

std::string Base64Text(const void* data, size_t n) {
  std::string text(4 * ((n + 2) / 3) + 1, '\0');
  Base64Encode(data, n, text.data());
  text.pop_back();  // the terminator Base64Encode writes
  return text;
}

void Base64Encode(const void* data, size_t n, char* out) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    for (int j = 0; j < 4; ++j) *out++ = kBase64Alphabet[(group >> (18 - 6 * j)) & 63];
  }
  if (i < n) {
    const size_t left = n - i;
    const uint32_t group = (uint32_t{bytes[i]} << 16) | (left == 2 ? uint32_t{bytes[i + 1]} << 8 : 0);
    *out++ = kBase64Alphabet[(group >> 18) & 63];
    *out++ = kBase64Alphabet[(group >> 12) & 63];
    *out++ = left == 2 ? kBase64Alphabet[(group >> 6) & 63] : '=';
    *out++ = '=';
  }
  *out = '\0';
}

size_t Base64DecodedLength(const char* text) {
  if (text == nullptr) return 0;
  const size_t length = std::strlen(text);
  if (length == 0) return 0;
  const size_t rounded = (length + 3) / 4 * 4;
  const size_t lastGroup = rounded - 4;
  // Characters after the first of the last group, up to "=" or a stranger.
  const size_t tail = length - lastGroup > 1 ? Base64Run(text + lastGroup + 1, length - lastGroup - 1) : 0;
  return 3 * lastGroup / 4 + tail;
}

size_t Base64Decode(const char* text, size_t size, uint8_t* out, bool terminate) {
  if (out == nullptr || size == 0) return 0;
  const size_t room = terminate ? size - 1 : size;
  size_t written = 0;
  auto put = [&](uint8_t byte) {
    if (written < room) out[written++] = byte;
  };
  if (text != nullptr) {
    const size_t run = Base64Run(text, std::strlen(text));
    size_t i = 0;
    for (; i + 4 <= run && written < room; i += 4) {
      const uint32_t group = (Base64Value(text[i]) << 18) | (Base64Value(text[i + 1]) << 12) |
                             (Base64Value(text[i + 2]) << 6) | Base64Value(text[i + 3]);
      put(static_cast<uint8_t>(group >> 16));
      put(static_cast<uint8_t>(group >> 8));
      put(static_cast<uint8_t>(group));
    }
    const size_t partial = run - i;
    if (partial >= 2 && written < room) {
      const uint32_t group = (Base64Value(text[i]) << 18) | (Base64Value(text[i + 1]) << 12) |
                             (partial == 3 ? Base64Value(text[i + 2]) << 6 : 0);
      put(static_cast<uint8_t>(group >> 16));
      if (partial == 3) put(static_cast<uint8_t>(group >> 8));
    }
  }
  if (terminate) out[written] = 0;
  return written;
}

// ---------------------------------------------------------------- MurmurHash3

uint32_t MurmurHash3(const void* data, size_t n, uint32_t seed) {
  constexpr uint32_t c1 = 0xCC9E2D51u;
  constexpr uint32_t c2 = 0x1B873593u;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  uint32_t h = seed;
  const size_t blocks = n / 4;
  for (size_t i = 0; i < blocks; ++i) {
    uint32_t k;
    std::memcpy(&k, bytes + i * 4, 4);  // little-endian host
    k *= c1;
    k = RotateLeft(k, 15);
    k *= c2;
    h ^= k;
    h = RotateLeft(h, 13);
    h = h * 5 + 0xE6546B64u;
  }
  const uint8_t* tail = bytes + blocks * 4;
  uint32_t k = 0;
  switch (n & 3) {
    case 3:
      k ^= uint32_t{tail[2]} << 16;
      [[fallthrough]];
    case 2:
      k ^= uint32_t{tail[1]} << 8;
      [[fallthrough]];
    case 1:
      k ^= tail[0];
      k *= c1;
      k = RotateLeft(k, 15);
      k *= c2;
      h ^= k;
  }
  h ^= static_cast<uint32_t>(n);
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}
