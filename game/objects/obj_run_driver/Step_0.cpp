// Logs the game's state and plays the room caption as a plan, one letter per
// game step (global.total_score counts the steps from 10, across rooms and
// restarts).
#include "game/lang/Game.h"

GAME_EVENT(obj_run_driver, Step, 0) {
  self[v::frames] += 1;
  line(2); global[v::total_score] += 1;
  line(3); show_debug_message("driver room " + string(self[v::room]) + " frame " + string(self[v::frames])
                              + " total " + string(global[v::total_score])
                              + " layer " + string(layer_get_x("Scroller")));
  line(6); const Value command = string_char_at(self[v::room_caption], global[v::total_score] - 10);
  line(7); if (command == "n") room_goto_next();
  line(8); if (command == "p") room_goto_previous();
  line(9); if (command == "r") room_restart();
  line(10); if (command == "R") game_restart();
  line(11); if (command == "s") game_save("driver.sav");
  line(12); if (command == "l") {
    if (file_exists("driver.sav")) {
      game_load("driver.sav");
      file_delete("driver.sav");
    } else {
      line(14); game_end();
    }
  }
  line(16); if (command == "e") game_end();
}
