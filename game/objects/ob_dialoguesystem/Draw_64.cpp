// ob_dialoguesystem, Draw GUI: the revealed text, then both portraits with
// their blink overlays (the right one mirrored) and the speaker's mouth.
#include "game/lang/Game.h"

GAME_EVENT(ob_dialoguesystem, Draw, 64) {
  sc_dial_draw_text();
  const Value p = global[v::dial_current_pointer];
  // A sheet without lines leaves no line to show.
  if (p < 0) return;
  line(2); for (self[v::i] = 0; self[v::i] < 2; self[v::i] += 1) {
    const Value side = self[v::i];
    line(3); self[v::flip] = side == 0 ? 1 : -1;
    const Value x = self[v::speaker_x][side] + self[v::speaker_shift][side] * self[v::flip];
    const Value y = self[v::speaker_y][side];
    const Value xscale = 2 * self[v::flip];
    line(5); draw_sprite_ext(self[v::speaker_image][p][side], 0, x, y, xscale, 2, 0, c_white, 1);
    line(6); draw_sprite_ext(self[v::speaker_blink][p][side], self[v::blink_frame][side], x, y, xscale, 2, 0, c_white, 1);
    line(7); if (self[v::active_speaker][p] == side) {
      draw_sprite_ext(self[v::speaker_mouth][p][side], self[v::mouth_frame], x, y, xscale, 2, 0, c_white, 1);
    }
  }
}
