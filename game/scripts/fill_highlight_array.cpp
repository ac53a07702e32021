// fill_highlight_array: the arcade score screen's highlights, in a fixed
// order, each only when its statistic is worth showing; also grants the
// accuracy achievement from the hit rate.
#include "game/lang/Game.h"

namespace game {
namespace {

class Highlights {
 public:
  explicit Highlights(const Instance& self) : self_(self) {}
  void Add(Slot caption, const Value& shown) {
    self_[v::highlight_text][next_] = lang[caption];
    self_[v::highlight_counter][next_] = shown;
    ++next_;
  }

 private:
  const Instance& self_;
  int next_ = 0;
};

// The share of part in whole as a whole percentage; 0 for an empty whole.
Value Percent(const Value& part, const Value& whole) { return whole > 0 ? floor(part / whole * 100) : Value(0); }
Value PercentText(const Value& percent) { return string(percent) + "%"; }

}  // namespace
}  // namespace game

GAME_SCRIPT(fill_highlight_array) {
  Highlights list(self);
  line(1); list.Add(v::arcade_kills, string(global[v::s_stat_kills]));
  line(3); const Value fired = global[v::s_stat_shots_fired];
  if (fired > 0 && global[v::s_stat_shots_hit] / fired * 100 > 20) {
    self[v::_acc] = Percent(global[v::s_stat_shots_hit], fired);
    list.Add(v::txt_stat_accuracy, PercentText(self[v::_acc]));
    if (self[v::_acc] >= 90) sc_give_achievement("ach_accuracy");
  }
  line(9); const Value evasions = global[v::s_stat_evasions];
  if (evasions > 0 && global[v::s_stat_evasions_perfect] / evasions * 100 > 20) {
    list.Add(v::txt_stat_evasion_precision, PercentText(Percent(global[v::s_stat_evasions_perfect], evasions)));
  }
  line(12); if (global[v::s_stat_evasions_perfect] > 3) {
    list.Add(v::txt_stat_perfectevasion, string(global[v::s_stat_evasions_perfect]));
  }
  line(15); const Value exact = global[v::s_stat_charge_time_exact];
  const Value overall = global[v::s_stat_charge_time_overall];
  if (exact > 0 && overall > 0 && exact / overall * 100 > 3) {
    list.Add(v::txt_stat_overcharge_time, PercentText(Percent(exact, overall)));
  }
  line(18); const struct {
    Slot counter;
    double above;
    Slot caption;
  } counts[] = {{v::s_stat_boostkills, 0, v::txt_stat_backblast},
                {v::s_stat_dashcuts, 0, v::txt_stat_cut},
                {v::s_stat_rocketsshot, 3, v::txt_stat_rocketshot},
                {v::s_stat_airshots, 6, v::txt_stat_airshot}};
  for (const auto& count : counts) {
    if (global[count.counter] > count.above) list.Add(count.caption, string(global[count.counter]));
  }
  return 0;
}
