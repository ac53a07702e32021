// sc_draw_fishing: advances the fishing mini-game by one frame and draws it
// (self is the overworld interface): the ring fills while the input is held
// at a treasure spot and drains otherwise; a full ring spins away, a light
// bursts, a diamond plate flashes in and the catch's name types itself out.
#include "game/lang/Game.h"

namespace game {
namespace {

void AdvanceRing(const Instance& self) {
  const bool holding = self[v::fsg_input] && self[v::fsg_bar_active] == 1;
  line(4); if (holding && self[v::fsg_bar_progress] < 1) self[v::fsg_bar_progress] += 0.01;
  line(5); if (!holding && self[v::fsg_bar_progress] < 1) {
    self[v::fsg_bar_progress] = lerp(self[v::fsg_bar_progress], 0, 0.1);
  }
  line(6); self[v::fsg_bar_progress] = clamp(self[v::fsg_bar_progress], 0, 1);
  line(7); if (self[v::fsg_bar_progress] == 1) self[v::fsg_lock] = 1;
  line(8); if (self[v::fsg_lock] == 0) {
    const Value target = self[v::fsg_bar_active] == 1 ? self[v::fsg_bar_scale_default] : Value(0);
    self[v::fsg_bar_scale] = lerp(self[v::fsg_bar_scale], target, self[v::fsg_bar_active] == 1 ? 0.1 : 0.2);
  } else {
    line(11); self[v::fsg_bar_rotation] -= 2;
    self[v::fsg_bar_scale] = lerp(self[v::fsg_bar_scale], 0, 0.03);
  }
  line(13); if (self[v::fsg_stage] == 0 && self[v::fsg_lock] == 1 && self[v::fsg_bar_scale] < 0.05) {
    self[v::fsg_stage] = 1;
    self[v::fsg_light_scale] = 6;
    self[v::fsg_light_alpha] = 1;
  }
}

void DrawRing(const Instance& self, const Value& cx, const Value& cy, const Value& s) {
  const Value points = self[v::fsg_bar_points];
  line(20); for (Value i = 0; i < points; ++i) {
    DrawSpriteExtDirect(1331, 1, cx, cy, s, s, i / points * 360 + self[v::fsg_bar_rotation], 16777215,
                        0.75 * self[v::fsg_bar_alpha]);
  }
  line(23); for (Value i = 0; i < points * self[v::fsg_bar_progress]; ++i) {
    DrawSpriteExtDirect(1331, 0, cx, cy, s, s, i / points * 360 + self[v::fsg_bar_rotation], 16777215,
                        self[v::fsg_bar_alpha]);
  }
}

void DrawNamePlate(const Instance& self, const Value& px, const Value& py, const Value& k) {
  const Value name = self[v::fsg_drop_name];
  const Value opened = self[v::fsg_textplate_width];
  line(30); const Value shown = string_copy(name, 1, round(string_length(name) * opened));
  draw_set_font_highres(global[v::font_header]);
  const Value plate = self[v::fsg_backplate_scale_default];
  const Value width = string_width(name) * 2 * opened * global[v::dial_txt_size] + plate * 1.5 * opened;
  line(33); draw_set_colour(self[v::black_col]);
  draw_rectangle(px, py - plate * 0.5 * k, px + width, py + plate * 0.5 * k, false);
  line(35); draw_set_colour(16777215);
  draw_set_valign(1);
  draw_text_highres_transformed(px + plate * 1.2, py, shown, 2, 2, 0);
  draw_set_valign(0);
  line(39); draw_set_font_highres(global[v::font_text]);
  self[v::text_ic_shift] = width * -0.5;
}

void DrawDiamondFan(const Value& px, const Value& py, const Value& r, const Value& d) {
  draw_primitive_begin(6);
  for (int corner = 0; corner < 5; ++corner) {
    const Value a = d + 90 * (corner % 4);
    draw_vertex(px + lengthdir_x(r, a), py + lengthdir_y(r, a));
  }
  draw_primitive_end();
}

void DrawDiamond(const Instance& self, const Value& px, const Value& py, const Value& k) {
  const Value r = self[v::fsg_backplate_scale] * k;
  line(45); self[v::fsg_backplate_scale] = lerp(self[v::fsg_backplate_scale], self[v::fsg_backplate_scale_default], 0.05);
  self[v::fsg_backplate_flash] = lerp(self[v::fsg_backplate_flash], 0, 0.02);
  if (self[v::fsg_backplate_dir] < 90) self[v::fsg_backplate_dir] += 1;
  const Value d = self[v::fsg_backplate_dir];
  line(49); draw_set_alpha(1);
  draw_set_colour(self[v::black_col]);
  DrawDiamondFan(px, py, r, d);
  line(52); draw_set_alpha(self[v::fsg_backplate_flash] * random_range(0.9, 1.1));
  draw_set_colour(16777215);
  DrawDiamondFan(px, py, r, d);
  draw_set_alpha(1);
}

void DrawLight(const Instance& self, const Value& cx, const Value& cy, const Value& k) {
  const Value ls = self[v::fsg_light_scale] * k * random_range(0.9, 1.1);
  line(60); if (self[v::fsg_stage] == 0 && self[v::fsg_lock] == 1) self[v::fsg_light_scale] += 0.005;
  line(61); if (self[v::fsg_stage] == 1 && self[v::fsg_lock] == 1) {
    self[v::fsg_light_scale] = lerp(self[v::fsg_light_scale], 0, 0.05);
    self[v::fsg_light_alpha] = lerp(self[v::fsg_light_alpha], 0, 0.01);
  }
  line(64); if (self[v::fsg_lock] == 1) {
    draw_set_blend_mode(1);
    DrawSpriteExtDirect(1278, 0, cx, cy, ls * 0.5, ls * 0.5, 0, 16777215, self[v::fsg_light_alpha]);
    DrawSpriteExtDirect(1278, 0, cx, cy, ls, ls, 0, 255, self[v::fsg_light_alpha]);
    draw_set_blend_mode(0);
  }
}

}  // namespace
}  // namespace game

GAME_SCRIPT(sc_draw_fishing) {
  gpu_set_alphatestref(0);
  // A catch of 0 leaves the condition true, so the next frame draws again:
  // the catch that stays is 1, 2 or 3.
  line(2); if (self[v::fsg_drop] == 0 && self[v::fsg_bar_progress] == 1) {
    self[v::fsg_drop] = 1;
    sc_fish_drop();
  }
  line(3); AdvanceRing(self);
  line(15); const Value cx = global[v::window_width] / 2;
  const Value cy = global[v::window_height] * 0.45;
  const Value px = cx + self[v::fsg_plate_shift] + self[v::text_ic_shift];
  const Value py = cy;
  const Value k = global[v::gui_720p] ? 1.25 : 1;
  const Value s = k * self[v::fsg_bar_scale];
  line(19); if (s > 0.01 && self[v::fsg_stage] < 1) DrawRing(self, cx, cy, s);
  line(26); if (self[v::fsg_backplate_flash] < 0.05) {
    self[v::fsg_textplate_width] = lerp(self[v::fsg_textplate_width], 1, 0.1);
  }
  line(28); if (self[v::fsg_textplate_width] > 0) DrawNamePlate(self, px, py, k);
  line(42); if (self[v::fsg_stage] > 0) DrawDiamond(self, px, py, k);
  line(58); DrawLight(self, cx, cy, k);
  line(70); gpu_set_alphatestref(128);
  return 0;
}
