// Sprite drawing: frame choice, culling and origin, then the quad of the
// frame's texture-page entry (or page, for a frame without entries).
#include <cmath>

#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Graphics_API/GPUStateLinks.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/Instance.h"
#include "runtime/Sprite/SkeletonAnimation.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

bool SpriteCullingDisabled = false;

namespace {

constexpr float kDegreesToRadiansSprite = 3.1415927f / 180.0f;

// The sprite at (x, y) with culling radius r touches the rectangle being
// drawn; a rotated (non-axis-aligned) camera of version-2 data always draws.
bool Visible(float x, float y, float r) {
  if (GraphicsFrontEnd.cullDirty) Graphics_UpdateCullBounds();
  const float left = float(GraphicsFrontEnd.cullMinX), top = float(GraphicsFrontEnd.cullMinY);
  const float right = float(GraphicsFrontEnd.cullMaxX), bottom = float(GraphicsFrontEnd.cullMaxY);
  if (r >= top - y && r >= y - bottom && r >= left - x && r >= x - right) return true;
  const Camera* camera = CameraManager_GetActive();
  return NewDataFormat && camera != nullptr && !Camera_Is2D(camera);
}

bool Culled(float x, float y, float r, bool honour3D) {
  if (SpriteCullingDisabled || (honour3D && Draw3DMode)) return false;
  return !Visible(x, y, r);
}

}  // namespace

bool CSprite::DrawFailed(bool drew) const {
  if (!drew) OutputConsole->Output("Error attempting to draw sprite %s\n", name != nullptr ? name : "");
  return !drew;
}

void CSprite::Draw(int32_t frame, float x, float y) {
  if (kind == SPRITE_KIND_VECTOR) {
    DrawVectorFrame(frame, float(xoffset), float(yoffset), x, y, 1.0f, 1.0f, 0.0f, 0xFFFFFF, GetDrawAlpha());
    return;
  }
  if (kind == SPRITE_KIND_SKELETON) {
    if (skeleton != nullptr) skeleton->Draw(this, frame, x, y, 1.0f, 1.0f, 0.0f, 0xFFFFFF, GetDrawAlpha());
    return;
  }
  if (number <= 0 || kind != SPRITE_KIND_BITMAP) return;
  if (Culled(x, y, float(radius), false)) return;
  const int32_t f = WrapFrame(frame);
  if (frames != nullptr) DrawFailed(TPE_Draw(frames[f], x - float(xoffset), y - float(yoffset)));
  else DrawFailed(f < texture_count && TexturePage_Draw(textures[f], x - float(xoffset), y - float(yoffset)));
}

void CSprite::DrawExt(float subimage, float x, float y, float xScale, float yScale, float angle, uint32_t colour,
                      float alpha) {
  if (kind == SPRITE_KIND_VECTOR) {
    DrawVectorFrame(int32_t(std::floor(subimage)), float(xoffset), float(yoffset), x, y, xScale, yScale, angle,
                    colour, alpha);
    return;
  }
  if (kind == SPRITE_KIND_SKELETON) {
    if (skeleton != nullptr)
      skeleton->Draw(this, int32_t(std::floor(subimage)), x, y, xScale, yScale, angle, colour, alpha);
    return;
  }
  if (number <= 0 || kind != SPRITE_KIND_BITMAP) return;
  const float r = std::max(std::fabs(float(radius) * xScale), std::fabs(float(radius) * yScale));
  if (Culled(x, y, r, true)) return;
  const int32_t f = WrapFrame(int32_t(std::floor(subimage)));
  const float radians = angle * kDegreesToRadiansSprite;
  if (frames != nullptr) {
    DrawFailed(TPE_DrawExt(frames[f], float(xoffset), float(yoffset), x, y, xScale, yScale, radians, colour, alpha));
  } else {
    DrawFailed(f < texture_count && TexturePage_DrawExt(textures[f], float(xoffset), float(yoffset), x, y, xScale,
                                                        yScale, radians, colour, alpha));
  }
}

void CSprite::DrawInstance(CInstance* instance) {
  if (instance == nullptr) return;
  const float frame = float(int32_t(instance->imageIndex));
  DrawExt(frame, instance->x, instance->y, instance->imageXScale, instance->imageYScale, instance->imageAngle,
          instance->imageBlend, instance->imageAlpha);
}

void CSprite::DrawInstanceSimple(CInstance* instance) {
  if (instance != nullptr) Draw(int32_t(instance->imageIndex), instance->x, instance->y);
}

void CSprite::DrawGeneral(int32_t frame, float left, float top, float w, float h, float x, float y, float xScale,
                          float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                          float alpha) {
  if (number <= 0 || kind != SPRITE_KIND_BITMAP) return;
  const double a = double(angle) * M_PI / 180.0;
  const float m = std::max(xScale, yScale);
  const float cx = x + float(std::cos(a) * w / 2.0 + std::sin(a) * h / 2.0) * m;
  const float cy = y - float(std::sin(a) * w / 2.0 - std::cos(a) * h / 2.0) * m;
  if (Culled(cx, cy, std::sqrt(w * w + h * h) * m / 2.0f, false)) return;
  const int32_t f = WrapFrame(frame);
  const float radians = angle * kDegreesToRadiansSprite;
  if (frames != nullptr) {
    DrawFailed(TPE_DrawGeneral(frames[f], left, top, w, h, x, y, xScale, yScale, radians, c1, c2, c3, c4, alpha));
  } else {
    DrawFailed(f < texture_count && TexturePage_DrawGeneral(textures[f], left, top, w, h, x, y, xScale, yScale,
                                                            radians, c1, c2, c3, c4, alpha));
  }
}

void CSprite::DrawPart(int32_t frame, float left, float top, float w, float h, float x, float y, float xScale,
                       float yScale, uint32_t colour, float alpha) {
  if (number <= 0 || kind != SPRITE_KIND_BITMAP) return;
  const int32_t f = WrapFrame(frame);
  if (frames != nullptr) {
    DrawFailed(TPE_DrawPart(frames[f], left, top, w, h, x, y, xScale, yScale, 0.0f, colour, alpha));
  } else {
    DrawFailed(f < texture_count &&
               TexturePage_DrawPart(textures[f], left, top, w, h, x, y, xScale, yScale, 0.0f, colour, alpha));
  }
}

void CSprite::DrawPos(int32_t frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      uint32_t colour, float alpha) {
  if (number <= 0 || kind != SPRITE_KIND_BITMAP || frames == nullptr) return;
  const float corners[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  DrawFailed(TPE_DrawStretched(frames[WrapFrame(frame)], corners, colour, alpha));
}

void CSprite::DrawStretched(int32_t frame, float x, float y, float w, float h, uint32_t colour, float alpha) {
  if (number <= 0 || kind != SPRITE_KIND_BITMAP) return;
  if (w <= 0.0f || h <= 0.0f || width <= 0 || height <= 0) return;
  const int32_t f = WrapFrame(frame);
  const float xScale = w / float(width), yScale = h / float(height);
  if (frames != nullptr) {
    DrawFailed(TPE_DrawExt(frames[f], 0.0f, 0.0f, x, y, xScale, yScale, 0.0f, colour, alpha));
  } else {
    DrawFailed(f < texture_count &&
               TexturePage_DrawExt(textures[f], 0.0f, 0.0f, x, y, xScale, yScale, 0.0f, colour, alpha));
  }
}

void CSprite::DrawTiled(int32_t frame, float x, float y, float xScale, float yScale, bool hTile, bool vTile,
                        float left, float top, float w, float h, uint32_t colour, float alpha) {
  if (number <= 0 || kind != SPRITE_KIND_BITMAP) return;
  const int32_t f = WrapFrame(frame);
  if (frames != nullptr) {
    DrawFailed(TPE_DrawTiled(frames[f], float(xoffset), float(yoffset), x, y, xScale, yScale, hTile, vTile, left, top,
                             w, h, colour, alpha));
  } else {
    DrawFailed(f < texture_count && TexturePage_DrawTiled(textures[f], float(xoffset), float(yoffset), x, y, xScale,
                                                          yScale, hTile, vTile, left, top, w, h, colour, alpha));
  }
}

// ---------------------------------------------------------------------------
// Direct entries of compiled code

namespace {

CSprite* SpriteOrFatal(int32_t sprite) {
  CSprite* found = Sprite_FromIndex(sprite);
  if (found == nullptr) ReportScriptError("Unable to render sprite %d\n", sprite);
  return found;
}

int32_t FrameOf(CInstance* self, int32_t subimage) {
  return subimage < 0 && self != nullptr ? int32_t(self->imageIndex) : subimage;
}

}  // namespace

void DrawSprite(CInstance* self, int32_t sprite, int32_t subimage, float x, float y) {
  if (CSprite* s = SpriteOrFatal(sprite)) s->Draw(FrameOf(self, subimage), x, y);
}

void DrawSpriteExt(CInstance* self, int32_t sprite, int32_t subimage, float x, float y, float xScale, float yScale,
                   float angle, uint32_t colour, float alpha) {
  if (CSprite* s = SpriteOrFatal(sprite))
    s->DrawExt(float(FrameOf(self, subimage)), x, y, xScale, yScale, angle, colour & 0xFFFFFFu, alpha);
}

void DrawSpritePart(CInstance* self, int32_t sprite, int32_t subimage, float left, float top, float width,
                    float height, float x, float y) {
  if (CSprite* s = SpriteOrFatal(sprite))
    s->DrawPart(FrameOf(self, subimage), left, top, width, height, x, y, 1.0f, 1.0f, 0xFFFFFF, GetDrawAlpha());
}

void DrawSelf(CInstance* instance) {
  CSprite* sprite = instance != nullptr ? Sprite_FromIndex(instance->spriteIndex) : nullptr;
  if (sprite == nullptr) {
    ReportRuntimeError("Trying to draw non-existing sprite.", false);
    return;
  }
  CurrentDrawInstance = instance;
  sprite->DrawExt(instance->imageIndex, instance->x, instance->y, instance->imageXScale, instance->imageYScale,
                  instance->imageAngle, instance->imageBlend, instance->imageAlpha);
  CurrentDrawInstance = nullptr;
}
