#include "runtime/DataStructures/DsList.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "runtime/Base/Random.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Error.h"

namespace {

// A place vacated by a raw move: the real 0, as fresh storage reads.
inline void ZeroPlace(ScriptValue& place) { std::memset(&place, 0, sizeof(ScriptValue)); }

inline void SwapRaw(ScriptValue& a, ScriptValue& b) { std::swap(a, b); }

// A value to store that may live in the list's own storage, which a growth
// moves: such a value is copied out first.
class StableSource {
 public:
  StableSource(const ScriptValue& value, const ScriptValue* storage, int32_t capacity) : source_(&value) {
    if (storage != nullptr && &value >= storage && &value < storage + capacity) {
      CopyConstructValue(&copy_, value);
      source_ = &copy_;
    }
  }
  ~StableSource() {
    if (source_ == &copy_) FreeValue(copy_);
  }
  StableSource(const StableSource&) = delete;
  StableSource& operator=(const StableSource&) = delete;
  const ScriptValue& operator*() const { return *source_; }

 private:
  const ScriptValue* source_;
  ScriptValue copy_;
};

}  // namespace

CDS_List::~CDS_List() {
  Clear();
  MEM_FREE(items_);
}

void CDS_List::ReserveStorage(int64_t places) {
  if (places <= storagePlaces_) return;
  const int64_t grown = std::max(places, storagePlaces_ * 2);
  items_ = DsResizeValueStorage(items_, grown);
  storagePlaces_ = grown;
}

void CDS_List::SetCapacity(int64_t capacity) {
  ReserveStorage(capacity);
  capacity_ = int32_t(std::min<int64_t>(capacity, INT32_MAX));
}

void CDS_List::AddSlow(const ScriptValue& value) {
  const StableSource source(value, items_, capacity_);
  if (count_ >= capacity_) SetCapacity(count_ + std::max(16, capacity_ / 8));
  DsStoreValue(items_[count_], *source);
  ++count_;
}

void CDS_List::Insert(int32_t index, const ScriptValue& value) {
  if (index < 0 || index > count_) return;
  const StableSource source(value, items_, capacity_);
  if (count_ >= capacity_) SetCapacity(count_ + 16);
  std::memmove(&items_[index + 1], &items_[index], size_t(count_ - index) * sizeof(ScriptValue));
  ZeroPlace(items_[index]);
  DsStoreValue(items_[index], *source);
  ++count_;
}

void CDS_List::Delete(int32_t index) {
  if (index < 0 || index >= count_) return;
  DsReleaseValue(items_[index]);
  std::memmove(&items_[index], &items_[index + 1], size_t(count_ - index - 1) * sizeof(ScriptValue));
  ZeroPlace(items_[count_ - 1]);
  --count_;
}

void CDS_List::Set(int32_t index, const ScriptValue& value, ScriptValue* out) {
  if (index < 0) {
    ReportScriptError("DS_LIST index is negative (%d)\n", index);
    return;
  }
  const StableSource source(value, items_, capacity_);
  if (index >= count_) {
    // The int32 index is below INT32_MAX here, so index + 1 cannot wrap;
    // the capacity is computed in 64 bits for the same reason.
    const int64_t needed = int64_t(index) + 1;
    if (needed >= capacity_) SetCapacity(needed + 16);
    count_ = int32_t(needed);
  }
  if (out != nullptr) DsStoreValue(*out, items_[index]);
  DsStoreValue(items_[index], *source);
}

void CDS_List::Replace(int32_t index, const ScriptValue& value) {
  if (index < 0 || index >= count_) return;
  DsStoreValue(items_[index], value);
}

int32_t CDS_List::FindIndex(const ScriptValue& value) const {
  for (int32_t index = 0; index < count_; ++index) {
    if (DsValuesEqual(items_[index], value)) return index;
  }
  return -1;
}

void CDS_List::Clear() {
  DsMutexLock lock;
  ClearGuard guard(*this);
  for (int32_t index = 0; index < count_; ++index) {
    ScriptValue& item = items_[index];
    if (DsValueIsMarked(item)) {
      DsDestroyMarkedStructure(item);
      item.kind &= 0x0000FFFFu;
    }
    DsReleaseValue(item);
  }
  count_ = 0;
}

void CDS_List::Copy(const CDS_List* source) {
  if (source == nullptr) {
    Clear();
    return;
  }
  if (source == this) return;
  // Places past the source's storage would no longer be counted: release
  // what they hold now rather than leak it.
  for (int32_t index = source->capacity_; index < capacity_; ++index) {
    DsReleaseValue(items_[index]);
    ZeroPlace(items_[index]);
  }
  count_ = source->count_;
  SetCapacity(source->capacity_);
  for (int32_t index = 0; index < source->capacity_; ++index) DsStoreValue(items_[index], source->items_[index]);
}

void CDS_List::Sort(bool ascending) {
  for (int32_t i = 1; i < count_; ++i) {
    for (int32_t j = i; j > 0 && (DsCompareValues(items_[j - 1], items_[j]) > 0) == ascending; --j) {
      SwapRaw(items_[j - 1], items_[j]);
    }
  }
}

void CDS_List::Shuffle() {
  if (count_ <= 0) return;
  const int64_t swaps = int64_t(count_) * 8;
  for (int64_t n = 0; n < swaps; ++n) {
    const uint32_t a = RandomUInt32Mod(count_);
    const uint32_t b = RandomUInt32Mod(count_);
    SwapRaw(items_[a], items_[b]);
  }
}

void CDS_List::VisitValues(DsValueVisit visit, void* context) {
  for (int32_t index = 0; index < count_; ++index) visit(items_[index], context);
}

// ---------------------------------------------------------------------------
// Registry of lists

CDS_List* GetDsList(int32_t index) {
  CDS_List* list = FindDsList(index);
  if (list == nullptr) ReportRuntimeError(kDsIndexErrorText, false);
  return list;
}

int32_t AllocDsListSlot() { return DsListTable.TakeSlot(); }

int32_t CreateDsListDirect() { return DsListTable.Insert(new CDS_List()); }

void DsListAddInt64(int32_t list, int64_t number) {
  CDS_List* target = GetDsList(list);
  if (target != nullptr) target->Add(MakeInt64Value(number));
}

void DsListAddMapIndex(int32_t list, int32_t map) {
  CDS_List* target = GetDsList(list);
  if (target == nullptr) return;
  target->Add(MakeRealValue(map));
  target->GetItem(target->Count() - 1)->kind |= DS_MARK_MAP;
}

void DsListClearDirect(int32_t list) {
  CDS_List* target = GetDsList(list);
  if (target != nullptr) target->Clear();
}
