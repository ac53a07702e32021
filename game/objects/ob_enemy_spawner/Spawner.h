// The enemy spawner's two modes and the spawn-point search they share.
#pragma once

#include "game/lang/Game.h"

namespace game::spawner {

// A bounded search: each attempt widens the side and top margins by 100
// pixels; a room with no acceptable point at all leaves the spawn for the
// next frame instead of hanging the game.
inline constexpr int kMaxSearchAttempts = 64;

inline bool OffScreen(Instance& self) {
  return (self[v::sX] < global[v::xview] || self[v::sX] > global[v::xview] + global[v::wview]) &&
         (self[v::sY] < global[v::yview] || self[v::sY] > global[v::yview] + global[v::hview]);
}

inline bool FindSpawnPoint(Instance& self, bool waveMode) {
  self[v::found_spawn] = 0;
  self[v::margin] = 0;
  const Value px = ob_player[v::x], py = ob_player[v::y];
  for (int attempt = 0; attempt < kMaxSearchAttempts && !self[v::found_spawn]; ++attempt) {
    self[v::len] = random_range(1, 4) * 960;
    self[v::dir] = random(360);
    self[v::sX] = px + lengthdir_x(self[v::len], self[v::dir]);
    self[v::sY] = min(py + lengthdir_y(self[v::len], self[v::dir]), self[v::room_height] - 900);
    if (point_distance(px, py, self[v::sX], self[v::sY]) > 960 && self[v::sX] >= 300 - self[v::margin] &&
        self[v::sX] <= self[v::room_width] - 300 + self[v::margin] && self[v::sY] >= 300 - self[v::margin] &&
        (!waveMode || OffScreen(self))) {
      self[v::found_spawn] = 1;
    }
    self[v::margin] += 100;
  }
  return self[v::found_spawn] == 1;
}

inline bool WaveThinnedOut(Instance& self) {
  return instance_number(ob_enemy_papa) <= global[v::swave_threshold][self[v::cur_w]];
}

inline void PlayWaveDialogue(Instance& self) {
  const Value sheet = global[v::swave_dialogue][self[v::cur_w]];
  if (sheet != -1) {
    self[v::show_dia] = 1;
    if (instance_exists(ob_roomcontrol_mission_ginstory)) {
      // A side-story wave's dialogue was heard on an earlier attempt.
      if (self[v::cur_w] <= global[v::gin_story_num]) self[v::show_dia] = 0;
      global[v::gin_story_num] = max(global[v::gin_story_num], self[v::cur_w]);
    }
    if (self[v::show_dia]) sc_run_ingame_dialogue(sheet, 1, -1);
  }
  self[v::dialogue_started] = 1;
}

inline void StartNextWave(Instance& self) {
  self[v::cur_a] = 0;
  self[v::cur_w] += 1;
  if (global[v::sys_showmode]) {
    global[v::showmode_wave] = self[v::cur_w];
    global[v::showmode_progress] = global[v::objective_progress];
  }
  if (self[v::cur_w] > global[v::swave_wavecount]) return;
  if (self[v::cur_w] != global[v::swave_wavecount]) {
    show_mission_text(lang[v::txt_a_wave] + " " + string(self[v::cur_w] + 1) + "/" +
                      string(global[v::swave_wavecount] + 1) + " " + lang[v::txt_a_incoming]);
  } else {
    show_mission_text(lang[v::final_wave]);
  }
  global[v::bgm_level] = global[v::swave_music][self[v::cur_w]];
  self[v::wave_timeout] = global[v::swave_wait][self[v::cur_w]];
}

inline void WaveStep(Instance& self) {
  if (self[v::cur_w] > global[v::swave_wavecount]) return;
  const Value w = self[v::cur_w];
  const bool spawning = self[v::cur_a] <= global[v::swave_amount][w];
  if (spawning) {
    self[v::wave_timer] -= 1;
    self[v::next_wave_ready] = 0;
  } else {
    self[v::next_wave_ready] = 1;
  }
  if (self[v::wave_timer] <= 0 && spawning && FindSpawnPoint(self, true)) {
    instance_create(self[v::sX], self[v::sY], global[v::swave_type][w][self[v::cur_a]]);
    self[v::cur_a] += 1;
    self[v::wave_timer] = irandom_range(global[v::swave_time_min][w] + 1, global[v::swave_time_max][w] + 1);
  }
  const bool thinned = self[v::next_wave_ready] && WaveThinnedOut(self);
  if (thinned) {
    if (!self[v::dialogue_started]) PlayWaveDialogue(self);
    self[v::wave_timeout] = clamp(self[v::wave_timeout] - 1, 0, 99999999999.0);
  } else {
    self[v::dialogue_started] = 0;
  }
  if (thinned && self[v::wave_timeout] <= 0) StartNextWave(self);
}

inline Value PickEnemyKind(Instance& self) {
  self[v::spawn_obj] = -4;
  self[v::mV] = 0;
  for (self[v::i] = 0; self[v::i] < global[v::enemy_type_num]; self[v::i] += 1) {
    self[v::mV] += global[v::enemy_chance][self[v::i]];
  }
  self[v::rand] = random(self[v::mV]);
  self[v::cP] = 0;
  for (self[v::i] = 0; self[v::i] < global[v::enemy_type_num]; self[v::i] += 1) {
    if (self[v::rand] <= self[v::cP] + global[v::enemy_chance][self[v::i]]) {
      self[v::spawn_obj] = global[v::enemy_type][self[v::i]];
      break;
    }
    self[v::cP] += global[v::enemy_chance][self[v::i]];
  }
  return self[v::spawn_obj];
}

inline void RandomStep(Instance& self) {
  if (ob_player[v::started] != 1 || global[v::won] || ob_player[v::dead]) return;
  if (instance_number(ob_enemy_papa) >= global[v::enemy_max_num]) return;
  if (!(self[v::spawn_num_left] > 0 ||
        (global[v::objective] == "rivalduel" && global[v::duel_player_kills] == global[v::duel_rival_kills]))) {
    return;
  }
  if (self[v::timer] > 0 && global[v::enemy_start_num] <= 0) {
    self[v::timer] -= 1;
    return;
  }
  // The kind and the place are settled first: with no place to be had the
  // spawn waits for the next frame and consumes nothing.
  const Value kind = PickEnemyKind(self);
  if (kind != -4 && !FindSpawnPoint(self, false)) return;
  self[v::timer] = irandom_range(global[v::spawn_timer_min], global[v::spawn_timer_max]);
  global[v::enemy_start_num] -= 1;
  if (kind != -4) instance_create(self[v::sX], self[v::sY], kind);
  self[v::spawn_num_left] -= 1;
}

}  // namespace game::spawner
