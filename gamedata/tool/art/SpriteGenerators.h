// The generators that draw the game's sprites, one per kind of picture
// (jets, machines, projectiles, explosions, HUD pieces, panels, portraits,
// backdrops, masks...), all in one look: flat shapes with soft glows, cool
// colours for the player's side and warm ones for the enemy's. A sprite's
// number seeds its few random choices, so every build draws the same image.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "gamedata/tool/TexturePacker.h"

namespace art {

struct SpriteRequest {
  int32_t number = 0;  // the seed
  int32_t width = 1, height = 1, frames = 1;
  std::map<std::string, std::string> parameters;

  std::string Text(const std::string& key, const std::string& fallback = "") const;
  float Number(const std::string& key, float fallback) const;
};

bool IsKnownGenerator(const std::string& generator);

// Frame `frame` (0 .. frames-1) of the request, `width` x `height`.
// Throws std::invalid_argument for an unknown generator.
datawriter::ImageDescription DrawSpriteFrame(const std::string& generator, const SpriteRequest& request,
                                             int32_t frame);

// The glyph string of a sprite font's sheet ("full", "gamepad", "big",
// "plain"): frame i of the sheet draws its character i, as the game's
// font_add_sprite_ext call maps them. Null for other names.
const std::string* SpriteFontGlyphs(const std::string& set);

// The overworld's land: above 0.5 is land. Shared by the land mask and the
// map picture so that what the player sees is where the carrier bounces.
// u and v run 0..1 over the map.
float OverworldLand(float u, float v);

}  // namespace art
