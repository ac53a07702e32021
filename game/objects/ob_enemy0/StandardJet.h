// The two standard enemy jets, the gun jet ob_enemy0 and the rocket jet
// ob_enemy1, share every event; they differ only in the constants and the
// few rules of JetKind. Each event file of the two objects calls the
// matching function here with its kind.
#pragma once

#include "game/objects/OffscreenArrow.h"

namespace game::jet {

struct Range {
  double low, high;
};

struct JetKind {
  bool gun;                   // fires bullets; else homing rockets
  bool targetsEscortShip;     // may pick the escort ship at creation
  Range speed;                // spd
  Range turn;                 // angle_mod
  Range turnNewGamePlus;      // angle_mod with new game plus
  double reloadTime;          // frames between shots
  double reloadNewGamePlus;
  double falloffFactor;       // of the engine emitter
  double scoreKillBonus;
  bool silentWhenWon;         // the engine loop drops to gain 0 once the mission is won
  double fireDistance;        // the target must be farther than this (bounding boxes)
  double edgeMargin;          // side margin of the steering rule
  bool hitTurnsOnPlayer;      // a hit makes the player's jet the target
  double flameBack;           // the afterburner flame sits this far behind the origin
};

inline constexpr JetKind kGunJet{true, true, {5, 6}, {0.15, 0.25}, {0.2, 0.3}, 100, 60, 1, 150, true, 140, 50, true, 0};
inline constexpr JetKind kRocketJet{false, false, {6, 7},  {0.2, 0.3}, {0.22, 0.31}, 270, 160,
                                    1.5,   250,   false,   200,        100,          false, 2};

// A value of the jet's target: the instance its id names, or the first
// instance of the escort ship when it holds that object's number.
inline TargetRef TargetVar(Instance& self, Slot name) { return Of(self[v::target])[name]; }
inline TargetRef TargetVar(Instance& self, BuiltinVar name) { return Of(self[v::target])[name]; }

inline void WanderPoint(Instance& self) {
  self[v::target_x_rand] = irandom_range(100, self[v::room_width] - 100);
  self[v::target_y_rand] = irandom_range(200, self[v::room_height] - 575);
}

inline void Create(Instance& self, const JetKind& kind) {
  self[v::should_explode] = 1;
  self[v::can_ground_crash] = 1;
  line(3); self[v::target] = instance_find(friendly_papa, irandom(instance_number(friendly_papa) - 1));
  line(4); self[v::target_ymod] = choose(-48, 48);
  self[v::target_x] = 0;
  self[v::target_y] = 0;
  line(7); if (kind.targetsEscortShip && instance_exists(ob_escortship) && random(100) < 80) {
    self[v::target] = ob_escortship;
  }
  line(9); self[v::alarm][4] = 1;
  self[v::target_rand] = 0;
  self[v::forced_engage] = 0;
  line(12); WanderPoint(self);
  line(14); self[v::spd] = random_range(kind.speed.low, kind.speed.high);
  self[v::spd_max] = self[v::spd] * 2;
  self[v::image_speed] = 0;
  line(17); self[v::angle_mod] = random_range(kind.turn.low, kind.turn.high);
  line(18); self[v::hp] = 30;
  self[v::hit] = 0;
  self[v::alarm][3] = 180;
  line(21); MakeOffscreenArrow(self, 0, 16777215);
  line(25); self[v::crash_index] = random(100) < 55 ? 1 : 0;
  self[v::sprite_crash0] = 232;
  self[v::sprite_crash1] = kind.gun ? choose(233, 234) : choose(235, 236, 237);
  line(28); self[v::open_fire] = 0;
  self[v::reload] = 0;
  self[v::reload_time] = kind.reloadTime;
  self[v::alarm][1] = irandom_range(60, 120);
  line(32); self[v::targetfinder_dis] = 300;
  self[v::tf] = instance_create(self[v::x], self[v::y], ob_enemy_targetfinder);
  Of(self[v::tf])[v::papa] = self[v::id];
  line(35); self[v::snd_thrust] = 93;
  self[v::sndem_thrust] = audio_emitter_create();
  audio_emitter_velocity(self[v::sndem_thrust], -25, -25, 0);
  audio_emitter_falloff(self[v::sndem_thrust], 25, 200, kind.falloffFactor);
  line(39); self[v::i] = 0;
  self[v::afterburn_img] = random(10);
  self[v::afterburn_angle] = self[v::image_angle];
  self[v::score_kill_bonus] = kind.scoreKillBonus;
  // The floor margin before the End Step has measured the target: its value
  // away from the target.
  self[v::h] = 300;
  line(43); if (global[v::newgameplus]) {
    self[v::reload_time] = kind.reloadNewGamePlus;
    self[v::angle_mod] = random_range(kind.turnNewGamePlus.low, kind.turnNewGamePlus.high);
  }
  line(47); event_inherited();
}

// Alarm 4: a new wander point and the switch between wandering and attacking.
inline void SwitchMode(Instance& self) {
  self[v::alarm][4] = irandom_range(100, 240);
  line(2); WanderPoint(self);
  line(3); if (self[v::target_rand] == 1 && self[v::forced_engage] == 1) {
    self[v::target_rand] = 0;
  } else {
    self[v::target_rand] = 1;
  }
  line(7); self[v::target_ymod] = choose(-48, 48);
}

inline void Step(Instance& self, const JetKind& kind) {
  Value gain = global[v::sys_sfx_volume];
  if (kind.silentWhenWon && global[v::won]) gain = 0;
  line(2); audio_emitter_gain(self[v::sndem_thrust], gain);
  line(3); audio_emitter_position(self[v::sndem_thrust], self[v::x], self[v::y], 0);
  line(4); if (self[v::i] == 0) {
    audio_play_sound_on(self[v::sndem_thrust], self[v::snd_thrust], 1, 1);
    self[v::i] = 1;
  }
  line(8); if (self[v::hp] < 0) instance_destroy();
  line(9); event_inherited();
}

// Whether the jet holds its fire because of where it sits against its target.
inline bool ConeForbidsFire(Instance& self, const JetKind& kind) {
  if (kind.gun) return abs(self[v::angDif]) < 25;
  return abs(self[v::angDif]) < 45 && abs(self[v::angDif2]) > 90;
}

inline void Fire(Instance& self, const JetKind& kind) {
  if (kind.gun) {
    self[v::bul] = instance_create(self[v::x], self[v::y], ob_enemy0_bullet);
    Of(self[v::bul])[v::spd] = self[v::speed] + 4.5;
    Of(self[v::bul])[v::papa] = self[v::id];
    Of(self[v::bul])[v::direction] = self[v::image_angle];
  } else {
    self[v::bul] = instance_create(self[v::x], self[v::y], ob_enemy1_rocket);
    Of(self[v::bul])[v::spd] = self[v::speed] + 4.5;
    Of(self[v::bul])[v::papa] = self[v::id];
    Of(self[v::bul])[v::direction] = self[v::image_angle];
  }
  self[v::reload] = 0;
  self[v::alarm][1] = self[v::reload_time];
}

// The active part of the End Step: trail, speed, turn and fire.
inline void FlyAndFire(Instance& self, const JetKind& kind) {
  if (TargetVar(self, v::hp) <= 0 || self[v::target_rand] == 1) {
    self[v::target_x] = self[v::target_x_rand];
    self[v::target_y] = self[v::target_y_rand];
  }
  line(2); part_type_direction(global[v::pt_thrusteff], self[v::direction] - 180, self[v::direction] - 180, 0, 0);
  Value thrust = min(abs(self[v::speed]), self[v::spd_max]) * global[v::thrust_spd];
  part_type_speed(global[v::pt_thrusteff], thrust, thrust, global[v::thrust_fric], 0);
  sc_optimized_trails();
  line(6); self[v::speed] = self[v::spd];
  line(7); Value heading = point_direction(self[v::x], self[v::y], self[v::target_x], self[v::target_y] + self[v::target_ymod]);
  Value off = angle_difference(self[v::direction], heading);
  self[v::direction] += min(abs(off), 10) * (-sign(off)) * self[v::angle_mod];
  line(10); self[v::image_angle] = self[v::direction];
  self[v::image_index] = (self[v::image_angle] + 16) / 360 * 8;
  line(12); self[v::pDir] = point_direction(TargetVar(self, v::x), TargetVar(self, v::y), self[v::x], self[v::y]);
  self[v::angDif] = angle_difference(TargetVar(self, v::image_angle), self[v::pDir]);
  if (!kind.gun) self[v::angDif2] = angle_difference(self[v::direction], TargetVar(self, v::direction));
  line(15); if (!ConeForbidsFire(self, kind) && self[v::open_fire] == 1 && self[v::reload] == 1 &&
                 ob_player[v::dead] == 0 && distance_to_object(self[v::target]) > kind.fireDistance) {
    Fire(self, kind);
  }
}

inline void EndStep(Instance& self, const JetKind& kind) {
  self[v::afterburn_img] += 0.4;
  self[v::afterburn_angle] -= angle_difference(self[v::afterburn_angle], self[v::image_angle]) / 8;
  line(3); if (!instance_exists(self[v::target])) {
    self[v::target] = instance_nearest(self[v::x], self[v::y], friendly_papa);
    // Nothing of the friendly side is left: try again next frame.
    if (!instance_exists(self[v::target])) return;
  }
  line(7); if (ob_player[v::started] == 1) {
    FlyAndFire(self, kind);
  } else {
    self[v::alarm][1] = self[v::reload_time];
  }
  line(11); if (TargetVar(self, v::hp) >= 0) {
    if (distance_to_object(self[v::target]) < 110) {
      self[v::h] = 250;
      if (self[v::y] <= 200) {
        self[v::target_x] = TargetVar(self, v::x);
        self[v::target_y] = TargetVar(self, v::y);
      } else {
        self[v::pDir] = point_direction(TargetVar(self, v::x), TargetVar(self, v::y), self[v::x], self[v::y]);
        self[v::target_x] = TargetVar(self, v::x) + lengthdir_x(300, self[v::pDir]);
        self[v::target_y] = TargetVar(self, v::y) + lengthdir_y(300, self[v::pDir]);
      }
    } else {
      self[v::h] = 300;
      self[v::target_x] = TargetVar(self, v::x);
      self[v::target_y] = TargetVar(self, v::y);
    }
  }
  line(25); const Value floorLine = self[v::room_height] - self[v::h];
  if (self[v::y] >= floorLine) {
    const bool right = kind.gun ? self[v::target_x] - self[v::x] >= 0 : !(self[v::hspeed] < 0);
    self[v::target_x] = self[v::x] + (right ? 1500 : -1500);
    self[v::target_y] = min(self[v::target_y_rand] / 2, floorLine - 350);
  }
  line(30); if (self[v::y] < floorLine + 100 && self[v::y] > floorLine - 500 &&
                 abs(self[v::x] - TargetVar(self, v::x)) >= 1400) {
    self[v::target_x] = TargetVar(self, v::x);
    self[v::target_y] = min(self[v::target_y_rand] / 2, floorLine - 350);
  }
  line(34); if (self[v::x] < kind.edgeMargin || self[v::x] > self[v::room_width] - kind.edgeMargin) {
    self[v::target_x] = self[v::target_x_rand];
    self[v::target_y] = self[v::target_y_rand];
  }
  line(38); if (kind.hitTurnsOnPlayer && self[v::hit] == 1) {
    self[v::target] = ob_player[v::id];
    self[v::target_rand] = 0;
  }
}

inline void Draw(Instance& self, const JetKind& kind) {
  if (self[v::hit] == 1) shader_set(3);
  line(2); draw_self();
  line(3); shader_reset();
  line(4); Value lag = angle_difference(self[v::afterburn_angle], self[v::image_angle]);
  self[v::ax] = self[v::x] - lengthdir_x(kind.flameBack, self[v::image_angle]) +
                lengthdir_x(lag / 15, self[v::image_angle] + 90);
  self[v::ay] = self[v::y] - lengthdir_y(kind.flameBack, self[v::image_angle]) +
                lengthdir_y(lag / 15, self[v::image_angle] + 90);
  line(8); draw_sprite_ext(341, self[v::afterburn_img], self[v::ax], self[v::ay], 1, 1, self[v::afterburn_angle],
                           16777215, 1);
}

// ---------------------------------------------------------------------------
// Hits

inline void HitSound(Instance& self) {
  audio_play_sound_at(12, self[v::x], self[v::y], 0, 300, 1000, 1, false, 1);
  audio_sound_gain(12, global[v::sys_sfx_volume], 0);
}

// Kills are counted for the side that fired, in every mission.
inline void CountDuelKill(Instance& other) {
  if (other[v::owner] == 0) {
    global[v::duel_player_kills] += 1;
  } else {
    global[v::duel_rival_kills] += 1;
  }
}

inline void Flash(Instance& self) {
  self[v::hit] = 1;
  self[v::alarm][0] = 2;
}

inline void TerrainCrash(Instance& self) {
  if (!self[v::can_ground_crash]) return;
  line(2); if (self[v::hp] > 0 && global[v::objective] == "rivalduel" && instance_exists(ob_enemy_spawner)) {
    ob_enemy_spawner[v::spawn_num_left] = ob_enemy_spawner[v::spawn_num_left] + 1;
  }
  line(5); self[v::hp] = -1;
  line(6); if (global[v::location] == "ocean") self[v::should_explode] = 0;
}

inline void AreaDamage(Instance& self, Instance& other) {
  if (other[v::hitable] != 1) return;
  line(2); sc_check_death_damage();
  line(3); Flash(self);
  line(4); Value d = distance_to_point(other[v::x], other[v::y]);
  self[v::hp] -= other[v::dmg] * ((1 - d / other[v::aoe]) + 0.2);
  line(6); HitSound(self);
  line(7); if (self[v::hp] < 0) {
    CountDuelKill(other);
    instance_destroy();
  }
}

inline void RammedByPlayer(Instance& self, Instance& other, bool rollThroughScript) {
  if (rollThroughScript) {
    sc_check_autoroll_other();
  } else if (global[v::autoroll] && other[v::roll_cooldown] == 0 && other[v::aftrbrn_mode] == 1) {
    other[v::roll_forced] = 1;
    other[v::roll_mode] = 1;
  }
  line(6); if (other[v::roll_mode] == 0 && other[v::dash_invinci_timer] < 0 && other[v::nerability_mode] == 0 &&
                other[v::dead] == 0) {
    damage_player(10, "collision");
    if (self[v::hit] == 0) {
      self[v::hit] = 1;
      self[v::hp] -= 20;
      self[v::alarm][0] = 2;
    }
  }
  line(14); event_inherited();
}

// The death sequence shared with the training target.
struct DeathNumbers {
  double spawnTraces;
  Range batchA[3];  // count by wreck kind 0, 1, 2
  Range batchB[3];
  Range timerB[3];
  int halfSprites[2];
};
inline constexpr DeathNumbers kGunJetDeath{2,
                                           {{4, 8}, {1, 4}, {1, 4}},
                                           {{1, 6}, {1, 5}, {1, 5}},
                                           {{50, 90}, {50, 90}, {50, 90}},
                                           {224, 225}};
inline constexpr DeathNumbers kRocketJetDeath{1,
                                              {{2, 12}, {1, 2}, {1, 4}},
                                              {{1, 6}, {1, 4}, {1, 5}},
                                              {{40, 90}, {30, 80}, {50, 90}},
                                              {227, 228}};
// One debris piece; batch C flies mirrored, slower and heavier.
inline void DebrisPiece(Instance& self, double particleType, const Value& timer, bool batchC) {
  sc_create_effect_crash(self[v::x], self[v::y] - 5, self[v::id], self[v::sprite_crash0], 0,
                         irandom(self[v::image_number]), particleType,
                         batchC ? random_range(0.05, 0.09) : random_range(0.02, 0.05),
                         batchC ? -self[v::direction] : Value(self[v::direction]),
                         batchC ? 1 + self[v::speed] / 3 : 3 + self[v::speed] / 3, irandom_range(-30, 30),
                         irandom_range(-30, 30), irandom_range(-2, 2), timer, 1, 1);
}

inline void DebrisBatch(Instance& self, Range count, double particleType, Range timer, bool batchC = false) {
  const Value pieces = irandom_range(count.low, count.high);
  for (Value n = 0; n < pieces; ++n) DebrisPiece(self, particleType, irandom_range(timer.low, timer.high), batchC);
}

inline Value FallingWreck(Instance& self, const Operand& direction, const Operand& sprite) {
  Value wreck = instance_create(self[v::x], self[v::y], ob_effect_crash_jet);
  Of(wreck)[v::papa] = self[v::id];
  Of(wreck)[v::dir] = direction;
  Of(wreck)[v::spd] = 3 + self[v::speed];
  Of(wreck)[v::sprite_index] = sprite;
  return wreck;
}

inline void DestroyIfPresent(Instance& self, Instance& other, const Value& target) {
  if (instance_exists(target)) {
    with (target) instance_destroy();
  }
}

inline void Death(Instance& self, Instance& other, const DeathNumbers& numbers) {
  sc_add_score(self[v::score_kill_bonus], 0.4);
  line(2); if (instance_exists(ob_objective) && (global[v::objective] == "destroy" || global[v::objective] == "stealth")) {
    global[v::objective_progress] += 1;
  }
  line(5); if ((global[v::objective] == "destroy" || global[v::objective] == "rivalduel") &&
               global[v::objective_progress] == global[v::objective_goal]) {
    self[v::crash_index] = 1;
    instance_create(self[v::x], self[v::y], ob_camera_faketarget);
  }
  // Without a player jet there is nobody to shake the camera for.
  line(9); if (instance_exists(ob_player)) {
    Value d = point_distance(self[v::x], self[v::y], ob_player[v::x], ob_player[v::y]);
    sc_camera_set_shake(6 - min(6, d / 60), 10);
  }
  line(12); DestroyIfPresent(self, other, self[v::tf]);
  DestroyIfPresent(self, other, self[v::aoff]);
  line(14); if (self[v::should_explode]) {
    sc_make_boom(self[v::x], self[v::y], "med");
  } else if (global[v::location] == "ocean" && instance_exists(ob_ground)) {
    part_particles_create(global[v::ps_watersplash_alt], self[v::x], ob_ground[v::y] + 2, global[v::pt_watersplash_alt], 1);
  }
  // A unit that never opened an engine emitter has none to free.
  line(18); if (audio_emitter_exists(self[v::sndem_thrust])) audio_emitter_free(self[v::sndem_thrust]);
  line(19); part_particles_create(global[v::ps_explosionback2], self[v::x], self[v::y], global[v::pt_explosionback1], 10);
  for (int burst = 0; burst < 2; ++burst) {
    part_particles_create(global[v::ps_explosionback2], self[v::x] + random_range(-16, 16),
                          self[v::y] + random_range(-16, 16), global[v::pt_explosionback1], 5);
  }
  part_particles_create(global[v::ps_explosionback1], self[v::x], self[v::y], global[v::pt_explosionback2], 5);
  line(24); if (self[v::should_explode]) {
    self[v::xx] = instance_create(self[v::x], self[v::y], ob_explosion);
    Of(self[v::xx])[v::aoe] = 32;
    if (self[v::crash_index] == 0) Of(self[v::xx])[v::spawn_traces] = numbers.spawnTraces;
  }
  line(29); const Value kind = self[v::crash_index];
  if (kind == 1) {
    self[v::efs] = FallingWreck(self, self[v::direction], self[v::sprite_crash1]);
  } else if (kind == 2) {
    self[v::efs] = FallingWreck(self, self[v::direction] + irandom_range(0, 2), numbers.halfSprites[0]);
    Of(self[v::efs])[v::draw_flame] = 0;
    self[v::efs2] = FallingWreck(self, self[v::direction] + irandom_range(-2, 0), numbers.halfSprites[1]);
    Of(self[v::efs2])[v::draw_flame] = 0;
    global[v::s_stat_dashcuts] += 1;
  }
  for (int wreck = 0; wreck < 3; ++wreck) {
    if (kind != wreck) continue;
    DebrisBatch(self, numbers.batchA[wreck], 0, {30, 80});
    DebrisBatch(self, numbers.batchB[wreck], 1, numbers.timerB[wreck]);
  }
  line(45); DebrisBatch(self, {0, 2}, 0, {30, 80}, true);
  line(46); infinite_spawn_drone();
}


}  // namespace game::jet
