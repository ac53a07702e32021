// The generators behind DrawSpriteFrame, grouped by the kind of picture.
// Each paints frame `frame` of `request` on a clear canvas of the request's
// size; the few that fill every pixel themselves write an image directly.
#pragma once

#include <cstdint>

#include "gamedata/tool/art/Canvas.h"
#include "gamedata/tool/art/Palette.h"
#include "gamedata/tool/art/SpriteGenerators.h"

namespace art {

using PaintFrame = void (*)(const SpriteRequest& request, int32_t frame, Canvas& canvas);
using WriteFrame = datawriter::ImageDescription (*)(const SpriteRequest& request, int32_t frame);

// Craft: aircraft, machines, their debris, people.
void PaintJet(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintMachine(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintPlate(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintDebris(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintFigure(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintPortrait(const SpriteRequest& request, int32_t frame, Canvas& canvas);

// Effects: shots, beams, fire, smoke, light.
void PaintProjectile(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintBeam(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintExplosion(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintFlame(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintSmoke(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintRing(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintGlow(const SpriteRequest& request, int32_t frame, Canvas& canvas);

// Interface: HUD pieces, panels, icons, pointers, glyphs.
void PaintHud(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintPanel(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintIcon(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintCursor(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintLoading(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintGlyphs(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintSegment(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintKeyCap(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintMouse(const SpriteRequest& request, int32_t frame, Canvas& canvas);

// Scenes: skies, terrain strips, tiles, plain fills.
void PaintBackdrop(const SpriteRequest& request, int32_t frame, Canvas& canvas);
void PaintFill(const SpriteRequest& request, int32_t frame, Canvas& canvas);

// Whole-map images, written pixel by pixel (they are too large for a float
// canvas to be worth it).
datawriter::ImageDescription WriteMask(const SpriteRequest& request, int32_t frame);
datawriter::ImageDescription WriteMap(const SpriteRequest& request, int32_t frame);
datawriter::ImageDescription WriteLut(const SpriteRequest& request, int32_t frame);

// Helpers the groups share.
const SidePalette& SideOf(const SpriteRequest& request);  // "side=player|enemy", else by seed
float FramePhase(const SpriteRequest& request, int32_t frame);  // 0 .. 1 over the frames
Point Centre(const Canvas& canvas);

}  // namespace art
