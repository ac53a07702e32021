// The name-to-integer map of the runtime's name tables: the built-in variable
// names, the member names of script objects and the sprite names. An
// open-addressing map with Robin Hood probing whose keys are texts hashed by
// HashText.
//
// The map stores the key pointer it is given and never copies or frees the
// text: the caller keeps the text alive as long as the entry.
#pragma once

#include <cstdint>

#include "runtime/Platform/OpenHashMap.h"

// MurmurHash3 x86 32-bit of the text's bytes (terminator excluded), seed 0,
// bit 31 cleared. Null hashes as the empty text.
uint32_t HashText(const char* text);

struct NameKeyHash {
  static uint32_t Hash(const char* key) { return HashText(key); }
  // Insertion replaces an entry only for the very same key pointer.
  static bool Equal(const char* a, const char* b) { return a == b; }
};

class NameHashMap {
 public:
  using Map = OpenHashMap<const char*, int32_t, NameKeyHash>;
  using Slot = Map::Slot;

  explicit NameHashMap(uint32_t capacity = 128) : map_(capacity) {}

  // Drops every entry and starts again with `capacity` empty slots.
  void Init(uint32_t capacity) { map_.Init(capacity); }

  // Adds the key, or replaces the value of an entry with the same key pointer.
  // The capacity doubles once the count passes 0.6 of it.
  void Insert(const char* key, int32_t value);
  // The slot of the key, comparing hashes only: two names with the same
  // 31-bit hash are the same key to this lookup. -1 when absent.
  int Find(const char* key) const;
  // The slot of the key, comparing hashes and then the key texts. -1 when
  // absent.
  int FindByText(const char* key) const;

  // The n-th live slot in ascending slot order (n from 0) and its key; null
  // when n is negative or not below the count.
  const Slot* KeyAt(int n, const char** key) const;

  int32_t ValueAt(int slot) const { return map_.SlotAt(uint32_t(slot)).value; }
  void SetValueAt(int slot, int32_t value) { map_.SlotAt(uint32_t(slot)).value = value; }
  const char* KeyOfSlot(int slot) const { return map_.SlotAt(uint32_t(slot)).key; }
  bool IsUsed(uint32_t slot) const { return map_.IsUsed(slot); }

  uint32_t Capacity() const { return map_.Capacity(); }
  uint32_t Count() const { return map_.Count(); }
  uint32_t GrowThreshold() const { return map_.GrowThreshold(); }

 private:
  template <typename Match>
  int Walk(const char* key, Match match) const;

  Map map_;
};
