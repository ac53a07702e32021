// ob_player, room end: the death music and the death track stop with the
// room, and the shield drone list made at creation goes with it.
#include "game/objects/ob_player/JetCommon.h"

GAME_EVENT(ob_player, Other, 5) {
  audio_stop_sound(jet::kDefeatMusic);
  line(2); audio_stop_sound(jet::kDeathTrack);
  line(3); if (jet::Created(self)) ds_list_destroy(self[v::shield_drone_list]);
}
