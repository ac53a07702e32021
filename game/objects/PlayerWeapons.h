// What the player's weapons share: the noise they make while a stealth
// mortar listens, the screen-tint frame of their own drawing, the blast an
// explosive weapon leaves behind, and the jet's position for the weapons that
// lean on it (none of them may read a jet that is not there).
#pragma once

#include "game/lang/Game.h"

namespace game::weapons {

// A stealth mortar hears every shot: the weapon's own amount fills its gauge
// and holds the gauge up for the cool-down.
inline void MakeStealthNoise(double amount) {
  if (instance_exists(ob_enemy_stealth_mortar)) {
    global[v::stealth_gauge] += amount;
    global[v::stealth_down_timer] = global[v::stealth_cooldown];
  }
}

// The white-and-black flash state picks the tint shader a weapon draws its
// own sprite under; any other state draws untinted.
template <typename Draw>
inline void DrawTinted(Draw draw) {
  Value state = round(global[v::white_black_screen]);
  if (state == 1) shader_set(3);
  if (state == 0) shader_set(4);
  draw();
  shader_reset();
}

inline bool PlayerPresent() { return instance_exists(ob_player); }

// An area-damage blast at (x, y) that takes its radius, damage and owner from
// `papa` (the weapon that explodes) and carries `source` as its word.
inline Value LeaveBlast(Instance& self, Instance& other, const Operand& x, const Operand& y, const Operand& object,
                        const Value& source) {
  Value blast = instance_create(x, y, object);
  blast[v::papa] = self.Number();
  with (blast) {
    self[v::owner] = self[v::papa][v::owner];
    self[v::aoe] = self[v::papa][v::aoe];
    self[v::dmg] = self[v::papa][v::dmg];
    self[v::image_xscale] = self[v::papa][v::aoe] * 0.01;
    self[v::image_yscale] = self[v::papa][v::aoe] * 0.01;
    self[v::damage_source] = source;
  }
  return blast;
}

// A weapon's engine emitter is freed once, whichever comes first: its
// Destroy event or the end of the room.
inline void FreeEngineEmitter(Instance& self) {
  if (self[v::sndem_thrust] >= 0) {
    audio_emitter_free(self[v::sndem_thrust]);
    self[v::sndem_thrust] = -1;
  }
}

}  // namespace game::weapons
