// The ds priority queue: (value, priority) pairs taken out smallest or
// largest priority first, with the copy rule and precision of every data
// structure (DsRegistry.h). Priorities may be of any kind; they order by the
// ds comparison.
//
// The pairs lie in no particular order and every search scans them. A
// removed pair's hole is filled by the last pair, so among equal priorities
// the winner is the lowest position at that moment: the earliest added only
// while nothing has been removed.
#pragma once

#include <cstdint>

#include "runtime/DataStructures/DsRegistry.h"

class CDS_Priority final : public DsStructure {
 public:
  // Type codes of the text form: the current one and the older one read.
  static constexpr int32_t kTextCode = 502;
  static constexpr int32_t kOlderTextCode = 501;

  CDS_Priority() = default;
  ~CDS_Priority() override;
  CDS_Priority(const CDS_Priority&) = delete;
  CDS_Priority& operator=(const CDS_Priority&) = delete;

  int32_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  int32_t ValueCapacity() const { return valueCapacity_; }
  int32_t PriorityCapacity() const { return priorityCapacity_; }
  // Pair i as stored (i < Count()).
  const ScriptValue& ValueAt(int32_t i) const { return values_[i]; }
  const ScriptValue& PriorityAt(int32_t i) const { return priorities_[i]; }

  // Stores copies of the pair after the last; both arrays grow by 16 places
  // when full.
  void Add(const ScriptValue& value, const ScriptValue& priority);
  // The value of the smallest or largest priority (lowest position among
  // equals), or null when empty.
  const ScriptValue* FindMin() const;
  const ScriptValue* FindMax() const;
  // `out` becomes a copy of that value and the pair is removed; the real 0
  // when empty.
  void DeleteMin(ScriptValue& out);
  void DeleteMax(ScriptValue& out);
  // The priority of the first value equal to the given one, or null.
  const ScriptValue* FindPriority(const ScriptValue& value) const;
  // The first value equal to the given one gets a copy of the priority;
  // nothing when none is equal.
  void ChangePriority(const ScriptValue& value, const ScriptValue& priority);
  // Removes the first pair whose value equals the given one (the last pair
  // takes its place); nothing when none is equal.
  void DeleteValue(const ScriptValue& value);
  // Releases every place of both arrays and frees them.
  void Clear();
  // Becomes a copy of every place of the source's arrays; null clears.
  void Copy(const CDS_Priority* source);

  // Text form (a new memory-manager block the caller frees): count, the
  // priorities in place order, then the values in the same order.
  char* Write() const;
  // Replaces the content with that of a text form. False, with the queue
  // unchanged, for another kind's text; a damaged text is refused the same
  // way and reported on the debug console.
  bool Read(const char* text, bool legacy);

  // Values 0..value capacity-1, then priorities 0..priority capacity-1.
  void VisitValues(DsValueVisit visit, void* context) override;

 private:
  enum class Extreme { kMin, kMax };
  // Position of the pair with the extreme priority; the lowest among equals.
  int32_t ExtremePosition(Extreme which) const;
  const ScriptValue* FindExtreme(Extreme which) const;
  void DeleteExtreme(ScriptValue& out, Extreme which);
  // Position of the first value equal to the given one, or -1.
  int32_t FindValuePosition(const ScriptValue& value) const;
  // Sets both capacities; places given up are released first.
  void SetCapacities(int32_t values, int32_t priorities);

  int32_t count_ = 0;
  int32_t valueCapacity_ = 0;
  ScriptValue* values_ = nullptr;  // memory-manager block, at least valueCapacity_ places
  int32_t priorityCapacity_ = 0;
  ScriptValue* priorities_ = nullptr;  // memory-manager block, at least priorityCapacity_ places
};

// Index of a new empty priority queue in the lowest free slot of its table.
int32_t CreateDsPriority();
// The priority queue of that index, or null (no report).
inline CDS_Priority* FindDsPriority(int32_t index) { return DsPriorityTable.Get(index); }
