// What every data structure ("ds") shares: the six per-kind tables that hand
// out indices, the lock "DsMutex", the ds precision, the rules by which
// values enter and leave a structure, the marks of nested maps and lists,
// and the text-form helpers for one value.
//
// A script never holds a structure, only its index in the table of its
// kind, so map 0 and list 0 are different structures. Every structure class
// derives from DsStructure; the tables, shut-down and the collector work on
// that base and know nothing of the concrete classes.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"
#include "runtime/Base/ValueCompare.h"

class CStream;
struct GCGeneration;

// ---------------------------------------------------------------------------
// Kinds (the values of the ds_type_* constants)

enum DsKind : int32_t {
  DS_KIND_MAP = 1,
  DS_KIND_LIST = 2,
  DS_KIND_STACK = 3,
  DS_KIND_QUEUE = 4,
  DS_KIND_GRID = 5,
  DS_KIND_PRIORITY = 6,
};

// The text every ds built-in reports for an index that names no structure.
inline constexpr const char* kDsIndexErrorText = "Data structure with index does not exist.";

// ---------------------------------------------------------------------------
// Nested marks: the top bits of a stored value's kind word say that the
// value is the index of a map or list owned by the structure holding it.
// Everything that dispatches on the kind looks at the low 24 bits only, so a
// marked value is an ordinary number elsewhere.

inline constexpr uint32_t DS_MARK_MAP = 0x80000000u;   // bit 31
inline constexpr uint32_t DS_MARK_LIST = 0x40000000u;  // bit 30
inline constexpr uint32_t DS_KIND_TOP_BITS = 0xFF000000u;

// True when the value carries either mark (kind word above 0x3FFFFFFF).
inline bool DsValueIsMarked(const ScriptValue& value) { return value.kind > 0x3FFFFFFFu; }
// The copy a built-in hands back to a script: top 8 bits of the kind cleared.
inline void DsClearMarks(ScriptValue& value) { value.kind &= ~DS_KIND_TOP_BITS; }

// ---------------------------------------------------------------------------
// Precision of every equality test and ordering inside the structures.

extern double DsPrecision;  // 1e-08 at start
inline constexpr double DEFAULT_DS_PRECISION = 1e-08;
// Stores the absolute value (ds_set_precision).
void SetDsPrecision(double precision);

// -1, 0 or 1 under DsPrecision; changes nothing and raises no error.
inline int DsCompareValues(const ScriptValue& a, const ScriptValue& b) {
  return CompareValues(a, b, DsPrecision, false);
}
inline bool DsValuesEqual(const ScriptValue& a, const ScriptValue& b) { return DsCompareValues(a, b) == 0; }

// The text of a string value, else "".
inline const char* ValueStringOrEmpty(const ScriptValue& value) {
  const char* text = GetValueString(value);
  return text != nullptr ? text : "";
}

// ---------------------------------------------------------------------------
// Value rules

// Stores a copy of `source` in a place that holds a value: the old content
// is released first (an owned pointer's object is deleted), then the whole
// kind word (marks included) and the flags are copied, strings and arrays
// shared by reference, objects announced to the collector's write barrier.
inline void DsStoreValue(ScriptValue& place, const ScriptValue& source) { CopyValue(place, source); }
// Stores a copy in storage that holds no value yet (zeroed or fresh).
inline void DsStoreNewValue(ScriptValue* place, const ScriptValue& source) { CopyConstructValue(place, source); }
// Releases what the place holds; it becomes undefined.
inline void DsReleaseValue(ScriptValue& place) { AssignValueUndefined(place); }

// Makes a value storage block hold at least `places` values; added places
// are zeroed (the real 0) and the block is never shrunk. A size that cannot
// be allocated ends the game through the memory manager's fatal error.
ScriptValue* DsResizeValueStorage(ScriptValue* storage, int64_t places);

// ---------------------------------------------------------------------------
// DsMutex: guards the map table and map contents against the runtime's
// other threads (asynchronous events, networking, the collector). Created
// on first use; re-entrant, so nested clears take it again.

void DsMutex_Lock();
void DsMutex_Unlock();

class DsMutexLock {
 public:
  DsMutexLock() { DsMutex_Lock(); }
  ~DsMutexLock() { DsMutex_Unlock(); }
  DsMutexLock(const DsMutexLock&) = delete;
  DsMutexLock& operator=(const DsMutexLock&) = delete;
};

// ---------------------------------------------------------------------------
// Structures

// Called once per value that a structure hands to the collector.
using DsValueVisit = void (*)(ScriptValue& value, void* context);

class DsStructure {
 public:
  virtual ~DsStructure() = default;
  // Calls visit for every value the collector must see (lists: items; maps:
  // key then value of each entry in bucket order; grids: every cell;
  // stacks: places 0..count-1; queues: every place of the storage;
  // priority queues: values 0..capacity-1, then priorities). Changes
  // nothing and takes no lock.
  virtual void VisitValues(DsValueVisit visit, void* context) = 0;

  // Collector hooks over the values VisitValues gives: CollectObjects
  // appends their objects to a generation's root list, MarkObjects marks
  // them (DsCollectorHooks.cpp).
  void CollectObjects(GCGeneration* generation);
  void MarkObjects(uint32_t* bitmap, int32_t bitCount);

  // Set while the structure is being cleared or destroyed: a nested mark
  // that leads back to it (a structure owning itself, directly or through
  // others) is then skipped instead of destroying it a second time.
  bool IsBeingCleared() const { return beingCleared_; }

 protected:
  // Scoped flag for Clear and the destructor.
  class ClearGuard {
   public:
    explicit ClearGuard(DsStructure& structure) : structure_(structure), saved_(structure.beingCleared_) {
      structure.beingCleared_ = true;
    }
    ~ClearGuard() { structure_.beingCleared_ = saved_; }
    ClearGuard(const ClearGuard&) = delete;
    ClearGuard& operator=(const ClearGuard&) = delete;

   private:
    DsStructure& structure_;
    bool saved_;
  };

 private:
  bool beingCleared_ = false;
};

// ---------------------------------------------------------------------------
// Tables: one per kind. Entries from `used` up to `capacity` are always
// empty; `used` is the high-water mark of handed-out indices and is never
// lowered, so an index is valid when 0 <= index < used and its slot is
// filled. New indices reuse the lowest empty slot first.

class DsTableBase {
 public:
  static constexpr int32_t kGrowth = 16;  // slots added when the table is full

  int32_t Capacity() const { return capacity_; }
  int32_t Used() const { return used_; }
  DsStructure* const* Slots() const { return slots_; }

  // The lowest empty slot below used, else a new slot at the end (the slot
  // array grows by kGrowth entries). The slot stays empty for the caller.
  int32_t TakeSlot();
  // Takes a slot and stores the structure in it; answers the index.
  int32_t Insert(DsStructure* structure);
  // Fills a slot that TakeSlot handed out.
  void Store(int32_t index, DsStructure* structure);

  // The structure, or null when the index names none.
  DsStructure* Lookup(int32_t index) const {
    if (index < 0 || index >= used_) return nullptr;
    return slots_[index];
  }
  // Empties the slot and answers what it held (null when none); the caller
  // owns the structure.
  DsStructure* Detach(int32_t index);
  // Empties the slot first, then deletes the structure (so that a mark
  // leading back to it finds it gone). False when the slot was empty.
  bool Destroy(int32_t index);
  // Destroys every structure, index 0 first.
  void DestroyAll();
  // Filled slots below used (debug statistics; no lock).
  int32_t CountLive() const;

  // Visits every structure below used, index 0 first.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (int32_t index = 0; index < used_; ++index) {
      if (slots_[index] != nullptr) visit(index, slots_[index]);
    }
  }

  // Back to the state at start: no slot array (the structures are not
  // deleted; for tests after DestroyAll).
  void ResetForTests();

 private:
  int32_t capacity_ = 0;
  DsStructure** slots_ = nullptr;
  int32_t used_ = 0;
};

// A table whose entries are all of class T.
template <typename T>
class DsTable : public DsTableBase {
 public:
  T* Get(int32_t index) const { return static_cast<T*>(Lookup(index)); }
};

class CDS_Map;
class CDS_List;
class CDS_Stack;
class CDS_Queue;
class CDS_Grid;
class CDS_Priority;

extern DsTable<CDS_Map> DsMapTable;
extern DsTable<CDS_List> DsListTable;
extern DsTable<CDS_Stack> DsStackTable;
extern DsTable<CDS_Queue> DsQueueTable;
extern DsTable<CDS_Grid> DsGridTable;
extern DsTable<CDS_Priority> DsPriorityTable;

// The table of a kind number 1..6, or null.
DsTableBase* DsTableOfKind(int32_t kind);

// The slot array of a kind and, in *used, its used count (for the debugger
// link and statistics); entries are DsStructure pointers or null.
DsStructure* const* GetDsGridTable(int32_t* used);
DsStructure* const* GetDsStackTable(int32_t* used);
DsStructure* const* GetDsQueueTable(int32_t* used);
DsStructure* const* GetDsPriorityTable(int32_t* used);

int32_t CountDsMaps();
int32_t CountDsLists();
int32_t CountDsGrids();
int32_t CountDsStacks();
int32_t CountDsQueues();
int32_t CountDsPriorities();

// Follows the mark of a value leaving a structure that owns what it marks
// (list and map clears): a map mark destroys the map the value names, else
// a list mark destroys the list; an index naming nothing, or a structure
// already being cleared, is skipped silently. Takes DsMutex.
void DsDestroyMarkedStructure(const ScriptValue& value);

// Hands the collector the hooks of all six kinds and the DsMutex operations
// it takes around them; the tables call it when they hand out their first
// slot, so the collector walks the structures as soon as any exists.
void RegisterDsCollectorHooks();

// Shut-down: destroys every map, list, stack, queue, grid and priority queue
// in that order under DsMutex, then sets async_load's map index to -1.
void DestroyAllDataStructures();

// ---------------------------------------------------------------------------
// Text form of one value (shared by the readers and writers of every kind)

// How a reader lays out the values it reads.
enum DsValueLayout : int32_t {
  DS_LAYOUT_CURRENT = 0,  // current type code (and every map)
  DS_LAYOUT_LEGACY = 1,   // the read built-ins' legacy flag: kind, real, string
  DS_LAYOUT_OLDER = 2,    // older type code (ending in 1)
};

// Appends the kind (low 24 bits only: marks are not kept) and the payload.
void WriteValue(CStream& stream, const ScriptValue& value);
// Releases the target, then reads one value into it. False when the data
// is cut short or a count in it cannot be right (the target is then
// undefined); a reader then refuses the whole text.
bool ReadValue(CStream& stream, ScriptValue& target, DsValueLayout layout);

// The upper-case hexadecimal text of the bytes written to the stream so far
// (position 0 up to the stream's position), as a new memory-manager block.
char* DsStreamToText(const CStream& stream);

// Decodes a text form and checks its type code. On success the stream is
// at the first field and *layout says how to read the values: legacy when
// the flag is set, else older for the older code, else current.
// False, with nothing reported, for another code.
bool DsOpenTextForm(const char* text, CStream& stream, int32_t currentCode, int32_t olderCode, bool legacy,
                    DsValueLayout* layout);

// Reads a count that must be followed by at least count * minimumBytes
// more bytes (each value takes at least 4 bytes: its kind). False for a
// negative count or one that the data cannot hold.
bool DsReadCount(CStream& stream, int64_t minimumBytes, int32_t* count);

// Smallest number of bytes one value takes in a layout.
inline int64_t DsMinimumValueBytes(DsValueLayout layout) { return layout == DS_LAYOUT_LEGACY ? 16 : 4; }

// The debug-console line of a refused text form: `what` names the reader,
// e.g. "ds_list_read". The structure is left as it was.
void DsReportDamagedText(const char* what);
