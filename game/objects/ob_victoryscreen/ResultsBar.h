// The results screen's layout, its opening (backdrop, sparks, banner and
// flash, the stage counter), the score bar with its flare and rank marks,
// and the tally that fills the bar phase by phase and reveals the ranks.
// The Draw GUI event runs them in that order; values computed early in a
// frame are used later in the same frame.
#pragma once

#include "game/lang/Game.h"

namespace game::results {

inline constexpr int kBannerSprite = 495, kBannerSprite720p = 496;
inline constexpr int kRankMedal = 532, kAceMedal = 533;
inline constexpr int kFlareStreak = 1328, kFlareGlow = 1294, kRankTick = 1332;
inline constexpr int kRankStepSound = 43, kFinalRankSound = 162;

inline Value WindowWidth() { return global[v::window_width]; }
inline Value WindowHeight() { return global[v::window_height]; }

// The score bar's geometry, the segments' lengths and ends, and the score
// the bar shows; the full length stands for the shown score once it passes
// the top threshold (the segments were measured before, so they rescale
// from the next frame on).
inline void BarGeometry(Instance& self) {
  const Value w = WindowWidth(), h = WindowHeight();
  self[v::bar_target_start] = w * 0.06;
  self[v::bar_target_end] = w * 0.94;
  self[v::bar_start_y] = h * 0.3;
  self[v::bar_end_y] = h * 0.31;
  self[v::rank_bar_mark_y] = h * 0.325;
  self[v::bar_start_x] = lerp(w / 2, self[v::bar_target_start], self[v::bar_scale_lerp]);
  self[v::bar_end_x] = lerp(w / 2, self[v::bar_target_end], self[v::bar_scale_lerp]);
  self[v::rank_letter_scale] = lerp(0, 0.5, self[v::bar_scale_lerp]);
  self[v::bar_len] = self[v::bar_end_x] - self[v::bar_start_x];
  self[v::bar_height] = self[v::bar_end_y] - self[v::bar_start_y];
  self[v::info_box_left_x] = lerp(self[v::bar_start_x], w * 0.32, self[v::info_bar_scale_lerp]);
  self[v::info_box_start_y] = h * 0.4;
  struct Segment {
    Slot score, length, fill, end;
  };
  static const Segment segments[] = {
      {v::s_base, v::len_basescore, v::bar_base_lerp, v::pos_basescore},
      {v::s_combo, v::len_combo, v::bar_combo_lerp, v::pos_combo},
      {v::s_evasion, v::len_evasion, v::bar_evasion_lerp, v::pos_evasion},
      {v::s_weapon, v::len_weapon, v::bar_weapon_lerp, v::pos_weapon},
      {v::s_accuracy, v::len_accuracy, v::bar_accuracy_lerp, v::pos_accuracy},
      {v::s_timebonus, v::len_timebonus, v::bar_timebonus_lerp, v::pos_timebonus},
  };
  for (const Segment& s : segments) self[s.length] = self[s.score] / self[v::rank_overkill] * self[v::bar_len];
  self[v::len_time] = self[v::timebar_percentage] * self[v::bar_len];
  Value sum = 0;
  for (const Segment& s : segments) sum = sum + self[s.score] * self[s.fill];
  self[v::rank_sum] = sum;
  if (!self[v::draw_time_only] && self[v::rank_sum] > global[v::crank][0]) self[v::rank_overkill] = self[v::rank_sum];
  Value end = self[v::bar_start_x];
  for (const Segment& s : segments) {
    end = end + lerp(0, self[s.length], self[s.fill]);
    self[s.end] = end;
  }
  self[v::pos_time] = self[v::bar_start_x] + lerp(0, self[v::len_time], self[v::bar_time_lerp]);
}

// Every frame, whether the results show or not.
inline void Layout(Instance& self) {
  const Value w = WindowWidth(), h = WindowHeight();
  const bool hd = bool(global[v::gui_720p]);
  self[v::h_ratio] = w / 960;
  self[v::v_ratio] = h / 540;
  self[v::vic_text_scale] = 1;
  if (hd && (global[v::sys_language] == 4 || global[v::sys_language] == 5)) self[v::vic_text_scale] = 0.75;
  self[v::u_victory] = hd ? kBannerSprite720p : kBannerSprite;
  const bool ace = self[v::rank_sprite] == kAceMedal;
  self[v::rank_scale] = hd ? (ace ? 0.4 : 0.6) : (ace ? 0.325 : 0.45);
  self[v::clean_scale] = hd ? 0.25 : 0.2;
  self[v::heart_x] = w / 2;
  self[v::heart_y] = h * 0.78;
  self[v::heart_scale] = 0.13 * self[v::h_ratio];
  self[v::heart_padding] = 400 * self[v::heart_scale];
  self[v::rank_x] = w / 2;
  self[v::rank_y] = h * (hd ? 0.56 : 0.58);
  BarGeometry(self);
  self[v::continue_button_x] = w * 0.5;
  self[v::continue_button_y] = h * (hd ? 0.93 : 0.94);
}

// Eases an opening value towards 1; once past the threshold it is 1 and the
// opening moves on a stage.
inline void OpenStep(Instance& self, Slot progress) {
  self[progress] = lerp(self[progress], 1, 0.2);
  if (self[progress] > self[v::threshold_lerp]) {
    self[progress] = 1;
    self[v::vic_stage] += 1;
  }
}

// Separate tests in order: a stage that ends lets the next one work in the
// same frame.
inline void StageCounter(Instance& self) {
  if (self[v::vic_offset] >= 190 && self[v::vic_stage] == 0) self[v::vic_stage] = 1;
  if (self[v::vic_stage] == 1) OpenStep(self, v::bar_scale_lerp);
  if (self[v::vic_stage] == 2) OpenStep(self, v::info_bar_scale_lerp);
  if (self[v::vic_stage] == 3) {
    self[v::start_drawing_score] = 1;
    if ((self[v::bar_phase] > 7 && !self[v::draw_time_only]) || (self[v::bar_phase] > 1 && self[v::draw_time_only])) {
      self[v::vic_stage] = 4;
    }
  }
  if (self[v::vic_stage] == 4) self[v::start_drawing_hearts] = 1;
}

inline void BottomShade(Instance& self) {
  const Value w = WindowWidth(), h = WindowHeight();
  self[v::_pos] = 0.666;
  self[v::_alpha1] = 1;
  self[v::_alpha2] = 0;
  draw_primitive_begin(5);
  draw_vertex_colour(-1, h + 1, 0, self[v::_alpha1]);
  draw_vertex_colour(w + 1, h + 1, 0, self[v::_alpha1]);
  draw_vertex_colour(-1, h * self[v::_pos], 0, self[v::_alpha2]);
  draw_vertex_colour(w + 1, h * self[v::_pos], 0, self[v::_alpha2]);
  draw_primitive_end();
}

// The dark backdrop fades in, the white flash closes on the centre line,
// the banner plays and rises, and the stage counter opens the bar, the
// panel, the tally and the hearts in turn.
inline void Opening(Instance& self, Instance& other) {
  const Value w = WindowWidth(), h = WindowHeight();
  self[v::won_alpha] += 0.05;
  if (self[v::won_flash_alpha] < 0.9) self[v::box_height] = clamp(self[v::box_height] + 0.031, 0, 1);
  self[v::won_flash_alpha] = clamp(self[v::won_flash_alpha] - 0.01, 0, 1);
  if (self[v::won_alpha] > 1) self[v::won_alpha] = 1;
  draw_set_colour(0);
  draw_set_alpha(0.9 * self[v::won_alpha]);
  draw_rectangle(-1, -1, w + 1, h + 1, false);
  draw_set_alpha(self[v::won_alpha]);
  draw_set_colour(c_white);
  with (ob_part_spark) event_user(1);
  BottomShade(self);
  draw_set_alpha(1);
  draw_set_font_highres(global[v::font_header]);
  StageCounter(self);
  if (self[v::box_height] > 0.9) {
    self[v::victory_sprite_index] = clamp(self[v::victory_sprite_index] + 0.38, 0, 19);
    draw_sprite_ext(self[v::u_victory], floor(self[v::victory_sprite_index]), w / 2,
                    h / 2 - self[v::vic_offset] * self[v::v_ratio], 1, 1, 0, c_white, 1);
  }
  if (self[v::victory_sprite_index] >= 19) self[v::vic_offset] = lerp(self[v::vic_offset], 200, 0.06);
  if (self[v::box_height] < 1) {
    draw_set_colour(c_white);
    draw_set_blend_mode(bm_add);
    draw_set_alpha(0.99 * self[v::won_flash_alpha]);
    draw_rectangle(-1, h * 0.5 * self[v::box_height], w + 1, h - h * 0.5 * self[v::box_height], false);
    draw_set_blend_mode(bm_normal);
  }
}

struct BarSegment {
  Slot colour, fill, left, right;
  double headShift;  // the time bonus's head stands a little past its end
};

inline void DrawSegments(Instance& self) {
  static const BarSegment segments[] = {
      {v::color_basescore, v::bar_base_lerp, v::bar_start_x, v::pos_basescore, 0},
      {v::color_combo, v::bar_combo_lerp, v::pos_basescore, v::pos_combo, 0},
      {v::color_evasion, v::bar_evasion_lerp, v::pos_combo, v::pos_evasion, 0},
      {v::color_weapon, v::bar_weapon_lerp, v::pos_evasion, v::pos_weapon, 0},
      {v::color_accuracy, v::bar_accuracy_lerp, v::pos_weapon, v::pos_accuracy, 0},
      {v::color_timebonus, v::bar_timebonus_lerp, v::pos_accuracy, v::pos_timebonus, 0.2},
      {v::color_basescore, v::bar_time_lerp, v::bar_start_x, v::pos_time, 0},
  };
  for (const BarSegment& s : segments) {
    draw_set_colour(self[s.colour]);
    if (!(self[s.fill] > 0)) continue;
    draw_rectangle_angled(self[s.left], self[v::bar_start_y], self[s.right], self[v::bar_end_y], self[s.colour], 1);
    self[v::bar_current_position] = self[s.right] + s.headShift;
  }
  draw_set_colour(c_white);
}

// The flare at the bar's head: flares up when a phase completes and fades by
// about 5 % a frame with a flicker.
inline void DrawFlare(Instance& self) {
  self[v::flare_color] = self[v::right_bar_color][self[v::bar_phase]];
  if (self[v::flare_alpha] == 1) self[v::flare_size_mod] = 1;
  self[v::flare_alpha] = lerp(self[v::flare_alpha], 0, self[v::rankbar_lerp_power] / 20) * random_range(0.9, 1);
  self[v::flare_size_mod] = lerp(self[v::flare_size_mod], 0.2, self[v::rankbar_lerp_power] / 20) * random_range(0.9, 1);
  draw_set_blend_mode(bm_add);
  const Value head = self[v::bar_current_position];
  const Value width = self[v::flare_size_mod] * self[v::v_ratio];
  for (Value y = self[v::bar_start_y]; y <= self[v::bar_end_y]; y += 1) {
    draw_sprite_ext(kFlareStreak, 0, head, y, width, 1, 0, self[v::flare_color], self[v::flare_alpha]);
    draw_sprite_ext(kFlareStreak, 0, head, y, width * 0.2, 1, 0, c_white, self[v::flare_alpha]);
  }
  const Value middle = self[v::bar_start_y] + self[v::bar_height] / 2;
  draw_sprite_ext(kFlareGlow, 0, head, middle, 0.05 * self[v::v_ratio], 0.1 * self[v::v_ratio], 0, self[v::flare_color],
                  self[v::flare_alpha]);
  draw_sprite_ext(kFlareGlow, 0, head, self[v::bar_start_y] + self[v::bar_height] / 2 / 4, 0.05 * self[v::v_ratio],
                  0.1 * self[v::v_ratio] / 4, 0, c_white, self[v::flare_alpha]);
  draw_set_blend_mode(bm_normal);
}

struct RankMark {
  Slot mark;
  const char* letter;
  int threshold;     // entry of the rank table where the rank begins
  Slot timeShare;    // in time mode, its share of the bar
};
inline constexpr int kNoThreshold = -1;
inline const RankMark* RankMarks() {
  static const RankMark marks[] = {
      {v::rank_d_minus, "D-", kNoThreshold, v::rank_d_minus}, {v::rank_d, "D", 5, v::time_rank_d},
      {v::rank_c, "C", 4, v::time_rank_c}, {v::rank_b, "B", 3, v::time_rank_b},
      {v::rank_a, "A", 2, v::time_rank_a}, {v::rank_s, "S", 1, v::time_rank_s},
      {v::rank_ss, "S+", 0, v::rank_ss},
  };
  return marks;
}
inline constexpr int kRankMarkCount = 7;

inline void PlaceRankMarks(Instance& self) {
  const RankMark* marks = RankMarks();
  const bool timeOnly = bool(self[v::draw_time_only]);
  self[v::rank_d_minus] = self[v::bar_start_x];
  for (int i = 1; i < kRankMarkCount; ++i) {
    const RankMark& m = marks[i];
    if (!timeOnly) {
      self[m.mark] = self[v::bar_start_x] + global[v::crank][m.threshold] / self[v::rank_overkill] * self[v::bar_len];
    } else if (m.threshold == 0) {
      self[m.mark] = self[v::bar_end_x];
    } else {
      self[m.mark] = self[v::bar_start_x] + self[m.timeShare] * self[v::bar_len];
    }
  }
}

inline void DrawScoreBar(Instance& self) {
  if (self[v::bar_len] > 1) {
    draw_rectangle_angled(self[v::bar_start_x], self[v::bar_start_y], self[v::bar_end_x], self[v::bar_end_y], c_white, 0.4);
  }
  DrawSegments(self);
  if (self[v::start_drawing_score]) DrawFlare(self);
  PlaceRankMarks(self);
  draw_set_halign(1);
  draw_set_font_highres(global[v::font_header]);
  const RankMark* marks = RankMarks();
  for (int i = 0; i < kRankMarkCount; ++i) {
    draw_text_highres_transformed(self[marks[i].mark], self[v::rank_bar_mark_y], marks[i].letter,
                                  self[v::rank_letter_scale], self[v::rank_letter_scale], 0);
  }
  for (int i = 0; i < kRankMarkCount; ++i) {
    draw_sprite_ext(kRankTick, 0, self[marks[i].mark], self[v::bar_end_y], 0.5, 0.5, 0, c_white, self[v::bar_scale_lerp]);
  }
  draw_set_halign(0);
  draw_set_font_highres(global[v::font_text]);
}

// Each mark the bar's head passes reveals its letter once, in order, up to
// the final rank, with a rank tick burst of its own.
inline void RankReach(Instance& self) {
  const RankMark* marks = RankMarks();
  for (int k = 1; k < kRankMarkCount; ++k) {
    if (!(self[v::bar_current_position] >= self[marks[k].mark])) continue;
    if (self[v::rank_letter_flashlock] == k - 1 && self[v::rank_stop] >= k) {
      self[v::rank_letter_doflash] = 1;
      self[v::rank_letter_flashlock] += 1;
      event_user(1);
    }
    if (self[v::rank_stop] >= k) self[v::rank_draw] = k;
  }
}

// Sets a statistics row to its exact figure when its phase completes.
inline void FinishTimeRow(Instance& self, int row) {
  self[v::right_bar_time] = global[v::score_time_frames];
  self[v::right_bar_stat][row] = sc_value_to_timer(self[v::right_bar_time]);
}
inline Slot RowTarget(int row) {
  static const Slot targets[] = {v::s_base, v::s_combo, v::s_evasion, v::s_weapon, v::s_accuracy, v::s_timebonus};
  return targets[row - 1];
}

// One phase's frame: its wait counts down and its fill eases; it completes
// once the fill is past the threshold and the wait has run out.
inline bool FillPhase(Instance& self, Slot fill, bool flares) {
  self[v::timer_rank_wait] -= 1;
  self[fill] = lerp(self[fill], 1, self[v::rankbar_lerp_power]);
  if (!(self[fill] > self[v::threshold_lerp] && self[v::timer_rank_wait] <= 0)) return false;
  if (flares) self[v::flare_alpha] = 1;
  self[fill] = 1;
  self[v::bar_phase] += 1;
  self[v::timer_rank_wait] = self[v::timer_rank_wait_default];
  return true;
}

inline void FillingPhases(Instance& self) {
  if (self[v::start_drawing_score] && self[v::bar_phase] == 0) self[v::bar_phase] = 1;
  if (self[v::draw_time_only]) {
    if (self[v::bar_phase] == 1 && FillPhase(self, v::bar_time_lerp, true)) FinishTimeRow(self, 1);
    return;
  }
  static const Slot fills[] = {v::bar_base_lerp,   v::bar_combo_lerp,    v::bar_evasion_lerp,
                               v::bar_weapon_lerp, v::bar_accuracy_lerp, v::bar_timebonus_lerp};
  for (int phase = 1; phase <= 6; ++phase) {
    if (self[v::bar_phase] == phase && FillPhase(self, fills[phase - 1], phase <= 4)) {
      self[v::right_bar_stat][phase] = self[RowTarget(phase)];
    }
  }
  if (self[v::bar_phase] == 7) {
    self[v::timer_rank_wait] -= 1;
    if (self[v::timer_rank_wait] <= 0) {
      self[v::bar_phase] += 1;
      self[v::timer_rank_wait] = self[v::timer_rank_wait_default];
      FinishTimeRow(self, 7);
    }
  }
}

}  // namespace game::results
