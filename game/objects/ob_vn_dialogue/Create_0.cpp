// ob_vn_dialogue, Create: the conversation over the 3D room: screen layout,
// name plate, opening and flash, hold-to-skip, the picture behind the
// control room's window and the music's alarm; then line 0 is prepared.
#include <optional>
#include <string_view>
#include <utility>

#include "game/lang/Game.h"

namespace {

using namespace game;

constexpr int kFlatBackgroundShader = 26;

// The picture behind the control room's window of the sheets that have one;
// the others keep a random one.
std::optional<int> WindowPicture(const Value& sheet) {
  static constexpr std::pair<std::string_view, int> kPictures[] = {
      {"Dialogue/meet_engineer.csv", 0},
      {"Dialogue/arrowhead_post_mission.csv", 1},
      {"Dialogue/thr_kn_drive.csv", 2},
      {"Dialogue/thr_kn_drive_nodrive.csv", 2},
      {"Dialogue/serpent.csv", 1},
      {"Dialogue/duel_lose.csv", 4},
      {"Dialogue/duel_win.csv", 4},
      {"Dialogue/hacking_and_reinforcements_post_mission.csv", 1},
      {"Dialogue/sub_post_mission.csv", 3},
      {"Dialogue/twin_jets_post_mission.csv", 4},
      {"Dialogue/swarm_hunt_domination_and_babysitter_post_mission.csv", 4},
      {"Dialogue/equal_force_post_mission.csv", 4},
      {"Dialogue/airshow_post_mission_dialogue.csv", 5},
      {"Dialogue/armada_post_mission.csv", 5},
      {"Dialogue/core_post_mission.csv", 6},
      {"Dialogue/crab_post_mission.csv", 7},
      {"Dialogue/survival_pre_mission.csv", 8},
      {"Dialogue/survival_post_mission.csv", 8},
      {"Dialogue/ginstory/gin_story_post_mission.csv", 8},
      {"Dialogue/space_elevator_pre_mission.csv", 9},
      {"Dialogue/black_knight_pre_mission.csv", 9},
      {"Dialogue/black_knight_pre_mission_newgameplus.csv", 9},
      {"Dialogue/black_knight_post_mission_if_hacked.csv", 9},
      {"Dialogue/race_the_nuke_post_mission.csv", 3},
  };
  const char* text = GetValueString(sheet.Raw());
  if (text == nullptr) return std::nullopt;
  for (const auto& [name, picture] : kPictures) {
    if (name == text) return picture;
  }
  return std::nullopt;
}

void SetUpNamePlate(Instance& self) {
  const bool wide = bool(global[v::gui_720p]);
  self[v::plate_y] = 0.78;
  self[v::plate_y_720] = 0.7;
  self[v::ui_plate_y] = (wide ? self[v::plate_y_720] : self[v::plate_y]) * self[v::res_y];
  self[v::color_yellow] = make_colour_rgb(255, 216, 62);
  draw_set_font_highres(global[v::font_header]);
  self[v::name_off] = 4;
  self[v::name_off_720] = 10;
  self[v::namep_size] = 8;
  self[v::namep_size_720] = 14;
  self[v::width_fac] = 7;
  self[v::width_fac_720] = 4.5;
  self[v::nplate_width] = string_width("NAME") * global[v::dial_txt_size];
  self[v::nplate_height] =
      string_height("ABCD") * global[v::dial_txt_size] + (wide ? self[v::namep_size_720] : self[v::namep_size]);
  self[v::nplate_width] *= wide ? self[v::width_fac_720] : self[v::width_fac];
  self[v::name_y_off] = wide ? self[v::name_off_720] : self[v::name_off];
  draw_set_font_highres(global[v::font_text]);
  self[v::nameplate_shift_speed] = 0.3;
  // The plate starts under whoever speaks first.
  const Value w = self[v::nplate_width], h = self[v::nplate_height], p = self[v::ui_plate_y];
  const bool left = array_length_1d(self[v::active_speaker]) == 0 || self[v::active_speaker][0] == 0;
  const Value anchor = left ? Value(self[v::speaker_x][0]) : Value(self[v::speaker_x][1]);
  const Value bottomLeft = left ? anchor : anchor - w;
  self[v::np_x][0] = bottomLeft;
  self[v::np_x][1] = bottomLeft + w;
  self[v::np_x][2] = bottomLeft + h;
  self[v::np_x][3] = bottomLeft + w + h;
  self[v::np_y][0] = p;
  self[v::np_y][1] = p;
  self[v::np_y][2] = p - h;
  self[v::np_y][3] = p - h;
}

}  // namespace

GAME_EVENT(ob_vn_dialogue, Create, 0) {
  self[v::skip_frame] = 0;
  line(2); if (global[v::dialogue_queue] == 24) sc_give_achievement("ach_gin");
  line(3); self[v::debug_control_camera] = -1;
  line(4); event_inherited();
  line(5); self[v::text_start] = 0.805;
  self[v::text_start_720] = 0.725;
  self[v::box_start][0] = 0.275;
  self[v::box_start][1] = global[v::gui_720p] ? self[v::text_start_720] : self[v::text_start];
  self[v::box_end][0] = 0.7;
  self[v::box_end][1] = 0.98;
  line(11); self[v::speaker_x][0] = 0.115 * self[v::res_x];
  self[v::speaker_y][0] = self[v::res_y];
  self[v::speaker_x][1] = 0.885 * self[v::res_x];
  self[v::speaker_y][1] = self[v::res_y];
  line(15); SetUpNamePlate(self);
  line(40); event_user(0);
  const Value sheet = global[v::dialogue_sheet];
  line(41); self[v::end_box] = 0;
  self[v::aegis_lights] = 0;
  self[v::dark_mode] = 0;
  line(44); if (sheet == "Dialogue/airshow_pre_mission.csv") self[v::aegis_lights] = 1;
  line(45); if (sheet == "Dialogue/swarm_hunt_domination_and_babysitter_post_mission.csv") {
    self[v::dark_mode] = 1;
    self[v::aegis_lights] = 0;
  }
  line(49); if (sheet == "Dialogue/equal_force_post_mission.csv") self[v::dark_mode] = 1;
  line(50); self[v::do_flash] = 0;
  self[v::flash_alpha] = 0;
  self[v::intro_wait] = 60;
  self[v::black_intro] = 1;
  self[v::black_intro_alpha] = 1;
  // The final conversation opens out of a slowly fading white flash.
  line(55); if (sheet == "Dialogue/true_final_boss_post_mission.csv") {
    self[v::black_intro] = 0;
    self[v::intro_wait] = 600;
    self[v::flash_rate] = 0.005;
    self[v::flash_alpha] = 2.5;
  }
  line(61); self[v::skip_threshold] = -0.1;
  self[v::skip_wait_timer] = 60;
  self[v::skip_t] = self[v::skip_threshold];
  self[v::skip_t_lerp] = 0;
  self[v::blink_t] = 1;
  line(66); self[v::alarm][5] = global[v::dialogue_queue] == 31 ? 400 : 1;
  self[v::audio_level] = 0.8;
  self[v::u_shift] = shader_get_uniform(kFlatBackgroundShader, "u_s");
  self[v::v_shuft] = shader_get_uniform(kFlatBackgroundShader, "v_s");
  self[v::time_u2] = shader_get_uniform(kFlatBackgroundShader, "u_Time");
  self[v::amount_u2] = shader_get_uniform(kFlatBackgroundShader, "u_Amount");
  line(72); self[v::background_u] = 0;
  self[v::background_v] = 0;
  self[v::fbg] = irandom_range(0, 9);
  if (const std::optional<int> picture = WindowPicture(sheet)) self[v::fbg] = *picture;
  line(76); self[v::background_u] = 0.5 * (self[v::fbg] % 2);
  self[v::background_v] = 0.15625 * floor(self[v::fbg] / 2);
}
