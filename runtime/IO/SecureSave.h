// Protected map saves: a whole ds map (nested lists and maps included) kept
// as JSON text behind an 80-character header derived from this machine's
// identifier, so that the data loads only on the machine that wrote it.
//
// Layout (the same bytes in a file and in a buffer, no other framing):
//   80 lower-case hexadecimal digits   the header
//   base64 (standard alphabet, "=")    the map's JSON text and one zero byte
// A map that cannot be written as JSON (an invalid index) stores "{ }".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr size_t kSecureHeaderLength = 80;

// Replaces the machine identifier for tests (another machine, an unreadable
// identifier); null goes back to the host's identifier.
void SetSecureSaveMachineId(const char* machine);
// The identifier the header is derived from (read afresh at every call).
std::string SecureSaveMachineId();

// The 80-character header of a machine identifier ("NOT SUPPORTED" stands
// in for an empty one).
std::string ComputeSecureHeader(const std::string& machine);
// True when the 80 characters equal this machine's header.
bool SecureHeaderMatches(const char* header);

// The protected data of a map: header then base64.
std::string BuildSecureMapData(int32_t map);
// A new map from protected data of `length` bytes; -1 when the header does
// not match (data shorter than the header included) or the text after it
// does not decode to a JSON object.
int32_t SecureMapDataToNewDsMap(const uint8_t* data, size_t length);

// ds_map_secure_save: true when the file was written to the save area.
bool SecureSaveDsMap(int32_t map, const char* name);
// ds_map_secure_load: the new map's index, or -1.
int32_t SecureLoadDsMap(const char* name);
// ds_map_secure_save_buffer: the buffer write's result; -1 (after the
// buffer layer's "Illegal Buffer Index %d") for an invalid buffer.
int32_t SecureSaveDsMapToBuffer(int32_t map, int32_t buffer);
// ds_map_secure_load_buffer: reads from the buffer's position; the new
// map's index, or -1 (an invalid buffer silently).
int32_t SecureLoadDsMapFromBuffer(int32_t buffer);
