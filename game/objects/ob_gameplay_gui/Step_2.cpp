// ob_gameplay_gui, End Step: after every object's step, the kill counters'
// shakes, the rank badge (live rank, pop, flash, layout, offsets) and the
// objective ticks of the mission panel.
#include "game/lang/Game.h"
#include "game/objects/ob_gameplay_gui/MissionSetUp.h"

namespace {

using namespace game;

void Shake(Instance& self, Slot shake, Slot alpha) {
  self[shake] = 11;
  self[alpha] = 1;
}

void KillCounterShakes(Instance& self) {
  if (global[v::objective] == "rivalduel") {
    if (self[v::duel_player_kills_old] != global[v::duel_player_kills]) {
      Shake(self, v::duel_player_shake, v::duel_player_alpha);
    }
    if (self[v::duel_rival_kills_old] != global[v::duel_rival_kills]) {
      Shake(self, v::duel_rival_shake, v::duel_rival_alpha);
    }
  }
  if (global[v::objective] == "infinite" && self[v::duel_player_kills_old] != global[v::score_hit]) {
    Shake(self, v::duel_player_shake, v::duel_player_alpha);
  }
}

// The rank layout per rank index 0 (best) to 6, for the 720p display and
// the other.
struct RankLayout {
  double originX, originY;
  double barStart[7], barEnd[7], icon[7];
  double flame, bandSize, yShift;
};
constexpr RankLayout kRankLayout720{59, 89, {55, 55, 56, 58, 55, 59, 59}, {114, 114, 117, 117, 117, 116, 116},
                                    {940, 938, 927, 929, 931, 933, 935}, 936, 2, 48};
constexpr RankLayout kRankLayoutOther{47, 70, {44, 44, 45, 47, 45, 47, 47}, {95, 95, 95, 93, 90, 87, 87},
                                      {939, 937, 926, 928, 930, 932, 934}, 941, 1, 24};

void WriteRankLayout(Instance& self) {
  const RankLayout& layout = global[v::gui_720p] ? kRankLayout720 : kRankLayoutOther;
  self[v::r_orgn_x] = layout.originX;
  self[v::r_orgn_y] = layout.originY;
  for (int rank = 0; rank < 7; ++rank) {
    self[v::rank_bar_start][rank] = layout.barStart[rank];
    self[v::rank_bar_end][rank] = layout.barEnd[rank];
    self[v::rank_icon][rank] = layout.icon[rank];
  }
  self[v::rank_flame] = layout.flame;
  self[v::rank_b_size] = layout.bandSize;
  self[v::rank_y_shift_scoreattack] = layout.yShift;
}

void RankBadge(Instance& self) {
  self[v::rankbar_x] = global[v::window_width] * 0.91;
  self[v::rankbar_y] = global[v::window_height] * 0.155;
  if (global[v::score_type] == 0) sc_calc_rank_typezero();
  if (global[v::score_type] == 1) sc_calc_rank_typeone();
  self[v::rank_color] = round(global[v::white_black_screen]) != 0 ? 16777215 : 0;
  self[v::rb_scale] = self[v::rb_scale_addscore];
  self[v::rb_scale_addscore] = lerp(self[v::rb_scale_addscore], 1, 0.4);
  self[v::rank_flame_image] += self[v::rank_flame_speed];
  self[v::rank_flame_speed] = 0.25 * global[v::score_mult] * 0.7;
  self[v::rank_addflash] = lerp(self[v::rank_addflash], 0, 0.25);
  if (self[v::rank_addflash] <= 0.02) self[v::rank_addflash] = 0;
  WriteRankLayout(self);
  self[v::rank_y_shift_target] = self[v::rank_y_shift_scoreattack];
  self[v::rank_y_shift] = lerp(self[v::rank_y_shift], self[v::rank_y_shift_target], 0.2);
  // The badge steps aside for the radio dialogue's portrait.
  self[v::rank_x_shift] = lerp(self[v::rank_x_shift], instance_exists(ob_inmission_dialogue) ? 300 : 0, 0.2);
}

void InfiniteRankBadge(Instance& self) {
  self[v::rankbar_x] = global[v::window_width] * 0.92;
  self[v::rankbar_y] = global[v::window_height] * -0.01;
  self[v::rank_x_shift] = 0;
  self[v::rank_y_shift] = 0;
}

void ObjectiveTicks(Instance& self) {
  if ((global[v::objective] == "hack" || global[v::objective] == "hack_survival") &&
      global[v::objective_progress] != self[v::ui_objective_current]) {
    self[v::ui_objective_tick] = 1;
  }
  if (global[v::objective] == "scoreattack" && self[v::ui_objtick_lock] == 0 &&
      global[v::score_hit] >= global[v::scoreattack_target]) {
    self[v::ui_objtick_lock] = 1;
    self[v::ui_objective_tick] = 1;
  }
  if (self[v::ui_start_lock] == 0 && instance_exists(ob_player) && ob_player[v::started] == 1) {
    self[v::ui_start_lock] = 1;
    self[v::ui_objective_tick] = 1;
  }
}

}  // namespace

GAME_EVENT(ob_gameplay_gui, Step, 2) {
  if (!hud::MissionSetUp()) return;
  KillCounterShakes(self);
  line(12); if (instance_exists(ob_sys_scroll)) self[v::autoscroll_shift] += ob_sys_scroll[v::scroll_speed] * 6;
  line(14); if (global[v::objective] != "infinite") {
    RankBadge(self);
  } else {
    InfiniteRankBadge(self);
  }
  line(60); ObjectiveTicks(self);
}
