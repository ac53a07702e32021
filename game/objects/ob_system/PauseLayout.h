// The geometry every pause page shares, the drawing rules of a page (bar,
// right-aligned labels, left-aligned values, centred closing rows) and the
// two first pages: the main page and the settings list.
#pragma once

#include <initializer_list>

#include "game/lang/Game.h"

namespace game::pause_pages {

inline constexpr int fa_left = 0, fa_center = 1, fa_right = 2;
inline constexpr int fa_top = 0, fa_middle = 1;
inline constexpr int c_gray = 8421504, c_red = 255, c_yellow = 65535;
inline constexpr int kOverworldRoom = 1, kMenuRoom = 9, kConsolePlatform = 21;

// Written every frame, paused or not, so that every later section of the
// event reads values of the current layout.
inline void LayoutValues(Instance& self) {
  const bool large = bool(global[v::gui_720p]);
  self[v::y_off] = large ? 34 : 18;
  self[v::u_pause_button] = large ? 445 : 442;
  self[v::u_pause_button_long] = large ? 446 : 443;
  self[v::u_pause_button_patch] = large ? 449 : 448;
  self[v::pause_bg_alpha] = self[v::pause_stage] == 7 ? 1 : 0.8;
  const Value yOff = self[v::y_off];
  if (self[v::room] != kMenuRoom) {
    const Value y = yOff * (large ? 2.66 : 4.33);
    for (int page = 0; page < 8; ++page) self[v::pause_stage_y][page] = y;
  } else {
    // In the main menu room the settings list is the top page, drawn low;
    // the long pages start higher.
    const Value half = global[v::window_height] / 2;
    const Value shortPages = large ? half + yOff : half + 3 * yOff;
    const Value longPages = large ? half - 4 * yOff : half + yOff;
    self[v::pause_stage_y][0] = 0;
    for (int page : {1, 2, 5, 6}) self[v::pause_stage_y][page] = shortPages;
    for (int page : {3, 4, 7}) self[v::pause_stage_y][page] = longPages;
    if (large && (self[v::pause_stage] == 3 || self[v::pause_stage] == 4 || self[v::pause_stage] == 7)) {
      self[v::pause_bg_alpha] = 1;
    }
  }
  self[v::opt_arrow_size] = large ? 16 : 8;
  self[v::opt_arrow_off] = large ? 12 : 6;
}

// A text of `lang`, or an empty text where the language tables do not hold
// it (yet): a missing text leaves a blank instead of stopping the game.
inline Value Filled(const Value& text) {
  return text.Kind() == KIND_UNSET || text.Kind() == KIND_UNDEFINED ? Value("") : text;
}
inline Value LangText(Slot text) { return Filled(lang[text]); }
// Element [row, column] of a text table of `lang`, the same way.
inline Value LangText(Slot table, const Value& row, const Value& column) {
  Value texts = lang[table];
  return texts.Kind() == KIND_ARRAY ? Filled(texts[row][column]) : Value("");
}

// Where the rows of the page on show lie.
struct Page {
  Value x, y, pitch;
  explicit Page(Instance& self)
      : x(global[v::window_width] / 2), y(self[v::pause_stage_y][self[v::pause_stage]]), pitch(self[v::y_off]) {}
  Value RowY(const Value& row) const { return y + (row + 2) * pitch; }
};

inline Value Label(int page, int index) { return LangText(v::pause_button, page, index); }

// White, centred, and the highlight bar behind the selected row (it eases
// towards the row, so it is drawn from the eased offset).
inline void BeginPage(Instance& self, const Page& page) {
  draw_set_colour(c_white);
  draw_set_alpha(1);
  draw_set_valign(fa_middle);
  draw_set_halign(fa_center);
  DrawSpriteDirect(get_pause_bar_width(self[v::pause_button_stage]), 0, page.x,
                   page.y + 2 * page.pitch + self[v::pause_button_ymod]);
}

inline void EndPage() {
  draw_set_valign(fa_top);
  draw_set_halign(fa_left);
}

// A row's label in the label column, right-aligned 10 pixels left of the middle.
inline void DrawRowLabel(const Page& page, int row, const Value& text) {
  draw_set_halign(fa_right);
  draw_text_highres(page.x - 10, page.RowY(row), string_hash_to_newline(text));
}

// A value in the value column, with arrows when its row is selected.
inline void DrawRowOption(const Page& page, int row, const Value& text) {
  draw_set_halign(fa_left);
  draw_pause_option(page.x + 10, page.RowY(row), text, row);
}

// A value in the value column that never carries arrows.
inline void DrawRowValue(const Page& page, int row, const Value& text) {
  draw_set_halign(fa_left);
  draw_text_highres(page.x + 10, page.RowY(row), text);
}

inline void DrawCentredRow(const Page& page, int row, const Value& text) {
  draw_set_halign(fa_center);
  draw_text_highres(page.x, page.RowY(row), string_hash_to_newline(text));
}

// The first of `options` whose value equals `setting` (within the script
// tolerance); nothing for a value the list does not hold.
struct Choice {
  double value;
  Value text;
};
inline void DrawChosenOption(const Page& page, int row, const Value& setting, std::initializer_list<Choice> options) {
  for (const Choice& option : options) {
    if (setting == option.value) {
      DrawRowOption(page, row, option.text);
      return;
    }
  }
}

// Page 0: RESUME GAME, RESTART, SETTINGS, ABANDON MISSION; in the overworld
// RESUME GAME, SETTINGS, BACK TO MENU.
inline void MainPage(Instance& self) {
  const Page page(self);
  BeginPage(self, page);
  if (self[v::room] == kOverworldRoom) {
    DrawCentredRow(page, 0, Label(0, 0));
    DrawCentredRow(page, 1, Label(0, 1));
    DrawCentredRow(page, 2, LangText(v::def_text_back_menu));
  } else {
    const int labels[] = {0, 2, 1, 3};
    for (int row = 0; row < 4; ++row) DrawCentredRow(page, row, Label(0, labels[row]));
  }
  EndPage();
}

// Page 1: the settings pages and BACK; the console has no keyboard or video page.
inline void SettingsList(Instance& self) {
  const Page page(self);
  BeginPage(self, page);
  if (global[v::sys_os] == kConsolePlatform) {
    const int labels[] = {0, 4, 2, 5, 6};
    for (int row = 0; row < 5; ++row) DrawCentredRow(page, row, Label(1, labels[row]));
  } else {
    for (int row = 0; row < 7; ++row) DrawCentredRow(page, row, Label(1, row));
  }
  EndPage();
}

}  // namespace game::pause_pages
