#include "runtime/Room/CollisionQueries.h"

#include <algorithm>
#include <cmath>

#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/CollisionTree.h"
#include "runtime/Room/Room.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Console.h"

namespace {

// One query: who may match, how a candidate is tested, where matches go.
struct Query {
  CInstance* self = nullptr;
  int32_t selector = SELECT_ALL;
  bool notme = false;
  bool precise = false;
  bool solidOnly = false;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool (*test)(const Query& query, CInstance* candidate) = nullptr;
  InstanceMatches* list = nullptr;
  CInstance* result = nullptr;
};

bool Skips(const Query& query, const CInstance* candidate) {
  if (!candidate->IsLive()) return true;
  if (query.notme && candidate == query.self) return true;
  return query.solidOnly && (candidate->instanceFlags & INSTANCE_SOLID) == 0;
}

// Tests a candidate that the selector already names; false stops the walk.
bool Offer(Query& query, CInstance* candidate) {
  if (Skips(query, candidate) || !query.test(query, candidate)) return true;
  if (query.list != nullptr) {
    query.list->push_back(candidate);
    return true;
  }
  query.result = candidate;
  return false;
}

bool OfferFromTree(CInstance* candidate, void* userData) {
  Query& query = *static_cast<Query*>(userData);
  if (query.selector < 0 && query.selector != SELECT_ALL) DebugConsole->Output("not sure if this should happen\n");
  if (!SelectorMatches(query.selector, candidate)) return true;
  return Offer(query, candidate);
}

void VisitDirect(Query& query) {
  if (query.selector >= OBJECT_INDEX_LIMIT) {
    if (CInstance* instance = FindInstanceById(query.selector)) Offer(query, instance);
    return;
  }
  if (query.selector == SELECT_ALL) {
    CRoom* room = CurrentRoom();
    for (CInstance* instance = room != nullptr ? room->activeInstances.first : nullptr; instance != nullptr;) {
      CInstance* next = instance->roomNext;
      if (!Offer(query, instance)) return;
      instance = next;
    }
    return;
  }
  const CGameObject* object = FindObjectByIndex(query.selector);
  if (object == nullptr) return;
  for (const ObjectInstanceList::Node* node = object->allInstances.first; node != nullptr;) {
    const ObjectInstanceList::Node* next = node->next;
    if (!Offer(query, node->instance)) return;
    node = next;
  }
}

void VisitTreeRect(Query& query, const CollisionRect& rect) {
  FlushCollisionTreeUpdates();
  CollisionRTree* tree = CollisionTree();
  if (tree == nullptr) return;
  int32_t visits = 0;
  CollisionRTree::SearchNode(tree->Root(), rect, visits, OfferFromTree, &query);
}

// Runs the query by the method chosen for its selector; `rect` is the
// search box for the tree.
CInstance* RunQuery(Query& query, CollisionQueryMethod method, const CollisionRect& rect) {
  if (method == QUERY_DIRECT) VisitDirect(query);
  else if (method == QUERY_TREE) VisitTreeRect(query, rect);
  return query.list != nullptr ? nullptr : query.result;
}

// An instance id naming self with notme: nothing to find.
bool NamesSelfOnly(const Query& query) {
  return query.notme && query.self != nullptr && query.selector >= OBJECT_INDEX_LIMIT &&
         query.selector == query.self->id;
}

bool TestPoint(const Query& q, CInstance* c);
bool TestRectangle(const Query& q, CInstance* c);
bool TestEllipse(const Query& q, CInstance* c);
bool TestLine(const Query& q, CInstance* c);

Query ShapeQuery(CInstance* self, float x1, float y1, float x2, float y2, int32_t selector, bool precise,
                 bool notme, InstanceMatches* list, bool (*test)(const Query&, CInstance*)) {
  Query query;
  query.test = test;
  query.self = self;
  query.selector = selector;
  query.precise = precise;
  query.notme = notme;
  query.x1 = x1;
  query.y1 = y1;
  query.x2 = x2;
  query.y2 = y2;
  query.list = list;
  return query;
}

int32_t TruncateCoordinate(float value) { return int32_t(value); }

CollisionRect OrderedRect(float x1, float y1, float x2, float y2) {
  return {TruncateCoordinate(std::min(x1, x2)), TruncateCoordinate(std::min(y1, y2)),
          TruncateCoordinate(std::max(x1, x2)), TruncateCoordinate(std::max(y1, y2))};
}

// Enters an instance into the tree now that its object is kept there.
void EnterIntoTree(CInstance* instance) {
  if (!instance->IsLive() || (instance->instanceFlags & INSTANCE_IN_COLLISION_TREE) != 0) return;
  if ((instance->instanceFlags & INSTANCE_BBOX_DIRTY) != 0) instance->ComputeBoundingBox(true);
  else UpdateCollisionTreeEntry(instance, instance->bbox);
}

void MarkObjectAndDescendants(CGameObject* object) {
  object->flags |= OBJECT_QUERY_MARKED;
  for (uint32_t slot = 0; slot < object->children.Capacity(); ++slot) {
    if (!object->children.IsUsed(slot)) continue;
    CGameObject* child = object->children.SlotAt(slot).value;
    if (child != nullptr && child != object && (child->flags & OBJECT_QUERY_MARKED) == 0) {
      MarkObjectAndDescendants(child);
    }
  }
}

void FillTreeWithAllObjects() {
  CollisionOptions.keepEveryInstance = true;
  for (int32_t index = 0; index < ObjectCount(); ++index) {
    CGameObject* object = FindObjectByIndex(index);
    if (object == nullptr || ObjectKeepsInstancesInTree(object)) continue;
    object->flags |= OBJECT_QUERY_MARKED;
    for (const ObjectInstanceList::Node* node = object->ownInstances.first; node != nullptr; node = node->next) {
      if (Sprite_FromIndex(node->instance->CollisionSpriteIndex()) != nullptr) EnterIntoTree(node->instance);
    }
  }
}

// --- Per-shape tests ---------------------------------------------------------------

bool TestPoint(const Query& q, CInstance* c) { return c->CollidePoint(q.x1, q.y1, q.precise); }
bool TestRectangle(const Query& q, CInstance* c) { return c->CollideRectangle(q.x1, q.y1, q.x2, q.y2, q.precise); }
bool TestEllipse(const Query& q, CInstance* c) { return c->CollideEllipse(q.x1, q.y1, q.x2, q.y2, q.precise); }
bool TestLine(const Query& q, CInstance* c) { return c->CollideLine(q.x1, q.y1, q.x2, q.y2, q.precise); }
bool TestInstance(const Query& q, CInstance* c) { return c != q.self && q.self->CollideInstance(c, true); }

// Self stands at (x, y) for the duration of a query; its real position and
// box come back afterwards without touching the tree.
class ProbePosition {
 public:
  ProbePosition(CInstance* instance, float x, float y)
      : instance_(instance), x_(instance->x), y_(instance->y), box_(instance->bbox),
        dirty_(instance->instanceFlags & INSTANCE_BBOX_DIRTY) {
    instance->x = x;
    instance->y = y;
    instance->ComputeBoundingBox(false);
  }
  ~ProbePosition() {
    instance_->x = x_;
    instance_->y = y_;
    instance_->bbox = box_;
    instance_->instanceFlags = (instance_->instanceFlags & ~INSTANCE_BBOX_DIRTY) | dirty_;
  }
  ProbePosition(const ProbePosition&) = delete;
  ProbePosition& operator=(const ProbePosition&) = delete;

 private:
  CInstance* instance_;
  float x_, y_;
  InstanceBBox box_;
  uint32_t dirty_;
};

// Self at (x, y) meets something the query names. The method is chosen and
// the tree brought up to date before self moves to the probe: neither may
// enter self's probe box into the tree.
bool ProbeMeets(CInstance* self, float x, float y, Query& query, CollisionQueryMethod method) {
  if (method == QUERY_NOTHING) return false;
  if (method == QUERY_TREE) FlushCollisionTreeUpdates();
  ProbePosition probe(self, x, y);
  query.self = self;
  query.notme = true;
  query.test = TestInstance;
  RunQuery(query, method, CollisionRectOf(self->bbox));
  return query.result != nullptr;
}

}  // namespace

bool SelectorMatches(int32_t selector, const CInstance* instance) {
  if (selector == SELECT_ALL) return true;
  if (selector >= OBJECT_INDEX_LIMIT) return instance->id == selector;
  if (instance->objectIndex == selector) return true;
  return instance->object != nullptr && instance->object->HasAncestor(selector);
}

CollisionQueryMethod SelectCollisionQueryMethod(int32_t selector, CGameObject** objectOut) {
  if (objectOut != nullptr) *objectOut = nullptr;
  if (selector >= OBJECT_INDEX_LIMIT || !CollisionOptions.treeInUse) return QUERY_DIRECT;
  if (selector == SELECT_ALL) {
    EnsureCollisionTree();
    if (!CollisionOptions.keepEveryInstance) FillTreeWithAllObjects();
    return QUERY_TREE;
  }
  CGameObject* object = FindObjectByIndex(selector);
  if (objectOut != nullptr) *objectOut = object;
  if (object == nullptr || object->allInstances.count == 0) return QUERY_NOTHING;
  EnsureCollisionTree();
  if (object->allInstances.count < CollisionTree()->Height()) return QUERY_DIRECT;
  if (ObjectKeepsInstancesInTree(object) || CollisionOptions.keepEveryInstance) return QUERY_TREE;
  MarkObjectAndDescendants(object);
  for (const ObjectInstanceList::Node* node = object->allInstances.first; node != nullptr; node = node->next) {
    EnterIntoTree(node->instance);
  }
  return QUERY_TREE;
}

CInstance* CollisionPointQuery(CInstance* self, float x, float y, int32_t selector, bool precise, bool notme,
                               InstanceMatches* list) {
  Query query = ShapeQuery(self, x, y, x, y, selector, precise, notme, list, TestPoint);
  return NamesSelfOnly(query) ? nullptr : RunQuery(query, QUERY_DIRECT, {});
}

CInstance* CollisionRectangleQuery(CInstance* self, float x1, float y1, float x2, float y2, int32_t selector,
                                   bool precise, bool notme, InstanceMatches* list) {
  Query query = ShapeQuery(self, x1, y1, x2, y2, selector, precise, notme, list, TestRectangle);
  if (NamesSelfOnly(query)) return nullptr;
  return RunQuery(query, SelectCollisionQueryMethod(selector, nullptr), OrderedRect(x1, y1, x2, y2));
}

CInstance* CollisionEllipseQuery(CInstance* self, float x1, float y1, float x2, float y2, int32_t selector,
                                 bool precise, bool notme, InstanceMatches* list) {
  Query query = ShapeQuery(self, x1, y1, x2, y2, selector, precise, notme, list, TestEllipse);
  return NamesSelfOnly(query) ? nullptr : RunQuery(query, QUERY_DIRECT, {});
}

CInstance* CollisionLineQuery(CInstance* self, float x1, float y1, float x2, float y2, int32_t selector,
                              bool precise, bool notme, InstanceMatches* list) {
  Query query = ShapeQuery(self, x1, y1, x2, y2, selector, precise, notme, list, TestLine);
  if (NamesSelfOnly(query)) return nullptr;
  const CollisionQueryMethod method = SelectCollisionQueryMethod(selector, nullptr);
  if (method != QUERY_TREE) return RunQuery(query, method, {});
  FlushCollisionTreeUpdates();
  if (CollisionRTree* tree = CollisionTree()) tree->SearchLine(x1, y1, x2, y2, OfferFromTree, &query);
  return list != nullptr ? nullptr : query.result;
}

CInstance* InstancePositionQuery(float x, float y, int32_t selector, InstanceMatches* list) {
  Query query = ShapeQuery(nullptr, x, y, x, y, selector, true, false, list, TestPoint);
  return RunQuery(query, QUERY_DIRECT, {});
}

CInstance* InstancePlaceQuery(CInstance* self, float x, float y, int32_t selector, InstanceMatches* list) {
  if (self == nullptr) return nullptr;
  Query query;
  query.selector = selector;
  query.list = list;
  ProbeMeets(self, x, y, query, SelectCollisionQueryMethod(selector, nullptr));
  return list != nullptr ? nullptr : query.result;
}

bool PlaceMeeting(CInstance* self, float x, float y, int32_t selector) {
  return InstancePlaceQuery(self, x, y, selector, nullptr) != nullptr;
}

bool PositionMeeting(float x, float y, int32_t selector) {
  return InstancePositionQuery(x, y, selector, nullptr) != nullptr;
}

bool PositionMeetingByMethod(float x, float y, int32_t selector) {
  Query query = ShapeQuery(nullptr, x, y, x, y, selector, true, false, nullptr, TestPoint);
  const CollisionRect point{int32_t(x), int32_t(y), int32_t(x), int32_t(y)};
  return RunQuery(query, SelectCollisionQueryMethod(selector, nullptr), point) != nullptr;
}

bool PlaceEmpty(CInstance* self, float x, float y, int32_t selector) {
  if (self == nullptr) return true;
  Query query;
  query.selector = selector;
  return !ProbeMeets(self, x, y, query, SelectCollisionQueryMethod(selector, nullptr));
}

bool PlaceFree(CInstance* self, float x, float y) {
  if (self == nullptr) return true;
  Query query;
  query.selector = SELECT_ALL;
  query.solidOnly = true;
  // Solid instances are in the tree whenever it is in use: no lazy filling.
  const CollisionQueryMethod method = CollisionOptions.treeInUse ? QUERY_TREE : QUERY_DIRECT;
  if (method == QUERY_TREE) EnsureCollisionTree();
  return !ProbeMeets(self, x, y, query, method);
}
