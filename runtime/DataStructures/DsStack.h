// The ds stack: script values taken out last in, first out, with the copy
// rule and precision of every data structure (DsRegistry.h).
#pragma once

#include <cstdint>

#include "runtime/DataStructures/DsRegistry.h"

class CDS_Stack final : public DsStructure {
 public:
  // Type codes of the text form: the current one and the older one read.
  static constexpr int32_t kTextCode = 102;
  static constexpr int32_t kOlderTextCode = 101;

  CDS_Stack() = default;
  ~CDS_Stack() override;
  CDS_Stack(const CDS_Stack&) = delete;
  CDS_Stack& operator=(const CDS_Stack&) = delete;

  int32_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  int32_t Capacity() const { return capacity_; }

  // Stores a copy on top; the storage grows by 16 places when full.
  void Push(const ScriptValue& value);
  // Removes the top and answers its place, which keeps the value until a
  // later push overwrites it; null when empty.
  const ScriptValue* Pop();
  // The top place, or null when empty.
  const ScriptValue* Top() const { return count_ > 0 ? &items_[count_ - 1] : nullptr; }
  // Releases every place and frees the storage.
  void Clear();
  // Becomes a copy of every place of the source's storage; null clears.
  void Copy(const CDS_Stack* source);

  // Text form (a new memory-manager block the caller frees): count, then the
  // values bottom first.
  char* Write() const;
  // Replaces the content with that of a text form. False, with the stack
  // unchanged, for another kind's text; a damaged text is refused the same
  // way and reported on the debug console.
  bool Read(const char* text, bool legacy);

  // Places 0..count-1.
  void VisitValues(DsValueVisit visit, void* context) override;

 private:
  // Sets the capacity; places given up are released first.
  void SetCapacity(int32_t capacity);

  int32_t count_ = 0;
  int32_t capacity_ = 0;
  ScriptValue* items_ = nullptr;  // memory-manager block of at least capacity_ places
};

// Index of a new empty stack in the lowest free slot of the stack table.
int32_t CreateDsStack();
// The stack of that index, or null (no report).
inline CDS_Stack* FindDsStack(int32_t index) { return DsStackTable.Get(index); }

// ---------------------------------------------------------------------------
// Storage helpers shared by stacks, queues and priority queues

// Decodes `count` values of a text form into a new block, so that a damaged
// text never leaves a half-read structure. False (nothing allocated kept)
// when a value is damaged; a count of 0 gives a null block.
bool DsReadValueBlock(CStream& stream, DsValueLayout layout, int32_t count, ScriptValue** block);
// Releases `count` places of a block and frees it.
void DsFreeValueBlock(ScriptValue* block, int32_t count);
// Releases the places from `from` up to `to` - 1 (each becomes undefined).
void DsReleasePlaces(ScriptValue* storage, int32_t from, int32_t to);

// Moves a value's bytes from the place at `oldAddress` into `to` (no
// reference changes). An array that named the old place as the value that
// may write it in place names the new place instead, so that no stale
// address keeps that right.
inline void DsMoveValueBytes(ScriptValue& to, const ScriptValue& bytes, const ScriptValue* oldAddress) {
  to = bytes;
  if (to.Kind() == KIND_ARRAY && to.array != nullptr && to.array->owner == oldAddress) to.array->owner = &to;
}
