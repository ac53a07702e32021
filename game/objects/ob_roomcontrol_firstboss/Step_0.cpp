// ob_roomcontrol_firstboss, Step: the evasion lesson (outside new game plus):
// the "roll to evade" tip, ticked at the jet's first perfect evasion and
// cleared once the HUD has shown it done; then the boss-room step.
#include "game/objects/BossRoom.h"
#include "game/objects/WaveTips.h"

GAME_EVENT(ob_roomcontrol_firstboss, Step, 0) {
  if (self[v::tut_tip] == 0) {
    line(2); self[v::tut_tip] = 1;
    line(3); if (!global[v::newgameplus]) wave::CreateTip(0, "movement_roll");
  }
  line(6); if (ob_player[v::started] && ob_player[v::tutorial_perfect_evasion]) {
    wave::SetTipEntry(v::tip_goal_progress, 0, 1);
  }
  line(9); if (wave::TipEntryAtLeast(v::tip_complete_t, 0, 3)) remove_tips_all();
  line(12); bossroom::BossRoomStep(self);
}
