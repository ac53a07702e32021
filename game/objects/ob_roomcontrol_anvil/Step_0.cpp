// ob_roomcontrol_anvil, Step: the delay runs only while no platform is out;
// when it is over and platforms are still to hunt, one enters 100 pixels
// beyond a random side edge and heads for the near fifth of the room.
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_roomcontrol_anvil, Step, 0) {
  roomcontrol_step();
  line(2);
  mission::CountDownShipDelay(self, ob_qp_body);
  line(4);
  if (mission::ShipDue(self)) {
    line(6);
    self[v::platform] = instance_create(choose(-100, self[v::room_width] + 100), 500, ob_qp_body);
    line(7);
    const Value half = self[v::room_width] / 2;
    self[v::platform][v::target_x] = half - sign(half - self[v::platform][v::x]) * self[v::room_width] * 0.3;
  }
}
