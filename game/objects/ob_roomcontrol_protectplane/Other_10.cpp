// ob_roomcontrol_protectplane, User event 0: the escorted jet is lost; the
// player drops out of the fight, the sounds fade, the camera coasts on, the
// game slows to 20 steps a second and the defeat screen names the loss.
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_roomcontrol_protectplane, Other, 10) {
  mission::DeathSlowdown(self, other);
  line(18);
  with(ob_defeat) self[v::message] = lang[v::defeat_babysitter];
}
