// The outline shader's uniforms for one texture: texel size, thickness,
// colour, accuracy (16 unless given), tolerance (0 unless given) and the
// image's rectangle on its texture.
#pragma once

#include "game/lang/Game.h"

namespace game {

inline constexpr int kOutlineShader = 20;

inline void SetOutlineUniforms(const Arguments& argument, const Value& texture, Value uvs) {
  shader_set_uniform_f(global[v::uni_size], texture_get_texel_width(texture), texture_get_texel_height(texture));
  shader_set_uniform_f(global[v::uni_thick], argument[0]);
  const Value colour = Value(argument[1]).Int();
  shader_set_uniform_f(global[v::uni_color], colour_get_red(colour) / 255, colour_get_green(colour) / 255,
                       colour_get_blue(colour) / 255);
  shader_set_uniform_f(global[v::uni_acc], argument.count() > 3 ? Value(argument[3]) : Value(16));
  shader_set_uniform_f(global[v::uni_tol], argument.count() > 4 ? Value(argument[4]) : Value(0));
  shader_set_uniform_f(global[v::uni_uvs], uvs[0], uvs[1], uvs[2], uvs[3]);
}

}  // namespace game
