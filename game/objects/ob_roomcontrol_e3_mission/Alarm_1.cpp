// ob_roomcontrol_e3_mission, Alarm 1: the serpent arrives, with two thirds of
// its usual health (its own reference maximum stays as its Create set it).
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_e3_mission, Alarm, 1) {
  global[v::objective] = "boss";
  line(2); self[v::in] = instance_create_depth(6000, 2150, -81, ob_serpent);
  line(3); ob_gameplay_gui[v::stagger_boss_healthbar] = 0;
  line(4); self[v::spawn_boss] = 1;
  self[v::new_mission_popup] = 1;
  line(6); global[v::boss_hp_max] = 3000;
  global[v::boss_hp_prev] = global[v::boss_hp_max];
  global[v::boss_hp] = global[v::boss_hp_max];
  Of(self[v::in])[v::hp] = global[v::boss_hp_max];
}
