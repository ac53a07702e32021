// Stand-in until the Player jet issue lands: the fields the camera, the
// score object and the results screen read, at their creation values.
#include "game/lang/Game.h"

GAME_EVENT(ob_player, Create, 0) {
  for (game::Slot field : {v::dead, v::outro, v::outroTimer, v::started, v::started_stage, v::cutscene_timer,
                     v::cutscene_twin_time, v::cam_compensate, v::flytoclouds}) {
    self[field] = 0;
  }
  self[v::cutscene] = "";
  self[v::max_speed_thrust] = 7;
}
