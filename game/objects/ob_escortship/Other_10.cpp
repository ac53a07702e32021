// ob_escortship, User Event 0: the mission is lost with the ship.
#include "game/lang/Game.h"

GAME_EVENT(ob_escortship, Other, 10) {
  with (ob_player) {
    self[v::nerability_mode] = 1;
    self[v::dead] = 1;
    audio_sound_gain(0, 0, 700);
    for (int sound : {4, 10, 17}) audio_sound_gain(sound, 0, 300);
    audio_sound_gain(20, 0, 20);
    audio_play_sound(35, 1, false);
    audio_sound_gain(35, global[v::sys_menu_volume], 0);
    const Value heading = self[v::direction], speed = self[v::speed];
    with (ob_camera) {
      self[v::dead_trigger] = 1;
      self[v::direction] = heading;
      self[v::speed] = speed;
    }
    game_set_speed(20, 0);
    self[v::xlast] = self[v::x];
    self[v::ylast] = self[v::y];
  }
  line(20); with (ob_defeat) self[v::message] = lang[v::defeat_protectship];
}
