// Drawing of the layer elements that show images: background elements
// (a sprite frame tiled or stretched over the view, or a plain colour),
// sprite elements and legacy tile elements. The room's layer pass calls them
// for each element, at the layer's drawing depth.
#pragma once

#include <cstdint>

struct CLayer;
struct CLayerBackgroundElement;
struct CLayerSpriteElement;
struct CLayerTileElement;
struct CRoom;

// The part of the room being drawn, in room pixels.
struct LayerViewArea {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

void DrawBackgroundElement(const LayerViewArea& area, const CLayer& layer, const CLayerBackgroundElement& element,
                           const CRoom* room);
void DrawSpriteElement(const CLayer& layer, const CLayerSpriteElement& element);
// Drawn only when visible and its rectangle meets the view area.
void DrawLegacyTileElement(const LayerViewArea& area, const CLayer& layer, const CLayerTileElement& element);
