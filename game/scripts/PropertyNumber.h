// Shared by the compatibility scripts that take a property by number: the
// first of 0, 1, 2 ... that equals the number within the comparison epsilon,
// or -1 when none does.
#pragma once

#include "game/lang/Game.h"

namespace game {

inline int PropertyNumber(const Value& property, int count) {
  for (int k = 0; k < count; ++k) {
    if (property == k) return k;
  }
  return -1;
}

}  // namespace game
