// The beam follows the jet that fired it (and stays put without it), drawn
// a pixel up and left, with small round caps; the shot ends when the fade has
// passed its end.
#include "game/objects/BeamShots.h"

GAME_EVENT(ob_laser_alt, Draw, 0) {
  Value parent = self[v::parent];
  if (instance_exists(parent)) {
    self[v::off_x] = parent[v::x] - self[v::start_x];
    self[v::off_y] = parent[v::y] - self[v::start_y];
  }
  line(3); draw_set_circle_precision(16);
  const bool done = beamshot::DrawBand(self, self[v::off_x] - 1, self[v::off_y] - 1);
  line(5); draw_set_circle_precision(32);
  line(6); if (done) instance_destroy();
}
