// Script objects: the one record behind every KIND_OBJECT value (structs,
// Locals objects, method values, accessor pairs, the global object and the
// running instances), its member storage, the two pools that recycle objects
// and member values, and the table through which the collector finds every
// live object.
//
// Members are ScriptValues addressed by member id (a variable slot or the id
// of a member name). An object keeps them either in a slot array (member id n
// is element n) or, without one, in a SlotMap from id to a pooled 16-byte
// value record.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"
#include "runtime/Platform/OpenHashMap.h"

class KVObjectBase;

// ---------------------------------------------------------------------------
// Kinds and flags

// KVObjectBase::objectKind. 1 is an instance (OBJECT_KIND_INSTANCE, declared
// with CInstance in runtime/Object/Instance.h).
constexpr int32_t OBJECT_KIND_STRUCT = 0;         // struct or plain object
constexpr int32_t OBJECT_KIND_ACCESSOR_PAIR = 2;  // getter in member 0, setter in member 1
constexpr int32_t OBJECT_KIND_METHOD = 3;         // method value / function object (CScriptRef)

// KVObjectBase::flags.
constexpr uint32_t OBJECT_FLAG_EXTENSIBLE = 1;    // members may be added
constexpr uint32_t OBJECT_FLAG_DISPOSE_RAN = 2;   // the struct's "dispose" method has run

// Property hooks of the object runtime; null hooks are inherited along the
// prototype chain (see ObjectRuntime.h).
using GetOwnPropertyHook = void (*)(KVObjectBase* object, ScriptValue& out, const char* name);
using DeletePropertyHook = void (*)(KVObjectBase* object, ScriptValue& out, const char* name, bool throwFlag);
// Answers 1 done, 0 rejected, 2 rejected while throwFlag was set.
using DefineOwnPropertyHook = int (*)(KVObjectBase* object, const char* name, const ScriptValue& descriptor,
                                      bool throwFlag);

// ---------------------------------------------------------------------------
// SlotMap: member id -> pooled value record

// Member ids are never negative and HashInt32 is a bijection, so equal hashes
// mean equal ids; keys are compared anyway because the map stores a hash that
// would be 0 (its empty mark) as 1.
inline uint32_t HashInt32(uint32_t key) { return 1u - key * 1640531535u; }
struct MemberIdHash {
  static uint32_t Hash(int32_t id) { return HashInt32(uint32_t(id)); }
  static bool Equal(int32_t a, int32_t b) { return a == b; }
};

class SlotMap : public OpenHashMap<int32_t, ScriptValue*, MemberIdHash> {
 public:
  static constexpr uint32_t kInitialCapacity = 8;
  SlotMap() : OpenHashMap(kInitialCapacity) {}

  // The member's value record, or null.
  ScriptValue* Find(int32_t id) {
    ScriptValue** value = Lookup(id);
    return value ? *value : nullptr;
  }
  // Walks the used entries in entry order: *cursor starts at 0 and is left
  // past the entry returned. Null at the end; *id receives the member id.
  ScriptValue* Next(uint32_t* cursor, int32_t* id = nullptr);
  // Like Next, but removes the entry it returns; meant for taking every
  // entry in turn while an object is emptied.
  ScriptValue* TakeNext(uint32_t* cursor, int32_t* id = nullptr);
  // The n-th used entry in entry order, or null when n < 0 or n >= count.
  ScriptValue* NthUsed(int32_t n, int32_t* id = nullptr);
};

// ---------------------------------------------------------------------------
// Objects

// The root of the script object classes. Slot 1 of the virtual table is the
// member lookup that compiled code calls on objects without a slot array.
class CInstanceBase {
 public:
  virtual ~CInstanceBase() = default;
  virtual ScriptValue* FindOrAddSlot(int32_t id) = 0;
};

class KVObjectBase : public CInstanceBase {
 public:
  // Sized for slotCount member ids; members created on first use get the
  // kind word defaultKind. Does not register the object (see AllocObject and
  // RegisterScriptObject).
  KVObjectBase(int32_t slotCount, uint32_t defaultKind);
  // Releases every member and frees the member storage and runtime blocks.
  ~KVObjectBase() override;
  KVObjectBase(const KVObjectBase&) = delete;
  KVObjectBase& operator=(const KVObjectBase&) = delete;

  // Member by id in the SlotMap, created when absent (kind defaultKind,
  // payload and flags 0). GetSlot is the non-virtual form.
  ScriptValue* FindOrAddSlot(int32_t id) override;
  ScriptValue* GetSlot(int32_t id);
  // Member by id in the SlotMap, or null; never creates one.
  ScriptValue* FindSlot(int32_t id);
  // Element id of the slot array when there is one, else GetSlot(id).
  ScriptValue* SlotAt(int32_t id);
  // SlotAt of the name's member id (the name is added to the member-name map
  // when new).
  ScriptValue* MemberByName(const char* name);
  // SlotAt of the name's member id, or null when the name has no id.
  ScriptValue* FindMemberByName(const char* name);
  // True when the SlotMap holds the name's member with a kind other than
  // KIND_UNSET (the slot array is not consulted).
  bool HasMember(const char* name);
  bool AcceptsMembers() const { return (flags & OBJECT_FLAG_EXTENSIBLE) != 0; }
  // Gives this object a copy of the source's SlotMap members (copied as
  // CopyConstructValue does).
  void CopySlotMap(KVObjectBase* source);

  // Member-adding family: nothing while the object is not extensible;
  // otherwise the named member's old content is released and it becomes the
  // given value with `attributes` as its flags word.
  void AddString(const char* name, const char* text, uint32_t attributes);
  void AddValue(const char* name, const ScriptValue& value, uint32_t attributes);
  void AddInt(const char* name, int32_t number, uint32_t attributes);
  void AddReal(const char* name, double number, uint32_t attributes);
  void AddObject(const char* name, KVObjectBase* object, uint32_t attributes);
  void AddPointer(const char* name, void* pointer, uint32_t attributes);
  void AddBool(const char* name, bool truth, uint32_t attributes);

  ScriptValue* slots = nullptr;          // slot array, or null (members in slotMap)
  KVObjectBase* poolNext = nullptr;      // object pool / collector chain link
  KVObjectBase* scopeLink = nullptr;     // outer scope of a Locals object
  KVObjectBase* prototype = nullptr;     // prototype chain of the object runtime
  void* runtimeBlockA = nullptr;         // memory-manager blocks owned by the object runtime
  void* runtimeBlockB = nullptr;
  const char* className = nullptr;       // static text, or null
  GetOwnPropertyHook getOwnProperty = nullptr;
  DeletePropertyHook deleteProperty = nullptr;
  DefineOwnPropertyHook defineOwnProperty = nullptr;
  SlotMap* slotMap = nullptr;            // created on first use
  int32_t slotCount;                     // member ids the object is sized for
  uint32_t flags = OBJECT_FLAG_EXTENSIBLE;
  int32_t slotCapacity;                  // values the slot array holds
  uint32_t markEpoch;                    // collection that last marked the object
  int32_t generation = 0;                // collector generation 0..3
  uint32_t allocEpoch;                   // collection when allocated or taken from the pool
  int32_t tableIndex = -1;               // ObjectTable index, -1 when not registered
  int32_t objectKind = OBJECT_KIND_STRUCT;
  uint32_t defaultKind;                  // kind of members created on first use
  uint32_t visitMark = 0;                // cycle guard of the value-to-text conversion

 private:
  ScriptValue* InsertNewMember(int32_t id);
  ScriptValue* PrepareMemberForAdd(const char* name);
};

// ---------------------------------------------------------------------------
// The table of every registered object (the collector's view of them)

class ObjectTable {
 public:
  // Stores the object in the first free entry from freeHint on (growing the
  // table by half when full); answers the index, -1 when none was found.
  static int32_t Add(KVObjectBase* object);
  // Empties the entry.
  static void Remove(int32_t index);

  static KVObjectBase* At(int32_t index) {
    return (index >= 0 && index < capacity) ? items[index] : nullptr;
  }

  static KVObjectBase** items;
  static int32_t capacity;
  static int32_t count;     // live entries
  static int32_t freeHint;  // where the next search starts
};

// Registers an object made outside AllocObject (instances, method values):
// table entry, generation 0, allocation epoch and, with the collector on,
// generation 0's index range.
void RegisterScriptObject(KVObjectBase* object);
// Takes an object out of the table and out of every remembered set of the
// collector (an instance or method value that is about to be deleted).
void UnregisterScriptObject(KVObjectBase* object);

// ---------------------------------------------------------------------------
// Pools

// A 16-byte member value record from the pooled value list (or a new one);
// its content is left for the caller.
ScriptValue* TakePooledValue();
// Puts a released record back on the pooled value list.
void ReturnPooledValue(ScriptValue* record);
// Splices a chain of records (linked through their first word) onto the
// pooled value list.
void ReturnPooledValueChain(ScriptValue* head, ScriptValue* tail);
// Pushes an emptied object onto the object pool.
void ReturnPooledObject(KVObjectBase* object);
// Splices a chain of emptied objects (linked through poolNext) onto the pool.
void ReturnPooledObjectChain(KVObjectBase* head, KVObjectBase* tail);
int32_t PooledObjectCount();
int32_t PooledValueCount();

// A plain object from the object pool (or new), sized for slotCount member
// ids, with a slot array when allocateSlots; registered in the ObjectTable.
KVObjectBase* AllocObject(int32_t slotCount, uint32_t defaultKind, bool allocateSlots);

// Disposes of an object: a method value is deleted at once; anything else
// leaves the table, has its "dispose" method run (structs, while disposal
// calls are enabled), is emptied and goes to the object pool.
void DisposeObject(KVObjectBase* object, bool keepSmallMap);
// The same without the "dispose" call (the collector runs those itself).
void DisposeObjectWithoutDisposeCall(KVObjectBase* object, bool keepSmallMap);
// Releases every member of the object. Released SlotMap records go onto the
// given list (head/tail, tail set by the first push) or, with null list
// pointers, straight onto the pooled value list. With keepSmallMap a SlotMap
// of capacity 8 or less stays with the object, empty.
void FreeObjectContents(KVObjectBase* object, bool keepSmallMap, ScriptValue** valueListHead,
                        ScriptValue** valueListTail);
// The callable "dispose" member of a struct without a slot array whose
// dispose has not run yet; KIND_UNSET otherwise.
ScriptValue GetDisposeMethod(KVObjectBase* object);
// Deletes every pooled object through its own destructor (shut-down).
void DestroyPooledObjects();

// Releases one member value (string and array references dropped, an owned
// pointer deleted) and leaves it KIND_UNDEFINED with payload and flags 0.
void ReleaseMemberValue(ScriptValue& value);

// True for a method value (typeof answers "method").
bool IsMethodValue(const KVObjectBase* object);
// The value-to-text conversion's cycle guard: when the object's visit mark is
// below startMark, sets it to mark and answers true.
bool MarkObjectVisited(KVObjectBase* object, uint32_t startMark, uint32_t mark);
// Calls the object's callable "toString" member with the object as self and
// stores the result; false (result untouched) when it has none.
bool CallObjectToString(KVObjectBase* object, ScriptValue& result);
