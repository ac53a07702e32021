// The variable-name tables: global-name and instance-name lists, the shared
// member-name map, the flat list of older data files and the local-name
// tables of each code entry.
#include "runtime/Variable/VariableNames.h"

#include <cstdio>
#include <cstring>

#include "runtime/Base/Value.h"
#include "runtime/Code/CCode.h"
#include "runtime/Code/InterpreterSeam.h"
#include "runtime/Code/ResourceSeam.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Run/GameDataSeam.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/Variable/VariableAccess.h"
#include "runtime/Variable/NameHashMap.h"

namespace {

const char* const kUnknownVariable = "<unknown variable>";
const char* const kVariableSource = "Files/Code/Code_Variable";
constexpr uint32_t kMemberMapCapacity = 128;

char* CopyName(const char* name) { return name != nullptr ? DuplicateString(name) : nullptr; }

// A list of owned name copies: entry s names slot s. `count` is the highest
// written position + 1; new entries go to the first empty one below it.
class NameList {
 public:
  static constexpr int32_t kGrowStep = 8;

  // Frees every name and the storage, then makes room for `capacity` names.
  void Reset(int32_t capacity) {
    Free();
    if (capacity > 0) Resize(capacity);
  }

  void Free() {
    for (int32_t i = 0; i < capacity_; ++i) MemoryManager::Free(items_[i]);
    MemoryManager::Free(items_);
    items_ = nullptr;
    capacity_ = 0;
    count_ = 0;
  }

  // Names position `index`, which must lie inside the capacity.
  void Set(int32_t index, const char* name) {
    MemoryManager::Free(items_[index]);
    items_[index] = CopyName(name);
    if (count_ < index + 1) count_ = index + 1;
  }

  // A copy of the name in the first empty position below the count, else at
  // the end (growing by the grow step); answers the position or -1.
  int32_t Add(const char* name) {
    for (int32_t i = 0; i < count_; ++i) {
      if (items_[i] == nullptr) {
        items_[i] = CopyName(name);
        return i;
      }
    }
    if (count_ >= capacity_ && !Resize(capacity_ + kGrowStep)) return -1;
    items_[count_] = CopyName(name);
    return count_++;
  }

  // The position of the name among the used entries (exact text), or -1.
  int32_t Find(const char* name) const {
    for (int32_t i = 0; i < count_; ++i) {
      if (items_[i] != nullptr && std::strcmp(items_[i], name) == 0) return i;
    }
    return -1;
  }

  const char* At(int32_t index) const {
    return index >= 0 && index < count_ ? items_[index] : nullptr;
  }
  int32_t Capacity() const { return capacity_; }
  int32_t Count() const { return count_; }

 private:
  bool Resize(int32_t capacity) {
    void* items = MemoryManager::Realloc(items_, uint32_t(capacity) * sizeof(char*),
                                         "Platform/cARRAY_CLASS", 285);
    if (items == nullptr) return false;
    items_ = static_cast<char**>(items);
    std::memset(items_ + capacity_, 0, size_t(capacity - capacity_) * sizeof(char*));
    capacity_ = capacity;
    return true;
  }

  char** items_ = nullptr;
  int32_t capacity_ = 0;
  int32_t count_ = 0;
};

struct LocalNameRecord {
  char* codeName;
  int32_t count;
  char** names;
};

NameList globalNames;
NameList instanceNames;
int32_t globalCount = 0;
int32_t instanceCount = 0;

char** flatNames = nullptr;
int32_t flatCount = 0;

LocalNameRecord* localTables = nullptr;
int32_t localTableCount = 0;

// Keys are the map's own copies of the names.
NameHashMap& MemberMap() {
  static NameHashMap map(kMemberMapCapacity);
  return map;
}

void FreeMemberMapKeys() {
  NameHashMap& map = MemberMap();
  for (uint32_t slot = 0; slot < map.Capacity(); ++slot) {
    if (map.IsUsed(slot)) MemoryManager::Free(const_cast<char*>(map.KeyOfSlot(int(slot))));
  }
}

void ResetMemberMap() {
  FreeMemberMapKeys();
  MemberMap().Init(kMemberMapCapacity);
}

int32_t MemberSlotOf(const char* name) {
  const int slot = MemberMap().FindByText(name);
  return slot >= 0 ? MemberMap().ValueAt(slot) : -1;
}

// Gives the name member slot `index` unless it has one already: the first
// registration of a name keeps its slot.
void AddMember(const char* name, int32_t index) {
  if (MemberMap().FindByText(name) >= 0) return;
  MemberMap().Insert(CopyName(name), index);
}

void FreeFlatNames() {
  for (int32_t i = 0; i < flatCount; ++i) MemoryManager::Free(flatNames[i]);
  MemoryManager::Free(flatNames);
  flatNames = nullptr;
  flatCount = 0;
}

void FreeLocalTables() {
  for (int32_t r = 0; r < localTableCount; ++r) {
    LocalNameRecord& record = localTables[r];
    for (int32_t i = 0; i < record.count; ++i) MemoryManager::Free(record.names[i]);
    MemoryManager::Free(record.names);
    MemoryManager::Free(record.codeName);
  }
  MemoryManager::Free(localTables);
  localTables = nullptr;
  localTableCount = 0;
}

const LocalNameRecord* FindLocalTable(const char* codeName) {
  if (codeName == nullptr) return nullptr;
  for (int32_t r = 0; r < localTableCount; ++r) {
    const char* tableName = localTables[r].codeName;
    if (tableName != nullptr && std::strcmp(tableName, codeName) == 0) return &localTables[r];
  }
  return nullptr;
}

// The local table of a code, or, with the object runtime on, that of the
// script whose code carries the name (tables of scripts are named after the
// script's compiled function).
const LocalNameRecord* FindLocalTableForCode(const char* codeName) {
  if (const LocalNameRecord* record = FindLocalTable(codeName)) return record;
  if (!GameObjectRuntimeOn) return nullptr;
  const int script = FindScriptIndexOfCode(FindCodeByName(codeName));
  if (script < 0) return nullptr;
  char scriptTableName[1024];
  std::snprintf(scriptTableName, sizeof scriptTableName, "tsl_Script_%s", GetScriptName(script));
  return FindLocalTable(scriptTableName);
}

const char* LocalName(const char* codeName, int32_t position) {
  const LocalNameRecord* record = FindLocalTableForCode(codeName);
  if (record == nullptr || position >= record->count) return nullptr;
  return record->names[position];
}

// An instance variable's name from the instance list, else from the member
// map, searched from its last live slot down.
const char* InstanceVariableName(int32_t position) {
  if (const char* name = instanceNames.At(position)) return name;
  const NameHashMap& map = MemberMap();
  for (uint32_t slot = map.Capacity(); slot-- > 0;) {
    if (map.IsUsed(slot) && map.ValueAt(int(slot)) == position) return map.KeyOfSlot(int(slot));
  }
  return nullptr;
}

bool IsInstanceScope(int32_t scope) {
  return scope == SCOPE_SELF || scope == SCOPE_INSTANCE_ALT || scope == SCOPE_INSTANCE_OTHER ||
         scope >= VARIABLE_SLOT_ID_BASE;
}

bool UsesGlobalNumbering(const KVObjectBase* object) {
  return object != nullptr && object == GlobalScope && !GameObjectRuntimeOn;
}

}  // namespace

// ---------------------------------------------------------------------------

void InitVariableNameTables(int32_t globals, int32_t instances, int32_t) {
  globalCount = globals > 0 ? globals : 0;
  instanceCount = instances > 0 ? instances : 0;
  globalNames.Reset(globalCount);
  instanceNames.Reset(instanceCount);
  ResetMemberMap();
}

int32_t FindVariableIdOfKind(const char* name, int32_t scope, int32_t index) {
  if (name == nullptr) return -1;
  switch (scope) {
    case SCOPE_BUILTIN: {
      const int32_t global = globalNames.Find(name);
      if (global >= 0) return VARIABLE_SLOT_ID_BASE + global;
      const int32_t member = MemberSlotOf(name);
      if (member >= 0) return VARIABLE_SLOT_ID_BASE + member;
      return FindBuiltinVariable(name);
    }
    case SCOPE_GLOBAL:
      // The list was sized to the global count; an index outside it names no
      // global slot.
      if (index < 0 || index >= globalNames.Capacity()) return -1;
      globalNames.Set(index, name);
      return VARIABLE_SLOT_ID_BASE + index;
    case SCOPE_SELF:
      if (index < 0 || index > INT32_MAX - VARIABLE_SLOT_ID_BASE) return -1;
      if (index < instanceNames.Capacity()) instanceNames.Set(index, name);
      AddMember(name, index);
      return VARIABLE_SLOT_ID_BASE + index;
    default:
      if (index < 0 || index > INT32_MAX - VARIABLE_SLOT_ID_BASE) return -1;
      return VARIABLE_SLOT_ID_BASE + index;
  }
}

int32_t FindVariableIdByName(const char* name) {
  if (name == nullptr) return -1;
  const int32_t builtin = FindBuiltinVariable(name);
  if (builtin >= 0) return builtin;
  for (int32_t k = 0; k < flatCount; ++k) {
    if (std::strcmp(flatNames[k], name) == 0) return VARIABLE_SLOT_ID_BASE + k;
  }
  void* grown = MemoryManager::Realloc(flatNames, uint32_t(flatCount + 1) * sizeof(char*),
                                       kVariableSource, 76);
  if (grown == nullptr) return -1;
  flatNames = static_cast<char**>(grown);
  flatNames[flatCount] = CopyName(name);
  return VARIABLE_SLOT_ID_BASE + flatCount++;
}

int32_t FindVariableIdForScope(const char* name, int32_t scopeType) {
  if (name == nullptr) return -1;
  const int32_t builtin = FindBuiltinVariable(name);
  if (builtin >= 0) return builtin;
  const bool any = scopeType == SCOPE_TYPE_ANY;
  if (any || scopeType == SCOPE_TYPE_INSTANCE) {
    const int32_t member = MemberSlotOf(name);
    if (member >= 0) return VARIABLE_SLOT_ID_BASE + member;
  }
  if (any || scopeType == SCOPE_TYPE_GLOBAL) {
    const int32_t global = globalNames.Find(name);
    if (global >= 0) return VARIABLE_SLOT_ID_BASE + global;
  }
  if (any || scopeType == SCOPE_TYPE_LOCAL) {
    const CCode* running = CurrentVMCode();
    const LocalNameRecord* record = running != nullptr ? FindLocalTable(running->name) : nullptr;
    for (int32_t j = 0; record != nullptr && j < record->count; ++j) {
      if (record->names[j] != nullptr && std::strcmp(record->names[j], name) == 0) {
        return VARIABLE_SLOT_ID_BASE + j;
      }
    }
  }
  return -1;
}

int32_t FindSlotOfMember(KVObjectBase* object, const char* name) {
  if (name == nullptr) return -1;
  if (UsesGlobalNumbering(object)) {
    const int32_t global = globalNames.Find(name);
    return global >= 0 ? global : globalNames.Add(name);
  }
  const int32_t member = MemberSlotOf(name);
  if (member >= 0) return member;
  const int32_t position = instanceNames.Add(name);
  if (position >= 0) MemberMap().Insert(CopyName(name), position);
  return position;
}

int32_t FindSlotOfMemberNoAdd(KVObjectBase* object, const char* name) {
  if (name == nullptr) return -1;
  if (UsesGlobalNumbering(object)) return globalNames.Find(name);
  return MemberSlotOf(name);
}

int32_t FindMemberSlot(const char* name) { return name != nullptr ? MemberSlotOf(name) : -1; }

const char* VariableName(const char* codeName, int32_t scope, int32_t id) {
  if (id < VARIABLE_SLOT_ID_BASE) return BuiltinVariableName(id);
  const int32_t position = id - VARIABLE_SLOT_ID_BASE;
  const char* name = nullptr;
  if (GameByteCodeVersion < BYTECODE_VERSION_SCOPED_NAMES) {
    if (position < flatCount) name = flatNames[position];
  } else if (scope == SCOPE_GLOBAL) {
    name = globalNames.At(position);
  } else if (scope == SCOPE_LOCAL || scope == SCOPE_LOCAL_ALT) {
    name = LocalName(codeName, position);
  } else if (IsInstanceScope(scope)) {
    name = InstanceVariableName(position);
  }
  return name != nullptr ? name : kUnknownVariable;
}

// ---------------------------------------------------------------------------
// Local-name tables

namespace {

// A cursor over the code-locals part that refuses to read past its end.
struct LocalsReader {
  const uint8_t* data;
  uint32_t size;
  uint32_t at = 0;

  bool ReadU32(uint32_t& word) {
    if (size - at < 4) return false;
    std::memcpy(&word, data + at, 4);
    at += 4;
    return true;
  }
};

// A zero-terminated text inside the image, or null. Offset 0 names nothing.
bool ImageName(const uint8_t* image, uint32_t imageSize, uint32_t offset, const char*& name) {
  name = nullptr;
  if (offset == 0) return true;
  if (image == nullptr || offset >= imageSize) return false;
  if (std::memchr(image + offset, 0, imageSize - offset) == nullptr) return false;
  name = reinterpret_cast<const char*>(image + offset);
  return true;
}

bool LoadLocalRecord(LocalsReader& reader, const uint8_t* image, uint32_t imageSize,
                     LocalNameRecord& record) {
  uint32_t count = 0;
  uint32_t nameOffset = 0;
  const char* codeName = nullptr;
  if (!reader.ReadU32(count) || !reader.ReadU32(nameOffset)) return false;
  if (!ImageName(image, imageSize, nameOffset, codeName)) return false;
  // Each local takes 8 bytes of the part: a larger count is malformed.
  if (count > (reader.size - reader.at) / 8) return false;
  record.codeName = CopyName(codeName);
  record.names = static_cast<char**>(
      MemoryManager::Alloc(count * uint32_t(sizeof(char*)), kVariableSource, __LINE__, true));
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t unusedIndex = 0;
    const char* localName = nullptr;
    if (!reader.ReadU32(unusedIndex) || !reader.ReadU32(nameOffset)) return false;
    if (!ImageName(image, imageSize, nameOffset, localName)) return false;
    record.names[i] = CopyName(localName);
    record.count = int32_t(i + 1);
  }
  return true;
}

}  // namespace

bool LoadLocalVariableNames(const uint8_t* data, uint32_t size, const uint8_t* image,
                            uint32_t imageSize) {
  FreeLocalTables();
  LocalsReader reader{data, data != nullptr ? size : 0};
  uint32_t records = 0;
  if (!reader.ReadU32(records)) return false;
  // Each record takes at least 8 bytes of the part.
  if (records > (reader.size - reader.at) / 8) return false;
  const uint64_t bytes = uint64_t{records} * sizeof(LocalNameRecord);
  if (bytes > UINT32_MAX) return false;
  localTables = static_cast<LocalNameRecord*>(
      MemoryManager::Alloc(uint32_t(bytes), kVariableSource, __LINE__, true));
  if (localTables == nullptr && records > 0) return false;
  for (uint32_t r = 0; r < records; ++r) {
    // The record is counted before it is read so that a failure frees it.
    localTableCount = int32_t(r + 1);
    if (!LoadLocalRecord(reader, image, imageSize, localTables[r])) {
      FreeLocalTables();
      return false;
    }
  }
  return true;
}

int32_t VMOperandSize(uint8_t typeByte) {
  switch (typeByte & 0x0F) {
    case 0:
    case 3:
      return 8;
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
      return 4;
    default:
      return 0;
  }
}

int32_t GlobalVariableCount() { return globalCount; }
int32_t InstanceVariableCount() { return instanceCount; }

void VariableNames_Shutdown() {}

void ClearVariableNameTables() {
  globalNames.Free();
  instanceNames.Free();
  ResetMemberMap();
  FreeFlatNames();
  FreeLocalTables();
  globalCount = 0;
  instanceCount = 0;
}

int32_t GlobalNameCount() { return globalNames.Count(); }
int32_t InstanceNameCount() { return instanceNames.Count(); }
int32_t FlatNameCount() { return flatCount; }
const char* GlobalNameAt(int32_t position) { return globalNames.At(position); }
const char* InstanceNameAt(int32_t position) { return instanceNames.At(position); }
