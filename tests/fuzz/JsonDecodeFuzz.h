// The body of the json_decode fuzz target, shared with the unit tests that
// run it over hand-made bad inputs in every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/DataStructures/DsMap.h"
#include "runtime/IO/JsonMap.h"
#include "runtime/Platform/MemoryManager.h"

// Decodes the bytes as json_decode and as a plain map text, writes every map
// made back as JSON and destroys what was made. False when a written text
// does not parse again.
inline bool RunJsonDecodeInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int32_t maps[2] = {DecodeJsonToNewDsMap(text.c_str()), JsonToDsMap(text.c_str(), -1)};
  bool readBack = true;
  for (int32_t map : maps) {
    if (map < 0) continue;
    char* encoded = EncodeDsMapAsJson(map);
    const int32_t again = JsonToDsMap(encoded, -1);
    readBack = readBack && again >= 0;
    MEM_FREE(encoded);
    DsMutexLock lock;
    if (again >= 0) DsMapTable.Destroy(again);
    DsMapTable.Destroy(map);
  }
  return readBack;
}
