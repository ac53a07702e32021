// ob_roomcontrol_truefinalboss, Create: the true final boss in the empty
// sky; the boss raises the progress to 3 (goal 2) when it dies.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_truefinalboss, Create, 0) {
  roomcontrol_initialize();
  line(2); roomcontrol_truefinalboss(1);
  line(3); sc_set_bgmtrack(8);
  line(4); global[v::bgm_level] = 5;
  line(5); bossroom::StateBossObjective(2);
  line(9); bossroom::NoRandomSpawnsAndSpawner();
}
