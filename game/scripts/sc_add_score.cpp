// sc_add_score(base, combo_gain): scores a kill (or the perfect-evasion
// bonus) by the damage-source word of its last hit, split into the
// categories the results screen shows, raises the combo multiplier, lets
// the HUD flash and shows a floating score number.
#include "game/lang/Game.h"
#include "game/scripts/ScorePopup.h"

namespace game {
namespace {

// How much each weapon word pays again as weapon bonus, and how strongly it
// feeds the combo. A word not listed pays 1 and 1.
struct SourceFactors {
  const char* word;
  double weapon;
  double combo;
};
constexpr SourceFactors kSourceFactors[] = {
    {"generic", 0, 0.6},  {"unguidedrocket", 1, 1}, {"guided", 0.15, 0.5}, {"hive", 0.05, 0.25},
    {"railgun", 1.1, 1},  {"backblast", 1.5, 1},    {"dash", 0.05, 0.6},   {"player", 0, 0.1},
    {"bullet", 0.005, 0.7}, {"proxy", 0.5, 0.8},
};

}  // namespace
}  // namespace game

GAME_SCRIPT(sc_add_score) {
  Value base = argument[0];
  Value weapon = 1;
  Value total = 0;
  Value combo = 1;
  line(2); global[v::s_stat_kills] += 1;
  // An instance that was never hit has no word (its slot was never set).
  line(3); if (self[v::last_damage_source].Raw().Kind() != KIND_UNSET) {
    const Value word = self[v::last_damage_source];
    for (const SourceFactors& row : kSourceFactors) {
      if (is_string(word) && word == row.word) {
        weapon = row.weapon;
        combo = row.combo;
        if (word == "unguidedrocket") global[v::unguided_hits] += 1;
        break;
      }
    }
    line(4); show_debug_message("Last damage source: " + string(word));
  }
  line(5); base *= global[v::time_penalty_softlock];
  line(6); global[v::score_base] += base;
  global[v::score_hit] += base;
  line(7); global[v::score_weapon] += base * weapon;
  global[v::score_hit] += base * weapon;
  line(8); total = base + base * weapon;
  line(9); if (global[v::score_bulletbonus] < 1) {
    show_debug_message("Oh no, accuracy fucked: " + string(global[v::score_bulletbonus]));
  }
  // The combo bonus uses the multiplier before this award's own gain.
  line(10); const Value comboBonus = base * global[v::score_mult] - base;
  global[v::score_combo] += comboBonus;
  global[v::score_hit] += comboBonus;
  line(11); const Value rollBonus = base * global[v::score_roll_mult];
  global[v::score_counterattack] += rollBonus;
  global[v::score_hit] += rollBonus;
  line(12); const Value accuracyBonus = base * global[v::score_bulletbonus] - base;
  global[v::score_accuracy] += accuracyBonus;
  global[v::score_hit] += accuracyBonus;
  line(13); total += comboBonus + rollBonus + accuracyBonus;
  line(14); global[v::score_mult] = clamp(global[v::score_mult] + argument[1] * combo, 1, global[v::score_max_mult]);
  line(15); if (instance_exists(ob_gameplay_gui)) {
    ob_gameplay_gui[v::rank_addflash] = 1;
    if (ob_gameplay_gui[v::rb_scale_addscore] < 1.2) ob_gameplay_gui[v::rb_scale_addscore] = 1.2;
  }
  // The arcade assist takes its share from the running score only; the
  // category totals keep the full amounts.
  line(18); if (global[v::current_mode_played] == 2 && global[v::ac_score_multiplier] < 1 &&
                instance_exists(ob_infinitegamecontroller)) {
    global[v::score_hit] -= total * (1 - global[v::ac_score_multiplier]);
    total *= global[v::ac_score_multiplier];
  }
  line(22); const bool arcade = global[v::current_mode_played] == 2;
  if ((global[v::objective] != "boss" && global[v::score_type] != 1 && global[v::score_popups_enabled]) || arcade) {
    line(23); ShowScorePopup(self, self[v::x], self[v::y], arcade ? total * global[v::arcade_score_mult] : total, total);
  }
  return 0;
}
