#include "runtime/Function/Function_Game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/DataStructures/DsList.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Room/CollisionQueries.h"
#include "runtime/Room/Layer.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Run/RunCommands.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

constexpr uint32_t kInstanceCreateDone = 0x0004;
constexpr uint32_t kHeaderInstanceObjects = 0x8000;
constexpr float kFarAway = 1000000.0f;

void SetReal(ScriptValue& result, double value) { result = MakeRealValue(value); }
void SetTruth(ScriptValue& result, bool value) { result = MakeRealValue(value ? 1.0 : 0.0); }

int32_t IdOrNoone(const CInstance* instance) { return instance != nullptr ? instance->id : SELECT_NOONE; }

// An instance result: its id, or the instance itself as an object value
// when the header asks for instance references.
void SetInstanceResult(ScriptValue& result, CInstance* instance, int32_t missing) {
  if ((GameHeader.flags & kHeaderInstanceObjects) != 0) {
    result = MakeObjectValue(instance);
    return;
  }
  SetReal(result, instance != nullptr ? instance->id : missing);
}

// self (-1) and other (-2) become the ids of those instances when they exist.
int32_t ResolveSelector(CInstance* self, CInstance* other, int32_t selector) {
  if (selector == SELECT_SELF && self != nullptr) return self->id;
  if (selector == SELECT_OTHER && other != nullptr) return other->id;
  return selector;
}

// --- Collision queries ----------------------------------------------------------

struct ShapeArgs {
  float x1, y1, x2, y2;
  int32_t selector;
  bool precise, notme;
};

using ShapeQueryFn = CInstance* (*)(CInstance*, float, float, float, float, int32_t, bool, bool,
                                    InstanceMatches*);

// (x1, y1, x2, y2, obj, prec, notme) from `first`.
ShapeArgs ReadBoxShape(CInstance* self, CInstance* other, ScriptValue* args) {
  return {KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGF(args, 3),
          ResolveSelector(self, other, KVGI32(args, 4)), KVGB(args, 5), KVGB(args, 6)};
}

// (x, y, r, obj, prec, notme): the circle's square.
ShapeArgs ReadCircleShape(CInstance* self, CInstance* other, ScriptValue* args) {
  const float x = KVGF(args, 0), y = KVGF(args, 1), r = KVGF(args, 2);
  return {x - r, y - r, x + r, y + r, ResolveSelector(self, other, KVGI32(args, 3)), KVGB(args, 4), KVGB(args, 5)};
}

// (x, y, obj, prec, notme).
ShapeArgs ReadPointShape(CInstance* self, CInstance* other, ScriptValue* args) {
  const float x = KVGF(args, 0), y = KVGF(args, 1);
  return {x, y, x, y, ResolveSelector(self, other, KVGI32(args, 2)), KVGB(args, 3), KVGB(args, 4)};
}

CInstance* PointQueryAdapter(CInstance* self, float x, float y, float, float, int32_t selector, bool precise,
                             bool notme, InstanceMatches* list) {
  return CollisionPointQuery(self, x, y, selector, precise, notme, list);
}

// Appends the found ids to the game's list (ordered by distance from
// (px, py) when asked) and answers their number.
void FillListResult(ScriptValue& result, CDS_List* list, InstanceMatches& found, bool ordered, float px, float py) {
  if (ordered) {
    std::vector<std::pair<float, CInstance*>> byDistance;
    byDistance.reserve(found.size());
    for (CInstance* instance : found) {
      const float dx = instance->x - px, dy = instance->y - py;
      byDistance.emplace_back(dx * dx + dy * dy, instance);
    }
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < found.size(); ++i) found[i] = byDistance[i].second;
  }
  for (CInstance* instance : found) list->Add(MakeRealValue(instance->id));
  SetReal(result, double(found.size()));
}

void RunShapeQuery(ScriptValue& result, CInstance* self, const ShapeArgs& shape, ShapeQueryFn query) {
  SetInstanceResult(result,
                    query(self, shape.x1, shape.y1, shape.x2, shape.y2, shape.selector, shape.precise, shape.notme,
                          nullptr),
                    SELECT_NOONE);
}

// The list forms: the list and ordered flag follow the shape's arguments.
void RunShapeListQuery(ScriptValue& result, CInstance* self, const ShapeArgs& shape, ShapeQueryFn query,
                       ScriptValue* args, int listArg, float px, float py) {
  CDS_List* list = GetDsList(KVGI32(args, listArg));
  if (list == nullptr) return;
  const bool ordered = KVGB(args, listArg + 1);
  InstanceMatches found;
  query(self, shape.x1, shape.y1, shape.x2, shape.y2, shape.selector, shape.precise, shape.notme, &found);
  FillListResult(result, list, found, ordered, px, py);
}

void F_CollisionPoint(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  RunShapeQuery(result, self, ReadPointShape(self, other, args), PointQueryAdapter);
}
void F_CollisionRectangle(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  RunShapeQuery(result, self, ReadBoxShape(self, other, args), CollisionRectangleQuery);
}
void F_CollisionCircle(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  RunShapeQuery(result, self, ReadCircleShape(self, other, args), CollisionEllipseQuery);
}
void F_CollisionEllipse(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  RunShapeQuery(result, self, ReadBoxShape(self, other, args), CollisionEllipseQuery);
}
void F_CollisionLine(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  RunShapeQuery(result, self, ReadBoxShape(self, other, args), CollisionLineQuery);
}

void F_CollisionPointList(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  const ShapeArgs shape = ReadPointShape(self, other, args);
  RunShapeListQuery(result, self, shape, PointQueryAdapter, args, 5, shape.x1, shape.y1);
}
void F_CollisionRectangleList(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  const ShapeArgs s = ReadBoxShape(self, other, args);
  RunShapeListQuery(result, self, s, CollisionRectangleQuery, args, 7, (s.x1 + s.x2) * 0.5f, (s.y1 + s.y2) * 0.5f);
}
void F_CollisionCircleList(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  const ShapeArgs shape = ReadCircleShape(self, other, args);
  RunShapeListQuery(result, self, shape, CollisionEllipseQuery, args, 6, KVGF(args, 0), KVGF(args, 1));
}
void F_CollisionEllipseList(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  const ShapeArgs s = ReadBoxShape(self, other, args);
  RunShapeListQuery(result, self, s, CollisionEllipseQuery, args, 7, (s.x1 + s.x2) * 0.5f, (s.y1 + s.y2) * 0.5f);
}
void F_CollisionLineList(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  const ShapeArgs shape = ReadBoxShape(self, other, args);
  RunShapeListQuery(result, self, shape, CollisionLineQuery, args, 7, shape.x1, shape.y1);
}

// --- Place and position -----------------------------------------------------------

void F_PlaceMeeting(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  const float x = KVGF(args, 0), y = KVGF(args, 1);
  const int32_t selector = ResolveSelector(self, other, KVGI32(args, 2));
  SetTruth(result, selector != SELECT_NOONE && PlaceMeeting(self, x, y, selector));
}

void F_PlaceFree(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  SetTruth(result, PlaceFree(self, KVGF(args, 0), KVGF(args, 1)));
}

void F_PlaceEmpty(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args) {
  const int32_t selector = argc == 3 ? ResolveSelector(self, other, KVGI32(args, 2)) : SELECT_ALL;
  SetTruth(result, PlaceEmpty(self, KVGF(args, 0), KVGF(args, 1), selector));
}

// True when the coordinate lies on the snap grid (within 0.001).
bool OnGrid(float value, float snap) {
  if (snap <= 0.0f) return true;
  const float nearest = std::nearbyint(value / snap) * snap;
  return std::fabs(value - nearest) < 0.001f;
}

void F_PlaceSnapped(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  SetReal(result, 0.0);
  if (self == nullptr) return;
  SetTruth(result, OnGrid(self->x, KVGF(args, 0)) && OnGrid(self->y, KVGF(args, 1)));
}

void F_PositionMeeting(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  const float x = KVGF(args, 0), y = KVGF(args, 1);
  const int32_t selector = ResolveSelector(self, other, KVGI32(args, 2));
  result.kind = KIND_BOOL;
  result.real = PositionMeetingByMethod(x, y, selector) ? 1.0 : 0.0;
}

void F_PositionEmpty(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  SetTruth(result, !PositionMeeting(KVGF(args, 0), KVGF(args, 1), SELECT_ALL));
}

void F_InstancePlace(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  const int32_t selector = ResolveSelector(self, other, KVGI32(args, 2));
  SetInstanceResult(result, InstancePlaceQuery(self, KVGF(args, 0), KVGF(args, 1), selector, nullptr), SELECT_NOONE);
}

void F_InstancePosition(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  const int32_t selector = ResolveSelector(self, other, KVGI32(args, 2));
  SetInstanceResult(result, InstancePositionQuery(KVGF(args, 0), KVGF(args, 1), selector, nullptr), SELECT_NOONE);
}

void F_InstancePlaceList(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  CDS_List* list = GetDsList(KVGI32(args, 3));
  if (list == nullptr) return;
  const float x = KVGF(args, 0), y = KVGF(args, 1);
  InstanceMatches found;
  InstancePlaceQuery(self, x, y, ResolveSelector(self, other, KVGI32(args, 2)), &found);
  FillListResult(result, list, found, KVGB(args, 4), x, y);
}

void F_InstancePositionList(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  CDS_List* list = GetDsList(KVGI32(args, 3));
  if (list == nullptr) return;
  const float x = KVGF(args, 0), y = KVGF(args, 1);
  InstanceMatches found;
  InstancePositionQuery(x, y, ResolveSelector(self, other, KVGI32(args, 2)), &found);
  FillListResult(result, list, found, KVGB(args, 4), x, y);
}

// --- Search, counting and distances ----------------------------------------------

void F_InstanceExists(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  SetTruth(result, InstanceExists(self, other, KVGI32(args, 0)));
}

void F_InstanceNumber(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  const int32_t selector = KVGI32(args, 0);
  if (selector == SELECT_SELF || selector == SELECT_OTHER) {
    SetReal(result, CountInstances(self, other, selector));
    return;
  }
  SetReal(result, CountObjectInstances(selector));
}

void F_InstanceFind(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  const int32_t selector = KVGI32(args, 0);
  const int32_t n = KVGI32(args, 1);
  InstanceIterator it;
  it.Init(selector, self, other, false);
  int32_t counter = -1;
  for (CInstance* instance = it.Current(); instance != nullptr; it.Next(), instance = it.Current()) {
    if (instance->IsLive()) ++counter;
    if (counter == n) {
      SetInstanceResult(result, instance, SELECT_NOONE);
      return;
    }
  }
  SetInstanceResult(result, nullptr, SELECT_NOONE);
}

// The nearest (or furthest) live instance of -3 or an object; an instance
// id names no candidates. Ties go to the first in list order.
CInstance* InstanceByDistance(float x, float y, int32_t selector, bool nearest) {
  if (selector >= OBJECT_INDEX_LIMIT || (selector < 0 && selector != SELECT_ALL)) return nullptr;
  CInstance* best = nullptr;
  float bestDistance = nearest ? std::numeric_limits<float>::max() : -1.0f;
  InstanceIterator it;
  it.Init(selector, nullptr, nullptr, false);
  for (CInstance* instance = it.Current(); instance != nullptr; it.Next(), instance = it.Current()) {
    if (!instance->IsLive()) continue;
    const float dx = instance->x - x, dy = instance->y - y;
    const float distance = dx * dx + dy * dy;
    if (nearest ? distance < bestDistance : distance > bestDistance) {
      best = instance;
      bestDistance = distance;
    }
  }
  return best;
}

void F_InstanceNearest(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  SetReal(result, IdOrNoone(InstanceByDistance(KVGF(args, 0), KVGF(args, 1), KVGI32(args, 2), true)));
}

void F_InstanceFurthest(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  SetReal(result, IdOrNoone(InstanceByDistance(KVGF(args, 0), KVGF(args, 1), KVGI32(args, 2), false)));
}

void F_InstanceIdGet(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t n = KVGI32(args, 0);
  const InstanceSnapshot live = GetActiveInstances(nullptr);
  SetReal(result, n >= 0 && n < live.count ? live.items[n]->id : SELECT_NOONE);
}

// The gap between two boxes along one axis (0 when they overlap).
int32_t BoxGap(int32_t ownLow, int32_t ownHigh, int32_t theirLow, int32_t theirHigh) {
  if (theirHigh < ownLow) return theirHigh - ownLow;
  if (ownHigh < theirLow) return theirLow - ownHigh;
  return 0;
}

void F_DistanceToObject(ScriptValue& result, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  float best = kFarAway;
  if (self != nullptr) {
    InstanceIterator it;
    it.Init(KVGI32(args, 0), self, other, false);
    for (CInstance* instance = it.Current(); instance != nullptr; it.Next(), instance = it.Current()) {
      if (!instance->IsLive() || instance == self) continue;
      const InstanceBBox& own = self->BoundingBox();
      const InstanceBBox& theirs = instance->BoundingBox();
      const float dx = float(BoxGap(own.left, own.right, theirs.left, theirs.right));
      const float dy = float(BoxGap(own.top, own.bottom, theirs.top, theirs.bottom));
      best = std::min(best, std::sqrt(dx * dx + dy * dy));
    }
  }
  SetReal(result, best);
}

void F_DistanceToPoint(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  if (self == nullptr) return;
  const double x = KVGR(args, 0), y = KVGR(args, 1);
  const InstanceBBox& box = self->BoundingBox();
  const double dx = x > box.right ? x - box.right : (box.left > x ? x - box.left : 0.0);
  const double dy = y > box.bottom ? y - box.bottom : (box.top > y ? y - box.top : 0.0);
  SetReal(result, std::sqrt(dx * dx + dy * dy));
}

// --- Creation, change and destruction ------------------------------------------------

}  // namespace

bool ObjectOrReport(int32_t objectIndex) {
  if (ObjectExists(objectIndex)) return true;
  char text[96];
  std::snprintf(text, sizeof(text), "Creating instance for non-existing object: %d", objectIndex);
  ReportRuntimeError(text, false);
  return false;
}

// A new instance's pre-create and create events; it is then created.
CInstance* RunCreation(CInstance* instance) {
  if (instance == nullptr) return nullptr;
  PerformInstanceEvent(instance, instance, ev_pre_create, 0);
  PerformInstanceEvent(instance, instance, ev_create, 0);
  instance->instanceFlags |= kInstanceCreateDone;
  return instance;
}

namespace {

void F_InstanceCreate(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const float x = KVGF(args, 0), y = KVGF(args, 1);
  const int32_t objectIndex = KVGI32(args, 2);
  CRoom* room = CurrentRoom();
  CInstance* made = room != nullptr && ObjectOrReport(objectIndex)
                        ? RunCreation(room->CreateInstance(x, y, objectIndex))
                        : nullptr;
  SetInstanceResult(result, made, -1);
}

void F_InstanceCreateDepth(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const float x = KVGF(args, 0), y = KVGF(args, 1), depth = KVGF(args, 2);
  const int32_t objectIndex = KVGI32(args, 3);
  CRoom* room = CurrentRoom();
  CInstance* made = room != nullptr && ObjectOrReport(objectIndex)
                        ? RunCreation(room->CreateInstanceAtDepth(x, y, depth, objectIndex))
                        : nullptr;
  SetInstanceResult(result, made, -1);
}

void F_InstanceCreateLayer(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const float x = KVGF(args, 0), y = KVGF(args, 1);
  const int32_t objectIndex = KVGI32(args, 3);
  CRoom* room = CurrentRoom();
  CLayer* layer = nullptr;
  if (args[2].kind == KIND_STRING) {
    const char* name = KVGS(args, 2);
    layer = FindLayerByName(room, name);
    if (layer == nullptr) {
      ReportScriptError("instance_create_layer :: specified layer \"%s\" does not exist", name);
      return;
    }
  } else {
    layer = FindLayerById(room, KVGI32(args, 2));
    if (layer == nullptr) {
      DebugConsole->Output("Specified layer does not exist\n");
      SetInstanceResult(result, nullptr, SELECT_NOONE);
      return;
    }
  }
  CInstance* made = room != nullptr && ObjectOrReport(objectIndex)
                        ? RunCreation(room->CreateInstanceOnLayer(x, y, layer, objectIndex))
                        : nullptr;
  SetInstanceResult(result, made, SELECT_NOONE);
}

void F_InstanceCopy(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  const bool performEvent = KVGB(args, 0);
  CRoom* room = CurrentRoom();
  if (self == nullptr || room == nullptr) return;
  const int32_t id = ++LastInstanceId;
  CInstance* copy = new CInstance(self->x, self->y, id, self->objectIndex, false);
  copy->CopyState(*self, true);
  copy->instanceFlags &= ~INSTANCE_ON_LAYER;
  copy->id = id;
  room->AddInstance(copy);
  if (performEvent) RunCreation(copy);
  SetReal(result, id);
}

// The destroy and clean-up events run first unless the destroy already
// ran; the new object's pre-create and create events after the change.
void ChangeInstance(CInstance* instance, int32_t objectIndex, bool performEvents) {
  if (!ObjectExists(objectIndex)) {
    char text[96];
    std::snprintf(text, sizeof(text), "Asking to change into non-existing object: %d", objectIndex);
    ReportRuntimeError(text, false);
    return;
  }
  if (instance == nullptr || instance->objectIndex == objectIndex) return;
  constexpr uint32_t kDestroyUnderWay = 0x0080;
  if (performEvents && (instance->instanceFlags & kDestroyUnderWay) == 0) {
    PerformInstanceEvent(instance, instance, ev_destroy, 0);
    PerformInstanceEvent(instance, instance, ev_cleanup, 0);
  }
  instance->ChangeObject(objectIndex);
  if (performEvents) {
    PerformInstanceEvent(instance, instance, ev_pre_create, 0);
    PerformInstanceEvent(instance, instance, ev_create, 0);
  }
}

void F_InstanceChange(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  ChangeInstance(self, KVGI32(args, 0), KVGB(args, 1));
}

void F_InstanceDestroy(ScriptValue&, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args) {
  const int32_t selector = argc >= 1 ? KVGI32(args, 0) : SELECT_SELF;
  DestroyInstances(self, other, selector, argc >= 2 ? KVGB(args, 1) : true);
}

// The live instances of the room whose precise mask contains the point.
std::vector<CInstance*> InstancesAtPoint(float x, float y) {
  InstanceMatches found;
  InstancePositionQuery(x, y, SELECT_ALL, &found);
  return found;
}

void F_PositionChange(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t objectIndex = KVGI32(args, 2);
  const bool performEvents = KVGB(args, 3);
  for (CInstance* instance : InstancesAtPoint(KVGF(args, 0), KVGF(args, 1))) {
    ChangeInstance(instance, objectIndex, performEvents);
  }
}

void F_PositionDestroy(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  for (CInstance* instance : InstancesAtPoint(KVGF(args, 0), KVGF(args, 1))) DestroyInstanceWithEvents(instance);
}

// --- Activation ----------------------------------------------------------------------

void Deactivate(CInstance* instance) {
  ActivationChangeList.AppendOnce(instance);
  instance->SetDeactivated(true);
}

void Activate(CInstance* instance) {
  ActivationChangeList.AppendOnce(instance);
  instance->SetDeactivated(false);
}

std::vector<CInstance*> Copy(const InstanceSnapshot& snapshot) {
  return std::vector<CInstance*>(snapshot.items, snapshot.items + snapshot.count);
}

void F_InstanceActivateAll(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {
  for (CInstance* instance : Copy(GetDeactivatedInstances(nullptr))) {
    if (instance->IsDeactivated() && !instance->IsDestroyed()) Activate(instance);
  }
}

void F_InstanceActivateObject(ScriptValue&, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  InstanceActivateObject(self, other, KVGI32(args, 0));
}

void KeepSelfActive(CInstance* self, bool notme) {
  if (notme && self != nullptr && !self->IsDestroyed() && self->IsDeactivated()) Activate(self);
}

void F_InstanceDeactivateAll(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  const bool notme = KVGB(args, 0);
  for (CInstance* instance : Copy(GetActiveInstances(nullptr))) {
    if (instance->IsLive()) Deactivate(instance);
  }
  KeepSelfActive(self, notme);
}

void F_InstanceDeactivateObject(ScriptValue&, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  InstanceIterator it;
  it.Init(KVGI32(args, 0), self, other, false);
  std::vector<CInstance*> selected;
  for (CInstance* instance = it.Current(); instance != nullptr; it.Next(), instance = it.Current()) {
    if (instance->IsLive()) selected.push_back(instance);
  }
  for (CInstance* instance : selected) Deactivate(instance);
}

struct Region {
  float x1, y1, x2, y2;
  bool inside;
};

Region ReadRegion(ScriptValue* args) {
  const float left = KVGF(args, 0), top = KVGF(args, 1);
  return {left, top, left + KVGF(args, 2), top + KVGF(args, 3), KVGB(args, 4)};
}

bool BoxOutside(const Region& region, CInstance* instance) {
  const InstanceBBox& box = instance->BoundingBox();
  return region.y2 < float(box.top) || region.y1 > float(box.bottom) || region.x2 < float(box.left) ||
         region.x1 > float(box.right);
}

// Without sprite and mask an instance's position stands for its box.
bool Outside(const Region& region, CInstance* instance) {
  if (Sprite_FromIndex(instance->spriteIndex) != nullptr || Sprite_FromIndex(instance->maskIndex) != nullptr) {
    return BoxOutside(region, instance);
  }
  return instance->y > region.y2 || region.y1 > instance->y || instance->x > region.x2 || instance->x < region.x1;
}

void F_InstanceActivateRegion(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const Region region = ReadRegion(args);
  for (CInstance* instance : Copy(GetDeactivatedInstances(nullptr))) {
    if (Outside(region, instance) != region.inside && instance->IsDeactivated() && !instance->IsDestroyed()) {
      Activate(instance);
    }
  }
}

void F_InstanceDeactivateRegion(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  const Region region = ReadRegion(args);
  for (CInstance* instance : Copy(GetActiveInstances(nullptr))) {
    if (instance->IsLive() && BoxOutside(region, instance) != region.inside) Deactivate(instance);
  }
  KeepSelfActive(self, KVGB(args, 5));
}

// An element names the instance: its id, its object, or an ancestor of it.
bool NamedIn(const ScriptValue& array, const CInstance* instance) {
  const int32_t length = ArrayRowLength(array, 0);
  for (int32_t i = 0; i < length; ++i) {
    ScriptValue* element = GetArrayElementPointer(array, i);
    if (element == nullptr || !ValueIsNumber(*element)) continue;
    const int32_t named = KVGI32(element, 0);
    if (named == instance->id || named == instance->objectIndex) return true;
    if (ObjectExists(named) && instance->object != nullptr && instance->object->HasAncestor(named)) return true;
  }
  return false;
}

void F_InstanceDeactivateRegionSpecial(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  const Region region = ReadRegion(args);
  const ScriptValue& keep = args[6];
  const ScriptValue& deactivate = args[7];
  for (CInstance* instance : Copy(GetActiveInstances(nullptr))) {
    if (!instance->IsLive()) continue;
    if (NamedIn(deactivate, instance)) Deactivate(instance);
    else if (!NamedIn(keep, instance) && BoxOutside(region, instance) != region.inside) Deactivate(instance);
  }
  KeepSelfActive(self, KVGB(args, 5));
}

// --- Geometry -------------------------------------------------------------------------

void F_PointInRectangle(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const float px = KVGF(args, 0), py = KVGF(args, 1);
  SetTruth(result, KVGF(args, 2) <= px && px <= KVGF(args, 4) && KVGF(args, 3) <= py && py <= KVGF(args, 5));
}

void F_PointInCircle(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const float dx = KVGF(args, 0) - KVGF(args, 2), dy = KVGF(args, 1) - KVGF(args, 3);
  const float r = KVGF(args, 4);
  SetTruth(result, std::sqrt(dx * dx + dy * dy) <= r);
}

void F_PointInTriangle(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  float v[8];
  for (int i = 0; i < 8; ++i) v[i] = KVGF(args, i);
  SetTruth(result, PointInTriangle(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]));
}

void F_RectangleInRectangle(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  float v[8];
  for (int i = 0; i < 8; ++i) v[i] = KVGF(args, i);
  SetReal(result, RectangleInRectangle(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]));
}

void F_RectangleInCircle(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  float v[7];
  for (int i = 0; i < 7; ++i) v[i] = KVGF(args, i);
  SetReal(result, RectangleInCircle(v[0], v[1], v[2], v[3], v[4], v[5], v[6]));
}

void F_RectangleInTriangle(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  float v[10];
  for (int i = 0; i < 10; ++i) v[i] = KVGF(args, i);
  SetReal(result, RectangleInTriangle(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]));
}

// --- The game ----------------------------------------------------------------------

void F_Sleep(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int64_t milliseconds = int64_t(KVGR(args, 0));
  if (milliseconds > 0) SleepMicroseconds(std::min<int64_t>(milliseconds, kMaxSleepMicroseconds / 1000) * 1000);
}

void F_TransitionStub(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { SetReal(result, -1); }

}  // namespace

// ---------------------------------------------------------------------------
// Geometry

bool PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3) {
  const float ax = x2 - x1, ay = y2 - y1, bx = x3 - x1, by = y3 - y1, cx = px - x1, cy = py - y1;
  const float aa = ax * ax + ay * ay, ab = ax * bx + ay * by, ac = ax * cx + ay * cy;
  const float bb = bx * bx + by * by, bc = bx * cx + by * cy;
  const float inv = 1.0f / (aa * bb - ab * ab);
  const float u = (aa * bc - ab * ac) * inv;
  const float w = (bb * ac - ab * bc) * inv;
  return u >= 0.0f && w >= 0.0f && u + w < 1.0f;
}

int32_t RectangleInRectangle(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2) {
  const float sl = std::min(sx1, sx2), sr = std::max(sx1, sx2), st = std::min(sy1, sy2), sb = std::max(sy1, sy2);
  const float dl = std::min(dx1, dx2), dr = std::max(dx1, dx2), dt = std::min(dy1, dy2), db = std::max(dy1, dy2);
  if (sl >= dl && sr <= dr && st >= dt && sb <= db) return 1;
  // For two upright rectangles a corner inside the other, or two crossing
  // edges, is the same as overlapping spans on both axes (bounds included).
  return sl <= dr && dl <= sr && st <= db && dt <= sb ? 2 : 0;
}

int32_t RectangleInCircle(float sx1, float sy1, float sx2, float sy2, float cx, float cy, float r) {
  const float nearX = std::clamp(cx, std::min(sx1, sx2), std::max(sx1, sx2));
  const float nearY = std::clamp(cy, std::min(sy1, sy2), std::max(sy1, sy2));
  const float r2 = r * r;
  const auto within = [&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r2; };
  if (!within(nearX, nearY)) return 0;
  return within(sx1, sy1) && within(sx2, sy1) && within(sx1, sy2) && within(sx2, sy2) ? 1 : 2;
}

int32_t RectangleInTriangle(float sx1, float sy1, float sx2, float sy2, float x1, float y1, float x2, float y2,
                            float x3, float y3) {
  const int inside = int(PointInTriangle(sx1, sy1, x1, y1, x2, y2, x3, y3)) +
                     int(PointInTriangle(sx2, sy1, x1, y1, x2, y2, x3, y3)) +
                     int(PointInTriangle(sx1, sy2, x1, y1, x2, y2, x3, y3)) +
                     int(PointInTriangle(sx2, sy2, x1, y1, x2, y2, x3, y3));
  if (inside == 4) return 1;
  if (inside > 0) return 2;
  const float axes[5][2] = {{0, 1}, {1, 0}, {-(y2 - y1), x2 - x1}, {-(y3 - y2), x3 - x2}, {-(y1 - y3), x1 - x3}};
  const float rect[4][2] = {{sx1, sy1}, {sx2, sy1}, {sx1, sy2}, {sx2, sy2}};
  const float tri[3][2] = {{x1, y1}, {x2, y2}, {x3, y3}};
  for (const auto& axis : axes) {
    float rMin = std::numeric_limits<float>::max(), rMax = -rMin, tMin = rMin, tMax = -rMin;
    for (const auto& p : rect) {
      const float d = p[0] * axis[0] + p[1] * axis[1];
      rMin = std::min(rMin, d);
      rMax = std::max(rMax, d);
    }
    for (const auto& p : tri) {
      const float d = p[0] * axis[0] + p[1] * axis[1];
      tMin = std::min(tMin, d);
      tMax = std::max(tMax, d);
    }
    if (rMax <= tMin || rMin >= tMax) return 0;
  }
  return 2;
}

// ---------------------------------------------------------------------------
// Direct entries

void EndGameDirect(int32_t argc, ScriptValue* args) {
  if (argc > 0) ExitCode = KVGI32(args, 0);
  EndGame(0, 0);
}

void MotionSetDirect(CInstance* instance, float direction, float speed) {
  if (instance == nullptr) return;
  instance->SetDirection(direction);
  instance->SetSpeed(speed);
}

void RoomGotoNextDirect() { RoomGotoNext(); }

// ---------------------------------------------------------------------------

void RegisterGameFunctions() {
  AddBuiltinFunction("collision_point", F_CollisionPoint, 5, 0);
  AddBuiltinFunction("collision_rectangle", F_CollisionRectangle, 7, 0);
  AddBuiltinFunction("collision_circle", F_CollisionCircle, 6, 0);
  AddBuiltinFunction("collision_ellipse", F_CollisionEllipse, 7, 0);
  AddBuiltinFunction("collision_line", F_CollisionLine, 7, 0);
  AddBuiltinFunction("collision_point_list", F_CollisionPointList, 7, 0);
  AddBuiltinFunction("collision_rectangle_list", F_CollisionRectangleList, 9, 0);
  AddBuiltinFunction("collision_circle_list", F_CollisionCircleList, 8, 0);
  AddBuiltinFunction("collision_ellipse_list", F_CollisionEllipseList, 9, 0);
  AddBuiltinFunction("collision_line_list", F_CollisionLineList, 9, 0);
  if (!NewDataFormat) AddBuiltinFunction("instance_create", F_InstanceCreate, 3, 0);
  AddBuiltinFunction("instance_create_depth", F_InstanceCreateDepth, 4, 0);
  AddBuiltinFunction("instance_create_layer", F_InstanceCreateLayer, 4, 0);
  AddBuiltinFunction("instance_copy", F_InstanceCopy, 1, 0);
  AddBuiltinFunction("instance_change", F_InstanceChange, 2, 0);
  AddBuiltinFunction("instance_destroy", F_InstanceDestroy, -1, 0);
  AddBuiltinFunction("position_change", F_PositionChange, 4, 0);
  AddBuiltinFunction("position_destroy", F_PositionDestroy, 2, 0);
  AddBuiltinFunction("instance_exists", F_InstanceExists, 1, 0);
  AddBuiltinFunction("instance_number", F_InstanceNumber, 1, 0);
  AddBuiltinFunction("instance_find", F_InstanceFind, 2, 0);
  AddBuiltinFunction("instance_nearest", F_InstanceNearest, 3, 0);
  AddBuiltinFunction("instance_furthest", F_InstanceFurthest, 3, 0);
  AddBuiltinFunction("instance_id_get", F_InstanceIdGet, 1, 0);
  AddBuiltinFunction("instance_place", F_InstancePlace, 3, 0);
  AddBuiltinFunction("instance_place_list", F_InstancePlaceList, 5, 0);
  AddBuiltinFunction("instance_position", F_InstancePosition, 3, 0);
  AddBuiltinFunction("instance_position_list", F_InstancePositionList, 5, 0);
  AddBuiltinFunction("distance_to_object", F_DistanceToObject, 1, 0);
  AddBuiltinFunction("distance_to_point", F_DistanceToPoint, 2, 0);
  AddBuiltinFunction("instance_activate_all", F_InstanceActivateAll, 0, 0);
  AddBuiltinFunction("instance_activate_object", F_InstanceActivateObject, 1, 0);
  AddBuiltinFunction("instance_activate_region", F_InstanceActivateRegion, 5, 0);
  AddBuiltinFunction("instance_deactivate_all", F_InstanceDeactivateAll, 1, 0);
  AddBuiltinFunction("instance_deactivate_object", F_InstanceDeactivateObject, 1, 0);
  AddBuiltinFunction("instance_deactivate_region", F_InstanceDeactivateRegion, 6, 0);
  AddBuiltinFunction("instance_deactivate_region_special", F_InstanceDeactivateRegionSpecial, 8, 0);
  AddBuiltinFunction("place_meeting", F_PlaceMeeting, 3, 0);
  AddBuiltinFunction("place_free", F_PlaceFree, 2, 0);
  AddBuiltinFunction("place_empty", F_PlaceEmpty, 2, 0);
  AddBuiltinFunction("place_snapped", F_PlaceSnapped, 2, 0);
  AddBuiltinFunction("position_meeting", F_PositionMeeting, 3, 0);
  AddBuiltinFunction("position_empty", F_PositionEmpty, 2, 0);
  AddBuiltinFunction("point_in_rectangle", F_PointInRectangle, 6, 0);
  AddBuiltinFunction("point_in_circle", F_PointInCircle, 5, 0);
  AddBuiltinFunction("point_in_triangle", F_PointInTriangle, 8, 0);
  AddBuiltinFunction("rectangle_in_rectangle", F_RectangleInRectangle, 8, 0);
  AddBuiltinFunction("rectangle_in_circle", F_RectangleInCircle, 7, 0);
  AddBuiltinFunction("rectangle_in_triangle", F_RectangleInTriangle, 10, 0);
  AddBuiltinFunction("sleep", F_Sleep, 1, 0);
  AddBuiltinFunction("transition_define", F_TransitionStub, 2, 0);
  AddBuiltinFunction("transition_exists", F_TransitionStub, 1, 0);
  RegisterMotionFunctions();
}
