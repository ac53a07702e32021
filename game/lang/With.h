// `with (target) { ... }`: the block runs once for each instance the target
// selects (an object with its descendants, an instance id, all, other),
// with self switched to that instance and other to the instance that ran
// the with. The instances are chosen when the block starts; self and other
// come back on every way out of the block (break and return included).
#pragma once

#include <cstdint>

#include "game/lang/Instance.h"
#include "game/lang/Value.h"
#include "runtime/Code/WithIterator.h"

namespace game {

class WithRange {
 public:
  WithRange(Instance& self, Instance& other, const Operand& target)
      : self_(self), other_(other), count_(WithIteratorBegin(&iterator_, self.Address(), other.Address(),
                                                             ValueToInt32(target))) {}
  ~WithRange() { WithIteratorEnd(&iterator_, self_.Address(), other_.Address()); }
  WithRange(const WithRange&) = delete;
  WithRange& operator=(const WithRange&) = delete;

  // Walks the visits: the first is already made by the start.
  class Visit {
   public:
    Visit(WithRange* range, bool more) : range_(range), more_(more) {}
    Instance operator*() const { return range_->self_; }
    Visit& operator++() {
      more_ = WithIteratorNext(&range_->iterator_, range_->self_.Address());
      return *this;
    }
    bool operator!=(const Visit&) const { return more_; }

   private:
    WithRange* range_;
    bool more_;
  };
  Visit begin() { return Visit(this, count_ > 0); }
  Visit end() { return Visit(this, false); }

 private:
  Instance& self_;
  Instance& other_;
  WithIterator iterator_;
  int32_t count_;
};

}  // namespace game

#define with(target) for ([[maybe_unused]] ::game::Instance with_instance_ : ::game::WithRange(self, other, (target)))
