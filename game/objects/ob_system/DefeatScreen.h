// The defeat screen, finished by the controller once `ob_defeat` shows its
// idle sprite: the typed message, a bar of how far the mission got with its
// sliding marker, gap and skull, one tip chosen from what the player did,
// and the RETRY / LOADOUT / BACK menu (its input is read here, in the GUI
// event). In the arcade the score screen follows after a delay instead.
#pragma once

#include "game/objects/ob_system/PauseLayout.h"

namespace game::pause_pages {

inline constexpr int kDefeatSkullSprite = 523, kDefeatGlowSprite = 1294;
inline constexpr int kBarLoopSound = 4, kBarStopSound = 141, kMoveSound = 43;
inline constexpr int kLoadoutRoom = 2, kNoBackRoom = 25;
inline constexpr int kDefeatArcadeMode = 2;

inline void DefeatLayout(Instance& self) {
  const bool large = bool(global[v::gui_720p]);
  self[v::txt_off1] = large ? 15 : 5;
  self[v::txt_off2] = large ? 178 : 145;
  self[v::txt_off3] = large ? 218 : 165;
  self[v::txt_off4] = large ? 258 : 185;
  self[v::skull_size] = large ? 2 : 1;
  self[v::skull_cut] = large ? 28 : 17;
  self[v::death_bar_width] = large ? 200 : 130;
  self[v::death_bar_height] = large ? 1 : 0.5;
  self[v::death_bar_height2] = large ? 4 : 2;
  self[v::death_bar_y] = round(global[v::window_height] * 0.666);
}

// The marker slides to the share reached, then the glow fades, a stop sound
// plays, the loop fades out, a gap opens round the marker and a skull shows.
inline void ProgressBar(Instance& self) {
  const Value half = global[v::window_width] / 2, width = self[v::death_bar_width], y = self[v::death_bar_y];
  const Value sfx = global[v::sys_sfx_volume], skull = self[v::skull_size];
  if (!audio_is_playing(kBarLoopSound)) {
    audio_play_sound(kBarLoopSound, 10, true);
    audio_sound_gain(kBarLoopSound, 0.5 * sfx, 0);
  }
  self[v::death_progress_lerp] = lerp(self[v::death_progress_lerp], global[v::defeat_sc_progress], 0.08);
  self[v::death_bar_alpha] = lerp(self[v::death_bar_alpha], 0, 0.08);
  self[v::death_bar_pos] = lerp(half - width, half + width, self[v::death_progress_lerp]);
  self[v::death_bar_s_pitch] = lerp(self[v::death_bar_s_pitch], 1.3, 0.08);
  audio_sound_pitch(kBarLoopSound, self[v::death_bar_s_pitch]);
  if (self[v::death_bar_alpha] <= 0.01 && self[v::death_bar_timer] < 30) self[v::death_bar_timer] += 1;
  if (self[v::death_bar_timer] >= 30) {
    if (self[v::death_bar_audio_played] == 0) {
      audio_play_sound(kBarStopSound, 10, false);
      audio_sound_gain(kBarStopSound, 0.5 * sfx, 0);
      self[v::death_bar_audio_played] = 1;
    }
    self[v::death_bar_s_volume] = lerp(self[v::death_bar_s_volume], 0, 0.2);
    audio_sound_gain(kBarLoopSound, 0.5 * sfx * self[v::death_bar_s_volume], 0);
    self[v::death_bar_expand] = lerp(self[v::death_bar_expand], self[v::skull_cut], 0.3);
    self[v::death_bar_skull_frame] = lerp(self[v::death_bar_skull_frame], 8.4, 0.08);
    DrawSpriteExtDirect(kDefeatSkullSprite, floor(self[v::death_bar_skull_frame]), self[v::death_bar_pos], y, skull,
                        skull, 0, c_white, 1);
  }
  const Value pos = self[v::death_bar_pos], expand = self[v::death_bar_expand];
  if (pos - expand > half - width) {
    draw_rectangle(half - width, y - self[v::death_bar_height2], pos - expand, y + self[v::death_bar_height2], false);
  }
  if (pos + expand < half + width) {
    draw_rectangle(pos + expand, y - self[v::death_bar_height], half + width, y + self[v::death_bar_height], false);
  }
  draw_set_blend_mode(bm_add);
  for (int colour : {c_red, c_yellow}) {
    DrawSpriteExtDirect(kDefeatGlowSprite, 0, pos, y, 0.05 * skull, 0.2 * skull, 0, colour, self[v::death_bar_alpha]);
  }
  draw_set_blend_mode(bm_normal);
}

// One tip per defeat screen, from what the player never did or what hit
// the jet last; a general tip when nothing stands out.
inline void ChooseTip(Instance& self) {
  ob_defeat[v::msg_chosen] = 1;
  self[v::msg] = "";
  self[v::msg_num] = 0;
  const auto add = [&](const Value& tip) {
    self[v::msg_list][self[v::msg_num]] = tip;
    self[v::msg_num] += 1;
  };
  if (global[v::stat_rolls] <= 0) add(LangText(v::gameover_tip_roll));
  if (global[v::stat_weapon] <= 0) add(LangText(v::gameover_tip_rockets));
  if (global[v::stat_weapon_charged] <= 0) add(LangText(v::gameover_tip_super));
  const struct {
    const char* source;
    Slot tip;
  } hits[] = {{"collision", v::gameover_tip_collision},
              {"sniper_bullet", v::gameover_tip_sniper_bullet},
              {"bullet", v::gameover_tip_bullet},
              {"explosion", v::gameover_tip_explosion}};
  for (const auto& hit : hits) {
    if (global[v::last_hit_source] == hit.source) add(LangText(hit.tip));
  }
  if (self[v::msg_num] <= 0) {
    self[v::msg] = choose(LangText(v::gameover_tip_loadout), LangText(v::gameover_tip_rollspeed),
                          LangText(v::gameover_tip_afterburnervector));
  } else {
    self[v::msg] = self[v::msg_list][irandom(self[v::msg_num] - 1)];
  }
}

inline void MessageProgressAndTip(Instance& self) {
  const Value w = global[v::window_width], h = global[v::window_height];
  draw_set_halign(fa_center);
  draw_text_highres(w / 2, h / 2 + self[v::txt_off1], ob_defeat[v::message_draw]);
  draw_set_halign(fa_left);
  ProgressBar(self);
  if (!ob_defeat[v::msg_chosen]) ChooseTip(self);
  draw_set_alpha(0.6);
  draw_set_halign(fa_center);
  if (self[v::msg] != "") draw_text_highres(w / 2, round(h * 0.9), self[v::msg]);
  draw_set_halign(fa_left);
  draw_set_alpha(1);
}

// The arcade has no buttons: after its delay the score screen comes, once.
inline void ArcadeDelay(Instance& self) {
  self[v::buttons_enabled] = 0;
  if (self[v::arcade_defeat_timer] > 0) self[v::arcade_defeat_timer] -= 1;
  if (self[v::arcade_defeat_timer] == 0 && !instance_exists(ob_arcadescorescreen)) {
    instance_create_depth(0, 0, -100000000, ob_arcadescorescreen);
    audio_play_sound(kBarStopSound, 1, false);
    audio_sound_gain(kBarStopSound, 0.8 * global[v::sys_sfx_volume], 0);
  }
}

inline void DefeatMenu(Instance& self, bool threeButtons) {
  const Value w = global[v::window_width], h = global[v::window_height];
  DrawSpriteDirect(self[v::u_pause_button], 0, w / 2, self[v::defeat_button_pos]);
  draw_text_highres(w / 2, h / 2 + self[v::txt_off2], string_hash_to_newline(LangText(v::def_text_retry)));
  if (threeButtons) {
    draw_text_highres(w / 2, h / 2 + self[v::txt_off3], string_hash_to_newline(LangText(v::oc_t_loadout)));
  }
  if (self[v::room] != kNoBackRoom) {
    self[v::u_txt] = LangText(v::def_text_back);
    draw_text_highres(w / 2, h / 2 + (threeButtons ? self[v::txt_off4] : self[v::txt_off3]),
                      string_hash_to_newline(self[v::u_txt]));
  }
}

// A held stick steps at once, then every 16 frames until it is let go.
inline void StickRepeat(Instance& self) {
  if (self[v::retry_input_timer] > -1) self[v::retry_input_timer] -= 1;
  self[v::retry_input] = 0;
  const Value stick = gamepad_axis_value(global[v::gamepadID], gp_axislv);
  if (stick < -0.75 && self[v::retry_input_timer] < 0) {
    self[v::retry_input] = -1;
    self[v::retry_input_timer] = self[v::retry_input_timer_max];
  } else if (stick > 0.75 && self[v::retry_input_timer] < 0) {
    self[v::retry_input] = 1;
    self[v::retry_input_timer] = self[v::retry_input_timer_max];
  }
  if (stick >= -0.75 && stick <= 0.75) self[v::retry_input_timer] = -1;
}

inline bool DirectionPressed(Instance& self, Slot bindingKey, int arrow, int padButton, int stickStep) {
  return keyboard_check_pressed(string_ord_at(global[bindingKey], 1)) || keyboard_check_pressed(arrow) ||
         gamepad_button_check_pressed(global[v::gamepadID], padButton) || self[v::retry_input] == stickStep;
}

inline void MoveSelection(Instance& self, bool threeButtons, int step) {
  if (self[v::room] == kNoBackRoom) return;
  global[v::rumbleMoveT] = 0;
  audio_play_sound(kMoveSound, 1, false);
  audio_sound_gain(kMoveSound, 0.75 * global[v::sys_sfx_volume], 0);
  const int count = threeButtons ? 3 : 2;
  global[v::defeat_current_button] = (global[v::defeat_current_button].Int() + step + count) % count;
}

inline void ConfirmDefeatButton(Instance& self, bool threeButtons) {
  global[v::rumblePressT] = 0;
  const Value button = global[v::defeat_current_button];
  if (button == 0) {
    audio_pause_sync_group(global[v::bgm_sg]);
    room_restart();
  } else if (threeButtons && button == 1) {
    audio_pause_sync_group(global[v::bgm_sg]);
    audio_resume_sync_group(global[v::bgm_ow_sg]);
    global[v::bgm_takeoff_mod] = 0;
    room_goto(kLoadoutRoom);
  } else if (button == (threeButtons ? 2 : 1)) {
    audio_pause_sync_group(global[v::bgm_sg]);
    room_goto(global[v::sys_showmode] ? kMenuRoom : kOverworldRoom);
  }
}

inline void DefeatScreen(Instance& self) {
  if (!instance_exists(ob_defeat)) return;
  if (ob_defeat[v::spr] != ob_defeat[v::sprite_idle]) {
    // Still waiting or entering: a confirm is taken from the third idle frame on.
    self[v::def_button_lock] = 3;
    EndPage();
    return;
  }
  DefeatLayout(self);
  self[v::buttons_enabled] = 1;
  const bool arcade = global[v::current_mode_played] == kDefeatArcadeMode;
  if (arcade) ArcadeDelay(self);
  draw_set_colour(c_white);
  if (!arcade) MessageProgressAndTip(self);
  if (self[v::def_button_lock] > 0) self[v::def_button_lock] -= 1;
  draw_set_valign(fa_middle);
  draw_set_halign(fa_center);
  const bool threeButtons = bool(global[v::loadout_unlocked]);
  const Value h = global[v::window_height];
  const Value button = global[v::defeat_current_button];
  Value target = h / 2 + self[v::txt_off2];
  if (button == 1) target = h / 2 + self[v::txt_off3];
  if (threeButtons && button == 2) target = h / 2 + self[v::txt_off4];
  self[v::defeat_button_pos] = lerp(self[v::defeat_button_pos], target, 0.5);
  const bool enabled = bool(self[v::buttons_enabled]);
  if (enabled) DefeatMenu(self, threeButtons);
  StickRepeat(self);
  const bool menuFree = self[v::pad_remapping_now] == 0 && self[v::key_remapping_now] == 0 && enabled;
  if (menuFree && DirectionPressed(self, v::key_up, vk_up, gp_padu, -1)) MoveSelection(self, threeButtons, -1);
  if (menuFree && DirectionPressed(self, v::key_down, vk_down, gp_padd, 1)) MoveSelection(self, threeButtons, 1);
  const bool confirm = keyboard_check_pressed(vk_enter) || keyboard_check_pressed(vk_space) ||
                       gamepad_button_check_pressed(global[v::gamepadID], global[v::gamepad_select]);
  if (self[v::def_button_lock] <= 0 && confirm && enabled) ConfirmDefeatButton(self, threeButtons);
  EndPage();
}

}  // namespace game::pause_pages
