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

// An area-damage blast at (x, y) that takes its radius and damage from
// `papa` (the weapon that explodes); it carries the weapon's owner and
// `source` as its word unless the weapon leaves the blast's own defaults.
inline Value LeaveBlast(Instance& self, Instance& other, const Operand& x, const Operand& y, const Operand& object,
                        const Value& source, bool carryOwner = true, bool carrySource = true) {
  Value blast = instance_create(x, y, object);
  blast[v::papa] = self.Number();
  with (blast) {
    if (carryOwner) self[v::owner] = self[v::papa][v::owner];
    self[v::aoe] = self[v::papa][v::aoe];
    self[v::dmg] = self[v::papa][v::dmg];
    self[v::image_xscale] = self[v::papa][v::aoe] * 0.01;
    self[v::image_yscale] = self[v::papa][v::aoe] * 0.01;
    if (carrySource) self[v::damage_source] = source;
  }
  return blast;
}

// An engine sound on the weapon's own emitter: the launch sound plays once
// at creation; the loop starts on the first step and follows the weapon,
// muted once the mission is won.
inline void StartEngine(Instance& self) {
  self[v::snd_thrust] = 93;
  self[v::sndem_thrust] = audio_emitter_create();
  audio_emitter_velocity(self[v::sndem_thrust], -25, -25, 0);
  audio_emitter_falloff(self[v::sndem_thrust], 25, 200, 1);
  self[v::soundi] = 0;
  audio_play_sound_on(self[v::sndem_thrust], 87, false, 1);
}
// `started` is the weapon's own flag of a running loop.
inline void RunEngine(Instance& self, Slot started = v::soundi) {
  // A weapon that destroyed itself earlier in the step has freed its emitter.
  if (self[v::sndem_thrust] < 0) return;
  audio_emitter_gain(self[v::sndem_thrust], global[v::won] ? Value(0) : Value(global[v::sys_sfx_volume]));
  audio_emitter_position(self[v::sndem_thrust], self[v::x], self[v::y], 0);
  if (self[started] == 0) {
    audio_play_sound_on(self[v::sndem_thrust], self[v::snd_thrust], true, 1);
    self[started] = 1;
  }
}

// A weapon more than 200 pixels outside the room ends there (and explodes).
inline void EndFarOutsideRoom(Instance& self) {
  if (self[v::x] < -200 || self[v::x] > self[v::room_width] + 200 || self[v::y] < -200 || self[v::y] > self[v::room_height] + 200) {
    instance_destroy();
  }
}

// A weapon's engine emitter is freed once, whichever comes first: its
// Destroy event or the end of the room.
inline void FreeEngineEmitter(Instance& self) {
  if (self[v::sndem_thrust] >= 0) {
    audio_emitter_free(self[v::sndem_thrust]);
    self[v::sndem_thrust] = -1;
  }
}

// Hit-stop: a blow that can kill slows the game to a tenth, any other to a
// fifth; the camera eases it back.
inline void SlowByBlow(Instance& self, Instance& other) {
  ob_camera[v::roomspeed_mod] = other[v::hp] <= self[v::dmg] ? Value(0.1) : Value(0.2);
}

// The sound of a blade or blast meeting its target, where the weapon is.
inline void CutSound(Instance& self) {
  audio_play_sound_at(12, self[v::x], self[v::y], 0, 300, 1000, 1, false, 1);
  audio_sound_gain(12, global[v::sys_sfx_volume], 0);
}

// Weapons that ride on the jet keep their place without one.
inline void FollowJet(Instance& self) {
  if (!PlayerPresent()) return;
  self[v::x] = ob_player[v::x];
  self[v::y] = ob_player[v::y];
}

// `count` single particles, each at a random angle and a fresh random
// distance up to `radius` on either axis.
inline void ScatterParticles(Instance& self, const Value& system, const Value& type, int count, double radius) {
  for (int n = 0; n < count; ++n) {
    Value dir = random(360);
    Value px = self[v::x] + lengthdir_x(random(radius), dir);
    Value py = self[v::y] + lengthdir_y(random(radius), dir);
    part_particles_create(system, px, py, type, 1);
  }
}

}  // namespace game::weapons
