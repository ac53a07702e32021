#include "runtime/DataStructures/DsPriority.h"

#include "runtime/DataStructures/DsStack.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Stream.h"

namespace {

// Sets one array's capacity; places given up are released first.
ScriptValue* ResizePlaces(ScriptValue* storage, int32_t oldCapacity, int32_t newCapacity) {
  if (newCapacity < oldCapacity) DsReleasePlaces(storage, newCapacity, oldCapacity);
  return DsResizeValueStorage(storage, newCapacity);
}

}  // namespace

CDS_Priority::~CDS_Priority() { Clear(); }

void CDS_Priority::SetCapacities(int32_t values, int32_t priorities) {
  values_ = ResizePlaces(values_, valueCapacity_, values);
  valueCapacity_ = values;
  priorities_ = ResizePlaces(priorities_, priorityCapacity_, priorities);
  priorityCapacity_ = priorities;
}

void CDS_Priority::Add(const ScriptValue& value, const ScriptValue& priority) {
  if (count_ < valueCapacity_ && count_ < priorityCapacity_) {
    DsStoreValue(values_[count_], value);
    DsStoreValue(priorities_[count_], priority);
    ++count_;
    return;
  }
  // Either argument may be one of this queue's own places, which the growth
  // moves.
  ScriptValue heldValue;
  ScriptValue heldPriority;
  CopyConstructValue(&heldValue, value);
  CopyConstructValue(&heldPriority, priority);
  SetCapacities(count_ + 16, count_ + 16);
  DsStoreValue(values_[count_], heldValue);
  DsStoreValue(priorities_[count_], heldPriority);
  ++count_;
  FreeValue(heldValue);
  FreeValue(heldPriority);
}

int32_t CDS_Priority::ExtremePosition(Extreme which) const {
  int32_t best = 0;
  for (int32_t i = 1; i < count_; ++i) {
    const int order = DsCompareValues(priorities_[i], priorities_[best]);
    if (which == Extreme::kMin ? order < 0 : order > 0) best = i;
  }
  return best;
}

const ScriptValue* CDS_Priority::FindExtreme(Extreme which) const {
  return count_ > 0 ? &values_[ExtremePosition(which)] : nullptr;
}

const ScriptValue* CDS_Priority::FindMin() const { return FindExtreme(Extreme::kMin); }
const ScriptValue* CDS_Priority::FindMax() const { return FindExtreme(Extreme::kMax); }

void CDS_Priority::DeleteExtreme(ScriptValue& out, Extreme which) {
  AssignValueReal(out, 0.0);
  if (count_ == 0) return;
  const int32_t best = ExtremePosition(which);
  CopyValue(out, values_[best]);
  DsReleaseValue(values_[best]);
  DsReleaseValue(priorities_[best]);
  // The last pair moves into the hole as raw bytes; its old places become
  // plain reals so that nothing is released twice.
  const int32_t last = count_ - 1;
  DsMoveValueBytes(values_[best], values_[last], &values_[last]);
  DsMoveValueBytes(priorities_[best], priorities_[last], &priorities_[last]);
  values_[last] = MakeRealValue(0.0);
  priorities_[last] = MakeRealValue(0.0);
  --count_;
}

void CDS_Priority::DeleteMin(ScriptValue& out) { DeleteExtreme(out, Extreme::kMin); }
void CDS_Priority::DeleteMax(ScriptValue& out) { DeleteExtreme(out, Extreme::kMax); }

int32_t CDS_Priority::FindValuePosition(const ScriptValue& value) const {
  for (int32_t i = 0; i < count_; ++i) {
    if (DsValuesEqual(values_[i], value)) return i;
  }
  return -1;
}

const ScriptValue* CDS_Priority::FindPriority(const ScriptValue& value) const {
  const int32_t position = FindValuePosition(value);
  return position >= 0 ? &priorities_[position] : nullptr;
}

void CDS_Priority::ChangePriority(const ScriptValue& value, const ScriptValue& priority) {
  const int32_t position = FindValuePosition(value);
  if (position >= 0) DsStoreValue(priorities_[position], priority);
}

void CDS_Priority::DeleteValue(const ScriptValue& value) {
  const int32_t position = FindValuePosition(value);
  if (position < 0) return;
  // The last pair is copied into the hole; its own places keep their values
  // until they are overwritten or cleared.
  const int32_t last = count_ - 1;
  DsReleaseValue(values_[position]);
  DsReleaseValue(priorities_[position]);
  if (position != last) {
    DsStoreValue(values_[position], values_[last]);
    DsStoreValue(priorities_[position], priorities_[last]);
  }
  --count_;
}

void CDS_Priority::Clear() {
  count_ = 0;
  DsReleasePlaces(values_, 0, valueCapacity_);
  DsReleasePlaces(priorities_, 0, priorityCapacity_);
  MEM_FREE(values_);
  MEM_FREE(priorities_);
  values_ = nullptr;
  priorities_ = nullptr;
  valueCapacity_ = 0;
  priorityCapacity_ = 0;
}

void CDS_Priority::Copy(const CDS_Priority* source) {
  if (source == this) return;
  if (source == nullptr) {
    Clear();
    return;
  }
  SetCapacities(source->valueCapacity_, source->priorityCapacity_);
  for (int32_t i = 0; i < valueCapacity_; ++i) DsStoreValue(values_[i], source->values_[i]);
  for (int32_t i = 0; i < priorityCapacity_; ++i) DsStoreValue(priorities_[i], source->priorities_[i]);
  count_ = source->count_;
}

char* CDS_Priority::Write() const {
  CStream stream;
  stream.WriteInt32(kTextCode);
  stream.WriteInt32(count_);
  for (int32_t i = 0; i < count_; ++i) WriteValue(stream, priorities_[i]);
  for (int32_t i = 0; i < count_; ++i) WriteValue(stream, values_[i]);
  return DsStreamToText(stream);
}

bool CDS_Priority::Read(const char* text, bool legacy) {
  CStream stream;
  DsValueLayout layout = DS_LAYOUT_CURRENT;
  if (!DsOpenTextForm(text, stream, kTextCode, kOlderTextCode, legacy, &layout)) return false;
  int32_t count = 0;
  ScriptValue* priorities = nullptr;
  ScriptValue* values = nullptr;
  // Each pair takes two values.
  bool intact = DsReadCount(stream, 2 * DsMinimumValueBytes(layout), &count) &&
                DsReadValueBlock(stream, layout, count, &priorities);
  if (intact && !DsReadValueBlock(stream, layout, count, &values)) {
    DsFreeValueBlock(priorities, count);
    intact = false;
  }
  if (!intact) {
    DsReportDamagedText("ds_priority_read");
    return false;
  }
  Clear();
  values_ = values;
  priorities_ = priorities;
  count_ = valueCapacity_ = priorityCapacity_ = count;
  return true;
}

void CDS_Priority::VisitValues(DsValueVisit visit, void* context) {
  for (int32_t i = 0; i < valueCapacity_; ++i) visit(values_[i], context);
  for (int32_t i = 0; i < priorityCapacity_; ++i) visit(priorities_[i], context);
}

int32_t CreateDsPriority() { return DsPriorityTable.Insert(new CDS_Priority()); }
