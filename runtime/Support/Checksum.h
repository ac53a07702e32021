// Checksums and encodings: CRC-32, SHA-1, base64 and MurmurHash3.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The CRC-32 table (reflected polynomial 0xEDB88320) is built at compile
// time; this call is kept for the start-up stages that name it.
void InitCrc32Table();

// The CRC-32 register after the data, started at 0xFFFFFFFF and without the
// usual final inversion: the bitwise complement of the standard CRC-32.
// "123456789" gives 0x340BC6D9; no bytes give 0xFFFFFFFF.
uint32_t Crc32Update(const void* data, size_t n);
// The same over a zero-terminated text; 0xFFFFFFFF for null.
uint32_t Crc32String(const char* text);

// SHA-1 (FIPS 180-1) context in the layout of the RFC 3174 sample code.
struct SHA1Context {
  uint32_t hash[5];      // H0..H4; the digest after SHA1Result
  uint32_t lengthLow;    // message length in bits, low half
  uint32_t lengthHigh;   // message length in bits, high half
  uint8_t block[64];     // the message block being filled
  int16_t blockIndex;    // bytes in `block`
  int computed;          // SHA1Result ran; more input corrupts the context
  int corrupted;
};

// Each answers 1 on success, 0 for a null or corrupted context.
int SHA1Reset(SHA1Context* context);
int SHA1Input(SHA1Context* context, const uint8_t* bytes, size_t n);
int SHA1Result(SHA1Context* context);
// The digest words of a finished context as 20 big-endian bytes.
void SHA1DigestBytes(const SHA1Context* context, uint8_t digest[20]);

// Standard base64 with "=" padding and a terminating 0; `out` must hold
// 4 * ceil(n / 3) + 1 bytes.
void Base64Encode(const void* data, size_t n, char* out);
// The same as a text of its own.
std::string Base64Text(const void* data, size_t n);
// An upper bound of the bytes Base64Decode yields for `text` (exact for
// well-formed text); 0 for a null or empty text.
size_t Base64DecodedLength(const char* text);
// Decodes up to the first "=" or character outside the alphabet; a final
// group of 2 or 3 characters gives 1 or 2 bytes. Writes at most `size`
// bytes, or size - 1 and a terminating 0 when `terminate` is set. Answers
// the number of decoded bytes written (terminator excluded).
size_t Base64Decode(const char* text, size_t size, uint8_t* out, bool terminate);

// MurmurHash3_x86_32.
uint32_t MurmurHash3(const void* data, size_t n, uint32_t seed);
