// The library's debug drawing turned into the engine's primitives in room
// units, in the library's colours and the current draw alpha.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

class CPhysicsWorld;

// Engine debug flags (phy_debug_render_*) as the library's draw flags; the
// oriented-box and core-shape flags have no library counterpart.
uint32_t PhysicsDebugFlagsToLibrary(uint32_t engineFlags);

// A library colour component (0 to 1) as a colour byte.
int32_t PhysicsColourByte(float component);

class CPhysicsDebugRender : public b2Draw {
 public:
  explicit CPhysicsDebugRender(CPhysicsWorld* world) : world_(world) {}
  void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
  void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
  void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
  void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
  void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
  void DrawTransform(const b2Transform& xf) override;
  void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

 private:
  CPhysicsWorld* world_;
};

// The world's debug drawing with the engine flags given; the library's flags
// are cleared afterwards.
void CPhysicsWorld_DrawDebug(CPhysicsWorld* world, uint32_t engineFlags);
