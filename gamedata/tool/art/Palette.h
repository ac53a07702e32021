// The colours every generator shares: the two sides of the fight and one
// small palette per environment (sky top, horizon, ground, one accent).
#pragma once

#include <cstdint>
#include <string>

#include "gamedata/tool/art/Canvas.h"

namespace art {

struct SidePalette {
  Colour body, shade, accent, glow;
};
const SidePalette& PlayerSide();  // white, light blue, cyan
const SidePalette& EnemySide();   // red, orange, amber

struct EnvironmentPalette {
  const char* name;
  Colour skyTop, horizon, ground, accent;
};
// By name ("ocean_sunset", "desert", "islands", "city_night", "favela_dawn",
// "capitol_dusk", "valley", "orbit", "dam", "backshore"); an unknown name
// takes the first.
const EnvironmentPalette& Environment(const std::string& name);
// The environment a seed falls on, for pictures no Part ties to a place.
const EnvironmentPalette& EnvironmentFor(uint32_t seed);

// The HUD's state colours.
Colour HudNormal();
Colour HudWarning();
Colour HudDanger();

}  // namespace art
