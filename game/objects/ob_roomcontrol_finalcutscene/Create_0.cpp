// ob_roomcontrol_finalcutscene, Create: the ending above the clouds after the
// final boss: no enemies, an empty objective, the final scene and the closing
// radio call. New game plus, with the final boss won in this mode, plays its
// own ending over the music of the fight.
#include "game/objects/BossRoom.h"
#include "game/objects/FinalBoss.h"

GAME_EVENT(ob_roomcontrol_finalcutscene, Create, 0) {
  roomcontrol_initialize();
  line(2); roomcontrol_dusk(1);
  line(3); self[v::newgameplus_ver] = 0;
  line(4); if (global[v::newgameplus] && finalboss::CompletionMark() == 2) self[v::newgameplus_ver] = 1;
  line(5); if (self[v::newgameplus_ver] == 0) {
    sc_set_bgmtrack(10);
    line(7); global[v::bgm_level] = 1;
  }
  line(9); global[v::objective] = "";
  global[v::objective_progress] = 0;
  global[v::objective_goal] = 1;
  line(12); instance_create(0, 0, ob_objective);
  line(13); instance_create_depth(0, 0, 10, ob_aegis_finalscene);
  line(14); self[v::skipped_intro] = 0;
  line(15); sc_run_ingame_dialogue(self[v::newgameplus_ver] == 1 ? "Dialogue/final_boss_in_mission_end_newgameplus.csv"
                                                                 : "Dialogue/final_boss_in_mission_end.csv",
                                   0, -1);
  line(18); self[v::last_dial] = 0;
  line(19); bossroom::NoRandomSpawns();
}
