// sc_weapons: the table of the four special weapons: name, damage, gauge
// capacity, two shown-only columns and blast radius.
#include "game/lang/Game.h"

namespace game {
namespace {

struct SpecialWeapon {
  const char* name;
  double damage, gauge, shown1, shown2, radius;
};
constexpr SpecialWeapon kSpecialWeapons[] = {
    {"GUIDED MISSILES", 30, 10000, 1, 1, 100},
    {"ROCKET HIVE", 30, 10000, 1, 0, 50},
    {"UNGUIDED BOMB", 90, 10000, 1, 0, 150},
    {"EMP STRIKE", 50, 10000, 1, 0, 1000},
};

}  // namespace
}  // namespace game

GAME_SCRIPT(sc_weapons) {
  for (int row = 0; row < 4; ++row) {
    const SpecialWeapon& weapon = kSpecialWeapons[row];
    line(2 + row * 6); global[v::pl_weapon][row][0] = weapon.name;
    global[v::pl_weapon][row][1] = weapon.damage;
    global[v::pl_weapon][row][2] = weapon.gauge;
    global[v::pl_weapon][row][3] = weapon.shown1;
    global[v::pl_weapon][row][4] = weapon.shown2;
    global[v::pl_weapon][row][5] = weapon.radius;
  }
  return 0;
}
