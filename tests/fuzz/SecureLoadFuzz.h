// The body of the protected-save reader's fuzz target, shared with the unit
// tests that run it over hand-made bad inputs in every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/DataStructures/DsMap.h"
#include "runtime/IO/SecureSave.h"

// Reads the bytes as protected map data. When the first byte is odd the
// rest goes behind a valid header, so that the base64 and JSON stages are
// reached as well.
inline void RunSecureLoadInput(const uint8_t* data, size_t size) {
  SetSecureSaveMachineId("fuzz-machine-0123456789");
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size > 0 && (data[0] & 1) != 0) bytes = ComputeSecureHeader("fuzz-machine-0123456789") + bytes.substr(1);
  const int32_t map = SecureMapDataToNewDsMap(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (map >= 0) {
    DsMutexLock lock;
    DsMapTable.Destroy(map);
  }
  SetSecureSaveMachineId(nullptr);
}
