#include "runtime/ScriptObjects/PropertyEnumerator.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/Variable/VariableNames.h"

namespace {

constexpr int32_t kNamedMembers = 0;
constexpr int32_t kElements = 1;
constexpr int32_t kDone = 2;

// Member ids are positions in the instance-name list of the member-name map.
const char* MemberName(int32_t id) {
  const char* name = InstanceNameAt(id);
  return name != nullptr ? name : "";
}

bool SameFoundValue(const ScriptValue& a, const ScriptValue& b) { return a.Kind() == b.Kind() && a.int64 == b.int64; }

}  // namespace

PropertyEnumerator::PropertyEnumerator(KVObjectBase* object, uint32_t attributeMask)
    : object_(object), attributeMask_(attributeMask) {
  if (object == nullptr || object->slotCount <= 0 || object->slotMap == nullptr) state_ = kDone;
}

PropertyEnumerator::PropertyEnumerator(KVObjectBase* object) : PropertyEnumerator(object, PROP_ENUMERABLE) {}

PropertyEnumerator::~PropertyEnumerator() { delete child_; }

// The SlotMap keeps no order of its own: members are listed with decimal
// names first by value, then by member id, which follows the order in which
// names were first used.
void PropertyEnumerator::OrderNamedMembers() {
  for (int32_t n = 0;; ++n) {
    int32_t id = -1;
    if (object_->slotMap->NthUsed(n, &id) == nullptr) break;
    if (id > 1) namedOrder_.push_back(id);  // ids 0 and 1 are hidden slots
  }
  auto key = [](int32_t id) {
    int64_t index = 0;
    const bool element = IsElementName(MemberName(id), &index);
    return std::make_pair(element ? index : int64_t(INT32_MAX) + 1 + id, id);
  };
  std::sort(namedOrder_.begin(), namedOrder_.end(), [&](int32_t a, int32_t b) { return key(a) < key(b); });
}

bool PropertyEnumerator::Step(ScriptValue& name, ScriptValue& value) {
  InitValueUnset(value);
  if (state_ == kNamedMembers) {
    if (index_ == 0 && namedOrder_.empty()) OrderNamedMembers();
    if (index_ >= int32_t(namedOrder_.size())) {
      // Only objects with an element store (hidden slot 1) list elements.
      state_ = ElementStoreOf(object_) != nullptr ? kElements : kDone;
      index_ = 0;
      SetValueString(name, "");
      return true;
    }
    const int32_t id = namedOrder_[size_t(index_++)];
    const ScriptValue* member = object_->slotMap->Find(id);
    if (member != nullptr) value = *member;
    SetValueString(name, MemberName(id));
    return true;
  }
  if (state_ == kElements) {
    KVObjectBase* store = ElementStoreOf(object_);
    if (store == nullptr || store->slotCount < 1 || index_ >= store->slotCount) {
      state_ = kDone;
      SetValueString(name, "");
      return true;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", index_);
    const ScriptValue* element = store->SlotAt(index_);
    if (element != nullptr) value = *element;
    if (++index_ >= store->slotCount) state_ = kDone;
    SetValueString(name, text);
    return true;
  }
  return false;
}

bool PropertyEnumerator::Skipped(const char* name, const ScriptValue& value) const {
  if (value.Kind() == KIND_UNSET) return true;
  if (!includeInternal && std::strlen(name) > 2 && name[0] == '[' && name[1] == '[') return true;
  if ((attributeMask_ & PROP_ENUMERABLE) && (value.flags & attributeMask_) == 0) return true;
  return false;
}

bool PropertyEnumerator::Next(ScriptValue& name) {
  while (state_ != kDone) {
    ScriptValue candidate;
    ScriptValue value;
    if (!Step(candidate, value)) break;
    const char* text = GetValueString(candidate) ? GetValueString(candidate) : "";
    bool listed = !Skipped(text, value);
    if (listed && startObject_ != nullptr) {
      ScriptValue seenFromStart;
      ScriptValue seenHere;
      GetProperty(startObject_, seenFromStart, text);
      GetProperty(object_, seenHere, text);
      listed = SameFoundValue(seenFromStart, seenHere);
    }
    if (listed) {
      name = candidate;
      return true;
    }
    FreeValue(candidate);
  }
  if (!walkPrototypes) return false;
  if (child_ == nullptr) {
    KVObjectBase* prototype = object_ != nullptr ? object_->prototype : nullptr;
    if (prototype == nullptr) return false;
    child_ = new PropertyEnumerator(prototype, attributeMask_);
    child_->walkPrototypes = true;
    child_->includeInternal = includeInternal;
    child_->startObject_ = startObject_ != nullptr ? startObject_ : object_;
  }
  if (child_->Next(name)) return true;
  delete child_;
  child_ = nullptr;
  walkPrototypes = false;  // the chain is exhausted
  return false;
}
