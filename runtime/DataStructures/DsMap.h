// The ds map: an unordered table from script values to script values,
// chained in buckets by a CRC of the key. The game walks maps with
// find_first / find_next, so the order is observable and fixed: buckets 0
// to mask in turn, each bucket's entries in insertion order.
//
// The bucket count is fixed, so a big map has long chains. Once a map holds
// more than two entries per bucket it also keeps a key index: an open-
// addressed table of its nodes by their full 32-bit hash. Lookups go through
// the index in constant expected time while the chains keep the order.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/DataStructures/DsRegistry.h"

// One key and its value, both owned by the map.
struct MapEntry {
  ScriptValue key;
  ScriptValue value;
};

// The bucket hash of a key: numbers of every kind hash the 8 bytes of their
// double (so the int32 1, the int64 1, true and the real 1 are one key), a
// string its text, references their 8 payload bytes, undefined 0.
uint32_t CDS_Map_KeyHash(const ScriptValue& key);

class CDS_Map final : public DsStructure {
 public:
  static constexpr int32_t kTextCode = 402;
  static constexpr int32_t kOlderTextCode = 401;
  static constexpr int32_t kDefaultBuckets = 256;

  // `buckets` places, mask buckets - 1. A count that is not a power of two
  // leaves the buckets with an index bit outside the mask unused; a count
  // below 1 gives the default 256.
  explicit CDS_Map(int32_t buckets = kDefaultBuckets);
  // Clears the map (destroying what its values mark) and frees the buckets.
  ~CDS_Map() override;
  CDS_Map(const CDS_Map&) = delete;
  CDS_Map& operator=(const CDS_Map&) = delete;

  int32_t Size() const { return count_; }
  bool Empty() const { return count_ == 0; }
  int32_t BucketCount() const { return int32_t(mask_) + 1; }

  // The entry whose key has the same hash and is equal under DsPrecision.
  MapEntry* Find(const ScriptValue& key) const;
  bool Exists(const ScriptValue& key) const { return Find(key) != nullptr; }
  // Adds copies of both unless the key is present (then false, nothing
  // changes).
  bool Add(const ScriptValue& key, const ScriptValue& value);
  // Stores the value under the key, adding the key when absent. A present
  // key is overwritten by the given one (it takes its kind). `out` gets a
  // copy of the old value, or of the new one when the key was absent.
  void Set(const ScriptValue& key, const ScriptValue& value, ScriptValue* out = nullptr);
  // True: the key was present and its value replaced; false: added.
  bool Replace(const ScriptValue& key, const ScriptValue& value);
  // Removes the key's entry (a structure its value marks stays alive).
  void Delete(const ScriptValue& key);

  // First and last entry in bucket order; null when empty.
  MapEntry* FirstEntry() const;
  MapEntry* FinalEntry() const;
  // The entry after / before the first entry, in bucket order, whose key
  // equals the given one under DsPrecision (no hash); null when that is the
  // last / first entry or nothing matches.
  MapEntry* NextEntry(const ScriptValue& key) const;
  MapEntry* PreviousEntry(const ScriptValue& key) const;

  // Removes every entry, destroying the structures that marked values name.
  // The bucket array stays. Takes DsMutex.
  void Clear();
  // Becomes a copy of the source: its own entries are dropped without
  // following marks, then the source's are copied in the source's order into
  // this map's own buckets.
  void Copy(const CDS_Map& source);

  // Add of a string key whose value is the text when given, else the number.
  bool AddKeyValue(const char* key, double number, const char* text);

  // Calls visit(entry) for every entry in bucket order; visit must not
  // change the map.
  template <typename Visit>
  void ForEachEntry(Visit&& visit) const {
    for (uint32_t bucket = 0; bucket <= mask_; ++bucket) {
      for (Node* node = buckets_[bucket].first; node != nullptr; node = node->next) visit(node->entry);
    }
  }

  // Text form (a new memory-manager block the caller frees).
  char* Write() const;
  // Empties the map, then fills it from a text form (hex or the older colon
  // form). False for a missing or short text, another kind's text, or a
  // damaged one (reported on the debug console; the map stays empty).
  bool Read(const char* text, bool legacy);

  void VisitValues(DsValueVisit visit, void* context) override;

 private:
  struct Node {
    Node* previous;
    Node* next;
    uint32_t hash;
    MapEntry entry;
  };
  struct Bucket {
    Node* first;
    Node* last;
  };

  Node* FindNode(const ScriptValue& key, uint32_t hash) const;
  Node* FindInChain(const ScriptValue& key, uint32_t hash) const;
  // The node after / before this one in bucket order, or null.
  Node* FollowingNode(const Node* node) const;
  Node* PrecedingNode(const Node* node) const;

  // Key index (empty while the map is small).
  bool Indexed() const { return !index_.empty(); }
  void IndexInsert(Node* node);
  void IndexErase(const Node* node);
  void RebuildIndex(size_t slots);
  // Appends a node with copies of key and value at the end of its bucket.
  void Append(uint32_t hash, const ScriptValue& key, const ScriptValue& value);
  // Appends a node whose key and value the caller built (taken over).
  void AppendTaken(uint32_t hash, const ScriptValue& key, const ScriptValue& value);
  void Unlink(Node* node);
  // Detaches every node (the map is empty afterwards) and answers them as
  // one chain in bucket order.
  Node* DetachAll();
  static void FreeNode(Node* node);
  bool ReadColonForm(const char* text);

  Bucket* buckets_ = nullptr;
  uint32_t mask_ = 0;
  int32_t count_ = 0;
  std::vector<Node*> index_;  // power-of-two slots, null when free
};

// ---------------------------------------------------------------------------
// Registry of maps

// The map of that index, or null: null for an index outside the table,
// else the slot read under DsMutex.
CDS_Map* GetDsMap(int32_t index);
// The map of that index without taking the lock (for callers that hold it).
inline CDS_Map* FindDsMap(int32_t index) { return DsMapTable.Get(index); }
// A map index by the slot rule, under DsMutex; the slot is left to fill.
int32_t AllocDsMapSlot();
// Under DsMutex: a new 256-bucket map in a new slot; answers the index.
int32_t CreateDsMapDirect();
// Adds a string key with a real value (an existing key keeps its value).
// False for a null key or an index outside the table or naming no map;
// true otherwise.
bool DsMapAddKeyReal(int32_t map, const char* key, double number);

// One pair of CreateDsMapFromPairs: the value is `text` when not null, else
// `number`.
struct DsMapPair {
  const char* key;
  double number;
  const char* text;
};
// Builds a 256-bucket map of the pairs (a repeated key keeps its first
// value), registers it and answers its index.
int32_t CreateDsMapFromPairs(int32_t count, const DsMapPair* pairs);
