// ob_gameplay_gui, Create: the heads-up display starts hidden with its six
// tip lists, every piece of state at its start value and the low-health
// blink alarm armed.
#include "game/lang/Game.h"

namespace {

using namespace game;

void CreateTipLists(Instance& self) {
  self[v::tip_x] = ds_list_create();
  self[v::tip_text] = ds_list_create();
  self[v::tip_goal] = ds_list_create();
  self[v::tip_goal_progress] = ds_list_create();
  self[v::tip_complete_t] = ds_list_create();
  self[v::tip_remove] = ds_list_create();
}

void SetBannerBordersAndGlitches(Instance& self) {
  self[v::wave_timer] = 9999;
  self[v::wave_txt] = "";
  self[v::wave_max] = 300;
  self[v::draw_border] = 1;
  self[v::cinematic_border_ymod] = 0;
  self[v::move_border] = 1;
  self[v::show_gui_switch] = 1;
  self[v::flash_power] = 1;
  self[v::white_transition_alpha] = 0;
  self[v::player_hp_glitchindex] = 0;
  self[v::player_hp_glitchstage] = 0;
  self[v::player_aftrbrn_glitchindex] = 0;
  self[v::player_aftrbrn_glitchstage] = 0;
  self[v::hud_barglitch] = -2.18;
  self[v::hpbar_glitch] = 6;
  self[v::hpbar_minimize_timer] = 0;
  self[v::engage_hp_glitch] = 1;
  self[v::boss_glitch_index] = 0;
}

void SetHealthAndSprites(Instance& self) {
  self[v::player_hp_merge] = 0;
  self[v::player_hpbar_itime] = 0;
  self[v::player_aftrbrn_merge] = 0;
  self[v::player_aftrbrn_itime] = 0;
  self[v::redbar] = 0;
  self[v::redbar_pulse] = 0;
  self[v::redbar_timer] = 0;
  self[v::acehealth] = 0;
  self[v::hp_ind] = 0;
  self[v::no_rocket_blink] = 0;
  self[v::spr_hud_healthbar_glitch] = 834;
  self[v::spr_duel_backplate] = 524;
  self[v::spr_hpbar_normal] = 830;
  self[v::spr_hpbar_plate_normal] = 846;
  self[v::spr_hpbar_mini_normal] = 832;
  self[v::spr_hpbar_normal_red] = 844;
  self[v::spr_hpbar_plate_normal_red] = 848;
  self[v::spr_hpbar_mini_normal_red] = 838;
  self[v::spr_danger_start] = 401;
  self[v::spr_danger_idle] = 413;
  self[v::spr_danger_crit] = 409;
  self[v::spr_danger_end] = 405;
  self[v::spr_danger] = self[v::spr_danger_start];
  self[v::spr_wrongway_start] = 418;
  self[v::spr_wrongway_idle] = 419;
  self[v::spr_wrongway_end] = 420;
  self[v::spr_wrongway] = self[v::spr_wrongway_start];
  self[v::spr_player_rockets] = 486;
}

void SetWarningsAndLayout(Instance& self) {
  self[v::danger_speed] = 1;
  self[v::danger_sprite_glitch_index] = 0;
  self[v::danger_sprite_stage] = 0;
  self[v::wrongway_sprite_glitch_index] = 0;
  self[v::wrongway_sprite_stage] = 0;
  self[v::player_rockets_x] = 866;
  self[v::player_rockets_y] = 36;
  self[v::wrongway_left_x] = 80;
  self[v::wrongway_left_y] = 270;
  self[v::wrongway_right_x] = 880;
  self[v::wrongway_right_y] = 270;
  self[v::danger_x] = 480;
  self[v::danger_y] = 120;
  self[v::hud_lerp_x] = 0;
  self[v::hud_lerp_y] = 0;
  self[v::vertical_shift] = 0;
  self[v::hud_y_intro] = 0;
  self[v::flip] = 1;
  self[v::mirror_power] = 1;
  self[v::hor_pointer_pos] = 0;
  self[v::autoscroll_shift] = 0;
}

void SetInstrumentsAndScoreBox(Instance& self) {
  self[v::timer_charge] = 0;
  self[v::timer_ready] = 0;
  self[v::evasion_frame] = 0;
  self[v::evasion_timer] = 0;
  self[v::height_timer] = 0;
  self[v::stealth_eye_frame] = 0;
  self[v::stealth_mui_warning] = 0;
  self[v::stealth_mui_timer] = 0;
  self[v::hack_progressbar] = 0;
  self[v::show_sa_gui] = 1;
  self[v::score_timer_x] = 0;
  self[v::score_timer_y] = 0;
  self[v::score_currentscore_x] = 0;
  self[v::score_currentscore_y] = 0;
  self[v::score_target_x] = 0;
  self[v::score_target_y] = 0;
  self[v::score_safezone] = 0;
  self[v::score_string_time] = "";
  self[v::score_string_currentscore] = "";
  self[v::score_string_target] = "";
  self[v::show_multipliers] = 0;
  self[v::show_rank] = 0;
  self[v::mult_bg_col] = make_colour_rgb(20, 22, 26);
  self[v::mult_bar_col] = make_colour_rgb(233, 52, 92);
  self[v::mult_bar_col2] = make_colour_rgb(20, 90, 250);
  self[v::bar_bg_alpha] = 0;
  self[v::bar_bg_size] = 0;
  self[v::draw_color] = make_colour_rgb(255, 255, 255);
}

void SetRankPanelsAndTicks(Instance& self) {
  self[v::rank_current] = 0;
  self[v::rank_progress] = 0;
  self[v::old_step_rank] = 0;
  self[v::rank_flame_image] = 0;
  self[v::rank_flame_speed] = 0;
  self[v::rank_addflash] = 0;
  self[v::rb_scale_addscore] = 1;
  self[v::rank_x_shift] = 0;
  self[v::rank_y_shift] = 0;
  self[v::rank_y_shift_target] = 0;
  self[v::rank_y_shift_scoreattack] = 0;
  self[v::obj_text_step] = -5;
  self[v::domi_hud_x] = 0;
  self[v::domi_hud_y] = 0;
  self[v::domi_glitch] = -15;
  self[v::domi_glitch_outro] = 0;
  self[v::domi_timer_ms] = 60;
  self[v::domi_timer_s] = 10;
  self[v::domi_flick] = 0;
  self[v::domi_flick_timer] = 0;
  self[v::domi_defeat_timer] = 0;
  self[v::domi_blink_colors] = 1;
  self[v::domi_blink_rate] = -1;
  self[v::domi_blink_timer] = 0;
  self[v::duel_player_kills_old] = 0;
  self[v::duel_rival_kills_old] = 0;
  self[v::duel_player_shake] = 0;
  self[v::duel_rival_shake] = 0;
  self[v::duel_player_alpha] = 0;
  self[v::duel_rival_alpha] = 0;
  self[v::stagger_boss_healthbar] = 0;
  self[v::ui_objective_tick] = 0;
  self[v::ui_objective_current] = 0;
  self[v::ui_objtick_alpha] = 0;
  for (int part = 0; part < 3; ++part) self[v::ui_objtick_scale][part] = 1;
  self[v::ui_objtick_lock] = 0;
  self[v::ui_start_lock] = 0;
}

// A room entered before any save slot was read (a test tour, a debug jump)
// has no module table yet: its modules then count as not fitted.
Value ModuleState(int module, int column) {  // the save reader writes both columns of a row
  const Value& states = global[v::s_module_state];
  if (!is_array(states) || array_height_2d(states) <= module) return 0;
  return global[v::s_module_state][module][column];
}

}  // namespace

GAME_EVENT(ob_gameplay_gui, Create, 0) {
  CreateTipLists(self);
  line(8); SetBannerBordersAndGlitches(self);
  SetHealthAndSprites(self);
  SetWarningsAndLayout(self);
  SetInstrumentsAndScoreBox(self);
  SetRankPanelsAndTicks(self);
  line(40); self[v::alarm][0] = 5;
  line(41); global[v::show_gameplay_interface] = 0;
  line(42); self[v::view_c_x] = __view_get(0, 0) + __view_get(2, 0) * 0.5;
  line(43); self[v::view_c_y] = __view_get(1, 0) + __view_get(3, 0) * 0.5;
  line(44); self[v::cutewarning] = 0;
  if (ModuleState(18, 0) == 3 || ModuleState(18, 1) == 3) self[v::cutewarning] = 1;
  line(46); self[v::fac_w] = global[v::window_width] / 960;
  self[v::fac_h] = global[v::window_height] / 540;
  line(48); global[v::vicscreen_progress] = 0;
}
