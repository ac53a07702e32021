// Recording fakes of the drawing and surface built-ins, for tests that run
// game drawing code headless: every call is logged in order with its numbers
// (a text reads as NaN), surfaces are numbers with a size, and sprites and
// the display have fixed sizes. Install() replaces the runtime's handlers
// for the whole test program.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"

namespace drawfakes {

struct Call {
  std::string name;
  std::vector<double> args;  // text arguments read as NaN
};
inline std::vector<Call> calls;
inline std::map<int, std::pair<double, double>> surfaces;  // id -> width, height
inline int nextSurface = 100;
inline double spriteSize = 64;
inline double displayWidth = 2560;

inline std::vector<double> Numbers(int32_t argc, ScriptValue* args) {
  std::vector<double> numbers;
  for (int32_t i = 0; i < argc; ++i) {
    numbers.push_back(GetValueString(args[i]) != nullptr ? std::nan("") : KVGR(args, i));
  }
  return numbers;
}

template <const char* Name>
void Log(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  calls.push_back({Name, Numbers(argc, args)});
  result = MakeRealValue(0);
}

inline void SurfaceCreate(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  calls.push_back({"surface_create", Numbers(argc, args)});
  surfaces[nextSurface] = {KVGR(args, 0), KVGR(args, 1)};
  result = MakeRealValue(nextSurface++);
}
inline void SurfaceExists(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  result = MakeRealValue(surfaces.count(int(KVGR(args, 0))) ? 1 : 0);
}
inline void SurfaceFree(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  calls.push_back({"surface_free", Numbers(argc, args)});
  surfaces.erase(int(KVGR(args, 0)));
  result = MakeRealValue(0);
}
inline void SurfaceWidth(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  result = MakeRealValue(surfaces[int(KVGR(args, 0))].first);
}
inline void SurfaceHeight(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  result = MakeRealValue(surfaces[int(KVGR(args, 0))].second);
}
inline void SpriteSize(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { result = MakeRealValue(spriteSize); }
inline void DisplayWidth(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  result = MakeRealValue(displayWidth);
}
// A uniform's handle: 10 + the uniform's place in the glitch shader's list
// or in the tint shader's.
inline void Uniform(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  static const std::map<std::string, double> handles = {
      {"intensity", 10},   {"flipUp", 11},    {"flipDown", 12}, {"displace", 13}, {"effectScale", 14},
      {"skyColor", 15},    {"filterRadius", 16}, {"f_cap", 20},  {"f_str", 21},    {"dispTex", 30}};
  const char* name = GetValueString(args[1]);
  auto found = name == nullptr ? handles.end() : handles.find(name);
  result = MakeRealValue(found == handles.end() ? -1 : found->second);
}

#define LOGGED(name) inline constexpr char k_##name[] = #name;
LOGGED(surface_set_target)
LOGGED(surface_reset_target)
LOGGED(shader_set)
LOGGED(shader_reset)
LOGGED(shader_set_uniform_f)
LOGGED(texture_set_stage)
LOGGED(draw_sprite_ext)
LOGGED(draw_surface)
LOGGED(draw_surface_ext)
LOGGED(draw_surface_part)
LOGGED(draw_surface_stretched)
LOGGED(draw_surface_stretched_ext)
LOGGED(draw_clear_alpha)
LOGGED(gpu_set_blendmode)
LOGGED(gpu_set_blendmode_ext)
LOGGED(draw_text_transformed)
LOGGED(draw_text_ext_transformed)
#undef LOGGED

// Text is 10 pixels a character wide.
inline void TextWidth(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* text = GetValueString(args[0]);
  result = MakeRealValue(text == nullptr ? 0 : 10.0 * double(std::string(text).size()));
}

inline void Install() {
  ReplaceBuiltinHandler("surface_create", SurfaceCreate);
  ReplaceBuiltinHandler("surface_exists", SurfaceExists);
  ReplaceBuiltinHandler("surface_free", SurfaceFree);
  ReplaceBuiltinHandler("surface_get_width", SurfaceWidth);
  ReplaceBuiltinHandler("surface_get_height", SurfaceHeight);
  ReplaceBuiltinHandler("sprite_get_width", SpriteSize);
  ReplaceBuiltinHandler("sprite_get_height", SpriteSize);
  ReplaceBuiltinHandler("sprite_get_texture", SpriteSize);
  ReplaceBuiltinHandler("display_get_width", DisplayWidth);
  ReplaceBuiltinHandler("shader_get_uniform", Uniform);
  ReplaceBuiltinHandler("shader_get_sampler_index", Uniform);
  ReplaceBuiltinHandler("surface_set_target", Log<k_surface_set_target>);
  ReplaceBuiltinHandler("surface_reset_target", Log<k_surface_reset_target>);
  ReplaceBuiltinHandler("shader_set", Log<k_shader_set>);
  ReplaceBuiltinHandler("shader_reset", Log<k_shader_reset>);
  ReplaceBuiltinHandler("shader_set_uniform_f", Log<k_shader_set_uniform_f>);
  ReplaceBuiltinHandler("texture_set_stage", Log<k_texture_set_stage>);
  ReplaceBuiltinHandler("draw_sprite_ext", Log<k_draw_sprite_ext>);
  ReplaceBuiltinHandler("draw_surface", Log<k_draw_surface>);
  ReplaceBuiltinHandler("draw_surface_ext", Log<k_draw_surface_ext>);
  ReplaceBuiltinHandler("draw_surface_part", Log<k_draw_surface_part>);
  ReplaceBuiltinHandler("draw_surface_stretched", Log<k_draw_surface_stretched>);
  ReplaceBuiltinHandler("draw_surface_stretched_ext", Log<k_draw_surface_stretched_ext>);
  ReplaceBuiltinHandler("draw_clear_alpha", Log<k_draw_clear_alpha>);
  ReplaceBuiltinHandler("gpu_set_blendmode", Log<k_gpu_set_blendmode>);
  ReplaceBuiltinHandler("gpu_set_blendmode_ext", Log<k_gpu_set_blendmode_ext>);
  ReplaceBuiltinHandler("draw_text_transformed", Log<k_draw_text_transformed>);
  ReplaceBuiltinHandler("draw_text_ext_transformed", Log<k_draw_text_ext_transformed>);
  ReplaceBuiltinHandler("string_width", TextWidth);
}

// Starts a test from no calls and no surfaces.
inline void Reset() {
  calls.clear();
  surfaces.clear();
  spriteSize = 64;
  displayWidth = 2560;
}

inline std::vector<Call> Named(const std::string& name) {
  std::vector<Call> found;
  for (const Call& call : calls) {
    if (call.name == name) found.push_back(call);
  }
  return found;
}

}  // namespace drawfakes
