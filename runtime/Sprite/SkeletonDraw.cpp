// Drawing posed skeletons: slots in draw order as textured triangles in the
// vertex batch, optional per-slot blend modes, and the bounding outlines.
#include <algorithm>
#include <cmath>
#include <memory>

#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Object/Instance.h"
#include "runtime/Sprite/SkeletonAnimation.h"

extern bool SkeletonBlendModesEnabled;

namespace {

struct BlendPair {
  uint32_t source, destination;
};

BlendPair BlendFactors(int32_t mode) {
  switch (mode) {
    case SKELETON_BLEND_ADDITIVE: return {eBlend_SrcAlpha, eBlend_One};
    case SKELETON_BLEND_MULTIPLY: return {eBlend_DestColour, eBlend_InvSrcAlpha};
    case SKELETON_BLEND_SCREEN: return {eBlend_One, eBlend_InvSrcColour};
    default: return {eBlend_SrcAlpha, eBlend_InvSrcAlpha};
  }
}

constexpr int32_t kBlendStates[4] = {eRS_SrcBlend, eRS_DestBlend, eRS_SrcBlendAlpha, eRS_DestBlendAlpha};

uint32_t VertexColour(const SkeletonColour& skeleton, const SkeletonColour& slot, const SkeletonColour& attachment,
                      float r, float g, float b, float alpha) {
  const auto channel = [](float v) { return uint32_t(int32_t(v * 255.0f)) & 0xFFu; };
  return channel(skeleton.r * slot.r * attachment.r * r) | channel(skeleton.g * slot.g * attachment.g * g) << 8 |
         channel(skeleton.b * slot.b * attachment.b * b) << 16 |
         channel(skeleton.a * slot.a * attachment.a * alpha) << 24;
}

// Clipping by a convex polygon: each triangle is cut by every edge of the
// polygon in turn and what is left is drawn as a fan; UVs follow each new
// point by its barycentric place in the original triangle.
class SkeletonClipper {
 public:
  void Start(std::vector<float> polygon, int32_t endSlot) {
    // Counter-clockwise on the screen's axes, so "inside" is one sign.
    float area = 0.0f;
    const size_t n = polygon.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++)
      area += polygon[2 * j] * polygon[2 * i + 1] - polygon[2 * i] * polygon[2 * j + 1];
    if (area < 0.0f)
      for (size_t i = 0; i < n / 2; ++i) {
        std::swap(polygon[2 * i], polygon[2 * (n - 1 - i)]);
        std::swap(polygon[2 * i + 1], polygon[2 * (n - 1 - i) + 1]);
      }
    polygon_ = std::move(polygon);
    endSlot_ = endSlot;
    active_ = n >= 3;
  }
  bool IsClipping() const { return active_; }
  void EndForSlot(int32_t slot) {
    if (active_ && slot == endSlot_) active_ = false;
  }
  void End() { active_ = false; }

  // The triangles clipped: new positions, UVs and a triangle list.
  void Clip(const std::vector<float>& xy, const float* uvs, const uint16_t* triangles, size_t count,
            std::vector<float>* outXY, std::vector<float>* outUV, std::vector<uint16_t>* outTriangles) const {
    outXY->clear(), outUV->clear(), outTriangles->clear();
    std::vector<float> poly, next;
    for (size_t t = 0; t + 2 < count; t += 3) {
      const size_t i[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
      poly = {xy[2 * i[0]], xy[2 * i[0] + 1], xy[2 * i[1]], xy[2 * i[1] + 1], xy[2 * i[2]], xy[2 * i[2] + 1]};
      const size_t edges = polygon_.size() / 2;
      for (size_t e = 0; e < edges && poly.size() >= 6; ++e) {
        const float ax = polygon_[2 * e], ay = polygon_[2 * e + 1];
        const float bx = polygon_[2 * ((e + 1) % edges)], by = polygon_[2 * ((e + 1) % edges) + 1];
        const auto side = [&](float px, float py) { return (bx - ax) * (py - ay) - (by - ay) * (px - ax); };
        next.clear();
        const size_t m = poly.size() / 2;
        for (size_t k = 0; k < m; ++k) {
          const float px = poly[2 * k], py = poly[2 * k + 1];
          const float qx = poly[2 * ((k + 1) % m)], qy = poly[2 * ((k + 1) % m) + 1];
          const float sp = side(px, py), sq = side(qx, qy);
          if (sp >= 0.0f) next.insert(next.end(), {px, py});
          if ((sp >= 0.0f) != (sq >= 0.0f)) {
            const float f = sp / (sp - sq);
            next.insert(next.end(), {px + (qx - px) * f, py + (qy - py) * f});
          }
        }
        poly.swap(next);
      }
      const size_t m = poly.size() / 2;
      if (m < 3 || outXY->size() / 2 + m > 65535) continue;
      const uint16_t first = uint16_t(outXY->size() / 2);
      for (size_t k = 0; k < m; ++k) {
        float u, v;
        Interpolate(xy, uvs, i, poly[2 * k], poly[2 * k + 1], &u, &v);
        outXY->insert(outXY->end(), {poly[2 * k], poly[2 * k + 1]});
        outUV->insert(outUV->end(), {u, v});
      }
      for (size_t k = 1; k + 1 < m; ++k)
        outTriangles->insert(outTriangles->end(), {first, uint16_t(first + k), uint16_t(first + k + 1)});
    }
  }

 private:
  static void Interpolate(const std::vector<float>& xy, const float* uvs, const size_t i[3], float px, float py,
                          float* u, float* v) {
    const float x0 = xy[2 * i[0]], y0 = xy[2 * i[0] + 1], x1 = xy[2 * i[1]], y1 = xy[2 * i[1] + 1];
    const float x2 = xy[2 * i[2]], y2 = xy[2 * i[2] + 1];
    const float d = (y1 - y2) * (x0 - x2) + (x2 - x1) * (y0 - y2);
    const float w0 = d != 0.0f ? ((y1 - y2) * (px - x2) + (x2 - x1) * (py - y2)) / d : 1.0f;
    const float w1 = d != 0.0f ? ((y2 - y0) * (px - x2) + (x0 - x2) * (py - y2)) / d : 0.0f;
    const float w2 = 1.0f - w0 - w1;
    *u = w0 * uvs[2 * i[0]] + w1 * uvs[2 * i[1]] + w2 * uvs[2 * i[2]];
    *v = w0 * uvs[2 * i[0] + 1] + w1 * uvs[2 * i[1] + 1] + w2 * uvs[2 * i[2] + 1];
  }

  std::vector<float> polygon_;
  int32_t endSlot_ = -1;
  bool active_ = false;
};

// The world-vertex scratch buffer shared by all skeleton drawing.
std::vector<float>& Scratch() {
  static std::vector<float> buffer;
  return buffer;
}

void DrawSkeleton(const CSkeletonInstance& skeleton, uint32_t colour, float alpha) {
  uint32_t savedBlend[4];
  if (SkeletonBlendModesEnabled)
    for (int i = 0; i < 4; ++i) savedBlend[i] = GPUState_GetRenderState(kBlendStates[i]);
  const float r = float(colour & 0xFF) / 255.0f, g = float((colour >> 8) & 0xFF) / 255.0f;
  const float b = float((colour >> 16) & 0xFF) / 255.0f;
  static constexpr uint16_t kQuad[6] = {0, 1, 2, 2, 3, 0};
  std::vector<float>& world = Scratch();
  SkeletonClipper clipper;
  std::vector<float> clippedXY, clippedUV;
  std::vector<uint16_t> clippedTriangles;
  for (int32_t s : skeleton.drawOrder) {
    const SkeletonSlot& slot = skeleton.slots[size_t(s)];
    const SkeletonAttachment* a = slot.attachment;
    if (a == nullptr) continue;
    if (a->kind == SKELETON_CLIPPING) {
      std::vector<float> polygon;
      skeleton.WorldVertices(s, *a, &polygon);
      clipper.Start(std::move(polygon), a->endSlot);
      continue;
    }
    if (a->kind != SKELETON_REGION && a->kind != SKELETON_MESH) {
      clipper.EndForSlot(s);
      continue;
    }
    if (SkeletonBlendModesEnabled) {
      const BlendPair pair = BlendFactors(skeleton.skeletonData->slots[size_t(s)].blend);
      GPUState_SetRenderState(eRS_SrcBlend, pair.source), GPUState_SetRenderState(eRS_DestBlend, pair.destination);
      GPUState_SetRenderState(eRS_SrcBlendAlpha, pair.source);
      GPUState_SetRenderState(eRS_DestBlendAlpha, pair.destination);
    }
    Texture* texture = a->texturePage >= 0 ? TexturePage_GetTexture(a->texturePage) : nullptr;
    if (texture == nullptr) {
      clipper.EndForSlot(s);
      continue;
    }
    skeleton.WorldVertices(s, *a, &world);
    const uint32_t vertexColour = VertexColour(skeleton.skeletonColour, slot.colour, a->colour, r, g, b, alpha);
    const bool region = a->kind == SKELETON_REGION;
    const uint16_t* indices = region ? kQuad : a->triangles.data();
    size_t count = region ? 6 : a->triangles.size();
    const float* uvs = region ? a->regionUVs : a->uvs.data();
    const std::vector<float>* positions = &world;
    if (clipper.IsClipping()) {
      clipper.Clip(world, uvs, indices, count, &clippedXY, &clippedUV, &clippedTriangles);
      positions = &clippedXY;
      uvs = clippedUV.data();
      indices = clippedTriangles.data();
      count = clippedTriangles.size();
    }
    for (size_t done = 0; done < count;) {
      const size_t piece = std::min(count - done, size_t(kBatchMaxVertices / 3 * 3));
      auto* v = static_cast<BatchVertex24*>(Batch_Alloc(ePrim_TriangleList, texture, 24, int32_t(piece)));
      if (v == nullptr) break;
      for (size_t k = 0; k < piece; ++k) {
        const size_t i = indices[done + k];
        v[k] = {uvs[2 * i], uvs[2 * i + 1], vertexColour, (*positions)[2 * i], (*positions)[2 * i + 1],
                Draw_GetDepth()};
      }
      done += piece;
    }
    clipper.EndForSlot(s);
  }
  clipper.End();
  if (SkeletonBlendModesEnabled)
    for (int i = 0; i < 4; ++i) GPUState_SetRenderState(kBlendStates[i], savedBlend[i]);
}

void DrawBounds(const CSkeletonInstance& skeleton) {
  const float x0 = skeleton.boundsMin[0], y0 = skeleton.boundsMin[1];
  const float x1 = skeleton.boundsMax[0], y1 = skeleton.boundsMax[1];
  DrawLine(x0, y0, x0, y1);
  DrawLine(x0, y1, x1, y1);
  DrawLine(x1, y1, x1, y0);
  DrawLine(x1, y0, x0, y0);
  for (const SkeletonPolygon& p : skeleton.bounds) {
    const size_t n = p.points.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) DrawLine(p.points[2 * j], p.points[2 * j + 1], p.points[2 * i], p.points[2 * i + 1]);
  }
}

// Animation and skin by name as the draw variants take them: a name that
// differs from the current one switches; no name means the first
// animation and the default skin.
void ApplyNames(CSkeletonInstance& skeleton, const char* animation, const char* skin) {
  if (animation != nullptr) {
    if (skeleton.GetTrackAnimationName(0) != animation) skeleton.SetAnimation(animation);
  } else if (!skeleton.skeletonData->animations.empty()) {
    skeleton.SetAnimation(nullptr);
  }
  if (skin != nullptr) {
    if (skeleton.GetSkinName() != skin) skeleton.SetSkin(skin);
  } else {
    skeleton.SetSkin(nullptr);
  }
}

}  // namespace

void CSkeletonSprite::Draw(CSprite* sprite, int32_t frame, float x, float y, float xScale, float yScale, float angle,
                           uint32_t colour, float alpha) {
  CInstance* instance = CurrentDrawInstance;
  CSkeletonInstance* own = instance != nullptr ? instance->GetSkeletonInstance() : nullptr;
  if (own != nullptr) {
    own->Pose(float(frame), x, y, xScale, yScale, angle, instance, nullptr);
    DrawSkeleton(*own, colour, alpha);
    if (own->drawCollision) DrawBounds(*own);
    return;
  }
  DrawAnimated(sprite, nullptr, nullptr, float(frame), x, y, xScale, yScale, angle, colour, alpha, nullptr);
}

void CSkeletonSprite::DrawAnimated(CSprite*, const char* animation, const char* skin, float frame, float x, float y,
                                   float xScale, float yScale, float angle, uint32_t colour, float alpha,
                                   CInstance* instance) {
  if (!IsValid()) return;
  std::unique_ptr<CSkeletonInstance> temporary;
  CSkeletonInstance* skeleton = instance != nullptr ? instance->GetSkeletonInstance() : nullptr;
  if (skeleton == nullptr) {
    temporary = std::make_unique<CSkeletonInstance>(this);
    skeleton = temporary.get();
  }
  ApplyNames(*skeleton, animation, skin);
  skeleton->Pose(frame, x, y, xScale, yScale, angle, nullptr, nullptr);
  DrawSkeleton(*skeleton, colour, alpha);
}

void CSkeletonSprite::DrawAtTime(CSprite*, const char* animation, const char* skin, float seconds, float x, float y,
                                 float xScale, float yScale, float angle, uint32_t colour, float alpha) {
  if (!IsValid()) return;
  CSkeletonInstance skeleton(this);
  if (animation != nullptr) skeleton.SetAnimation(animation);
  skeleton.SetSkin(skin);
  skeleton.PoseAtTime(seconds, x, y, xScale, yScale, angle);
  DrawSkeleton(skeleton, colour, alpha);
}

void CSkeletonSprite::DrawCollision(CSprite* sprite, const char* animation, float frame, float x, float y,
                                    float xScale, float yScale, float angle) {
  if (!IsValid()) return;
  CSkeletonInstance skeleton(this);
  if (animation != nullptr) skeleton.SetAnimation(animation);
  skeleton.Pose(frame, x, y, xScale, yScale, angle, nullptr, sprite);
  DrawBounds(skeleton);
}

void CSkeletonSprite::DrawCopy(CSkeletonInstance& copy, const CSkeletonInstance& source, const char* animation,
                               const char* skin, float frame, float x, float y, float xScale, float yScale,
                               float angle, uint32_t colour, float alpha) {
  ApplyNames(copy, animation, skin);
  copy.Pose(frame, x, y, xScale, yScale, angle, nullptr, nullptr);
  for (size_t s = 0; s < source.slots.size(); ++s) {
    const SkeletonAttachment* a = source.slots[s].attachment;
    copy.SetAttachment(data.slots[s].name.c_str(), a != nullptr ? a->name.c_str() : nullptr, true);
  }
  DrawSkeleton(copy, colour, alpha);
}
