// roomcontrol_desert_m7(set_up): the desert backdrop, a perspective-ground
// member whose far layers 6 and 8 shimmer through the heat shaders, tile by
// tile, fed with the running time.
#include "game/scripts/LayeredBackdrop.h"

namespace {

using namespace game;

constexpr int kHeatHaze = 11, kHeatShimmer = 12;

// The five uniform calls are the same whichever shader is set: a handle
// reaches the uniform at its position in the shader that is set.
struct DesertExtras : backdrop::NoExtras {
  void DrawFarTile(Instance& self, const Value& sprite, const Value& x, const Value& y) const {
    self[v::shaderactive] = 0;
    if (self[v::bg] == 6) {
      shader_set(kHeatHaze);
      self[v::shaderactive] = 1;
      self[v::shader_id] = 2;
    }
    if (self[v::bg] == 8) {
      shader_set(kHeatShimmer);
      self[v::shaderactive] = 1;
      self[v::shader_id] = 1;
    }
    if (self[v::shaderactive] == 1) {
      shader_set_uniform_f(self[v::uniform_time], self[v::current_time]);
      shader_set_uniform_f(self[v::h_uniform_time], self[v::current_time]);
      shader_set_uniform_f(self[v::uniform_power], 1);
      if (self[v::shader_id] == 2) {
        const Value texture = sprite_get_texture(sprite, 0);
        for (Slot texel : {v::uniform_texel, v::h_uniform_texel}) {
          shader_set_uniform_f(self[texel], texture_get_texel_width(texture), texture_get_texel_height(texture));
        }
      } else {
        for (Slot texel : {v::uniform_texel, v::h_uniform_texel}) shader_set_uniform_f(self[texel], 0.0015, 0.01);
      }
    }
    DrawSpriteDirect(sprite, 0, x, y);
    if (self[v::shaderactive] == 1) shader_reset();
  }
};

}  // namespace

GAME_SCRIPT(roomcontrol_desert_m7) {
  static const backdrop::Backdrop kLook{.location = "desert",
                                        .skyLow = {32, 177, 255},
                                        .skyHigh = {32, 177, 255},
                                        .sprites = {591, 592, 1277, 590, 587, 588, 1277, 589},
                                        .groundSprite = 586};
  return backdrop::Run(
      self, argument, kLook,
      [&] {
        self[v::uniform_time] = shader_get_uniform(kHeatShimmer, "Time");
        self[v::uniform_texel] = shader_get_uniform(kHeatShimmer, "Texel");
        self[v::h_uniform_time] = shader_get_uniform(kHeatHaze, "Time");
        self[v::h_uniform_texel] = shader_get_uniform(kHeatHaze, "Texel");
        self[v::uniform_power] = shader_get_uniform(kHeatShimmer, "Power");
      },
      DesertExtras{});
}
