// What the game controller's start-up gives the dialogue player (language,
// window size, text sizes and fonts, speeds, volumes, the dialogue queues):
// tests of anything that opens a radio call start from it.
#pragma once

#include "game/lang/Game.h"

namespace dialogue_test {

inline void StartDialogueSettings() {
  using namespace game;
  for (Slot zero : {v::sys_language, v::dialogue_type, v::gui_720p, v::debug_ini_opens, v::alt_wrapping,
                    v::sys_text_speed, v::gamepadID, v::sys_debug, v::sys_os, v::update_mission_dia_text}) {
    global[zero] = 0;
  }
  for (Slot one : {v::dial_txt_size, v::dial_txt_size_alt1, v::dial_txt_size_alt2, v::dial_txt_cutoff,
                   v::sys_sfx_volume, v::sys_bgm_volume}) {
    global[one] = 1;
  }
  global[v::window_width] = 960;
  global[v::window_height] = 540;
  global[v::font_text] = -1;
  global[v::font_header] = -1;
  global[v::dialogue_ingame_queue] = -1;
  global[v::dialogue_queue] = -1;
  global[v::dialogue_amount] = 6;
  global[v::saveslot_selected] = "slot.ini";
  for (int n = 0; n < 50; ++n) {
    global[v::story_dialogue][n][0] = 0;
    global[v::story_dialogue][n][1] = 0;
  }
}

}  // namespace dialogue_test
