// ob_infinite_card, Step: once the third card is out, the focused card rises
// and the others sink; the rarity's colour and shine; the arrival, then the
// card proper under a fading flash and a narrowing colour glitch.
#include "game/lang/Game.h"

namespace {

using namespace game;

void RarityLook(Instance& self) {
  const Value rarity = self[v::rarity];
  if (rarity == 1) self[v::color_rarity] = c_white;
  const std::pair<Slot, int> looks[] = {{v::color_uncommon, 1237}, {v::color_rare, 1236}, {v::color_legendary, 1235}};
  for (int tier = 2; tier <= 4; ++tier) {
    if (rarity != tier) continue;
    self[v::color_rarity] = self[looks[tier - 2].first];
    self[v::glare_sprite] = looks[tier - 2].second;
  }
}

}  // namespace

GAME_EVENT(ob_infinite_card, Step, 0) {
  self[v::fac_h] = global[v::window_height] / 540;
  line(2); self[v::currently_selected] = 0;
  line(3); if (ob_infinitegamecontroller[v::drop_timer] > 90) {
    if (self[v::number] == ob_infinitegamecontroller[v::card_focus]) {
      self[v::choose_shift] = lerp(self[v::choose_shift], -30 * self[v::fac_h], 0.15);
      self[v::currently_selected] = 1;
    } else {
      self[v::choose_shift] = lerp(self[v::choose_shift], 10 * self[v::fac_h], 0.15);
    }
  }
  line(11); self[v::selected_alpha] = lerp(self[v::selected_alpha], self[v::currently_selected] ? 1 : 0, 0.25);
  line(12); self[v::rarity] = ob_infinitegamecontroller[v::drop_rarity][self[v::type]];
  line(13); RarityLook(self);
  line(20); if (self[v::appear_timer] < 6) {
    self[v::appear_timer] += 1;
  } else {
    self[v::appear_alpha] = lerp(self[v::appear_alpha], 0, 0.1);
    self[v::draw_card_content] = 1;
    self[v::color_layering] = lerp(self[v::color_layering], 0, 0.05);
  }
}
