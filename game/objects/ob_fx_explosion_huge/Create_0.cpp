// ob_fx_explosion_huge, Create: the big blast of a boss death, with the
// strongest hit-stop and its own boom unless explosions are kept quiet.
#include "game/objects/ob_explosion/Blast.h"

using namespace game::effects;

GAME_EVENT(ob_fx_explosion_huge, Create, 0) {
  self[v::image_speed] = 1.8;
  line(2); self[v::spawn_traces] = 0;
  line(3); self[v::trace_spawned] = 0;
  line(4); self[v::exptrace_sprite] = 322;
  line(5); self[v::alarm][0] = 10;
  line(6); HitStop(self, global[v::xview], global[v::yview], global[v::xview] + global[v::wview],
                   global[v::yview] + global[v::hview], 0.3, 10);
  line(11); ShakeByDistance(self);
  line(12); ContrastAndGlitch(self);
  line(14); if (global[v::quiet_explosion_timer] < 0) sc_make_boom(self[v::x], self[v::y], "large");
}
