#include "runtime/Physics/PhysicsDebugRender.h"

#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Physics/PhysicsWorld.h"

namespace {

constexpr float kAxisLength = 0.4f;  // metres
constexpr uint32_t kRed = 255;
constexpr uint32_t kBlue = 16711680;

void SetLibraryColour(const b2Color& colour) {
  SetDrawColour(MakeColourRGB(PhysicsColourByte(colour.r), PhysicsColourByte(colour.g), PhysicsColourByte(colour.b)));
}

}  // namespace

uint32_t PhysicsDebugFlagsToLibrary(uint32_t engineFlags) {
  uint32_t flags = 0;
  if ((engineFlags & 1) != 0) flags |= b2Draw::e_shapeBit;
  if ((engineFlags & 2) != 0) flags |= b2Draw::e_jointBit;
  if ((engineFlags & 4) != 0) flags |= b2Draw::e_centerOfMassBit;
  if ((engineFlags & 8) != 0) flags |= b2Draw::e_aabbBit;
  if ((engineFlags & 64) != 0) flags |= b2Draw::e_pairBit;
  return flags;
}

int32_t PhysicsColourByte(float component) { return int32_t(component * 256.0f) & 0xFF; }

void CPhysicsDebugRender::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
  SetLibraryColour(color);
  const float s = world_->scale;
  for (int32 i = 0; i < vertexCount; ++i) {
    const b2Vec2& a = vertices[i];
    const b2Vec2& b = vertices[(i + 1) % vertexCount];
    DrawLine(a.x / s, a.y / s, b.x / s, b.y / s);
  }
}

void CPhysicsDebugRender::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
  SetLibraryColour(color);
  const float s = world_->scale;
  for (int32 i = 1; i + 1 < vertexCount; ++i) {
    DrawTriangle(vertices[0].x / s, vertices[0].y / s, vertices[i].x / s, vertices[i].y / s, vertices[i + 1].x / s,
                 vertices[i + 1].y / s, false);
  }
}

void CPhysicsDebugRender::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
  SetLibraryColour(color);
  const float s = world_->scale;
  DrawEllipse((center.x - radius) / s, (center.y - radius) / s, (center.x + radius) / s, (center.y + radius) / s, true);
}

void CPhysicsDebugRender::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2&, const b2Color& color) {
  SetLibraryColour(color);
  const float s = world_->scale;
  DrawEllipse((center.x - radius) / s, (center.y - radius) / s, (center.x + radius) / s, (center.y + radius) / s,
              false);
}

void CPhysicsDebugRender::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
  SetLibraryColour(color);
  const float s = world_->scale;
  DrawLine(p1.x / s, p1.y / s, p2.x / s, p2.y / s);
}

void CPhysicsDebugRender::DrawTransform(const b2Transform& xf) {
  const float s = world_->scale;
  const b2Vec2 p = xf.p;
  const b2Vec2 xAxis = p + kAxisLength * xf.q.GetXAxis();
  const b2Vec2 yAxis = p + kAxisLength * xf.q.GetYAxis();
  SetDrawColour(kRed);
  DrawLine(p.x / s, p.y / s, xAxis.x / s, xAxis.y / s);
  SetDrawColour(kBlue);
  DrawLine(p.x / s, p.y / s, yAxis.x / s, yAxis.y / s);
}

// The library's points (contact pairs) have a size in pixels.
void CPhysicsDebugRender::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
  SetLibraryColour(color);
  const float s = world_->scale, half = size * 0.5f;
  DrawRectangle(p.x / s - half, p.y / s - half, p.x / s + half, p.y / s + half, false);
}

void CPhysicsWorld_DrawDebug(CPhysicsWorld* world, uint32_t engineFlags) {
  world->debugRender->SetFlags(PhysicsDebugFlagsToLibrary(engineFlags));
  world->world->DebugDraw();
  world->debugRender->SetFlags(0);
}
