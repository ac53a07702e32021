// The names the game shows for key codes and pad buttons: fixed upper-case
// text, the same in every language. The full and the short key tables share
// the ranges that follow a rule and differ only in the rows listed apart.
#pragma once

#include <string>

#include "game/lang/Game.h"

namespace game::keynames {

struct NamedCode {
  int code;
  const char* name;
};

// -1 is a binding left empty; it shows as a blank, not as "NONE".
inline const NamedCode kFullKeys[] = {
    {-1, " "},          {9, "TAB"},          {13, "ENTER"},       {16, "SHIFT"},      {20, "CAPS LOCK"},
    {32, "SPACE"},      {33, "PAGE UP"},     {34, "PAGE DOWN"},   {35, "END"},        {36, "HOME"},
    {37, "LEFT ARROW"}, {38, "UP ARROW"},    {39, "RIGHT ARROW"}, {40, "DOWN ARROW"}, {45, "INS"},
    {46, "DEL"},        {160, "LSHIFT"},     {162, "CTRL"},       {163, "CTRL"},      {164, "LALT"},
    {165, "ALT"},
};

// The HUD's tip line: shorter words; the right Shift key, not either Shift.
inline const NamedCode kShortKeys[] = {
    {-1, " "},     {9, "TAB"},    {13, "ENTER"},  {20, "CAPS"},  {32, "SPACE"},  {33, "P UP"},
    {34, "P DOWN"}, {35, "END"},  {36, "HOME"},   {37, "LEFT"},  {38, "UP"},     {39, "RIGHT"},
    {40, "DOWN"},  {45, "INS"},   {46, "DEL"},    {160, "LSHIFT"}, {161, "SHIFT"}, {162, "CTRL"},
    {163, "CTRL"}, {164, "LALT"}, {165, "ALT"},
};

struct PadName {
  int code;
  const char* desktop;
  const char* console;
};

// The console build's face letters are swapped pairwise against the desktop's.
inline const PadName kPadButtons[] = {
    {-1, " ", " "},
    {gp_face1, "A", "B"},
    {gp_face2, "B", "A"},
    {gp_face3, "X", "Y"},
    {gp_face4, "Y", "X"},
    {gp_shoulderl, "LB", "L"},
    {gp_shoulderr, "RB", "R"},
    {gp_shoulderlb, "LT", "ZL"},
    {gp_shoulderrb, "RT", "ZR"},
    {gp_select, "SELECT", "- BUTTON"},
    {gp_start, "START", "+ BUTTON"},
    {gp_stickl, "LEFT STICK", "LEFT STICK"},
    {gp_stickr, "RIGHT STICK", "RIGHT STICK"},
    {gp_padu, "D-PAD UP", "UP"},
    {gp_padd, "D-PAD DOWN", "DOWN"},
    {gp_padl, "D-PAD LEFT", "LEFT"},
    {gp_padr, "D-PAD RIGHT", "RIGHT"},
};

inline constexpr const char* kNoName = "NONE";

// Digits, letters, keypad digits and function keys by their rule, then the
// table's own rows; anything else (32000 included) is "NONE".
template <std::size_t N>
Value KeyName(const Value& key, const NamedCode (&rows)[N]) {
  for (int code = 48; code <= 57; ++code) {
    if (key == code) return std::string(1, char(code)).c_str();
  }
  for (int code = 65; code <= 90; ++code) {
    if (key == code) return std::string(1, char(code)).c_str();
  }
  for (int code = 96; code <= 105; ++code) {
    if (key == code) return ("NUM " + std::to_string(code - 96)).c_str();
  }
  for (int code = 112; code <= 123; ++code) {
    if (key == code) return ("F" + std::to_string(code - 111)).c_str();
  }
  for (const NamedCode& row : rows) {
    if (key == row.code) return row.name;
  }
  return kNoName;
}

inline Value PadButtonName(const Value& button, bool consoleNames) {
  for (const PadName& row : kPadButtons) {
    if (button == row.code) return consoleNames ? row.console : row.desktop;
  }
  return kNoName;
}

}  // namespace game::keynames
