// MD5, SHA-1 and Base64 built-ins of the platform-services family. Digests
// are written as lower-case hexadecimal. The "unicode" forms hash each code
// point as one little-endian 16-bit unit (its low 16 bits), followed, for a
// code point above U+FFFF, by a unit of its remaining high bits.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/Base/Utf8.h"
#include "runtime/Base/Value.h"
#include "runtime/Buffer/Md5.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Function/PlatformBuiltinTable.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Checksum.h"

namespace {

constexpr size_t kFileReadPiece = 2048;

struct Md5Digest {
  Md5Context context;
  Md5Digest() { Md5Init(&context); }
  void Feed(const uint8_t* bytes, size_t n) { Md5Update(&context, bytes, n); }
  std::string Text() {
    uint8_t digest[16];
    Md5Final(&context, digest);
    char text[33];
    for (int i = 0; i < 16; ++i) std::snprintf(text + i * 2, 3, "%02x", digest[i]);
    return text;
  }
};

struct Sha1Digest {
  SHA1Context context;
  Sha1Digest() { SHA1Reset(&context); }
  void Feed(const uint8_t* bytes, size_t n) { SHA1Input(&context, bytes, n); }
  std::string Text() {
    SHA1Result(&context);
    char text[41];
    for (int i = 0; i < 5; ++i) std::snprintf(text + i * 8, 9, "%08x", context.hash[i]);
    return text;
  }
};

std::vector<uint8_t> SixteenBitForm(const char* text) {
  std::vector<uint8_t> bytes;
  auto put = [&bytes](uint32_t unit) {
    bytes.push_back(uint8_t(unit));
    bytes.push_back(uint8_t(unit >> 8));
  };
  const char* cursor = text;
  while (*cursor != '\0') {
    const uint32_t codePoint = ReadUtf8Char(&cursor);
    if (codePoint == 0) break;
    put(codePoint & 0xFFFF);
    if (codePoint > 0xFFFF) put(codePoint >> 16);
  }
  return bytes;
}

// A file of the save area (preferred) or of the bundle; false when it is
// in neither.
template <typename Digest>
bool DigestFile(const char* name, Digest& digest) {
  const bool inBundle = FileExistsInBundle(name);
  if (FileExistsInSaveArea(name)) {
    FILE* file = OpenFileUTF8(SaveAreaPathOf(name).c_str(), "rb");
    if (file == nullptr) return true;
    uint8_t piece[kFileReadPiece];
    size_t got = 0;
    while ((got = std::fread(piece, 1, sizeof(piece), file)) > 0) digest.Feed(piece, got);
    std::fclose(file);
    return true;
  }
  if (!inBundle) return false;
  int64_t size = 0;
  uint8_t* bytes = LoadFileFromBundle(name, &size);
  if (bytes != nullptr) digest.Feed(bytes, size_t(size));
  MEM_FREE(bytes);
  return true;
}

template <typename Digest>
void HashText(ScriptValue& result, const char* text) {
  Digest digest;
  digest.Feed(reinterpret_cast<const uint8_t*>(text), std::strlen(text));
  AssignValueString(result, digest.Text().c_str());
}

template <typename Digest>
void HashUnicode(ScriptValue& result, const char* text) {
  Digest digest;
  const std::vector<uint8_t> units = SixteenBitForm(text);
  digest.Feed(units.data(), units.size());
  AssignValueString(result, digest.Text().c_str());
}

template <typename Digest>
void HashFile(ScriptValue& result, const char* name) {
  Digest digest;
  AssignValueString(result, DigestFile(name, digest) ? digest.Text().c_str() : "");
}

PLATFORM_BUILTIN(F_Md5StringUtf8) { HashText<Md5Digest>(result, KVGS(args, 0)); }
PLATFORM_BUILTIN(F_Md5StringUnicode) { HashUnicode<Md5Digest>(result, KVGS(args, 0)); }
PLATFORM_BUILTIN(F_Md5File) { HashFile<Md5Digest>(result, KVGS(args, 0)); }
PLATFORM_BUILTIN(F_Sha1StringUtf8) { HashText<Sha1Digest>(result, KVGS(args, 0)); }
PLATFORM_BUILTIN(F_Sha1StringUnicode) { HashUnicode<Sha1Digest>(result, KVGS(args, 0)); }
PLATFORM_BUILTIN(F_Sha1File) { HashFile<Sha1Digest>(result, KVGS(args, 0)); }

PLATFORM_BUILTIN(F_Base64Encode) {
  const char* text = KVGS(args, 0);
  const size_t length = std::strlen(text);
  AssignValueString(result, Base64Text(text, length).c_str());
}

// Decoding stops at the first "=" or character outside the alphabet; the
// text ends at the first zero byte the data holds.
PLATFORM_BUILTIN(F_Base64Decode) {
  const char* text = KVGS(args, 0);
  std::vector<uint8_t> decoded(std::strlen(text) * 3 / 4 + 4, 0);
  Base64Decode(text, decoded.size(), decoded.data(), true);
  AssignValueString(result, reinterpret_cast<const char*>(decoded.data()));
}

constexpr PlatformBuiltin kHashBuiltins[] = {
    {"base64_encode", F_Base64Encode, 1},
    {"base64_decode", F_Base64Decode, 1},
    {"md5_string_utf8", F_Md5StringUtf8, 1},
    {"md5_string_unicode", F_Md5StringUnicode, 1},
    {"md5_file", F_Md5File, 1},
    {"sha1_string_utf8", F_Sha1StringUtf8, 1},
    {"sha1_string_unicode", F_Sha1StringUnicode, 1},
    {"sha1_file", F_Sha1File, 1},
};

}  // namespace

std::span<const PlatformBuiltin> HashBuiltins() { return kHashBuiltins; }
