// The open-addressing map: one array of slots {value, key, hash}, linear
// probing with Robin Hood placement (an entry far from its home slot takes
// the place of one nearer to its own), backward-shift removal, and doubling
// growth once the count passes 0.6 of the capacity. A stored hash of 0 marks
// an empty slot, so hashes are kept to 31 bits and never 0.
//
// The hashing belongs to each use: `Hasher` supplies
//   static uint32_t Hash(const Key&);           // any 32-bit value
//   static bool Equal(const Key&, const Key&);  // keys with equal hashes
// Uses whose hash is a bijection on the keys may answer true from Equal and
// so compare hashes only.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "runtime/Platform/MemoryManager.h"

// The hash of the integer- and pointer-keyed maps of the runtime's own
// tables: (key + 1) with bit 31 cleared. Keys are compared too: pointers and
// integers that differ only above bit 30 share a hash.
template <typename Key>
struct PlusOneHash {
  static uint32_t Hash(const Key& key) {
    if constexpr (std::is_pointer_v<Key>) {
      return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key) + 1);
    } else {
      return static_cast<uint32_t>(static_cast<uint64_t>(key) + 1);
    }
  }
  static bool Equal(const Key& a, const Key& b) { return a == b; }
};

template <typename Key, typename Value, typename Hasher = PlusOneHash<Key>>
class OpenHashMap {
  static_assert(std::is_trivially_copyable_v<Key> && std::is_trivially_copyable_v<Value>,
                "slots live in raw memory-manager blocks");

 public:
  struct Slot {
    Value value;
    Key key;
    uint32_t hash;  // 0: empty
  };

  // `capacity` is rounded up to a power of two.
  explicit OpenHashMap(uint32_t capacity = 8) { Init(capacity); }
  ~OpenHashMap() { MemoryManager::Free(slots_); }
  OpenHashMap(const OpenHashMap&) = delete;
  OpenHashMap& operator=(const OpenHashMap&) = delete;

  // Drops every entry and starts again with `capacity` empty slots.
  void Init(uint32_t capacity) {
    MemoryManager::Free(slots_);
    slots_ = nullptr;
    count_ = 0;
    SetCapacity(capacity);
  }

  // The slot holding `key`, or -1. The walk stops early at a resident that
  // lies nearer to its home than the sought key would lie to its own.
  int Find(const Key& key) const {
    const uint32_t hash = StoredHash(key);
    uint32_t index = hash & mask_;
    for (uint32_t distance = 0; distance < capacity_; ++distance) {
      const Slot& slot = slots_[index];
      if (slot.hash == 0) return -1;
      if (slot.hash == hash && Hasher::Equal(slot.key, key)) return static_cast<int>(index);
      if (distance > DistanceFromHome(index, slot.hash)) return -1;
      index = (index + 1) & mask_;
    }
    return -1;
  }

  Value* Lookup(const Key& key) {
    int index = Find(key);
    return index >= 0 ? &slots_[index].value : nullptr;
  }

  // Adds the key, or replaces the value of an equal key. False only when the
  // table is full and could not grow.
  bool Insert(const Key& key, const Value& value) {
    if (count_ > growThreshold_ || capacity_ == 0) Grow();
    if (count_ >= capacity_) return false;
    ++count_;
    Slot carried{value, key, StoredHash(key)};
    uint32_t index = carried.hash & mask_;
    for (uint32_t distance = 0;; ++distance) {
      Slot& slot = slots_[index];
      if (slot.hash == 0) {
        slot = carried;
        return true;
      }
      const uint32_t residentDistance = DistanceFromHome(index, slot.hash);
      if (residentDistance < distance) {
        std::swap(carried, slot);
        distance = residentDistance;
      } else if (residentDistance == distance && slot.hash == carried.hash && Hasher::Equal(slot.key, carried.key)) {
        slot.value = carried.value;
        --count_;
        return true;
      }
      index = (index + 1) & mask_;
    }
  }

  bool Remove(const Key& key) {
    int index = Find(key);
    if (index < 0) return false;
    RemoveAt(static_cast<uint32_t>(index));
    return true;
  }

  // Empties a used slot; the entries after it that are away from their home
  // move back one place, so no lookup walk is broken by the gap.
  void RemoveAt(uint32_t index) {
    index &= mask_;
    for (;;) {
      const uint32_t next = (index + 1) & mask_;
      const Slot& following = slots_[next];
      if (following.hash == 0 || DistanceFromHome(next, following.hash) == 0) break;
      slots_[index] = following;
      index = next;
    }
    slots_[index].hash = 0;
    --count_;
  }

  // Empties every slot, keeping the capacity.
  void Clear() {
    for (uint32_t index = 0; index < capacity_; ++index) slots_[index].hash = 0;
    count_ = 0;
  }

  uint32_t Capacity() const { return capacity_; }
  uint32_t Count() const { return count_; }
  uint32_t GrowThreshold() const { return growThreshold_; }
  bool IsUsed(uint32_t index) const { return slots_[index].hash != 0; }
  Slot& SlotAt(uint32_t index) { return slots_[index]; }
  const Slot& SlotAt(uint32_t index) const { return slots_[index]; }

  // The 31-bit stored hash of a key. A key whose hash would be 0 (the empty
  // mark) is stored under 1 instead, so that every key can be kept.
  static uint32_t StoredHash(const Key& key) {
    const uint32_t hash = Hasher::Hash(key) & 0x7FFFFFFF;
    return hash != 0 ? hash : 1;
  }

 private:
  static constexpr const char* kSourceFile = "Platform/MemoryManager";
  static constexpr int kSlotsLine = 70;

  uint32_t DistanceFromHome(uint32_t index, uint32_t hash) const {
    return (capacity_ + index - (hash & mask_)) & mask_;
  }

  // Leaves the map empty with `capacity` slots; on a failed allocation the
  // map has no slots and refuses insertions.
  void SetCapacity(uint32_t capacity) {
    capacity = std::bit_ceil(capacity == 0 ? 1u : capacity);
    slots_ = static_cast<Slot*>(MemoryManager::Alloc(capacity * sizeof(Slot), kSourceFile, kSlotsLine, true));
    capacity_ = slots_ != nullptr ? capacity : 0;
    mask_ = capacity_ != 0 ? capacity_ - 1 : 0;
    growThreshold_ = static_cast<uint32_t>(capacity_ * 0.6);
  }

  // Doubles the capacity and re-inserts the entries in slot order. When the
  // larger array cannot be had the map keeps its slots.
  void Grow() {
    Slot* oldSlots = slots_;
    const uint32_t oldCapacity = capacity_;
    const uint32_t oldCount = count_;
    count_ = 0;
    SetCapacity(oldCapacity == 0 ? 8 : oldCapacity * 2);
    if (slots_ == nullptr) {
      slots_ = oldSlots;
      capacity_ = oldCapacity;
      mask_ = oldCapacity != 0 ? oldCapacity - 1 : 0;
      growThreshold_ = static_cast<uint32_t>(oldCapacity * 0.6);
      count_ = oldCount;
      return;
    }
    for (uint32_t index = 0; index < oldCapacity; ++index) {
      if (oldSlots[index].hash != 0) Insert(oldSlots[index].key, oldSlots[index].value);
    }
    MemoryManager::Free(oldSlots);
  }

  uint32_t capacity_ = 0;
  uint32_t count_ = 0;
  uint32_t mask_ = 0;
  uint32_t growThreshold_ = 0;
  Slot* slots_ = nullptr;
};
