// ob_steamcontrols, game end: the offline pool otherwise reaches the disk
// only when the main menu is created, so a grant made in a mission and
// followed by quitting would be lost. Saved here too, in the same file and
// form the main menu writes.
#include "game/lang/Game.h"

GAME_EVENT(ob_steamcontrols, Other, 3) {
  if (!global[v::local_achievements]) return;
  line(2); if (!is_real(global[v::achmap]) || !ds_exists(global[v::achmap], 1)) return;
  line(3); ds_map_secure_save(global[v::achmap], global[v::achmap_name]);
}
