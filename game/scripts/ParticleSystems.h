// The globals of the game's particle systems, in the order sc_particles makes
// them: the scripts that act on all of them at once walk this list.
#pragma once

#include "game/lang/Game.h"

namespace game {

inline constexpr Slot kParticleSystems[] = {
    v::ps_thrusteff,       v::ps_flareeff,         v::ps_effectcrash_fire,    v::ps_effectcrash_trail,
    v::ps_explosionback1,  v::ps_explosionback2,   v::ps_crashjet_fire,       v::psexplos,
    v::ps_watersplash,     v::ps_watersplash_alt,  v::ps_watersplash_alt_big, v::ps_player_burn_start,
    v::ps_boss_burn_start, v::ps_explosion_boss,   v::ps_boss_fire,           v::ps_armfire_hmg,
    v::ps_armfire_cannon,  v::ps_armfire_track,    v::ps_armfire_track_back,  v::ps_grpixelef,
    v::ps_crashjet_smoke,  v::part_menudust,       v::part_dustburst,
};

}  // namespace game
