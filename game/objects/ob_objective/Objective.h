// The rules of ob_objective's Step, one function each, in the order the
// Step runs them.
#pragma once

#include "game/lang/Game.h"
#include "game/scripts/MissionState.h"

namespace game::objective {

inline bool Is(const char* kind) { return global[v::objective] == kind; }

// A write to an object with no instance does nothing: the defeat screen,
// HUD or camera may be absent from a room.
inline void SetOn(Object object, Slot name, const Operand& value) {
  if (instance_exists(object)) object[name] = value;
}
inline void SetOn(Object object, BuiltinVar name, const Operand& value) {
  if (instance_exists(object)) object[name] = value;
}

// The defeat ending; the looping defeat music keeps it from running twice.
inline void DefeatEnding(Instance& self, bool domination) {
  if (audio_is_playing(35) || audio_is_playing(36)) return;
  audio_play_sound(36, 1, true);
  audio_sound_gain(36, 1 * global[v::sys_bgm_volume], 0);
  event_user(0);
  SetOn(ob_player, v::outro, 1);
  if (domination) {
    SetOn(ob_gameplay_gui, v::domi_glitch, 4.5);
    SetOn(ob_gameplay_gui, v::domi_glitch_outro, 1);
  }
}

inline void Lose(Instance& self, const Operand& message, bool domination) {
  audio_pause_sync_group(global[v::bgm_sg]);
  SetOn(ob_defeat, v::message, message);
  SetOn(ob_defeat, v::trigger, 1);
  DefeatEnding(self, domination);
}

inline void FadeMusic(double fade) { global[v::bgm_won_mod] = clamp(global[v::bgm_won_mod] - fade, 0, 1); }

// The victory step's fade per frame, or 0 when this kind does not step now.
inline double VictoryFade() {
  if (Is("destroy")) {
    // The matching tutorial tip still pending holds the victory back.
    if (instance_exists(ob_gameplay_gui) && is_real(ob_gameplay_gui[v::tip_x]) == false &&
        ds_list_size(ob_gameplay_gui[v::tip_x]) > 0 &&
        ds_list_find_value(ob_gameplay_gui[v::tip_goal], 0) == "mission_destroy") {
      return 0;
    }
    return 0.005;
  }
  if (Is("boss")) return 0.02;
  if (Is("rivalduel")) return global[v::duel_player_kills] != global[v::duel_rival_kills] ? 0.005 : 0;
  for (const char* kind : {"hack", "hack_survival", "domination", "huntship", "huntplatform", "stealth",
                           "scoreattack", "escortship"}) {
    if (Is(kind)) return 0.005;
  }
  return 0;
}

inline bool MayWin() {
  return !global[v::won] && ob_player[v::hp] > 0 && ob_defeat[v::trigger] != 1;
}

inline void VictoryStep(Instance& self) {
  if (!(global[v::objective_progress] >= global[v::objective_goal]) || instance_exists(ob_inmission_dialogue)) return;
  const double fade = VictoryFade();
  if (fade == 0) return;
  if (Is("domination")) {
    SetOn(ob_gameplay_gui, v::domi_glitch, 4.5);
    SetOn(ob_gameplay_gui, v::domi_glitch_outro, 1);
  }
  if (Is("escortship")) {
    SetOn(ob_camera, v::dash_lerp_mod, 0.1);
    SetOn(ob_camera, v::target, ob_escortship);
    SetOn(ob_camera, v::dash_old_x, ob_camera[v::x]);
    SetOn(ob_camera, v::dash_old_y, ob_camera[v::y]);
  }
  SetOn(ob_player, v::outro, 1);
  global[v::show_gameplay_interface] = -1;
  self[v::winTimer] -= 1;
  FadeMusic(fade);
}

inline void Finish(Instance& self) {
  if (!(self[v::winTimer] < 0) || (global[v::dfx_stage] >= 0 && global[v::dfx_stage] <= 2)) return;
  if (max(floor(global[v::player_hp_finished] / 5), 1) <= 2) sc_give_achievement("ach_byahair");
  global[v::won] = 1;
  self[v::alarm][0] = 2;
  if (!Is("rivalduel")) return;
  const bool firstCompletion = CurrentMissionCompletion() != 2;
  if (global[v::duel_player_kills] <= global[v::duel_rival_kills]) {
    if (firstCompletion) global[v::dialogue_queue] = 5;
  } else {
    sc_give_achievement("ach_duelwin");
    sc_unlock("module", 11);
    if (firstCompletion) global[v::dialogue_queue] = 6;
  }
}

inline void DuelRunDry(Instance& self) {
  if (!global[v::won] && ob_player[v::hp] > 0) {
    if (instance_exists(ob_enemy_spawner) && ob_enemy_spawner[v::spawn_num_left] <= 0 &&
        instance_number(ob_enemy_papa) == 0 && global[v::duel_player_kills] != global[v::duel_rival_kills]) {
      SetOn(ob_player, v::outro, 1);
      global[v::show_gameplay_interface] = -1;
      if (!instance_exists(ob_inmission_dialogue)) {
        self[v::winTimer] -= 1;
        FadeMusic(0.005);
      }
    }
    global[v::objective_progress] = global[v::duel_player_kills];
  }
}

inline void DominationFirst(Instance& self) {
  if (global[v::domi_lost] == 1) Lose(self, lang[v::defeat_domination], true);
  if (instance_number(ob_enemy_papa) <= 9 && ob_gameplay_gui[v::domi_glitch] >= 4.5) {
    self[v::domi_num] = instance_number(ob_enemy_papa);
    global[v::objective_progress] += 1;
  }
}

inline void DominationSecond(Instance& self) {
  self[v::domi_popup_timer] += 1;
  if (global[v::won] || !(ob_player[v::hp] > 0) || ob_player[v::started] != 1) return;
  const Value enemies = instance_number(ob_enemy_papa);
  self[v::domi_speed] = clamp(10 - enemies, 0, 10) / 15;
  global[v::objective_progress] += 1 + self[v::domi_speed];
  if (enemies < 10) {
    self[v::domi_defeat_timer] = 0;
    self[v::domi_show_popup] = 1;
  } else {
    self[v::domi_defeat_timer] += 1;
    if (self[v::domi_show_popup] && self[v::domi_popup_timer] > 600) {
      self[v::domi_popup_timer] = 0;
      show_mission_text(lang[v::enemy_presence]);
    }
    self[v::domi_show_popup] = 0;
  }
  if (self[v::domi_defeat_timer] > (global[v::newgameplus] ? 360 : 480)) {
    global[v::domi_lost] = 1;
    global[v::objective_failed] = 1;
  }
}

}  // namespace game::objective
