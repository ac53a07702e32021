// ob_gameplay_gui, Step: when the display is on, the letterbox bars, the
// bars' glitch animations, the danger and wrong-way warnings, the gauges and
// the instrument sprites of the resolution and red tint in use.
#include "game/lang/Game.h"
#include "game/objects/ob_gameplay_gui/MissionSetUp.h"

namespace {

using namespace game;

struct DangerSprites {
  int start, idle, crit, end;
};

void ChooseDangerSprites(Instance& self) {
  const bool cute = self[v::cutewarning] == 1;
  const bool big = bool(global[v::gui_720p]);
  const DangerSprites set = cute ? (big ? DangerSprites{403, 416, 412, 408} : DangerSprites{402, 414, 410, 406})
                                 : (big ? DangerSprites{404, 415, 411, 407} : DangerSprites{401, 413, 409, 405});
  self[v::spr_danger_start] = set.start;
  self[v::spr_danger_idle] = set.idle;
  self[v::spr_danger_crit] = set.crit;
  self[v::spr_danger_end] = set.end;
}

void SlideBordersAndSwitchOn(Instance& self) {
  if (!self[v::draw_border] || !instance_exists(ob_player)) return;
  if (ob_player[v::started] != 1) {
    global[v::show_gameplay_interface] = 0;
  } else if (self[v::cinematic_border_ymod] < 120 && self[v::move_border]) {
    self[v::cinematic_border_ymod] += 3;
  } else if (self[v::show_gui_switch]) {
    global[v::show_gameplay_interface] = 1;
    self[v::show_gui_switch] = 0;
  }
}

// The big boss fights end on their own scene, without the bars.
bool BossKeepsBarsAway() {
  static const char* const kTags[] = {"serpent", "sub", "armada", "core", "quadtank", "firstboss", "truefinalboss"};
  if (global[v::objective] != "boss" || global[v::current_mode_played] == 2) return false;
  if (!instance_exists(global[v::boss_id])) return false;
  const Value tag = Of(global[v::boss_id])[v::boss_tag];
  for (const char* bossTag : kTags) {
    if (tag == bossTag) return true;
  }
  return false;
}

void BringBordersBackAtTheWin(Instance& self) {
  self[v::win_border] = BossKeepsBarsAway() ? 0 : 1;
  if (self[v::win_border] && instance_exists(ob_objective) &&
      ob_objective[v::winTimer] < ob_objective[v::winTimer_default]) {
    self[v::draw_border] = 1;
    self[v::move_border] = 0;
    if (self[v::cinematic_border_ymod] > 0) self[v::cinematic_border_ymod] -= 3;
  }
}

// A glitch stage moves on once its index has counted past `limit`.
void AdvanceGlitch(Instance& self, Slot stage, Slot index, int from, double limit, int to) {
  if (self[stage] != from) return;
  if (self[index] < limit) {
    self[index] += 0.5;
  } else {
    self[stage] = to;
  }
}

void GlitchBars(Instance& self) {
  if (global[v::show_gameplay_interface] == 1) {
    AdvanceGlitch(self, v::player_hp_glitchstage, v::player_hp_glitchindex, 0, 4, 1);
    AdvanceGlitch(self, v::player_aftrbrn_glitchstage, v::player_aftrbrn_glitchindex, 0, 4, 1);
  }
  if (global[v::show_gameplay_interface] == 0) {
    AdvanceGlitch(self, v::player_hp_glitchstage, v::player_hp_glitchindex, 2, 9, 0);
    AdvanceGlitch(self, v::player_aftrbrn_glitchstage, v::player_aftrbrn_glitchindex, 2, 9, 0);
  }
}

void HitFlashAndAfterburnerPulse(Instance& self) {
  if (self[v::player_hpbar_itime] > 0) self[v::player_hpbar_itime] -= 0.5;
  if (ob_player[v::aftrbrn_lock] != 1) {
    self[v::player_aftrbrn_merge] = 0;
    return;
  }
  if (self[v::player_aftrbrn_itime] == 0) {
    if (self[v::player_aftrbrn_merge] < 1) {
      self[v::player_aftrbrn_merge] += 0.2;
    } else {
      self[v::player_aftrbrn_itime] = 1;
    }
  }
  if (self[v::player_aftrbrn_itime] == 1) {
    if (self[v::player_aftrbrn_merge] > 0) {
      self[v::player_aftrbrn_merge] -= 0.2;
    } else {
      self[v::player_aftrbrn_itime] = 0;
    }
  }
}

// Appearing runs while the warning is requested; it ends past `appearEnd`.
// Shown then takes the sprite `shown`; disappearing ends past `disappearEnd`.
struct Warning {
  Slot stage, index, current, start, end;
  double disappearEnd;
};

void Appear(Instance& self, const Warning& warning, const Value& shown) {
  if (self[warning.stage] == 0) {
    self[warning.current] = self[warning.start];
    self[warning.index] += 0.5;
    if (self[warning.index] > 4) {
      self[warning.stage] = 1;
      self[warning.index] = 0;
    }
  }
  if (self[warning.stage] == 1) self[warning.current] = shown;
}

// True when the disappear animation ended in this step.
bool Disappear(Instance& self, const Warning& warning) {
  if (self[warning.stage] != 2) return false;
  self[warning.current] = self[warning.end];
  self[warning.index] += 0.5;
  if (self[warning.index] <= warning.disappearEnd) return false;
  self[warning.stage] = 0;
  self[warning.index] = 0;
  return true;
}

const Warning kDanger{v::danger_sprite_stage, v::danger_sprite_glitch_index, v::spr_danger, v::spr_danger_start,
                      v::spr_danger_end, 14};
const Warning kWrongWay{v::wrongway_sprite_stage, v::wrongway_sprite_glitch_index, v::spr_wrongway,
                        v::spr_wrongway_start, v::spr_wrongway_end, 4};

void DangerWarning(Instance& self) {
  static const double kSpeeds[] = {200, 100, 50, 10};
  for (int stage = 1; stage <= 4; ++stage) {
    if (global[v::danger_stage] == stage) self[v::danger_speed] = kSpeeds[stage - 1];
  }
  if (global[v::danger_stage] == 5) {
    self[v::danger_sprite_stage] = 2;
    global[v::danger_stage] = 0;
  }
  if (global[v::danger_stage] > 0) {
    Appear(self, kDanger, global[v::danger_stage] == 4 ? Value(self[v::spr_danger_crit]) : Value(self[v::spr_danger_idle]));
  }
  if (Disappear(self, kDanger)) global[v::danger_stage] = 0;
}

void WrongWayWarning(Instance& self) {
  if (global[v::wrongway_stage] == 1) Appear(self, kWrongWay, self[v::spr_wrongway_idle]);
  if (global[v::wrongway_stage] == 2) {
    self[v::wrongway_sprite_stage] = 2;
    global[v::wrongway_stage] = 0;
  }
  Disappear(self, kWrongWay);
}

void KillCounterSnapshots(Instance& self) {
  if (global[v::objective] == "rivalduel") {
    self[v::duel_player_kills_old] = global[v::duel_player_kills];
    self[v::duel_rival_kills_old] = global[v::duel_rival_kills];
  }
  if (global[v::objective] == "infinite") self[v::duel_player_kills_old] = global[v::score_hit];
}

void PlayerInstruments(Instance& self) {
  if (!instance_exists(ob_player)) return;
  const Value reload = ob_player[v::charge_reload_timer];
  const Value reloadMax = ob_player[v::charge_reload_timer_max];
  if (reloadMax != 0) self[v::timer_charge] = floor(reload / reloadMax * 29);
  if (reload <= 0 && self[v::timer_ready] < 16) {
    self[v::timer_ready] += 0.45;
    self[v::charge_reload_glitch] = 0;
  }
  if (reload > 0 && self[v::charge_reload_glitch] < 6) self[v::charge_reload_glitch] += 0.32;
  const bool started = ob_player[v::started] == 1;
  const bool dead = ob_player[v::dead] == 1;
  if (started && ob_player[v::dead] == 0 && self[v::hud_barglitch] < 1) self[v::hud_barglitch] += 0.09;
  if (self[v::hud_barglitch] > 1) self[v::hud_barglitch] = 1;
  if (dead && self[v::hud_barglitch] > 0) self[v::hud_barglitch] -= 0.09;
  if (dead && self[v::hud_barglitch] < 0) self[v::hud_barglitch] = 0;
  if (self[v::engage_hp_glitch] && started) {
    self[v::hpbar_minimize_timer] = 360;
    ob_gameplay_gui[v::hpbar_glitch] = 0;  // every display instance
    self[v::engage_hp_glitch] = 0;
  }
}

void HealthBarTimers(Instance& self) {
  if (self[v::hpbar_glitch] < 6.2 && self[v::hpbar_minimize_timer] > 0) self[v::hpbar_glitch] += 0.8;
  if (!instance_exists(ob_player)) return;
  if (self[v::hpbar_minimize_timer] > 0 && ob_player[v::hp] > 10) self[v::hpbar_minimize_timer] -= 1;
  if (ob_player[v::hp] <= 10) self[v::hpbar_minimize_timer] = 160;
}

void RedTintBlink(Instance& self) {
  if (self[v::redbar_pulse] != 1) {
    self[v::redbar] = 0;
    return;
  }
  if (self[v::redbar_timer] <= 0) {
    self[v::redbar_timer] = 4;
    if (self[v::redbar] == 1) {
      self[v::redbar] = 0;
    } else if (self[v::redbar] == 0) {
      self[v::redbar] = 1;
    }
  } else {
    self[v::redbar_timer] -= 1;
  }
}

// One instrument sprite per resolution and tint: 720p normal, 720p red,
// other normal, other red.
struct InstrumentSprite {
  Slot variable;
  double sprites[4];
};
const InstrumentSprite kInstrumentSprites[] = {
    {v::spr_flip_backplate, {811, 813, 808, 810}},
    {v::spr_flip_gauge, {806, 807, 804, 805}},
    {v::spr_flip_arrow, {816, 817, 814, 815}},
    {v::spr_rocket_bar, {820, 821, 818, 819}},
    {v::spr_overheat_plate, {826, 827, 822, 823}},
    {v::spr_overheat_text, {828, 829, 824, 825}},
    {v::sp_horspeed, {854, 857, 850, 853}},
    {v::sp_horspeed_flip, {855, 856, 851, 852}},
    {v::spr_special_plate, {874, 876, 873, 875}},
    {v::spr_special_reload, {882, 884, 881, 883}},
    {v::spr_special_ready, {886, 888, 885, 887}},
    {v::spr_hud_special_charge, {872, 872, 871, 871}},
    {v::spr_hud_special_reload_glitch, {880, 880, 879, 879}},
    {v::spr_hud_special_reload_bar, {878, 878, 877, 877}},
    {v::spr_hud_special_reload_ready_bar, {890, 890, 889, 889}},
    {v::spr_evade_plate, {899, 900, 899, 900}},
    {v::spr_evade_corners, {901, 902, 901, 902}},
    {v::spr_height_backplate, {911, 912, 903, 904}},
    {v::spr_height_arrows, {909, 910, 905, 906}},
    {v::spr_height_lock, {913, 914, 907, 908}},
    {v::spr_player_rockets, {487, 489, 486, 488}},
    {v::spr_rockets_frames, {16, 16, 14, 14}},
    {v::spr_rockets_step, {11, 11, 9, 9}},
};

void ChooseInstrumentSprites(Instance& self) {
  const bool red = self[v::redbar] != 0;
  const int column = (global[v::gui_720p] ? 0 : 2) + (red ? 1 : 0);
  for (const InstrumentSprite& entry : kInstrumentSprites) self[entry.variable] = entry.sprites[column];
  self[v::spr_hpbar] = red ? self[v::spr_hpbar_normal_red] : self[v::spr_hpbar_normal];
  self[v::spr_hpbar_plate] = red ? self[v::spr_hpbar_plate_normal_red] : self[v::spr_hpbar_plate_normal];
  self[v::spr_hpbar_mini] = red ? self[v::spr_hpbar_mini_normal_red] : self[v::spr_hpbar_mini_normal];
}

// The one-hit mode's health sprites: 720p, other.
const InstrumentSprite kOneHitSprites[] = {
    {v::spr_hpbar_normal, {892, 891}},           {v::spr_hpbar_plate_normal, {896, 895}},
    {v::spr_hpbar_mini_normal, {833, 832}},      {v::spr_hpbar_normal_red, {894, 893}},
    {v::spr_hpbar_plate_normal_red, {898, 897}}, {v::spr_hpbar_mini_normal_red, {839, 838}},
    {v::spr_hud_healthbar_glitch, {837, 836}},
};

void ChooseOneHitSprites(Instance& self) {
  if (global[v::player_hp_max] != 1) return;
  const int column = global[v::gui_720p] ? 0 : 1;
  for (const InstrumentSprite& entry : kOneHitSprites) self[entry.variable] = entry.sprites[column];
  self[v::acehealth] = 1;
}

void SmallTimers(Instance& self) {
  self[v::evasion_timer] += 1;
  if (self[v::evasion_timer] > 5) {
    if (self[v::evasion_frame] == 1) {
      self[v::evasion_frame] = 0;
    } else if (self[v::evasion_frame] == 0) {
      self[v::evasion_frame] = 1;
    }
    self[v::evasion_timer] = 0;
  }
  self[v::height_timer] += 0.5;
  self[v::view_c_x] = global[v::window_width] / 2;
  self[v::view_c_y] = global[v::window_height] / 2;
  self[v::stealth_mui_timer] -= 1;
  if (self[v::stealth_mui_timer] < 0) self[v::stealth_mui_timer] = 10;
  if (self[v::no_rocket_blink] > 0) self[v::no_rocket_blink] -= 1;
}

}  // namespace

GAME_EVENT(ob_gameplay_gui, Step, 0) {
  if (!hud::MissionSetUp()) return;
  ChooseDangerSprites(self);
  line(20); SlideBordersAndSwitchOn(self);
  line(40); BringBordersBackAtTheWin(self);
  line(60); if (ob_system[v::paused] == 0 && !global[v::won]) {
    GlitchBars(self);
    HitFlashAndAfterburnerPulse(self);
    DangerWarning(self);
    WrongWayWarning(self);
    self[v::redbar_pulse] = (ob_player[v::aftrbrn_lock] == 1 || global[v::danger_stage] == 4) ? 1 : 0;
  }
  line(140); KillCounterSnapshots(self);
  PlayerInstruments(self);
  HealthBarTimers(self);
  RedTintBlink(self);
  ChooseInstrumentSprites(self);
  ChooseOneHitSprites(self);
  SmallTimers(self);
}
