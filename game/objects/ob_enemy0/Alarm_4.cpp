// ob_enemy0, Alarm 4: wander point, attack or wander, vertical offset.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy0, Alarm, 4) { jet::SwitchMode(self); }
