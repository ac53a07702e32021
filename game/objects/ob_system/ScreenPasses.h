// The controller's Draw event re-colours the room picture: a colour table
// chosen from the mission's location (or an override word), then the rain,
// mist, sun and snow passes whose flags are on. Every pass copies the
// application surface into one shared work surface and draws the copy back
// over the view through its shader.
#pragma once

#include "game/lang/Game.h"

namespace game::screen_passes {

inline constexpr int kLutShader = 13, kRainShader = 21, kMistShader = 22, kSunShader = 23, kSnowShader = 24;
inline constexpr int kMenuSunRoomA = 12, kMenuSunRoomB = 15;

inline bool ShadersOn() { return global[v::sys_shaders] == 1; }

struct Table {
  const char* word;
  int sprite;
};

inline void ChooseColourTable(Instance& self) {
  self[v::lut] = 0;
  if (!ShadersOn()) return;
  // "dusk" has no table: it brightens the picture instead.
  constexpr Table kLocations[] = {{"desert", 1300}, {"nightcity", 1299}, {"orbit", 1301}, {"dusk", -1}};
  for (const Table& location : kLocations) {
    if (global[v::location] != location.word) continue;
    if (location.sprite >= 0) self[v::lut_texture] = sprite_get_texture(location.sprite, 0);
    self[v::lut] = 1;
  }
  if (global[v::lut_override] == "neutral") return;
  const int sunset = global[v::current_mode_played] == 1 ? 1327 : 1304;
  const Table overrides[] = {
      {"sunset", sunset}, {"warm", 1305}, {"outskirts", 1333}, {"sunset_arcade1", 1304}, {"sunset_arcade2", 1327}};
  for (const Table& word : overrides) {
    if (global[v::lut_override] != word.word) continue;
    self[v::lut_texture] = sprite_get_texture(word.sprite, 0);
    self[v::lut] = 1;
  }
}

// The work surface holds what the application surface holds now, over the
// room's background colour; it is made again when lost or resized.
inline void CopyApplicationSurface(Instance& self, double clearAlpha) {
  const Value app = self[v::application_surface];
  const Value width = surface_get_width(app), height = surface_get_height(app);
  if (surface_exists(self[v::app_surface]) &&
      (surface_get_width(self[v::app_surface]) != width || surface_get_height(self[v::app_surface]) != height)) {
    surface_free(self[v::app_surface]);
  }
  if (!surface_exists(self[v::app_surface])) self[v::app_surface] = surface_create(width, height);
  surface_set_target(self[v::app_surface]);
  draw_clear_alpha(__background_get_colour(), clearAlpha);
  draw_surface(app, 0, 0);
  surface_reset_target();
}

inline void DrawCopyOverView(Instance& self) {
  draw_surface_stretched(self[v::app_surface], global[v::xview], global[v::yview], global[v::wview], global[v::hview]);
}

inline void ColourGrading(Instance& self) {
  if (!ShadersOn() || !self[v::lut]) return;
  CopyApplicationSurface(self, 0);
  if (global[v::location] != "dusk") {
    shader_set(kLutShader);
    texture_set_stage(self[v::lut_sampler], self[v::lut_texture]);
    DrawCopyOverView(self);
    shader_reset();
  } else {
    draw_set_blend_mode(bm_add);
    draw_surface_stretched_ext(self[v::app_surface], global[v::xview], global[v::yview], global[v::wview],
                               global[v::hview], c_white, 0.25);
    draw_set_blend_mode(bm_normal);
  }
}

// One flag at most is on after either rule: the developer cycle steps
// none, rain, mist, sun, snow; the settings file can force one every frame.
inline const Slot kWeatherFlags[] = {v::rain_shader, v::mist_shader, v::sun_shader, v::snow_shader};

inline void OnlyWeather(int chosen) {
  for (int n = 0; n < 4; ++n) global[kWeatherFlags[n]] = n == chosen ? 1 : 0;
}

inline void NextWeather() {
  int next = 0;
  for (int n = 0; n < 4; ++n) {
    if (global[kWeatherFlags[n]]) {
      next = n + 1;
      break;
    }
  }
  OnlyWeather(next);  // past snow (4) none is on
}

inline void WeatherFlags() {
  if (global[v::sys_debug] && keyboard_check_pressed(vk_enter)) NextWeather();
  if (global[v::use_weather_ini] > 0) OnlyWeather(global[v::use_weather_ini].Int() - 1);
}

inline void SetUniforms(std::initializer_list<std::pair<Slot, Slot>> uniforms, Instance& self) {
  for (const auto& [handle, value] : uniforms) shader_set_uniform_f(self[handle], self[value]);
}

inline void ShadedPass(Instance& self, int shader, std::initializer_list<std::pair<Slot, Slot>> uniforms) {
  shader_set(shader);
  SetUniforms(uniforms, self);
  DrawCopyOverView(self);
  shader_reset();
}

inline void RainPass(Instance& self) {
  CopyApplicationSurface(self, 1);
  self[v::rain_timer] += 0.005;
  if (instance_exists(ob_camera)) {
    if (!instance_exists(ob_player) || ob_player[v::started]) {
      self[v::rain_dir] = lerp(self[v::rain_dir], (ob_camera[v::x] - ob_camera[v::xprevious]) * 0.125, 0.03);
    } else {
      self[v::rain_dir] = lerp(self[v::rain_dir], ob_player[v::max_speed_thrust] * 0.15, 0.04);
    }
    self[v::rain_x] = ob_camera[v::x] * 0.25;
  }
  ShadedPass(self, kRainShader,
             {{v::rain_time_u, v::rain_timer}, {v::rain_dir_u, v::rain_dir}, {v::rain_x_u, v::rain_x}});
}

// Mist and snow follow the view's centre across the room, shifted while the
// jet's start run scrolls the scenery.
inline void ViewCentrePass(Instance& self, int shader, Slot aspect, Slot timer, double timerStep, Slot x, Slot y,
                           std::initializer_list<std::pair<Slot, Slot>> uniforms) {
  CopyApplicationSurface(self, 1);
  self[aspect] = global[v::wview] / global[v::hview];
  self[timer] += timerStep;
  if (instance_exists(ob_camera)) {
    if (instance_exists(ob_player) && !ob_player[v::started]) {
      self[v::weather_start_x] += ob_player[v::max_speed_thrust];
    }
    self[x] = (global[v::xview] + global[v::wview] / 2 + self[v::weather_start_x] * 1.5) / self[v::room_width];
    self[y] = (global[v::yview] + global[v::hview] / 2) / self[v::room_height];
  }
  ShadedPass(self, shader, uniforms);
}

inline void SunPass(Instance& self) {
  self[v::menu_sun] = self[v::room] == kMenuSunRoomB || self[v::room] == kMenuSunRoomA ? 1 : 0;
  if (!ShadersOn() || !(global[v::sun_shader] || self[v::menu_sun])) return;
  CopyApplicationSurface(self, 1);
  self[v::sun_aspect] = global[v::wview] / global[v::hview];
  if (self[v::menu_sun]) {
    // The menu sun circles slowly: once in 1440 frames.
    self[v::sun_move_timer] += 0.25;
    self[v::sun_pos] = lengthdir_x(0.25, self[v::sun_move_timer]);
    self[v::sun_posy] = lengthdir_y(1, self[v::sun_move_timer]) + 0.5;
    self[v::sun_alpha] = 0.4;
    self[v::sun_amplify] = 0.25;
  } else {
    if (instance_exists(ob_player)) {
      self[v::sun_pos] = (global[v::xview] + global[v::wview] / 2) / self[v::room_width];
      self[v::sun_posy] = (global[v::yview] + global[v::hview] / 2) / self[v::room_height];
    }
    self[v::sun_alpha] = 0.6;
    self[v::sun_amplify] = 1;
  }
  self[v::sun_timer] += 0.0025;
  ShadedPass(self, kSunShader,
             {{v::sun_aspect_u, v::sun_aspect}, {v::sun_pos_u, v::sun_pos}, {v::sun_posy_u, v::sun_posy},
              {v::sun_time_u, v::sun_timer}, {v::sun_alpha_u, v::sun_alpha}, {v::sun_amplify_u, v::sun_amplify}});
}

inline void WeatherPasses(Instance& self) {
  WeatherFlags();
  if (ShadersOn() && global[v::rain_shader]) RainPass(self);
  if (ShadersOn() && global[v::mist_shader]) {
    ViewCentrePass(self, kMistShader, v::mist_aspect, v::mist_timer, 0.1, v::mist_x, v::mist_y,
                   {{v::mist_aspect_u, v::mist_aspect}, {v::mist_time_u, v::mist_timer}, {v::mist_x_u, v::mist_x},
                    {v::mist_y_u, v::mist_y}});
  }
  SunPass(self);
  if (ShadersOn() && global[v::snow_shader]) {
    ViewCentrePass(self, kSnowShader, v::snow_aspect, v::snow_timer, 0.01, v::snow_x, v::snow_y,
                   {{v::snow_aspect_u, v::snow_aspect}, {v::snow_time_u, v::snow_timer}, {v::snow_x_u, v::snow_x},
                    {v::snow_y_u, v::snow_y}});
  }
}

}  // namespace game::screen_passes
