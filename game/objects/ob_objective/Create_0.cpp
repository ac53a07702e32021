// ob_objective, Create: a mission starts neither won nor failed.
#include "game/lang/Game.h"

GAME_EVENT(ob_objective, Create, 0) {
  self[v::winTimer_default] = 120;
  self[v::winTimer] = self[v::winTimer_default];
  self[v::show_surface] = 0;
  self[v::victory_screen_disabled] = 0;
  self[v::button_timer] = -1;
  line(6); global[v::won] = 0;
  global[v::objective_failed] = 0;
  global[v::domi_lost] = 0;
  global[v::duel_player_kills] = 0;
  global[v::duel_rival_kills] = 0;
  global[v::bgm_won_mod] = 1;
  line(12); self[v::domi_defeat_timer] = 0;
  self[v::domi_popup_timer] = 1000;
  self[v::domi_show_popup] = 1;
  self[v::domi_speed] = 0;
  self[v::won_button_img] = 4;
  self[v::hack_glitch_index] = 0;
  self[v::noise_pitch_mod] = 0;
  self[v::noise_vol_mod] = 0;
}
