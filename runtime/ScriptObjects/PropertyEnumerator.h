// Lists the property names of an object of the object runtime: its named
// members (names of decimal digits first, by value, then the others in the
// order their names first appeared in the runtime), then the decimal indices
// of its element store, then (when asked) the names of its prototypes that it
// does not shadow.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Base/Value.h"

class KVObjectBase;

class PropertyEnumerator {
 public:
  // With the enumerable bit in `attributeMask`, only properties whose flags
  // share a bit with the mask are listed.
  PropertyEnumerator(KVObjectBase* object, uint32_t attributeMask);
  // Own, enumerable names only.
  explicit PropertyEnumerator(KVObjectBase* object);
  ~PropertyEnumerator();
  PropertyEnumerator(const PropertyEnumerator&) = delete;
  PropertyEnumerator& operator=(const PropertyEnumerator&) = delete;

  // The next name (a new string value the caller releases), or false.
  bool Next(ScriptValue& name);
  // One raw step of the own-name walk: the name (new string value) and the
  // property's value (borrowed; KIND_UNSET for none).
  bool Step(ScriptValue& name, ScriptValue& value);

  // The object whose names are listed (a collector root while a for-in
  // enumeration runs).
  KVObjectBase* Object() const { return object_; }

  bool walkPrototypes = false;
  bool includeInternal = false;

 private:
  bool Skipped(const char* name, const ScriptValue& value) const;
  void OrderNamedMembers();

  KVObjectBase* object_;
  int32_t state_ = 0;  // 0 named members, 1 elements, 2 own names exhausted
  int32_t index_ = 0;
  std::vector<int32_t> namedOrder_;  // member ids in listing order
  uint32_t attributeMask_;
  KVObjectBase* startObject_ = nullptr;
  PropertyEnumerator* child_ = nullptr;
};
