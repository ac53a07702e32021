// Which instances of a selector overlap a shape: the workers behind the
// collision, place and position built-ins and the motion commands.
//
// A query either tests the candidates one by one (direct) or searches the
// room's collision tree and tests only the instances whose boxes the search
// returns. Destroyed and deactivated instances never match. Without a list
// the first match in visiting order is the answer; with a list every match
// is appended and the answer is null.
#pragma once

#include <cstdint>
#include <vector>

class CInstance;
class CGameObject;

using InstanceMatches = std::vector<CInstance*>;

enum CollisionQueryMethod : int32_t {
  QUERY_NOTHING = -1,  // nothing can match
  QUERY_TREE = 1,
  QUERY_DIRECT = 2,
};

// Decides between the tree and direct tests for a selector, filling the
// tree lazily the first time an object (or all instances) is asked for.
// `object` receives the object of an object selector.
CollisionQueryMethod SelectCollisionQueryMethod(int32_t selector, CGameObject** object);

CInstance* CollisionPointQuery(CInstance* self, float x, float y, int32_t selector, bool precise, bool notme,
                               InstanceMatches* list);
CInstance* CollisionRectangleQuery(CInstance* self, float x1, float y1, float x2, float y2, int32_t selector,
                                   bool precise, bool notme, InstanceMatches* list);
// The ellipse inside the rectangle (x1, y1)-(x2, y2).
CInstance* CollisionEllipseQuery(CInstance* self, float x1, float y1, float x2, float y2, int32_t selector,
                                 bool precise, bool notme, InstanceMatches* list);
CInstance* CollisionLineQuery(CInstance* self, float x1, float y1, float x2, float y2, int32_t selector,
                              bool precise, bool notme, InstanceMatches* list);
// Instances whose precise mask contains the point.
CInstance* InstancePositionQuery(float x, float y, int32_t selector, InstanceMatches* list);
// Instances that self would meet placed at (x, y).
CInstance* InstancePlaceQuery(CInstance* self, float x, float y, int32_t selector, InstanceMatches* list);

bool PlaceMeeting(CInstance* self, float x, float y, int32_t selector);
bool PositionMeeting(float x, float y, int32_t selector);
// position_meeting's form: by the selector's query method, the tree searched
// at the integer point and each candidate tested at the exact point.
bool PositionMeetingByMethod(float x, float y, int32_t selector);
// Self placed at (x, y) meets no instance of the selector.
bool PlaceEmpty(CInstance* self, float x, float y, int32_t selector);
// Self placed at (x, y) meets no solid instance.
bool PlaceFree(CInstance* self, float x, float y);

// True when the instance is one the selector names: -3 everything, an
// instance id that instance, else the object or one of its descendants.
bool SelectorMatches(int32_t selector, const CInstance* instance);
