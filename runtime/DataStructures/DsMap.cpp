#include "runtime/DataStructures/DsMap.h"

#include <cstring>

#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Error.h"

namespace {

// The runtime's CRC-32 (reflected polynomial 0xEDB88320, started at
// 0xFFFFFFFF, no final inversion) of exactly 8 bytes, eight table lookups
// at once instead of one after another: number keys are hashed on every
// lookup, and this is most of a lookup's cost.
struct Crc32SliceTables {
  uint32_t table[8][256];
  constexpr Crc32SliceTables() : table() {
    for (uint32_t byte = 0; byte < 256; ++byte) {
      uint32_t crc = byte;
      for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
      table[0][byte] = crc;
    }
    for (uint32_t byte = 0; byte < 256; ++byte) {
      for (int slice = 1; slice < 8; ++slice) {
        const uint32_t previous = table[slice - 1][byte];
        table[slice][byte] = (previous >> 8) ^ table[0][previous & 0xFF];
      }
    }
  }
};
constexpr Crc32SliceTables kCrcSlices;

inline uint32_t Crc32Of8Bytes(const void* data) {
  uint64_t bytes;
  std::memcpy(&bytes, data, sizeof(bytes));  // little-endian: byte 0 lowest
  const uint32_t low = uint32_t(bytes) ^ 0xFFFFFFFFu;
  const uint32_t high = uint32_t(bytes >> 32);
  const auto& t = kCrcSlices.table;
  return t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
         t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
}

inline uint32_t HashDouble(double number) { return Crc32Of8Bytes(&number); }

// Key equality under DsPrecision, with the common text-against-text case
// answered directly (the same answer: texts are equal when their bytes are,
// a missing text reading as "").
inline bool KeysEqual(const ScriptValue& stored, const ScriptValue& key) {
  if (stored.Kind() == KIND_STRING && key.Kind() == KIND_STRING) {
    return stored.string == key.string || std::strcmp(ValueStringOrEmpty(stored), ValueStringOrEmpty(key)) == 0;
  }
  return DsValuesEqual(stored, key);
}

// The same CRC over a text up to its terminating zero, eight bytes a step;
// a missing text hashes as no bytes (0xFFFFFFFF).
uint32_t Crc32OfText(const char* text) {
  uint32_t crc = 0xFFFFFFFFu;
  if (text == nullptr) return crc;
  const auto& t = kCrcSlices.table;
  size_t left = std::strlen(text);
  const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
  for (; left >= 8; left -= 8, at += 8) {
    uint64_t bytes;
    std::memcpy(&bytes, at, sizeof(bytes));
    const uint32_t low = uint32_t(bytes) ^ crc;
    const uint32_t high = uint32_t(bytes >> 32);
    crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
          t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
  }
  for (; left > 0; --left, ++at) crc = (crc >> 8) ^ t[0][(crc ^ *at) & 0xFF];
  return crc;
}

}  // namespace

uint32_t CDS_Map_KeyHash(const ScriptValue& key) {
  switch (key.Kind()) {
    case KIND_REAL:
      return HashDouble(key.real);
    case KIND_STRING:
      return Crc32OfText(GetValueString(key));
    case KIND_ARRAY:
    case KIND_PTR:
    case KIND_VEC3:
    case KIND_OBJECT:
    case KIND_VEC4:
    case KIND_MATRIX:
    case KIND_ACCESSOR:
      return Crc32Of8Bytes(&key.int64);
    case KIND_UNDEFINED:
    case KIND_UNSET:
      return 0;
    case KIND_BOOL:
      return HashDouble(key.real);
    case KIND_INT32:
      return HashDouble(double(key.int32));
    case KIND_INT64:
      return HashDouble(double(key.int64));
    default:
      // null and iterator values: their number conversion refuses them and
      // answers 0, so they hash as the real 0 (without an error report:
      // hashing a key must never end the game).
      return HashDouble(0.0);
  }
}

// ---------------------------------------------------------------------------
// Construction

CDS_Map::CDS_Map(int32_t buckets) {
  if (buckets < 1) buckets = kDefaultBuckets;
  const uint64_t bytes = uint64_t(buckets) * sizeof(Bucket);
  if (bytes > UINT32_MAX) OnOutOfMemory(size_t(bytes));
  buckets_ = static_cast<Bucket*>(MEM_ALLOC(uint32_t(bytes), true));
  mask_ = uint32_t(buckets - 1);
}

CDS_Map::~CDS_Map() {
  Clear();
  MEM_FREE(buckets_);
}

void CDS_Map::FreeNode(Node* node) {
  FreeValue(node->entry.key);
  FreeValue(node->entry.value);
  MEM_FREE(node);
}

// ---------------------------------------------------------------------------
// Lookups

CDS_Map::Node* CDS_Map::FindInChain(const ScriptValue& key, uint32_t hash) const {
  for (Node* node = buckets_[hash & mask_].first; node != nullptr; node = node->next) {
    if (node->hash == hash && KeysEqual(node->entry.key, key)) return node;
  }
  return nullptr;
}

// The chain and the index agree: a match needs an equal hash, and among
// nodes of equal hash the index probes them in insertion order, as the chain
// holds them.
CDS_Map::Node* CDS_Map::FindNode(const ScriptValue& key, uint32_t hash) const {
  if (!Indexed()) return FindInChain(key, hash);
  const size_t slotMask = index_.size() - 1;
  for (size_t slot = hash & slotMask;; slot = (slot + 1) & slotMask) {
    Node* node = index_[slot];
    if (node == nullptr) return nullptr;
    if (node->hash == hash && KeysEqual(node->entry.key, key)) return node;
  }
}

CDS_Map::Node* CDS_Map::FollowingNode(const Node* node) const {
  if (node->next != nullptr) return node->next;
  for (uint32_t bucket = (node->hash & mask_) + 1; bucket <= mask_; ++bucket) {
    if (buckets_[bucket].first != nullptr) return buckets_[bucket].first;
  }
  return nullptr;
}

CDS_Map::Node* CDS_Map::PrecedingNode(const Node* node) const {
  if (node->previous != nullptr) return node->previous;
  for (uint32_t bucket = node->hash & mask_; bucket-- > 0;) {
    if (buckets_[bucket].last != nullptr) return buckets_[bucket].last;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Key index

namespace {

// The index is built past two entries per bucket and kept at most half full.
bool WantsIndex(int32_t count, uint32_t mask) { return uint64_t(count) > 2 * (uint64_t(mask) + 1); }

size_t IndexSlotsFor(int32_t count) {
  size_t slots = 16;
  while (slots < size_t(count) * 2) slots *= 2;
  return slots;
}

}  // namespace

void CDS_Map::RebuildIndex(size_t slots) {
  index_.assign(slots, nullptr);
  // Bucket order keeps nodes of equal hash in insertion order in the probe
  // sequence too.
  for (uint32_t bucket = 0; bucket <= mask_; ++bucket) {
    for (Node* node = buckets_[bucket].first; node != nullptr; node = node->next) IndexInsert(node);
  }
}

void CDS_Map::IndexInsert(Node* node) {
  const size_t slotMask = index_.size() - 1;
  size_t slot = node->hash & slotMask;
  while (index_[slot] != nullptr) slot = (slot + 1) & slotMask;
  index_[slot] = node;
}

// Backward-shift deletion: every later node of the probe run moves up when
// its home slot allows, so no run is ever broken by a hole.
void CDS_Map::IndexErase(const Node* node) {
  const size_t slotMask = index_.size() - 1;
  size_t hole = node->hash & slotMask;
  while (index_[hole] != node) hole = (hole + 1) & slotMask;
  for (size_t slot = (hole + 1) & slotMask; index_[slot] != nullptr; slot = (slot + 1) & slotMask) {
    const size_t home = index_[slot]->hash & slotMask;
    const bool canMove = (slot > hole) ? (home <= hole || home > slot) : (home <= hole && home > slot);
    if (!canMove) continue;
    index_[hole] = index_[slot];
    hole = slot;
  }
  index_[hole] = nullptr;
}

MapEntry* CDS_Map::Find(const ScriptValue& key) const {
  Node* node = FindNode(key, CDS_Map_KeyHash(key));
  return node != nullptr ? &node->entry : nullptr;
}

MapEntry* CDS_Map::FirstEntry() const {
  for (uint32_t bucket = 0; bucket <= mask_; ++bucket) {
    if (buckets_[bucket].first != nullptr) return &buckets_[bucket].first->entry;
  }
  return nullptr;
}

MapEntry* CDS_Map::FinalEntry() const {
  for (uint32_t bucket = mask_ + 1; bucket-- > 0;) {
    if (buckets_[bucket].last != nullptr) return &buckets_[bucket].last->entry;
  }
  return nullptr;
}

// The walk continues from the entry that holds exactly this key when there
// is one (the usual find_next loop passes back the key it was given); only
// a key absent as such is matched loosely, along the bucket order.
MapEntry* CDS_Map::NextEntry(const ScriptValue& key) const {
  if (const Node* exact = FindNode(key, CDS_Map_KeyHash(key))) {
    Node* next = FollowingNode(exact);
    return next != nullptr ? &next->entry : nullptr;
  }
  bool matched = false;
  for (uint32_t bucket = 0; bucket <= mask_; ++bucket) {
    for (Node* node = buckets_[bucket].first; node != nullptr; node = node->next) {
      if (matched) return &node->entry;
      matched = DsValuesEqual(node->entry.key, key);
    }
  }
  return nullptr;
}

MapEntry* CDS_Map::PreviousEntry(const ScriptValue& key) const {
  if (const Node* exact = FindNode(key, CDS_Map_KeyHash(key))) {
    Node* previous = PrecedingNode(exact);
    return previous != nullptr ? &previous->entry : nullptr;
  }
  MapEntry* previous = nullptr;
  for (uint32_t bucket = 0; bucket <= mask_; ++bucket) {
    for (Node* node = buckets_[bucket].first; node != nullptr; node = node->next) {
      if (DsValuesEqual(node->entry.key, key)) return previous;
      previous = &node->entry;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Changes

void CDS_Map::AppendTaken(uint32_t hash, const ScriptValue& key, const ScriptValue& value) {
  Node* node = static_cast<Node*>(MEM_ALLOC(sizeof(Node), false));
  node->hash = hash;
  node->entry.key = key;
  node->entry.value = value;
  Bucket& bucket = buckets_[hash & mask_];
  node->next = nullptr;
  node->previous = bucket.last;
  if (bucket.last != nullptr) bucket.last->next = node;
  else bucket.first = node;
  bucket.last = node;
  ++count_;
  if (Indexed() && size_t(count_) * 2 <= index_.size()) IndexInsert(node);
  else if (WantsIndex(count_, mask_)) RebuildIndex(IndexSlotsFor(count_));
}

void CDS_Map::Append(uint32_t hash, const ScriptValue& key, const ScriptValue& value) {
  ScriptValue keyCopy;
  ScriptValue valueCopy;
  DsStoreNewValue(&keyCopy, key);
  DsStoreNewValue(&valueCopy, value);
  AppendTaken(hash, keyCopy, valueCopy);
}

void CDS_Map::Unlink(Node* node) {
  Bucket& bucket = buckets_[node->hash & mask_];
  if (node->previous != nullptr) node->previous->next = node->next;
  else bucket.first = node->next;
  if (node->next != nullptr) node->next->previous = node->previous;
  else bucket.last = node->previous;
  --count_;
  if (Indexed()) IndexErase(node);
}

bool CDS_Map::Add(const ScriptValue& key, const ScriptValue& value) {
  const uint32_t hash = CDS_Map_KeyHash(key);
  if (FindNode(key, hash) != nullptr) return false;
  Append(hash, key, value);
  return true;
}

void CDS_Map::Set(const ScriptValue& key, const ScriptValue& value, ScriptValue* out) {
  const uint32_t hash = CDS_Map_KeyHash(key);
  Node* node = FindNode(key, hash);
  if (node == nullptr) {
    if (out != nullptr) DsStoreValue(*out, value);
    Append(hash, key, value);
    return;
  }
  if (out != nullptr) DsStoreValue(*out, node->entry.value);
  DsStoreValue(node->entry.key, key);
  DsStoreValue(node->entry.value, value);
}

bool CDS_Map::Replace(const ScriptValue& key, const ScriptValue& value) {
  const uint32_t hash = CDS_Map_KeyHash(key);
  Node* node = FindNode(key, hash);
  if (node == nullptr) {
    Append(hash, key, value);
    return false;
  }
  DsStoreValue(node->entry.value, value);
  return true;
}

void CDS_Map::Delete(const ScriptValue& key) {
  Node* node = FindNode(key, CDS_Map_KeyHash(key));
  if (node == nullptr) return;
  Unlink(node);
  FreeNode(node);
}

bool CDS_Map::AddKeyValue(const char* key, double number, const char* text) {
  ScriptValue keyValue = MakeUndefinedValue();
  ScriptValue value = MakeRealValue(number);
  AssignValueString(keyValue, key);
  if (text != nullptr) AssignValueString(value, text);
  const bool added = Add(keyValue, value);
  FreeValue(keyValue);
  FreeValue(value);
  return added;
}

CDS_Map::Node* CDS_Map::DetachAll() {
  Node* head = nullptr;
  Node* tail = nullptr;
  for (uint32_t bucket = 0; bucket <= mask_; ++bucket) {
    Bucket& chain = buckets_[bucket];
    if (chain.first == nullptr) continue;
    if (tail != nullptr) tail->next = chain.first;
    else head = chain.first;
    tail = chain.last;
    chain = Bucket{nullptr, nullptr};
  }
  count_ = 0;
  index_.clear();
  index_.shrink_to_fit();
  return head;
}

void CDS_Map::Clear() {
  DsMutexLock lock;
  ClearGuard guard(*this);
  // The entries leave the map before anything they mark is destroyed, so
  // the map is consistent (empty) whatever a nested destruction reaches.
  Node* node = DetachAll();
  while (node != nullptr) {
    Node* next = node->next;
    DsDestroyMarkedStructure(node->entry.value);
    FreeNode(node);
    node = next;
  }
}

void CDS_Map::Copy(const CDS_Map& source) {
  if (&source == this) return;
  for (Node* node = DetachAll(); node != nullptr;) {
    Node* next = node->next;
    FreeNode(node);
    node = next;
  }
  source.ForEachEntry([this](const MapEntry& entry) { Append(CDS_Map_KeyHash(entry.key), entry.key, entry.value); });
}

void CDS_Map::VisitValues(DsValueVisit visit, void* context) {
  for (uint32_t bucket = 0; bucket <= mask_; ++bucket) {
    for (Node* node = buckets_[bucket].first; node != nullptr; node = node->next) {
      visit(node->entry.key, context);
      visit(node->entry.value, context);
    }
  }
}

// ---------------------------------------------------------------------------
// Registry of maps

CDS_Map* GetDsMap(int32_t index) {
  if (index < 0 || index >= DsMapTable.Capacity()) return nullptr;
  DsMutexLock lock;
  return DsMapTable.Get(index);
}

int32_t AllocDsMapSlot() {
  DsMutexLock lock;
  return DsMapTable.TakeSlot();
}

int32_t CreateDsMapDirect() {
  DsMutexLock lock;
  return DsMapTable.Insert(new CDS_Map());
}

bool DsMapAddKeyReal(int32_t map, const char* key, double number) {
  if (key == nullptr) return false;
  CDS_Map* target = GetDsMap(map);
  if (target == nullptr) return false;
  target->AddKeyValue(key, number, nullptr);
  return true;
}

int32_t CreateDsMapFromPairs(int32_t count, const DsMapPair* pairs) {
  CDS_Map* map = new CDS_Map();
  for (int32_t i = 0; i < count; ++i) map->AddKeyValue(pairs[i].key, pairs[i].number, pairs[i].text);
  DsMutexLock lock;
  return DsMapTable.Insert(map);
}
