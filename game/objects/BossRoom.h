// What the boss missions' room controls share: the prologue of their Create
// (screen objects, the "boss" objective, no random spawns, the sky colours,
// clouds and the edge boxes; each screen object once, beside what
// roomcontrol_initialize and the environment have made), the boss-room step (sky by the jet's height,
// background 1 in parallax with the view) and the three forms of the intro
// cue that sounds on a first attempt only.
//
// A mission's Create reads as its own set-up with these pieces in order:
//
//   roomcontrol_initialize();
//   roomcontrol_ocean(1);
//   sc_set_bgmtrack(2);
//   bossroom::PrologueScreens(self, "ocean");
//   bossroom::PrologueObjective();
//   bossroom::PrologueRest(self, other, bossroom::Sky::kBoss);
//   bossroom::ArmLongCue(self, 165, 2);
#pragma once

#include "game/lang/Game.h"
#include "game/objects/RandomSpawnRows.h"

namespace game::bossroom {

// A first attempt: the room was entered from another room, not restarted.
inline bool FirstAttempt(Instance& self) { return global[v::last_room] != self[v::room]; }

// The spawn rules with no rows: the spawner adds no enemies.
inline void NoRandomSpawns() { spawnrules::WriteNone(); }

inline void NoRandomSpawnsAndSpawner() {
  NoRandomSpawns();
  instance_create(0, 0, ob_enemy_spawner);
}

// The "boss" objective with goal 1, and the object that ends the mission.
inline void StateBossObjective(const Operand& goal = 1) {
  global[v::objective] = "boss";
  global[v::objective_progress] = 0;
  global[v::objective_goal] = goal;
  instance_create(0, 0, ob_objective);
}

// Prologue, first part: the room's mission control and its location. The
// view crop pair and the speed lines that roomcontrol_initialize has made
// serve the boss room too; a second set would draw every bar and line twice.
inline void PrologueScreens(Instance& self, const char* location) {
  global[v::cur_room_control] = self[v::id];
  global[v::location] = location;
}

inline void PrologueObjective() { StateBossObjective(); }

enum class Sky { kBoss, kEnvironment };

// Prologue, the rest after the objective: no random spawns, the boss sky
// (unless the environment's is kept), the hit flash idle, the parallax at
// rest, the day clouds, and the edge boxes of the off-screen arrows.
inline void PrologueRest(Instance& self, Instance& other, Sky sky) {
  NoRandomSpawnsAndSpawner();
  if (sky == Sky::kBoss) {
    self[v::back_color_lo] = make_colour_rgb(56, 192, 252);
    self[v::back_color_hi] = make_colour_rgb(49, 171, 228);
  }
  global[v::back_hit] = 0;
  self[v::back_0ymod] = 0;
  self[v::back_4xmod] = 0;
  // The day clouds, unless the environment's set-up has made them already
  // (two layers would draw every cloud twice).
  if (!instance_exists(ob_cloudcontrol)) instance_create(0, 0, ob_cloudcontrol);
  // The edge boxes are those roomcontrol_initialize made (four more would
  // only repeat them): the first (left edge) and the last (bottom edge).
  with (ob_collisionbox_arrow_offscreen) {
    if (self[v::index] == 0) other[v::bbox_l] = self[v::id];
    if (self[v::index] == 3) other[v::bbox_r] = self[v::id];
  }
}

inline void FullPrologue(Instance& self, Instance& other, const char* location, Sky sky) {
  PrologueScreens(self, location);
  PrologueObjective();
  PrologueRest(self, other, sky);
}

// The intro cue. Long form: Create sets the sound and arms alarm 1; the
// alarm plays it once (locked), from `offset` seconds in when given, at the
// effects volume (set on the sound itself, not the playing instance).
inline void ArmLongCue(Instance& self, int sound, int steps) {
  self[v::intro_sound] = sound;
  self[v::alarm][1] = steps;
  self[v::intro_sound_lock] = 0;
}

inline void PlayLongCue(Instance& self, double offsetSeconds) {
  if (!(self[v::intro_sound_lock] == 0 && FirstAttempt(self))) return;
  line(2); self[v::in_snd] = audio_play_sound(self[v::intro_sound], 0, false);
  line(3); audio_sound_gain(self[v::intro_sound], global[v::sys_sfx_volume], 0);
  line(4); if (offsetSeconds > 0) audio_sound_set_track_position(self[v::in_snd], offsetSeconds);
  line(5); self[v::intro_sound_lock] = 1;
}

// Short form: the alarm plays the sound on a first attempt.
inline void PlayShortCue(Instance& self, int sound) {
  if (!FirstAttempt(self)) return;
  line(2); audio_play_sound(sound, 0, false);
  line(3); audio_sound_gain(sound, global[v::sys_sfx_volume], 0);
}

// Step form: until the jet has started, the cue starts again whenever it
// has ended.
inline void RepeatCueUntilStart(Instance& self, int sound) {
  if (!(!ob_player[v::started] && FirstAttempt(self))) return;
  line(2); if (!audio_is_playing(sound)) {
    audio_play_sound(sound, 0, false);
    line(3); audio_sound_gain(sound, global[v::sys_sfx_volume], 0);
  }
}

// The boss-room step: the sky from back_color_hi at the top of the room to
// back_color_lo at the bottom by the jet's height (a requested hit flash
// turns it white for three steps), and background 1 a tenth of the view's
// movement behind the view horizontally and a quarter of the jet's climb
// vertically. Without a jet the sky and the layer keep their last state:
// there is no height to follow.
inline void BossRoomStep(Instance& self) {
  const bool hasJet = instance_exists(ob_player);
  if (global[v::back_hit] == 0 && hasJet) {
    self[v::back_color] =
        merge_colour(self[v::back_color_hi], self[v::back_color_lo], ob_player[v::y] / self[v::room_height]);
  } else if (Value(self[v::back_color]).Kind() == KIND_UNSET) {
    self[v::back_color] = self[v::back_color_hi];
  }
  if (global[v::back_hit] == 1) {
    self[v::back_color] = c_white;
    self[v::alarm][0] = 3;
    global[v::back_hit] = 2;
  }
  line(2); __background_set_colour(self[v::back_color]);
  if (!hasJet) return;
  line(3); self[v::dif] = clamp(self[v::room_height] - 80 - ob_player[v::y], 250, 450);
  line(4); self[v::back_0ymod] = -self[v::dif] * 0.25;
  line(5); self[v::vi] = ob_player[v::started] == 1 ? 0 : 1;
  line(6); self[v::back_4xmod] = round(__view_get(0, self[v::vi]) * 0.1);
  line(7); __background_set(3, 1, __view_get(0, self[v::vi]) - round(self[v::back_4xmod]));
  line(8); __background_set(4, 1, (self[v::room_height] - 270) + round(self[v::back_0ymod] - 88));
}

}  // namespace game::bossroom
