// The rooms' integer-keyed map (layer ids, element ids, instance ids to
// elements): open addressing with Robin Hood probing, capacity a power of
// two, doubled once the load passes 0.6.
//
// An entry is free when its stored hash is 0. Lookups compare keys as well
// as hashes: the 31-bit hash folds two keys onto one value, and a map that
// answered for the wrong key would hand out another room's layer.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

inline uint32_t HashInt32(int32_t key) { return uint32_t(key) * 0x9E3779B1u + 1u; }

template <typename Value>
class IntHashMap {
 public:
  static constexpr uint32_t kInitialCapacity = 128;

  IntHashMap() { Reset(kInitialCapacity); }

  // Empties the map at the given capacity (a power of two).
  void Reset(uint32_t capacity) {
    entries_.assign(capacity, Entry{});
    mask_ = capacity - 1;
    count_ = 0;
    threshold_ = uint32_t(double(capacity) * 0.6);
  }
  void Clear() { Reset(Capacity()); }

  uint32_t Count() const { return count_; }
  uint32_t Capacity() const { return uint32_t(entries_.size()); }

  // The value stored under the key, or `missing`.
  Value Find(int32_t key, Value missing = Value()) const {
    const int32_t at = Position(key);
    return at < 0 ? missing : entries_[size_t(at)].value;
  }

  void Insert(int32_t key, Value value) {
    if (count_ > threshold_) Grow();
    ++count_;
    Entry carried{value, key, HashOf(key)};
    uint32_t position = carried.hash & mask_;
    uint32_t distance = 0;
    for (;;) {
      Entry& entry = entries_[position];
      if (entry.hash == 0) {
        entry = carried;
        return;
      }
      const uint32_t entryDistance = DistanceOf(entry, position);
      if (entryDistance == distance && entry.hash == carried.hash && entry.key == carried.key) {
        entry.value = carried.value;
        --count_;
        return;
      }
      if (entryDistance < distance) {
        std::swap(entry, carried);
        distance = entryDistance;
      }
      position = (position + 1) & mask_;
      ++distance;
    }
  }

  bool Remove(int32_t key) {
    int32_t at = Position(key);
    if (at < 0) return false;
    uint32_t position = uint32_t(at);
    for (;;) {
      const uint32_t next = (position + 1) & mask_;
      Entry& following = entries_[next];
      if (following.hash == 0 || DistanceOf(following, next) == 0) break;
      entries_[position] = following;
      position = next;
    }
    entries_[position] = Entry{};
    --count_;
    return true;
  }

 private:
  struct Entry {
    Value value{};
    int32_t key = 0;
    uint32_t hash = 0;
  };

  // Hash 0 marks a free entry, so a key whose hash folds to 0 takes 1.
  static uint32_t HashOf(int32_t key) {
    const uint32_t hash = HashInt32(key) & 0x7FFFFFFFu;
    return hash != 0 ? hash : 1u;
  }

  uint32_t DistanceOf(const Entry& entry, uint32_t position) const {
    return (Capacity() + position - (entry.hash & mask_)) & mask_;
  }

  int32_t Position(int32_t key) const {
    const uint32_t hash = HashOf(key);
    uint32_t position = hash & mask_;
    uint32_t distance = 0;
    for (;;) {
      const Entry& entry = entries_[position];
      if (entry.hash == 0) return -1;
      if (entry.hash == hash && entry.key == key) return int32_t(position);
      if (distance > DistanceOf(entry, position)) return -1;
      position = (position + 1) & mask_;
      ++distance;
    }
  }

  void Grow() {
    std::vector<Entry> old;
    old.swap(entries_);
    Reset(uint32_t(old.size()) * 2);
    for (const Entry& entry : old) {
      if (entry.hash != 0) Insert(entry.key, entry.value);
    }
  }

  std::vector<Entry> entries_;
  uint32_t mask_ = 0;
  uint32_t count_ = 0;
  uint32_t threshold_ = 0;
};
