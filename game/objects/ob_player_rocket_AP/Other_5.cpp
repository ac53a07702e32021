// A shell still flying when the room ends gets no Destroy event: its engine
// emitter is freed here instead.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_rocket_AP, Other, 5) {
  weapons::FreeEngineEmitter(self);
}
