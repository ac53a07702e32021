// ob_scoresystem, Create: a new mission score (the show mode's restart of
// room 53 keeps its clock), the rank tables of every mission and mode, and
// the starting time bonus and award factor.
#include "game/objects/ob_scoresystem/RankTables.h"
#include "game/objects/ob_scoresystem/ScoreTally.h"

using namespace game::ranks;

GAME_EVENT(ob_scoresystem, Create, 0) {
  for (Slot part : {v::score_hit, v::score_base, v::score_combo, v::score_counterattack, v::score_accuracy,
                    v::score_weapon}) {
    global[part] = 0;
  }
  line(2); if (!(global[v::sys_showmode] && global[v::last_room] == self[v::room] && self[v::room] == 53)) {
    global[v::score_time_frames] = 0;
  }
  line(3); global[v::score_max_mult] = 3;
  global[v::final_score] = 0;
  global[v::final_rank] = 0;
  line(4); self[v::score_lock] = 0;
  self[v::set_score_now] = 0;
  line(5); global[v::score_mult] = 1;
  global[v::score_roll_mult] = 0;
  self[v::prev_score_mult] = global[v::score_mult];
  self[v::mult_lock_timer] = 0;
  self[v::mult_lock_max] = 120;
  line(6); global[v::score_aced] = 0;
  line(7); for (int mission = kLastMission; mission >= 0; --mission) {
    for (int column = 0; column <= 1; ++column) {
      self[v::rank_d][mission][column] = 500;
      self[v::rank_c][mission][column] = 1000;
      self[v::rank_b][mission][column] = 1500;
      self[v::rank_a][mission][column] = 2000;
      self[v::rank_s][mission][column] = 2500;
      self[v::rank_ss][mission][column] = 4500;
      self[v::perfect_time][mission][column] = 216000;
    }
  }
  line(8); for (const RankEntry& e : kRankEntries) sc_calculate_rank(e.mission, e.column, e.type, e.base, e.perfectTime);
  line(9); for (const HandRanks& h : kHandRanks) {
    self[v::rank_d][h.mission][h.column] = h.d;
    self[v::rank_c][h.mission][h.column] = h.c;
    self[v::rank_b][h.mission][h.column] = h.b;
    self[v::rank_a][h.mission][h.column] = h.a;
    self[v::rank_s][h.mission][h.column] = h.s;
    self[v::rank_ss][h.mission][h.column] = h.ss;
    self[v::perfect_time][h.mission][h.column] = h.perfectTime;
  }
  line(10); global[v::crank][6] = int64_t(9000000000);
  line(11); global[v::score_bulletbonus] = 1;
  // A mission number outside the tables (or the arcade mode) has no bonus.
  line(12); if (global[v::current_mode_played] != 2 && game::score::MissionHasRanks()) {
    global[v::score_timebonus] = self[v::rank_d][global[v::current_mission_played]][global[v::current_mode_played]] - 5;
  } else {
    global[v::score_timebonus] = 0;
  }
  line(13); global[v::time_penalty_softlock] = 1;
}
