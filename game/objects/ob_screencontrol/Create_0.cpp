// ob_screencontrol, Create: the HUD surfaces and the glitch target, the
// tint and glitch state with the shaders' handles, the glitch timer, the GUI
// coefficient and the hexagon grid's size.
#include "game/objects/ob_screencontrol/ScreenControl.h"

GAME_EVENT(ob_screencontrol, Create, 0) {
  using namespace game::screen;
  global[v::surf_gameplay_gui] = surface_create(global[v::gui_width], global[v::gui_height]);
  global[v::surf_gameplay_gui_alpha] = surface_create(global[v::gui_width], global[v::gui_height]);
  line(3); self[v::dsurf] = -4;
  self[v::slowmo_alpha] = 0;
  self[v::slowmo_cap] = shader_get_uniform(kTintShader, "f_cap");
  self[v::slowmo_str] = shader_get_uniform(kTintShader, "f_str");
  line(7); for (Slot zero : {v::use_bnw_shader, v::bnw_alpha, v::bnw_intens, v::bnw_black}) self[zero] = 0;
  line(11); global[v::surf_glitch] = surface_create(kEffectWidth, kEffectHeight);
  line(13); self[v::GlitchShader] = 0;
  self[v::gl_alpha] = 1;
  self[v::glitchUp] = 0;
  self[v::glitchDown] = 0;
  self[v::flicker] = 0;
  self[v::glitchUpTime] = 0.05;
  self[v::glitchDownTime] = 0.05;
  self[v::flickerTime] = 0.5;
  self[v::intensity] = 0.1;
  self[v::intensity_mod] = 1;
  line(24); self[v::uDispMap] = shader_get_sampler_index(self[v::GlitchShader], "dispTex");
  const std::pair<Slot, const char*> uniforms[] = {
      {v::uIntensity, "intensity"}, {v::uFlipUp, "flipUp"},           {v::uFlipDown, "flipDown"},
      {v::uDisplace, "displace"},   {v::uEffectScale, "effectScale"}, {v::uSkyColor, "skyColor"},
      {v::uFilterRadius, "filterRadius"}};
  for (const auto& [field, name] : uniforms) self[field] = shader_get_uniform(self[v::GlitchShader], name);
  line(32); self[v::alarm][0] = 2;
  line(33); UpdateGuiCoefficient();
  line(37); event_user(2);
  line(38); self[v::grid_color] = 255;
}
