#include "runtime/DataStructures/DsStack.h"

#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Stream.h"

// ---------------------------------------------------------------------------
// Storage helpers

void DsReleasePlaces(ScriptValue* storage, int32_t from, int32_t to) {
  for (int32_t place = from; place < to; ++place) DsReleaseValue(storage[place]);
}

void DsFreeValueBlock(ScriptValue* block, int32_t count) {
  DsReleasePlaces(block, 0, count);
  MEM_FREE(block);
}

bool DsReadValueBlock(CStream& stream, DsValueLayout layout, int32_t count, ScriptValue** block) {
  *block = count > 0 ? DsResizeValueStorage(nullptr, count) : nullptr;
  for (int32_t place = 0; place < count; ++place) {
    if (!ReadValue(stream, (*block)[place], layout)) {
      DsFreeValueBlock(*block, count);
      *block = nullptr;
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Stack

CDS_Stack::~CDS_Stack() { Clear(); }

void CDS_Stack::SetCapacity(int32_t capacity) {
  if (capacity < capacity_) DsReleasePlaces(items_, capacity, capacity_);
  items_ = DsResizeValueStorage(items_, capacity);
  capacity_ = capacity;
}

void CDS_Stack::Push(const ScriptValue& value) {
  if (count_ < capacity_) {
    DsStoreValue(items_[count_++], value);
    return;
  }
  // The value may be one of this stack's own places, which the growth moves.
  ScriptValue held;
  CopyConstructValue(&held, value);
  SetCapacity(count_ + 16);
  DsStoreValue(items_[count_++], held);
  FreeValue(held);
}

const ScriptValue* CDS_Stack::Pop() {
  if (count_ == 0) return nullptr;
  return &items_[--count_];
}

void CDS_Stack::Clear() {
  DsReleasePlaces(items_, 0, capacity_);
  MEM_FREE(items_);
  items_ = nullptr;
  count_ = 0;
  capacity_ = 0;
}

void CDS_Stack::Copy(const CDS_Stack* source) {
  if (source == this) return;
  if (source == nullptr) {
    Clear();
    return;
  }
  SetCapacity(source->capacity_);
  for (int32_t place = 0; place < capacity_; ++place) DsStoreValue(items_[place], source->items_[place]);
  count_ = source->count_;
}

char* CDS_Stack::Write() const {
  CStream stream;
  stream.WriteInt32(kTextCode);
  stream.WriteInt32(count_);
  for (int32_t place = 0; place < count_; ++place) WriteValue(stream, items_[place]);
  return DsStreamToText(stream);
}

bool CDS_Stack::Read(const char* text, bool legacy) {
  CStream stream;
  DsValueLayout layout = DS_LAYOUT_CURRENT;
  if (!DsOpenTextForm(text, stream, kTextCode, kOlderTextCode, legacy, &layout)) return false;
  int32_t count = 0;
  ScriptValue* values = nullptr;
  if (!DsReadCount(stream, DsMinimumValueBytes(layout), &count) ||
      !DsReadValueBlock(stream, layout, count, &values)) {
    DsReportDamagedText("ds_stack_read");
    return false;
  }
  Clear();
  items_ = values;
  count_ = capacity_ = count;
  return true;
}

void CDS_Stack::VisitValues(DsValueVisit visit, void* context) {
  for (int32_t place = 0; place < count_; ++place) visit(items_[place], context);
}

int32_t CreateDsStack() { return DsStackTable.Insert(new CDS_Stack()); }
