// Stand-in until the in-mission and arcade screens issue lands: get_pause_bar_width(row),
// the caller's long highlight bar for the rows whose label is long in the
// language in use, else its normal bar.
#include "game/lang/Game.h"

namespace {

struct LongRow {
  int language, page, row;
};
constexpr LongRow kLongRows[] = {
    {1, 2, 3}, {1, 7, 4}, {2, 2, 1}, {2, 2, 2}, {2, 3, 10}, {2, 4, 10}, {2, 7, 1}, {3, 2, 4}, {3, 3, 1},
    {3, 3, 8}, {3, 4, 8}, {3, 5, 1}, {3, 5, 3}, {3, 6, 0},  {3, 7, 2},  {3, 7, 4}, {5, 3, 1},
};

}  // namespace

GAME_SCRIPT(get_pause_bar_width) {
  const Value row = argument[0];
  for (const LongRow& longRow : kLongRows) {
    if (global[v::sys_language] == longRow.language && self[v::pause_stage] == longRow.page && row == longRow.row) {
      return self[v::u_pause_button_long];
    }
  }
  return self[v::u_pause_button];
}
