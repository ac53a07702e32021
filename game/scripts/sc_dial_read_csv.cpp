// sc_dial_read_csv(): reads the sheet that global.dialogue_sheet names into
// the calling player's dialogue line table. Row 0 names the two speakers on
// stage before anyone talks, row 1 is the heading, every later row is one
// line: speaker, mood, pitch, side, then one text column per language.
#include <cstdlib>

#include "game/lang/Game.h"
#include "game/scripts/DialogueCalls.h"

namespace {

using namespace game;

// The speaker table of the dialogue's kind: conversations and radio calls
// have their own casts.
void LookUpSpeaker(const Value& line, const Value& speaker, const Value& mood, const Value& side) {
  if (global[v::dialogue_type] == 0) {
    sc_dial_return_character(line, speaker, mood, side);
  } else if (global[v::dialogue_type] == 1) {
    sc_dial_return_character_inmission(line, speaker, mood, side);
  }
}

// A pitch cell that holds no number would stop the game with a conversion
// error; such a cell repeats the pitch before it like an empty one.
bool HoldsNumber(const Value& cell) {
  const char* text = GetValueString(cell.Raw());
  if (text == nullptr) return cell.Raw().Kind() != KIND_UNDEFINED;
  char* end = nullptr;
  std::strtod(text, &end);
  while (end != nullptr && *end == ' ') ++end;
  return end != text && end != nullptr && *end == '\0';
}

}  // namespace

GAME_SCRIPT(sc_dial_read_csv) {
  using dialogue::GridCell;
  // A missing or unnamed sheet reads as one without lines: the dialogue
  // then ends at its first step instead of stopping on grid errors.
  const Value sheet = global[v::dialogue_sheet];
  line(1); self[v::dial_grid] = GetValueString(sheet.Raw()) != nullptr ? load_csv(sheet) : Value(-1);
  const Value grid = self[v::dial_grid];
  if (grid < 0) show_debug_message(GetValueString(sheet.Raw()) != nullptr ? "Dialogue sheet not found: " + sheet : Value("No dialogue sheet named"));
  line(2); const Value rows = grid < 0 ? Value(0) : ds_grid_height(grid);
  line(4); for (Value r = 2; r < rows; r += 1) {
    self[v::text_array][r - 2] = GridCell(grid, 4 + global[v::sys_language], r);
  }
  // Line 0's portraits exist even when the sheet gave no line, so that the
  // player's set-up, which reads them, finds numbers rather than no array.
  line(8); for (Value n = 0; n < max(1, array_length_1d(self[v::text_array])); n += 1) {
    for (Value s = 0; s < 2; s += 1) {
      self[v::speaker_image][n][s] = 0;
      self[v::speaker_blink][n][s] = 0;
      self[v::speaker_mouth][n][s] = 0;
    }
  }
  // This conversation is played from the final boss's mission too, yet its
  // cast is the conversation room's.
  line(16); if (global[v::dialogue_sheet] == "Dialogue/true_final_boss_post_mission.csv") global[v::dialogue_type] = 0;
  line(18); if (rows > 0) {
    LookUpSpeaker(0, GridCell(grid, 1, 0), "Idle", 0);
    LookUpSpeaker(0, GridCell(grid, 3, 0), "Idle", 1);
  }
  // The first line has no line before it to repeat: an empty pitch plays at
  // the voice's own pitch and an empty side speaks from the left.
  line(21); for (Value r = 2; r < rows; r += 1) {
    const Value cell = GridCell(grid, 2, r);
    if (cell != "" && HoldsNumber(cell)) {
      self[v::speaker_pitch][r - 2] = real(cell);
    } else {
      self[v::speaker_pitch][r - 2] = r > 2 ? Value(self[v::speaker_pitch][r - 3]) : Value(1);
    }
  }
  line(27); Value side = 0;
  for (Value r = 2; r < rows; r += 1) {
    const Value cell = GridCell(grid, 3, r);
    if (cell != "") {
      if (cell == "Left") side = 0;
      if (cell == "Right") side = 1;
      self[v::active_speaker][r - 2] = side;
    } else {
      self[v::active_speaker][r - 2] = r > 2 ? Value(self[v::active_speaker][r - 3]) : Value(0);
    }
  }
  line(37); for (Value r = 2; r < rows; r += 1) {
    LookUpSpeaker(r - 2, GridCell(grid, 0, r), GridCell(grid, 1, r), self[v::active_speaker][r - 2]);
  }
  line(40); for (Value n = 1; n < array_length_1d(self[v::text_array]); n += 1) {
    for (Value s = 0; s < 2; s += 1) {
      if (self[v::speaker_image][n][s] == 0) {
        self[v::speaker_image][n][s] = self[v::speaker_image][n - 1][s];
        self[v::speaker_blink][n][s] = self[v::speaker_blink][n - 1][s];
        self[v::speaker_mouth][n][s] = self[v::speaker_mouth][n - 1][s];
      }
    }
  }
  line(50); if (grid >= 0) ds_grid_destroy(grid);
  return 0;
}
