#include "runtime/IO/SecureSave.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "host/win32/MachineId.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/IO/JsonMap.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Checksum.h"

namespace {

// Fixed values of the header derivation: the character of the identifier
// that picks the insertion point, and the two constants that disguise the
// inserted character (by whether the insertion point is even or odd).
constexpr size_t kInsertionCharacter = 5;
constexpr int kEvenDisguise = 0x5A;
constexpr int kOddDisguise = 0x3C;

constexpr const char* kEmptyMapJson = "{ }";

std::optional<std::string>& MachineIdOverride() {
  static std::optional<std::string> machine;
  return machine;
}

// SHA-1 of the text including its terminating zero byte.
SHA1Context DigestOfTerminated(const std::string& text) {
  SHA1Context context;
  SHA1Reset(&context);
  SHA1Input(&context, reinterpret_cast<const uint8_t*>(text.c_str()), text.size() + 1);
  SHA1Result(&context);
  return context;
}

// The JSON text of the map followed by a zero byte, in base64.
std::string EncodeMapText(int32_t map) {
  char* json = nullptr;
  DsMapToJson(map, &json);
  const char* text = json != nullptr ? json : kEmptyMapJson;
  const size_t length = std::strlen(text) + 1;
  std::string encoded = Base64Text(text, length);
  MEM_FREE(json);
  return encoded;
}

// Decodes the base64 text (stopping at "=" or the first byte outside the
// alphabet) and builds a new map from the JSON it holds.
int32_t DecodeMapText(const uint8_t* text, size_t length) {
  std::string terminated(reinterpret_cast<const char*>(text), length);
  std::vector<uint8_t> decoded((length + 1) * 3 / 4 + 4, 0);
  Base64Decode(terminated.c_str(), decoded.size(), decoded.data(), true);
  return JsonToDsMap(reinterpret_cast<const char*>(decoded.data()), -1);
}

}  // namespace

void SetSecureSaveMachineId(const char* machine) {
  if (machine != nullptr)
    MachineIdOverride() = machine;
  else
    MachineIdOverride().reset();
}

std::string SecureSaveMachineId() {
  if (MachineIdOverride()) return *MachineIdOverride();
  return ReadMachineGuid();
}

std::string ComputeSecureHeader(const std::string& identifier) {
  const std::string machine = identifier.empty() ? std::string("NOT SUPPORTED") : identifier;
  const int n = int(machine.size());
  const auto signedByte = [&](size_t i) { return int(static_cast<signed char>(machine[i])); };

  const int position = ((signedByte(kInsertionCharacter % size_t(n)) % n) + n) % n;
  const int disguised = signedByte(size_t(position)) ^ (position % 2 == 0 ? kEvenDisguise : kOddDisguise);
  char inserted[16];
  std::snprintf(inserted, sizeof inserted, "%03d", disguised);

  std::string mixed = machine;
  mixed.insert(size_t(position), inserted);
  const SHA1Context a = DigestOfTerminated(mixed);
  const SHA1Context b = DigestOfTerminated(inserted);

  char header[kSecureHeaderLength + 1];
  for (int k = 0; k < 5; ++k) {
    std::snprintf(header + 16 * k, 17, "%08x%08x", a.hash[k], b.hash[k]);
  }
  return std::string(header, kSecureHeaderLength);
}

bool SecureHeaderMatches(const char* header) {
  const std::string expected = ComputeSecureHeader(SecureSaveMachineId());
  for (size_t group = 0; group < kSecureHeaderLength; group += 8) {
    if (std::memcmp(header + group, expected.data() + group, 8) != 0) return false;
  }
  return true;
}

std::string BuildSecureMapData(int32_t map) {
  return ComputeSecureHeader(SecureSaveMachineId()) + EncodeMapText(map);
}

int32_t SecureMapDataToNewDsMap(const uint8_t* data, size_t length) {
  // A shorter text is compared as if padded with zero bytes, which never
  // match the hexadecimal digits of a header.
  char header[kSecureHeaderLength + 1] = {};
  std::memcpy(header, data, std::min(length, kSecureHeaderLength));
  if (!SecureHeaderMatches(header)) return -1;
  static const uint8_t kNoText[1] = {0};
  if (length <= kSecureHeaderLength) return DecodeMapText(kNoText, 0);
  return DecodeMapText(data + kSecureHeaderLength, length - kSecureHeaderLength);
}

bool SecureSaveDsMap(int32_t map, const char* name) {
  const std::string data = BuildSecureMapData(map);
  return SaveFileData(name, data.data(), int64_t(data.size()));
}

int32_t SecureLoadDsMap(const char* name) {
  int64_t size = 0;
  uint8_t* bytes = LoadFileFromSaveArea(name, &size);
  if (bytes == nullptr) return -1;
  const int32_t map = SecureMapDataToNewDsMap(bytes, size_t(size));
  MEM_FREE(bytes);
  return map;
}

int32_t SecureSaveDsMapToBuffer(int32_t map, int32_t buffer) {
  const std::string data = BuildSecureMapData(map);
  ScriptValue text = MakeUndefinedValue();
  AssignValueString(text, data.c_str());
  const int result = Buffer_WriteByIndex(buffer, eBuffer_Text, text);
  FreeValue(text);
  return result;
}

int32_t SecureLoadDsMapFromBuffer(int32_t index) {
  IBuffer* buffer = GetBufferByIndex(index);
  if (buffer == nullptr) return -1;
  char header[kSecureHeaderLength + 1] = {};
  IBuffer_ReadBytes(buffer, header, 1, int64_t(kSecureHeaderLength));
  if (!SecureHeaderMatches(header)) return -1;
  // The text is read as far as the buffer gives it: everything after the
  // header up to (size - 79) bytes; a wrap buffer runs on from its start.
  const int64_t wanted = int64_t(buffer->size) - int64_t(kSecureHeaderLength - 1);
  std::vector<uint8_t> text(size_t(wanted > 0 ? wanted : 0) + 1, 0);
  const int64_t read = wanted > 0 ? IBuffer_ReadBytes(buffer, text.data(), 1, wanted) : 0;
  return DecodeMapText(text.data(), size_t(read > 0 ? read : 0));
}
