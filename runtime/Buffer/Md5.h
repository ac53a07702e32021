// MD5 message digest (RFC 1321), fed in pieces; buffer_md5 hashes ranges
// that may run round a wrap buffer.
#pragma once

#include <cstddef>
#include <cstdint>

struct Md5Context {
  uint32_t state[4];
  uint64_t length;     // bytes fed so far
  uint8_t block[64];   // the block being filled
};

void Md5Init(Md5Context* context);
void Md5Update(Md5Context* context, const uint8_t* bytes, size_t n);
void Md5Final(Md5Context* context, uint8_t digest[16]);
