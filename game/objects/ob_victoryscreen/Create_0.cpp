// ob_victoryscreen, Create: full game speed, the victory jingle, the
// starting values of the results screen and what it derives from the
// mission's score, the first spark burst, and the victory save one step on.
#include "game/objects/ob_victoryscreen/Rewards.h"

namespace game {
namespace {

void StartingValues(Instance& self) {
  for (Slot zero : {v::goto_next_room, v::intro_ended, v::won_alpha, v::box_height, v::victory_sprite_index,
                    v::vic_offset, v::vic_stage, v::level_name_alpha, v::rank_draw, v::rank_letter_alpha,
                    v::rank_letter_flashlock, v::rank_letter_doflash, v::timer_rank_wait, v::show_ace_rank,
                    v::ace_sound_lock, v::heart_timer, v::heart_ace_timer, v::start_drawing_hearts,
                    v::continue_backplate_size, v::tips_active, v::tip_prog, v::tip_restart_flash, v::bar_phase,
                    v::bar_scale_lerp, v::info_bar_scale_lerp, v::bar_current_position, v::start_drawing_score,
                    v::bar_base_lerp, v::bar_combo_lerp, v::bar_evasion_lerp, v::bar_weapon_lerp,
                    v::bar_accuracy_lerp, v::bar_timebonus_lerp, v::bar_time_lerp, v::pos_basescore, v::pos_combo,
                    v::pos_evasion, v::pos_weapon, v::pos_accuracy, v::right_bar_time, v::draw_time_only,
                    v::ace_module}) {
    self[zero] = 0;
  }
  self[v::won_flash_alpha] = 1;
  self[v::rank_sprite] = 532;
  self[v::rank_icon_scale] = 1.2;
  self[v::rank_icon_scale_add] = 1;
  self[v::timer_rank_wait_default] = 50;
  self[v::rankbar_lerp_power] = 0.09;
  self[v::clean_icon_scale] = 2;
  self[v::continue_timer_default] = -5;
  self[v::continue_timer] = -5;
  self[v::continue_delay_timer] = 90;
  self[v::continue_backplate_size_max] = 64;
  self[v::threshold_lerp] = 0.999;
  self[v::flare_alpha] = 1;
  self[v::flare_color] = 16777215;
  self[v::flare_size_mod] = 0;
  self[v::c_cyan] = make_colour_rgb(1, 250, 254);
  for (int i = 0; i < 3; ++i) {
    self[v::heart_frame][i] = i == 0 ? 1 : 0;
    self[v::heart_alpha][i] = 0;
    self[v::heart_ace_lerp][i] = 0;
    self[v::heart_size_add][i] = 0;
    self[v::heart_ace_lock][i] = 0;
  }
}

void ScoreBarAndPanel(Instance& self) {
  self[v::s_base] = global[v::score_base];
  self[v::s_combo] = global[v::score_combo];
  self[v::s_evasion] = global[v::score_counterattack];
  self[v::s_accuracy] = global[v::score_accuracy];
  self[v::s_weapon] = global[v::score_weapon];
  self[v::s_timebonus] = global[v::score_timebonus];
  self[v::color_basescore] = make_colour_rgb(255, 0, 102);
  self[v::color_combo] = make_colour_rgb(255, 153, 51);
  self[v::color_evasion] = make_colour_rgb(0, 204, 255);
  self[v::color_weapon] = make_colour_rgb(102, 102, 255);
  self[v::color_accuracy] = make_colour_rgb(204, 0, 255);
  self[v::color_timebonus] = make_colour_rgb(204, 155, 255);
  for (int i = 0; i <= 8; ++i) {
    self[v::right_bar_shifts][i] = 1;
    self[v::right_bar_color_line][i] = 0;
  }
  for (int i = 1; i <= 8; ++i) self[v::right_bar_stat][i] = 0;
  const Slot colours[] = {v::color_basescore, v::color_combo,     v::color_evasion, v::color_weapon,
                          v::color_accuracy,  v::color_timebonus};
  for (int i = 1; i <= 8; ++i) self[v::right_bar_color][i] = i <= 6 ? Value(self[colours[i - 1]]) : Value(16777215);
}

// Where the mission's time puts the bar: its rank band and the share of it.
void TimeBar(Instance& self) {
  if (global[v::score_type] == 1) self[v::draw_time_only] = 1;
  const double step = 0.16666666666;
  self[v::time_rank_step] = step;
  self[v::time_rank_d] = step;
  self[v::time_rank_c] = 0.5 - step;
  self[v::time_rank_b] = 0.5;
  self[v::time_rank_a] = 0.5 + step;
  self[v::time_rank_s] = 1 - step;
  const double bands[] = {1, 1 - step, 0.5 + step, 0.5, 0.5 - step, step, 0};
  for (int i = 0; i < 7; ++i) self[v::time_rank_arr][i] = bands[i];
  self[v::s_time] = global[v::final_score];
  self[v::rank_progress] = 0;
  self[v::rank_current] = 6;  // the lowest band when no score object ranks the time
  vicscreen_calt_rank_time();
  self[v::timebar_percentage] = clamp(
      self[v::time_rank_arr][clamp(round(self[v::rank_current]), 0, 6)] + step * self[v::rank_progress], 0, 1);
  self[v::rank_overkill] = global[v::crank][0];
}

// Half a heart per 5 hit points, at most three whole ones; the ace module
// (one hit point) shows its ace heart in the middle.
void Hearts(Instance& self) {
  const Value hp = global[v::player_hp_finished];
  const double steps[] = {5, 10, 15, 20, 25, 30};
  for (int i = 0; i < 6; ++i) {
    if (hp >= steps[i]) self[v::heart_frame][i / 2] = i % 2 == 0 ? 1 : 2;
  }
  if (global[v::player_hp_max] == 1) {
    self[v::ace_module] = 1;
    self[v::heart_ace_lock][0] = 1;
    self[v::heart_ace_lock][2] = 1;
    self[v::heart_timer] = 25;
    self[v::heart_ace_timer] = 55;
    self[v::heart_frame][1] = 3;
  }
}

void PanelTips(Instance& self) {
  if (global[v::score_type] == 0) {
    const Slot tips[] = {v::vicscreen_tip_base,     v::vicscreen_tip_combo,    v::vicscreen_tip_evasion,
                         v::vicscreen_tip_weapon,   v::vicscreen_tip_accuracy, v::vicscreen_tip_timebonus,
                         v::vicscreen_tip_ace,      v::vicscreen_tip_ace};
    for (int i = 1; i <= 8; ++i) self[v::right_bar_tip][i] = lang[tips[i - 1]];
  } else {
    self[v::right_bar_tip][1] = lang[v::vicscreen_tip_time];
  }
}

}  // namespace
}  // namespace game

GAME_EVENT(ob_victoryscreen, Create, 0) {
  game_set_speed(60, 0);
  line(2); game::StartingValues(self);
  line(3); audio_stop_all();
  audio_pause_sync_group(global[v::bgm_sg]);
  self[v::alarm][0] = 15;
  self[v::vic_sound] = global[v::objective] == "boss" ? 161 : 90;
  audio_play_sound(self[v::vic_sound], 1, false);
  audio_sound_gain(self[v::vic_sound], global[v::sys_sfx_volume], 0);
  line(4); game::results::AccuracyAchievement(self);
  game::results::Unlocks();
  game::results::HoverIntro();
  line(5); game::ScoreBarAndPanel(self);
  line(6); game::TimeBar(self);
  line(9); game::Hearts(self);
  line(10); game::PanelTips(self);
  line(11); global[v::skyshadow_v] = random_range(0, 0.5);
  global[v::skyshadow_u] = random_range(0, 0.5);
  line(12); self[v::rank_stop] = 6 - global[v::final_rank];
  line(13); const bool console = global[v::sys_os] == 21;
  self[v::sprk_count] = console ? 15 : 20;
  self[v::sprk_add] = console ? 5 : 6.5;
  self[v::spark_speed_default] = 0.55;
  self[v::sparkspeed] = 0.7;
  self[v::sparkspeed_add] = 1;
  self[v::spark_maxlife] = 190;
  self[v::rank_tick_pitch] = 0.95;
  line(14); event_user(1);
  line(15); game::results::OpenFollowUpMission();
  line(16); self[v::alarm][2] = 1;
}
