// ob_roomcontrol_protectplane, User event 0: the escorted jet is lost; the
// player drops out of the fight, the sounds fade, the camera coasts on, the
// game slows to 20 steps a second and the defeat screen names the loss.
#include "game/lang/Game.h"

namespace {
constexpr int kDefeatSting = 35;
struct Fade {
  int sound, time;
};
constexpr Fade kFades[] = {{0, 700}, {4, 300}, {10, 300}, {17, 300}, {20, 20}};
}  // namespace

GAME_EVENT(ob_roomcontrol_protectplane, Other, 10) {
  with(ob_player) {
    self[v::nerability_mode] = 1;
    self[v::dead] = 1;
    line(4);
    for (const Fade& fade : kFades) audio_sound_gain(fade.sound, 0, fade.time);
    line(9);
    audio_play_sound(kDefeatSting, 1, false);
    audio_sound_gain(kDefeatSting, global[v::sys_menu_volume], 0);
    line(11);
    ob_camera[v::dead_trigger] = 1;
    ob_camera[v::direction] = self[v::direction];
    ob_camera[v::speed] = self[v::speed];
    line(14);
    game_set_speed(20, 0);
    line(15);
    self[v::xlast] = self[v::x];
    self[v::ylast] = self[v::y];
  }
  line(18);
  with(ob_defeat) self[v::message] = lang[v::defeat_babysitter];
}
