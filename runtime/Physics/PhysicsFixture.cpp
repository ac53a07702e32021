#include "runtime/Physics/PhysicsFixture.h"

#include <algorithm>
#include <cstdio>

#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Physics/PhysicsIdTable.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Support/Error.h"

namespace {

constexpr int32_t kChainInitialCapacity = 8;

PhysicsIdTable<CPhysicsFixture>& Fixtures() {
  static PhysicsIdTable<CPhysicsFixture> table;
  return table;
}

// A new shape kind discards the old shape and the old points.
void StartShape(CPhysicsFixture* fixture, b2Shape* shape, size_t reservedPoints) {
  fixture->ReplaceShape(shape);
  fixture->points.clear();
  fixture->points.shrink_to_fit();
  fixture->points.reserve(reservedPoints);
}

// Every point must lie on the inner side (or within a hair of the line) of
// every edge: on screen, whose y points down, that is a clockwise order.
bool PolygonIsConvexClockwise(const CPhysicsFixture* fixture) {
  const std::vector<b2Vec2>& p = fixture->points;
  const size_t n = p.size();
  if (n <= 2) return true;
  for (size_t i = 0; i < n; ++i) {
    const b2Vec2& from = p[i];
    const b2Vec2& to = p[(i + 1) % n];
    for (size_t j = 0; j < n; ++j) {
      if (j == i || j == (i + 1) % n) continue;
      const float cross = (p[j].y - from.y) * (to.x - from.x) - (p[j].x - from.x) * (to.y - from.y);
      if (!(cross > -0.00001f)) {
        ReportScriptError("ERROR: The polygon shape for fixture %d is concave or ordered anti-clockwise", fixture->id);
        return false;
      }
    }
  }
  return true;
}

const char* ObjectNameOf(const CInstance* instance) {
  return instance != nullptr && instance->object != nullptr ? instance->object->name : "<undefined>";
}

void ReportTooFewPoints(const char* format, const CInstance* instance, bool fatal) {
  char text[1024];
  std::snprintf(text, sizeof(text), format, ObjectNameOf(instance));
  ReportRuntimeError(text, fatal);
}

// The library stops (by assertion) on shapes without area and on chains
// whose neighbouring points coincide; such definitions are refused before
// they reach it.
bool Coincide(const b2Vec2& a, const b2Vec2& b) { return b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop; }

// The convex hull of the points, the near-coincident ones welded as the
// library welds them, must have three corners and a real area.
bool SpansArea(std::vector<b2Vec2> points) {
  std::sort(points.begin(), points.end(), [](const b2Vec2& a, const b2Vec2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  std::vector<b2Vec2> hull;
  const auto turn = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) { return b2Cross(a - o, b - o); };
  for (int pass = 0; pass < 2; ++pass) {
    const size_t start = hull.size();
    for (const b2Vec2& p : points) {
      while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), p) <= 0.0f) hull.pop_back();
      hull.push_back(p);
    }
    hull.pop_back();
    std::reverse(points.begin(), points.end());
  }
  float twiceArea = 0.0f;
  for (size_t i = 0; i < hull.size(); ++i) twiceArea += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
  const float weld = 0.5f * b2_linearSlop;
  size_t corners = 0;
  for (size_t i = 0; i < hull.size(); ++i) {
    if (b2DistanceSquared(hull[i], hull[(i + 1) % hull.size()]) > weld * weld) ++corners;
  }
  return corners >= 3 && 0.5f * twiceArea > 2.0f * b2_epsilon;
}

bool ReportDegenerate(const CPhysicsFixture* fixture) {
  char text[256];
  std::snprintf(text, sizeof(text), "The shape of physics fixture %d is degenerate (no area or repeated points)",
                fixture->id);
  ReportRuntimeError(text, false);
  return false;
}

}  // namespace

CPhysicsFixture::~CPhysicsFixture() { delete shape; }

void CPhysicsFixture::ReplaceShape(b2Shape* newShape) {
  delete shape;
  shape = newShape;
}

CPhysicsFixture* CreatePhysicsFixture() {
  CPhysicsFixture* fixture = new CPhysicsFixture();
  fixture->id = Fixtures().Add(fixture);
  return fixture;
}

CPhysicsFixture* FindPhysicsFixture(int32_t id) { return Fixtures().Find(id); }

bool DeletePhysicsFixture(int32_t id) {
  CPhysicsFixture* fixture = Fixtures().Take(id);
  delete fixture;
  return fixture != nullptr;
}

int32_t PhysicsFixtureCount() { return int32_t(Fixtures().byId.size()); }

void CPhysicsFixture_SetCircleShape(CPhysicsFixture* fixture, float radius) {
  b2CircleShape* circle = new b2CircleShape();
  circle->m_radius = radius;
  StartShape(fixture, circle, 0);
}

void CPhysicsFixture_SetBoxShape(CPhysicsFixture* fixture, float halfWidth, float halfHeight) {
  b2PolygonShape* box = new b2PolygonShape();
  box->SetAsBox(halfWidth, halfHeight);
  StartShape(fixture, box, 0);
}

void CPhysicsFixture_SetEdgeShape(CPhysicsFixture* fixture, float x1, float y1, float x2, float y2) {
  b2EdgeShape* edge = new b2EdgeShape();
  edge->SetTwoSided(b2Vec2(x1, y1), b2Vec2(x2, y2));
  StartShape(fixture, edge, 2);
  fixture->points = {b2Vec2(x1, y1), b2Vec2(x2, y2)};
}

void CPhysicsFixture_SetPolygonShape(CPhysicsFixture* fixture) {
  StartShape(fixture, new b2PolygonShape(), kMaxPolygonPoints);
}

void CPhysicsFixture_SetChainShape(CPhysicsFixture* fixture, bool closed) {
  fixture->chainClosed = closed;
  StartShape(fixture, new b2ChainShape(), kChainInitialCapacity);
}

bool CPhysicsFixture_AddPoint(CPhysicsFixture* fixture, float x, float y) {
  switch (fixture->ShapeType()) {
    case PHYSICS_SHAPE_NONE:
      ReportScriptError("physics_fixture_add_point called without shape having been set");
      return false;
    case PHYSICS_SHAPE_TYPE_POLYGON:
      if (fixture->points.size() >= size_t(kMaxPolygonPoints)) return false;
      fixture->points.emplace_back(x, y);
      return PolygonIsConvexClockwise(fixture);
    case PHYSICS_SHAPE_TYPE_CHAIN: {
      std::vector<b2Vec2>& points = fixture->points;
      // Chains grow by half again when full.
      if (points.size() == points.capacity()) points.reserve(points.size() * 3 / 2);
      points.emplace_back(x, y);
      return true;
    }
    default:
      return false;
  }
}

bool CPhysicsFixture_PrepareShape(CPhysicsFixture* fixture, CInstance* instance) {
  const std::vector<b2Vec2>& points = fixture->points;
  const int32_t count = int32_t(points.size());
  switch (fixture->ShapeType()) {
    case PHYSICS_SHAPE_TYPE_POLYGON: {
      auto* polygon = static_cast<b2PolygonShape*>(fixture->shape);
      if (count > 2) {
        if (!SpansArea(points)) return ReportDegenerate(fixture);
        polygon->Set(points.data(), count);
      } else if (polygon->m_count == 0) {
        // A box has its vertices already; an empty polygon cannot be made.
        ReportTooFewPoints("Too few vertices in polygon shape fixture for %s", instance, true);
        return false;
      } else if (!SpansArea(std::vector<b2Vec2>(polygon->m_vertices, polygon->m_vertices + polygon->m_count))) {
        return ReportDegenerate(fixture);
      }
      return true;
    }
    case PHYSICS_SHAPE_TYPE_EDGE: {
      const auto* edge = static_cast<const b2EdgeShape*>(fixture->shape);
      return !Coincide(edge->m_vertex1, edge->m_vertex2) || ReportDegenerate(fixture);
    }
    case PHYSICS_SHAPE_TYPE_CHAIN: {
      // A loop needs three points and a chain two; fewer would break the
      // library's shape, so the binding is refused instead.
      if (count < (fixture->chainClosed ? 3 : 2)) {
        ReportTooFewPoints("Too few vertices in chain shape fixture for %s", instance, false);
        return false;
      }
      for (int32_t i = 1; i < count; ++i) {
        if (Coincide(points[size_t(i - 1)], points[size_t(i)])) return ReportDegenerate(fixture);
      }
      if (fixture->chainClosed && Coincide(points[0], points[size_t(count - 1)])) return ReportDegenerate(fixture);
      auto* chain = new b2ChainShape();
      if (fixture->chainClosed) {
        chain->CreateLoop(points.data(), count);
      } else {
        // The library's chains collide on one side only; the ghost ends
        // continue the first and last edges straight on.
        const b2Vec2 before = points[0] + (points[0] - points[1]);
        const b2Vec2 after = points[size_t(count - 1)] + (points[size_t(count - 1)] - points[size_t(count - 2)]);
        chain->CreateChain(points.data(), count, before, after);
      }
      fixture->ReplaceShape(chain);
      return true;
    }
    default:
      return true;
  }
}

b2FixtureDef CPhysicsFixture_LibraryDefinition(const CPhysicsFixture* fixture) {
  b2FixtureDef definition;
  definition.shape = fixture->shape;
  definition.friction = fixture->friction;
  definition.restitution = fixture->restitution;
  // Only a positive density makes a dynamic body; the library is never
  // handed a negative one.
  definition.density = fixture->density > 0.0f ? fixture->density : 0.0f;
  definition.isSensor = fixture->sensor;
  definition.filter.groupIndex = fixture->groupIndex;
  definition.userData.pointer = PackFixtureFilter(fixture->categoryBits, fixture->maskBits);
  return definition;
}
