#include "runtime/Room/LayerElementDraw.h"

#include <algorithm>

#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/Matrix.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Room/Layer.h"
#include "runtime/Room/Room.h"
#include "runtime/Sprite/Sprite.h"

namespace {

// The corners of the whole target in clip space, as a triangle strip.
constexpr float kClipCorners[4][2] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}};
constexpr float kClipDepth = 1.0f;

// A background element without a sprite covers the whole target with its
// colour, whatever the view: identity matrices, no culling, one strip (on
// the white texture when a shader expects one).
void FillTargetWithColour(uint32_t blend, float alpha) {
  Matrix44 saved[3];
  const int32_t kinds[3] = {eMatrix_World, eMatrix_View, eMatrix_Projection};
  for (int i = 0; i < 3; ++i) Graphics_GetMatrix(kinds[i], &saved[i]);
  Matrix44 identity;
  MatrixIdentity(identity);
  Graphics_SetMatrices(&identity, &identity, &identity);
  GPUState_Push();
  GPUState_SetRenderState(eRS_CullMode, 0);
  const uint32_t colour = Colour_WithAlpha(blend, alpha);
  Texture* white = Texture_GetWhite();
  if (Shader_Current() != nullptr && white != nullptr) {
    auto* vertices = static_cast<BatchVertex24*>(Batch_Alloc(ePrim_TriangleStrip, white, 24, 4));
    for (int i = 0; i < 4; ++i) {
      const float x = kClipCorners[i][0], y = kClipCorners[i][1];
      vertices[i] = {(x + 1.0f) / 2.0f, (y + 1.0f) / 2.0f, colour, x, y, kClipDepth};
    }
  } else {
    auto* vertices = static_cast<BatchVertex16*>(Batch_Alloc(ePrim_TriangleStrip, nullptr, 16, 4));
    for (int i = 0; i < 4; ++i) vertices[i] = {kClipCorners[i][0], kClipCorners[i][1], kClipDepth, colour};
  }
  Batch_Flush();
  Graphics_SetMatrices(&saved[0], &saved[1], &saved[2]);
  GPUState_Pop();
}

}  // namespace

void DrawBackgroundElement(const LayerViewArea& area, const CLayer& layer, const CLayerBackgroundElement& element,
                           const CRoom* room) {
  const BackgroundElementInfo* info = element.info;
  if (info == nullptr || !info->visible) return;
  CSprite* sprite = Sprite_FromIndex(info->sprite);
  if (sprite == nullptr) {
    FillTargetWithColour(info->blend & 0xFFFFFF, info->alpha);
    return;
  }
  float xscale = info->xscale, yscale = info->yscale;
  if (info->stretch && room != nullptr && sprite->width > 0 && sprite->height > 0) {
    xscale = float(room->width) / float(sprite->width);
    yscale = float(room->height) / float(sprite->height);
  }
  // Tiling starts from the layer's corner: the sprite's origin is set aside.
  const int32_t xOrigin = sprite->xoffset, yOrigin = sprite->yoffset;
  sprite->xoffset = sprite->yoffset = 0;
  sprite->DrawTiled(int32_t(info->imageIndex), layer.x, layer.y, xscale, yscale, info->htiled, info->vtiled,
                    float(area.left), float(area.top), float(area.right - area.left), float(area.bottom - area.top),
                    info->blend & 0xFFFFFF, info->alpha);
  sprite->xoffset = xOrigin;
  sprite->yoffset = yOrigin;
}

void DrawSpriteElement(const CLayer& layer, const CLayerSpriteElement& element) {
  CSprite* sprite = Sprite_FromIndex(element.sprite);
  if (sprite == nullptr) return;
  sprite->DrawExt(element.imageIndex, layer.x + element.x, layer.y + element.y, element.xscale, element.yscale,
                  element.angle, element.blend & 0xFFFFFF, element.alpha);
}

void DrawLegacyTileElement(const LayerViewArea& area, const CLayer& layer, const CLayerTileElement& tile) {
  if (!tile.visible) return;
  CSprite* sprite = Sprite_FromIndex(tile.sprite);
  if (sprite == nullptr) return;
  const float x1 = layer.x + tile.x, y1 = layer.y + tile.y;
  const float x2 = x1 + float(tile.width) * tile.xscale, y2 = y1 + float(tile.height) * tile.yscale;
  const bool meetsView = float(area.right) >= std::min(x1, x2) && float(area.bottom) >= std::min(y1, y2) &&
                         std::max(x1, x2) >= float(area.left) && std::max(y1, y2) >= float(area.top);
  if (!meetsView) return;
  sprite->DrawPart(0, float(tile.left), float(tile.top), float(tile.width), float(tile.height), x1, y1, tile.xscale,
                   tile.yscale, tile.blend & 0xFFFFFF, tile.alpha);
}
