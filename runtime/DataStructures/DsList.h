// The ds list: a growable array of script values with the copy rule, nested
// marks and precision of every data structure (DsRegistry.h).
#pragma once

#include <cstdint>

#include "runtime/DataStructures/DsRegistry.h"

class CDS_List final : public DsStructure {
 public:
  // Type codes of the text form: the current one and the older one read.
  static constexpr int32_t kTextCode = 302;
  static constexpr int32_t kOlderTextCode = 301;

  CDS_List() = default;
  // Clears the list (destroying what its items mark) and frees the storage.
  ~CDS_List() override;
  CDS_List(const CDS_List&) = delete;
  CDS_List& operator=(const CDS_List&) = delete;

  int32_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  int32_t Capacity() const { return capacity_; }

  // Appends a copy. The capacity grows by max(16, capacity / 8) places.
  void Add(const ScriptValue& value) {
    // Numbers into a free place: the plain 16-byte copy, inline.
    if (count_ < capacity_ && ValueHasPlainCopy(value) && !ValueNeedsRelease(items_[count_])) {
      CopyPlainValue(items_[count_++], value);
      return;
    }
    AddSlow(value);
  }
  // Inserts a copy before `index`; index == count appends; nothing outside
  // 0..count.
  void Insert(int32_t index, const ScriptValue& value);
  // Removes the item (a structure it marks stays alive); nothing outside
  // 0..count-1.
  void Delete(int32_t index);
  // Stores a copy at index, first growing the list to index + 1 items; `out`
  // (when given) receives a copy of what the place held. A negative index
  // raises "DS_LIST index is negative (%d)\n" and stores nothing.
  void Set(int32_t index, const ScriptValue& value, ScriptValue* out = nullptr);
  // Stores a copy at index; nothing outside 0..count-1.
  void Replace(int32_t index, const ScriptValue& value);
  // The item itself, or null outside 0..count-1.
  ScriptValue* GetItem(int32_t index) {
    return (index >= 0 && index < count_) ? &items_[index] : nullptr;
  }
  const ScriptValue* GetItem(int32_t index) const {
    return (index >= 0 && index < count_) ? &items_[index] : nullptr;
  }
  // First position whose item equals the value under DsPrecision, or -1.
  int32_t FindIndex(const ScriptValue& value) const;

  // Removes every item, destroying the structures that marked items name.
  // Capacity and storage stay. Takes DsMutex.
  void Clear();
  // Becomes a copy of the source (every place of its storage); null clears.
  // Marked items are copied with their marks, so both lists then name the
  // same nested structures.
  void Copy(const CDS_List* source);
  // Insertion sort. Ascending keeps equal items in their order; descending
  // moves items past their equals (equal items come out reversed).
  void Sort(bool ascending);
  // count x 8 swaps of two places drawn from the runtime's generator.
  void Shuffle();

  // Text form (a new memory-manager block the caller frees).
  char* Write() const;
  // Replaces the content with that of a text form. False, with the list
  // unchanged, for another kind's text; a damaged text is refused the same
  // way and reported on the debug console.
  bool Read(const char* text, bool legacy);

  void VisitValues(DsValueVisit visit, void* context) override;

 private:
  // Makes the storage hold at least `capacity` places (fresh places are the
  // real 0) and sets the capacity.
  void SetCapacity(int64_t capacity);
  void AddSlow(const ScriptValue& value);
  // Grows the storage block to hold `places`. The block grows at least
  // geometrically, so that the small capacity steps of appends do not copy
  // the whole list each time; places beyond the capacity are never written
  // and stay the real 0, so the larger block is not observable.
  void ReserveStorage(int64_t places);
  // Replaces the content by `count` values that the caller built (the list
  // takes them over); used by Read once a whole text has been decoded.
  void TakeOver(ScriptValue* items, int32_t count);

  int32_t count_ = 0;
  int32_t capacity_ = 0;
  ScriptValue* items_ = nullptr;  // memory-manager block of storagePlaces_ places
  int64_t storagePlaces_ = 0;
};

// ---------------------------------------------------------------------------
// Registry of lists

// The list of that index, or null (no report).
inline CDS_List* FindDsList(int32_t index) { return DsListTable.Get(index); }
// The list, or reports "Data structure with index does not exist." (non-fatal)
// and gives null.
CDS_List* GetDsList(int32_t index);
// A list index by the slot rule; the slot is left for the caller to fill.
int32_t AllocDsListSlot();
// Takes a slot and stores a new empty list there; answers the index.
int32_t CreateDsListDirect();
// Appends a 64-bit integer item; an invalid list is reported.
void DsListAddInt64(int32_t list, int64_t number);
// Appends the map index as a real and marks it as a map: the list owns it.
void DsListAddMapIndex(int32_t list, int32_t map);
// As ds_list_clear.
void DsListClearDirect(int32_t list);
