// ob_infinite_card, User Event 0: the card's texts from the language tables
// and the controller's current stats: the kind label (an upgrade, a charge
// weapon to get, or the equipped weapon it replaces), up to four stat rows,
// and the icons.
#include <vector>

#include "game/lang/Game.h"

namespace {

using namespace game;

inline constexpr int kNoChargeWeapon = 999;

// The name of the equipped weapon a card would replace; empty for a weapon
// number without a name.
Value ReplacedChargeWeapon() {
  switch (int(real(global[v::weapon][2]).Real())) {
    case 0: return lang[v::a_drop_name][17];
    case 1: return lang[v::a_drop_name][19];
    case 2: return lang[v::a_drop_name][18];
    case 3: return lang[v::a_drop_name][20];
    case 5: return lang[v::a_drop_name][21];
    default: return "";
  }
}
Value ReplacedSecondary() {
  switch (int(real(global[v::secondary][2]).Real())) {
    case 0: return lang[v::a_drop_name][22];
    case 1: return lang[v::unguided_missile];
    case 2: return lang[v::a_drop_name][23];
    case 4: return lang[v::a_drop_name][24];
    default: return "";
  }
}

Value ReplaceLabel(Instance& self) {
  if (lang[v::module_replace_first]) return "[" + lang[v::card_type_replace] + self[v::_replace] + "]";
  return "[" + self[v::_replace] + lang[v::card_type_replace] + "]";
}

void KindLabel(Instance& self) {
  const Value type = self[v::type];
  if (type >= 17 && type <= 21) {
    if (global[v::weapon][2] == kNoChargeWeapon) {
      self[v::card_type_str] = "[" + lang[v::card_type_get_charge] + "]";
      return;
    }
    self[v::_replace] = ReplacedChargeWeapon();
    self[v::card_type_str] = ReplaceLabel(self);
  } else if (type >= 22 && type <= 24) {
    self[v::_replace] = ReplacedSecondary();
    self[v::card_type_str] = ReplaceLabel(self);
  } else {
    self[v::card_type_str] = "[" + lang[v::card_type_upgrade] + "]";
  }
}

struct StatRow {
  Slot label;
  Slot stat;      // the controller's stat; none for a fixed value
  double factor;  // of the stat
  const char* text;  // the fixed value, or the increase after the stat
};
inline constexpr Slot kFixed{-1};

// A value that multiplies one of the controller's stats follows the stat.
Value RowValue(const StatRow& row) {
  if (row.stat.index == kFixed.index) return row.text;
  return string(round(ob_infinitegamecontroller[row.stat] * row.factor)) + row.text;
}

std::vector<StatRow> Rows(int type) {
  switch (type) {
    case 0: return {{v::txt_a_amount, kFixed, 0, "4"}, {v::txt_a_skill, kFixed, 0, "20"}};
    case 1: return {{v::txt_a_amount, kFixed, 0, "3"}, {v::txt_a_skill, kFixed, 0, "60"}};
    case 2: return {{v::txt_a_amount, kFixed, 0, "2"}, {v::txt_a_skill, kFixed, 0, "100"}};
    case 5: return {{v::txt_a_firerate, v::a_stat_firerate, 1.2, "% (+20%)"}};
    case 6: return {{v::txt_a_firerate, v::a_stat_firerate, 1.4, "% (+40%)"}};
    case 9: return {{v::txt_a_heat, v::a_stat_afterburner, 1.15, "% (+15%)"}};
    case 10: return {{v::txt_a_heat, v::a_stat_afterburner, 1.25, "% (+25%)"}};
    case 11: return {{v::txt_a_heat, v::a_stat_afterburner, 1.4, "% (+40%)"}};
    case 12: return {{v::txt_a_damage, v::a_stat_minigun_damage, 1.2, "% (+20%)"}};
    case 13: return {{v::txt_a_reloadspeed, v::a_stat_rocket_reload, 1.2, "% (+20%)"}};
    case 14: return {{v::txt_a_reloadspeed, v::a_stat_rocket_reload, 1.4, "% (+40%)"}};
    case 15: return {{v::txt_a_reloadspeed, v::a_stat_super_reload, 1.3, "% (+30%)"}};
    case 16: return {{v::txt_a_reloadspeed, v::a_stat_super_reload, 1.15, "% (+15%)"}};
    case 29: return {{v::txt_a_radius, v::blast_radius, 1.25 * 100, "% (+25%)"}};
    case 30: return {{v::txt_a_radius, v::blast_radius, 1.5 * 100, "% (+50%)"}};
    case 31: return {{v::txt_a_chance, kFixed, 0, "20%"}, {v::txt_a_damage, kFixed, 0, "300%"}};
    default: return {};
  }
}

}  // namespace

GAME_EVENT(ob_infinite_card, Other, 10) {
  for (int k = 0; k < 4; ++k) self[v::stat_line_l][k] = "";
  for (int k = 0; k < 4; ++k) self[v::stat_line_r][k] = "";
  line(3); self[v::icon_sprite] = 704;
  self[v::icon_sprite_720] = 739;
  line(5); KindLabel(self);
  line(40); const Value type = self[v::type];
  const std::vector<StatRow> rows = is_real(type) ? Rows(int(type.Real())) : std::vector<StatRow>{};
  for (int k = 0; k < int(rows.size()); ++k) {
    self[v::stat_line_l][k] = lang[rows[k].label];
    self[v::stat_line_r][k] = RowValue(rows[k]);
  }
  line(90); self[v::icon_sprite] = return_card_icon(type, 0);
  self[v::icon_sprite_720] = return_card_icon(type, 1);
}
