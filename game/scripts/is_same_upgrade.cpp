// is_same_upgrade(a, b): 1 when two upgrade numbers are of one kind, so a
// hand never offers two cards of it.
#include "game/lang/Game.h"

#include <initializer_list>

GAME_SCRIPT(is_same_upgrade) {
  const Value a = argument[0];
  const Value b = argument[1];
  line(1); if (a == b) return 1;
  const std::initializer_list<int> groups[] = {{0, 1, 2}, {3, 4}, {5, 6}, {9, 10, 11}, {13, 14}, {15, 16}, {29, 30}};
  auto member = [](const Value& n, std::initializer_list<int> group) {
    for (int m : group) {
      if (n == m) return true;
    }
    return false;
  };
  line(2); for (const auto& group : groups) {
    if (member(a, group) && member(b, group)) return 1;
  }
  line(20); return 0;
}
