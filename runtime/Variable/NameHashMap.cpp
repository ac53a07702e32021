#include "runtime/Variable/NameHashMap.h"

#include <cstring>

#include "runtime/Support/Checksum.h"

uint32_t HashText(const char* text) {
  if (text == nullptr) text = "";
  return MurmurHash3(text, std::strlen(text), 0) & 0x7FFFFFFF;
}

void NameHashMap::Insert(const char* key, int32_t value) {
  if (key == nullptr) return;
  map_.Insert(key, value);
}

// Walks the probe sequence of the key's hash. The walk ends at an empty slot,
// or early at a resident nearer to its home than the key would be (the
// Robin Hood order guarantees the key lies no further on).
template <typename Match>
int NameHashMap::Walk(const char* key, Match match) const {
  const uint32_t capacity = map_.Capacity();
  if (key == nullptr || capacity == 0) return -1;
  const uint32_t mask = capacity - 1;
  const uint32_t hash = Map::StoredHash(key);
  uint32_t index = hash & mask;
  for (uint32_t distance = 0; distance < capacity; ++distance) {
    const Slot& slot = map_.SlotAt(index);
    if (slot.hash == 0) return -1;
    if (slot.hash == hash && match(slot.key)) return static_cast<int>(index);
    const uint32_t residentDistance = (capacity + index - (slot.hash & mask)) & mask;
    if (distance > residentDistance) return -1;
    index = (index + 1) & mask;
  }
  return -1;
}

int NameHashMap::Find(const char* key) const {
  return Walk(key, [](const char*) { return true; });
}

int NameHashMap::FindByText(const char* key) const {
  return Walk(key, [key](const char* resident) {
    return resident != nullptr && std::strcmp(resident, key) == 0;
  });
}

const NameHashMap::Slot* NameHashMap::KeyAt(int n, const char** key) const {
  if (n < 0 || uint32_t(n) >= map_.Count()) return nullptr;
  for (uint32_t index = 0, seen = 0; index < map_.Capacity(); ++index) {
    if (!map_.IsUsed(index)) continue;
    if (seen++ == uint32_t(n)) {
      const Slot& slot = map_.SlotAt(index);
      if (key != nullptr) *key = slot.key;
      return &slot;
    }
  }
  return nullptr;
}
