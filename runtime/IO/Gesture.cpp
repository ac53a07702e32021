#include "runtime/IO/Gesture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/DataStructures/DsMap.h"
#include "runtime/Extension/PlatformServices.h"
#include "runtime/Function/Function_Platform.h"
#include "runtime/Graphics_API/WindowViews.h"
#include "runtime/IO/Input.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Run/EventMaps.h"
#include "runtime/Run/EventPass.h"
#include "runtime/Run/GameHeader.h"

namespace {

// Settings (no built-in changes them).
constexpr int64_t kDragTime = 160000;
constexpr float kDragDistance = 0.1f;
constexpr float kFlickSpeed = 2.0f;
constexpr int64_t kDoubleTapTime = 100000;
constexpr float kDoubleTapDistance = 0.1f;
constexpr float kPinchDistance = 0.1f;
constexpr float kPinchAngleTowards = 45.0f;
constexpr float kPinchAngleAway = 45.0f;
constexpr float kPinchOppositeAngle = 45.0f;
constexpr int64_t kRotateTime = 160000;
constexpr float kRotateAngle = 5.0f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kPi = 3.14159265358979f;
constexpr int32_t kRingSize = 64;
constexpr int32_t kDevices = INPUT_MOUSE_DEVICE_COUNT;
constexpr int32_t kGlobalOffset = 64;

enum GestureSubtype : int32_t {
  kTap = 0, kDoubleTap, kDragStart, kDragging, kDragEnd, kFlick,
  kPinchStart, kPinchIn, kPinchOut, kPinchEnd, kRotateStart, kRotating, kRotateEnd,
};

float Radians(float degrees) { return degrees / kDegreesPerRadian; }
float InchesX(float pixels) { return pixels / GetDisplayDpiX(); }
float InchesY(float pixels) { return pixels / GetDisplayDpiY(); }
bool Touching(int32_t device) { return IO_MouseButtonDown(1, device); }

struct TouchSample {
  int64_t time = 0;
  int32_t rawX = 0, rawY = 0;
  float x = 0, y = 0;    // inches
  float vx = 0, vy = 0;  // inches per second
};

struct TouchRecord {
  int32_t device = 0;
  int32_t id = 0;
  TouchSample start;
  TouchSample ring[kRingSize];
  int32_t write = 0;   // next slot to write
  int32_t count = 0;   // samples held (oldest dropped when full)
  bool ended = false;
  int64_t endTime = 0;

  const TouchSample& Newest() const { return ring[(write + kRingSize - 1) % kRingSize]; }
  // Sample `back` steps before the newest (0 the newest); null when gone.
  const TouchSample* Back(int32_t back) const {
    if (back < 0 || back >= count) return nullptr;
    return &ring[(write + kRingSize - 1 - back) % kRingSize];
  }
  void Add(int64_t now, int32_t x, int32_t y) {
    TouchSample sample;
    sample.time = now;
    sample.rawX = x;
    sample.rawY = y;
    sample.x = InchesX(float(x));
    sample.y = InchesY(float(y));
    if (count > 0) {
      const TouchSample& previous = Newest();
      const float seconds = float(now - previous.time) / 1e6f;
      if (seconds != 0.0f) {
        sample.vx = (sample.x - previous.x) / seconds;
        sample.vy = (sample.y - previous.y) / seconds;
      }
    }
    ring[write] = sample;
    write = (write + 1) % kRingSize;
    if (count < kRingSize) ++count;
  }
};

struct GestureEvent {
  int32_t type;
  int32_t map;
  std::vector<int32_t> instances;
};

std::vector<std::unique_ptr<TouchRecord>> touches;
std::vector<GestureEvent> queue;
int32_t nextTouchId = 0;
int32_t nextGestureId = 0;

TouchRecord* FindTouch(int32_t id) {
  for (auto& touch : touches) {
    if (touch->id == id) return touch.get();
  }
  return nullptr;
}

void RoomPosition(int32_t view, int32_t x, int32_t y, float* roomX, float* roomY) {
  int32_t rx = x, ry = y;
  if (view < 0 || !View_WindowToRoom(view, x, y, &rx, &ry)) Views_WindowToRoom(x, y, &rx, &ry);
  *roomX = float(rx);
  *roomY = float(ry);
}

// The instances under a window point whose objects have the gesture event,
// appended to `list` (each once).
void FindInstancesAt(int32_t subtype, int32_t x, int32_t y, std::vector<int32_t>& list) {
  int32_t rx = x, ry = y;
  Views_WindowToRoom(x, y, &rx, &ry);
  const uint64_t limit = BeginPass();
  ForEachListedInstance(ev_gesture, subtype, limit, [&](CInstance* instance) {
    if (!instance->CollidePoint(float(rx), float(ry), true)) return;
    for (int32_t id : list) {
      if (id == instance->id) return;
    }
    list.push_back(instance->id);
  });
}

void Queue(int32_t type, std::vector<DsMapPair> pairs, std::vector<int32_t> instances) {
  queue.push_back({type, CreateDsMapFromPairs(int32_t(pairs.size()), pairs.data()), std::move(instances)});
}

void Dispatch(const GestureEvent& event) {
  EventDataMapId = event.map;
  const uint64_t limit = BeginPass();
  for (int32_t id : event.instances) {
    CInstance* instance = FindInstanceById(id);
    if (!Eligible(instance, limit) || instance->object == nullptr) continue;
    if (!instance->object->HasEvent(ev_gesture, event.type)) continue;
    PerformInstanceEvent(instance, instance, ev_gesture, event.type);
  }
  ForEachListedInstance(ev_gesture, kGlobalOffset + event.type, limit, [&event](CInstance* instance) {
    PerformInstanceEvent(instance, instance, ev_gesture, kGlobalOffset + event.type);
  });
  EventDataMapId = -1;
}

// --- Gestures ----------------------------------------------------------------------

class CGesture {
 public:
  CGesture(int32_t kind, int64_t now) : id(nextGestureId++), kind(kind), startTime(now), lastTime(now) {}
  virtual ~CGesture() = default;
  virtual void Update(int64_t now) = 0;
  virtual bool UsesDevice(int32_t device) const = 0;
  virtual bool UsesTouch(int32_t touch) const = 0;
  virtual int32_t FingerCount() const = 0;

  int32_t id;
  int32_t kind;
  std::vector<int32_t> instances;
  int32_t state = 0;
  int64_t startTime;
  int64_t lastTime;
};

std::vector<std::unique_ptr<CGesture>> gestures;

void Append(std::unique_ptr<CGesture> gesture) { gestures.push_back(std::move(gesture)); }

class CSingleFingerGesture : public CGesture {
 public:
  CSingleFingerGesture(int32_t kind, int64_t now, int32_t device, int32_t x, int32_t y)
      : CGesture(kind, now), device(device), x(x), y(y), previousX(x), previousY(y), startX(x), startY(y) {}
  bool UsesDevice(int32_t d) const override { return d == device; }
  bool UsesTouch(int32_t) const override { return false; }
  int32_t FingerCount() const override { return 1; }

  void Track() {
    if (!Touching(device)) return;
    previousX = x;
    previousY = y;
    x = GetDeviceRawX(device);
    y = GetDeviceRawY(device);
    deltaX = x - previousX;
    deltaY = y - previousY;
    if (view < 0) view = Views_FindAtWindowPoint(x, y);
  }
  bool WithinDragTime(int64_t now) const { return now - startTime <= kDragTime; }
  bool Moved() const {
    return std::fabs(InchesX(float(deltaX))) > kDragDistance || std::fabs(InchesY(float(deltaY))) > kDragDistance;
  }

  // The 20 values of a one-finger event at (px, py), previous (qx, qy).
  std::vector<DsMapPair> EventPairs(int32_t px, int32_t py, int32_t qx, int32_t qy) const {
    float roomX, roomY, prevRoomX, prevRoomY, startRoomX, startRoomY, gx, gy, pgx, pgy, sgx, sgy;
    RoomPosition(view, px, py, &roomX, &roomY);
    RoomPosition(view, qx, qy, &prevRoomX, &prevRoomY);
    RoomPosition(view, startX, startY, &startRoomX, &startRoomY);
    TransformToGuiCoords(float(px), float(py), &gx, &gy);
    TransformToGuiCoords(float(qx), float(qy), &pgx, &pgy);
    TransformToGuiCoords(float(startX), float(startY), &sgx, &sgy);
    return {{"gesture", double(id), nullptr},         {"touch", double(device), nullptr},
            {"posX", roomX, nullptr},                 {"posY", roomY, nullptr},
            {"rawposX", double(px), nullptr},         {"rawposY", double(py), nullptr},
            {"guiposX", gx, nullptr},                 {"guiposY", gy, nullptr},
            {"diffX", roomX - prevRoomX, nullptr},    {"diffY", roomY - prevRoomY, nullptr},
            {"rawdiffX", double(px - qx), nullptr},   {"rawdiffY", double(py - qy), nullptr},
            {"guidiffX", gx - pgx, nullptr},          {"guidiffY", gy - pgy, nullptr},
            {"rawstartposX", double(startX), nullptr}, {"rawstartposY", double(startY), nullptr},
            {"guistartposX", sgx, nullptr},           {"guistartposY", sgy, nullptr},
            {"viewstartposX", startRoomX, nullptr},   {"viewstartposY", startRoomY, nullptr}};
  }
  std::vector<int32_t> Under(int32_t subtype, int32_t px, int32_t py) const {
    std::vector<int32_t> list;
    FindInstancesAt(subtype, px, py, list);
    return list;
  }

  int32_t device;
  int32_t view = -1;
  int32_t x, y, previousX, previousY, startX, startY;
  int32_t deltaX = 0, deltaY = 0;
};

class CGestureDrag final : public CSingleFingerGesture {
 public:
  CGestureDrag(int64_t now, int32_t device, int32_t x, int32_t y) : CSingleFingerGesture(3, now, device, x, y) {}
  void Update(int64_t now) override {
    Track();
    if (state == 0) {
      for (int32_t subtype : {kDragStart, kDragging, kDragEnd, kFlick}) FindInstancesAt(subtype, startX, startY, instances);
      Queue(kDragStart, EventPairs(startX, startY, startX, startY), instances);
      state = 1;
      return;
    }
    if (Touching(device)) {
      if (x != previousX || y != previousY) Queue(kDragging, EventPairs(x, y, previousX, previousY), instances);
      return;
    }
    const float seconds = float(now - lastTime) / 1e6f;
    const float vx = seconds != 0.0f ? InchesX(float(int32_t(float(x - previousX) / seconds))) : 0.0f;
    const float vy = seconds != 0.0f ? InchesY(float(int32_t(float(y - previousY) / seconds))) : 0.0f;
    const bool flick = std::sqrt(vx * vx + vy * vy) > kFlickSpeed;
    std::vector<DsMapPair> pairs = EventPairs(x, y, previousX, previousY);
    pairs.push_back({"isflick", flick ? 1.0 : 0.0, nullptr});
    Queue(kDragEnd, pairs, instances);
    if (flick) {
      std::vector<int32_t> recipients = instances;
      FindInstancesAt(kFlick, x, y, recipients);
      Queue(kFlick, EventPairs(x, y, previousX, previousY), recipients);
    }
    state = -1;
  }
};

class CGestureDoubleTap final : public CSingleFingerGesture {
 public:
  CGestureDoubleTap(int64_t now, int32_t device, int32_t x, int32_t y) : CSingleFingerGesture(2, now, device, x, y) {}
  void Update(int64_t now) override {
    Track();
    if (Touching(device)) {
      if (WithinDragTime(now) && !Moved()) return;
    } else {
      Queue(kDoubleTap, EventPairs(x, y, previousX, previousY), Under(kDoubleTap, x, y));
    }
    state = -1;
  }
};

class CGestureTap final : public CSingleFingerGesture {
 public:
  CGestureTap(int64_t now, int32_t device, int32_t x, int32_t y, int32_t sx, int32_t sy)
      : CSingleFingerGesture(1, now, device, x, y) {
    startX = sx;
    startY = sy;
  }
  void Update(int64_t now) override {
    Track();
    const bool down = Touching(device);
    if (state == 0) {
      QueueTap(1);
      startTime = now;
      state = 1;
    } else if (state == 1) {
      const bool withinTime = now - startTime <= kDoubleTapTime;
      if (withinTime && down && CloseToStart()) {
        startTime = now;
        state = 2;
        if (tapCount == 1) Append(std::make_unique<CGestureDoubleTap>(now, device, x, y));
      } else if (!(withinTime && !down)) {
        state = -1;
      }
    } else if (state == 2) {
      if (down && !(WithinDragTime(now) && !Moved())) {
        Append(std::make_unique<CGestureDrag>(now, device, startX, startY));
        state = -1;
      } else if (!down) {
        QueueTap(tapCount + 1);
        startTime = now;
        state = 1;
      }
    }
  }

 private:
  bool CloseToStart() const {
    const float dx = InchesX(float(GetDeviceRawX(device) - startX));
    const float dy = InchesY(float(GetDeviceRawY(device) - startY));
    return std::sqrt(dx * dx + dy * dy) < kDoubleTapDistance;
  }
  void QueueTap(int32_t count) {
    tapCount = count;
    std::vector<DsMapPair> pairs = EventPairs(x, y, previousX, previousY);
    pairs.push_back({"tapcount", double(count), nullptr});
    Queue(kTap, pairs, Under(kTap, x, y));
  }
  int32_t tapCount = 0;
};

class CGestureUnknown final : public CSingleFingerGesture {
 public:
  CGestureUnknown(int64_t now, int32_t device, int32_t x, int32_t y) : CSingleFingerGesture(0, now, device, x, y) {}
  void Update(int64_t now) override {
    Track();
    if (Touching(device)) {
      if (WithinDragTime(now) && !Moved()) return;
      Append(std::make_unique<CGestureDrag>(now, device, startX, startY));
    } else {
      Append(std::make_unique<CGestureTap>(now, device, x, y, startX, startY));
    }
    state = -1;
  }
};

// --- Two fingers ----------------------------------------------------------------------

// The keys a two-finger gesture adds to its events: the name of the centre
// point and of its relative and absolute measures.
struct TwoFingerKeys {
  const char* centre;
  const char* relative;
  const char* absolute;
};

// Pinch and rotate: started once both fingers are down, ended (with a last
// event when both are still known) as soon as either lifts, stepped while
// both stay down.
class CTwoFingerGesture : public CGesture {
 public:
  CTwoFingerGesture(int32_t kind, int64_t now, int32_t touch1, int32_t touch2, TwoFingerKeys keys)
      : CGesture(kind, now), touch1(touch1), touch2(touch2), keys(keys) {}
  bool UsesTouch(int32_t touch) const override { return touch == touch1 || touch == touch2; }
  bool UsesDevice(int32_t device) const override {
    const TouchRecord* a = FindTouch(touch1);
    const TouchRecord* b = FindTouch(touch2);
    return (a != nullptr && a->device == device) || (b != nullptr && b->device == device);
  }
  int32_t FingerCount() const override { return 2; }

  void Update(int64_t) final {
    TouchRecord *a, *b;
    const bool ended = Ended(&a, &b);
    if (state == 0) {
      if (ended) {
        state = -1;
        return;
      }
      Start(*a, *b);
      state = 1;
      return;
    }
    if (ended) {
      if (a != nullptr && b != nullptr) Finish(*a, *b);
      state = -1;
      return;
    }
    Step(*a, *b);
  }

 protected:
  virtual void Start(const TouchRecord& a, const TouchRecord& b) = 0;
  virtual void Finish(const TouchRecord& a, const TouchRecord& b) = 0;
  virtual void Step(const TouchRecord& a, const TouchRecord& b) = 0;

  // One event: the fingers, the centre and the two measures.
  void QueueWith(int32_t type, const TouchRecord& a, const TouchRecord& b, double relative, double absolute) {
    std::vector<DsMapPair> pairs = Pairs(a, b, keys.centre);
    pairs.push_back({keys.relative, relative, nullptr});
    pairs.push_back({keys.absolute, absolute, nullptr});
    Queue(type, pairs, instances);
  }

  // The first 15 values of a two-finger event, then the centre's six.
  std::vector<DsMapPair> Pairs(const TouchRecord& a, const TouchRecord& b, const char* centreName) const {
    std::vector<DsMapPair> pairs = {{"gesture", double(id), nullptr},
                                    {"touch1", double(a.device), nullptr},
                                    {"touch2", double(b.device), nullptr}};
    const char* names[2][6] = {{"posX1", "posY1", "rawposX1", "rawposY1", "guiposX1", "guiposY1"},
                               {"posX2", "posY2", "rawposX2", "rawposY2", "guiposX2", "guiposY2"}};
    const TouchRecord* records[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
      const TouchSample& s = records[i]->Newest();
      float rx, ry, gx, gy;
      RoomPosition(view, s.rawX, s.rawY, &rx, &ry);
      TransformToGuiCoords(float(s.rawX), float(s.rawY), &gx, &gy);
      const double values[6] = {rx, ry, double(s.rawX), double(s.rawY), gx, gy};
      for (int k = 0; k < 6; ++k) pairs.push_back({names[i][k], values[k], nullptr});
    }
    float rx, ry, gx, gy;
    RoomPosition(view, int32_t(centreX), int32_t(centreY), &rx, &ry);
    TransformToGuiCoords(centreX, centreY, &gx, &gy);
    const std::string base = centreName;
    centreKeys = {base + "X", base + "Y", "raw" + base + "X", "raw" + base + "Y", "gui" + base + "X", "gui" + base + "Y"};
    const double centre[6] = {rx, ry, centreX, centreY, gx, gy};
    for (int k = 0; k < 6; ++k) pairs.push_back({centreKeys[size_t(k)].c_str(), centre[k], nullptr});
    return pairs;
  }
  bool Ended(TouchRecord** a, TouchRecord** b) const {
    *a = FindTouch(touch1);
    *b = FindTouch(touch2);
    return *a == nullptr || *b == nullptr || (*a)->ended || (*b)->ended;
  }
  void Begin(const TouchRecord& a, const TouchRecord& b, std::initializer_list<int32_t> subtypes) {
    centreX = (float(a.Newest().rawX) + float(b.Newest().rawX)) * 0.5f;
    centreY = (float(a.Newest().rawY) + float(b.Newest().rawY)) * 0.5f;
    for (int32_t subtype : subtypes) FindInstancesAt(subtype, int32_t(centreX), int32_t(centreY), instances);
    view = Views_FindAtWindowPoint(int32_t(centreX), int32_t(centreY));
  }
  static bool Moved(const TouchRecord& t) {
    const TouchSample* previous = t.Back(1);
    return previous == nullptr || previous->rawX != t.Newest().rawX || previous->rawY != t.Newest().rawY;
  }

  int32_t touch1, touch2;
  TwoFingerKeys keys;
  float centreX = 0, centreY = 0;
  int32_t view = -1;
  mutable std::vector<std::string> centreKeys;
};

float Distance(const TouchRecord& a, const TouchRecord& b) {
  const float dx = b.Newest().x - a.Newest().x, dy = b.Newest().y - a.Newest().y;
  return std::sqrt(dx * dx + dy * dy);
}

class CGesturePinch final : public CTwoFingerGesture {
 public:
  CGesturePinch(int64_t now, int32_t t1, int32_t t2)
      : CTwoFingerGesture(4, now, t1, t2, {"midpoint", "relativescale", "absolutescale"}) {}

 private:
  void Start(const TouchRecord& a, const TouchRecord& b) override {
    Begin(a, b, {kPinchIn, kPinchOut, kPinchStart, kPinchEnd});
    startDistance = previousDistance = Distance(a, b);
    QueueWith(kPinchStart, a, b, 1.0, 1.0);
  }
  void Finish(const TouchRecord& a, const TouchRecord& b) override { QueueWith(kPinchEnd, a, b, 1.0, 1.0); }
  void Step(const TouchRecord& a, const TouchRecord& b) override {
    if (!Moved(a) && !Moved(b)) return;
    const float d = Distance(a, b);
    const float absolute = startDistance != 0.0f ? d / startDistance : 1.0f;
    if (previousDistance == 0.0f) return;
    const float relative = d / previousDistance;
    previousDistance = d;
    if (relative > 1.0f) QueueWith(kPinchOut, a, b, relative, absolute);
    else if (relative < 1.0f) QueueWith(kPinchIn, a, b, relative, absolute);
  }
  float startDistance = 0, previousDistance = 0;
};

// The angle of the line from a to b (inches), 0..2π; false at distance 0.
bool LineAngle(const TouchSample& a, const TouchSample& b, float* angle) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d == 0.0f) return false;
  float value = std::acos(std::fmax(-1.0f, std::fmin(1.0f, dy / d)));
  if (dx < 0.0f) value = 2.0f * kPi - value;
  *angle = value;
  return true;
}

// An angle difference within (-π, π], so a turn through 0 stays small.
float Wrapped(float delta) {
  while (delta > kPi) delta -= 2.0f * kPi;
  while (delta <= -kPi) delta += 2.0f * kPi;
  return delta;
}

class CGestureRotate final : public CTwoFingerGesture {
 public:
  CGestureRotate(int64_t now, int32_t t1, int32_t t2)
      : CTwoFingerGesture(5, now, t1, t2, {"pivot", "relativeangle", "absoluteangle"}) {}

 private:
  void Start(const TouchRecord& a, const TouchRecord& b) override {
    Begin(a, b, {kRotating, kRotateStart, kRotateEnd});
    LineAngle(a.Newest(), b.Newest(), &previousAngle);
    QueueWith(kRotateStart, a, b, 0.0, 0.0);
  }
  void Finish(const TouchRecord& a, const TouchRecord& b) override {
    QueueWith(kRotateEnd, a, b, 0.0, total * kDegreesPerRadian);
  }
  void Step(const TouchRecord& a, const TouchRecord& b) override {
    float angle = 0;
    if (!LineAngle(a.Newest(), b.Newest(), &angle) || angle == previousAngle) return;
    const float delta = Wrapped(angle - previousAngle);
    total += delta;
    previousAngle = angle;
    QueueWith(kRotating, a, b, delta * kDegreesPerRadian, total * kDegreesPerRadian);
  }
  float previousAngle = 0, total = 0;
};

// --- The pass ----------------------------------------------------------------------------

void CollectTouches(int64_t now) {
  std::erase_if(touches, [](const auto& touch) { return touch->ended; });
  for (auto& touch : touches) {
    if (Touching(touch->device)) {
      touch->Add(now, GetDeviceRawX(touch->device), GetDeviceRawY(touch->device));
    } else {
      touch->endTime = now;
      touch->ended = true;
    }
  }
  for (int32_t device = 0; device < kDevices; ++device) {
    if (!Touching(device)) continue;
    bool known = false;
    for (const auto& touch : touches) known = known || touch->device == device;
    if (known) continue;
    auto touch = std::make_unique<TouchRecord>();
    touch->device = device;
    touch->id = nextTouchId++;
    touch->Add(now, GetDeviceRawX(device), GetDeviceRawY(device));
    touch->start = touch->Newest();
    touches.push_back(std::move(touch));
  }
}

void StartNew(int64_t now) {
  for (int32_t device = 0; device < kDevices; ++device) {
    if (!Touching(device)) continue;
    bool used = false;
    for (const auto& gesture : gestures) used = used || gesture->UsesDevice(device);
    if (!used) {
      Append(std::make_unique<CGestureUnknown>(now, device, GetDeviceRawX(device), GetDeviceRawY(device)));
    }
  }
}

// Whether the pair may start a two-finger gesture of `kind`: not when one
// already uses both touches, nor when any two-finger gesture uses just one.
bool PairFree(int32_t kind, int32_t first, int32_t second) {
  for (const auto& gesture : gestures) {
    if (gesture->FingerCount() != 2) continue;
    const bool a = gesture->UsesTouch(first), b = gesture->UsesTouch(second);
    if ((a && b && gesture->kind == kind) || a != b) return false;
  }
  return true;
}

bool MovesAlongLine(float dirX, float dirY, float ux, float uy, float towardsSign) {
  const float dot = (dirX * ux + dirY * uy) * towardsSign;
  return dot > std::cos(Radians(kPinchAngleTowards)) || dot < -std::cos(Radians(kPinchAngleAway));
}

void DetectPinch(int64_t now) {
  for (size_t i = 0; i < touches.size(); ++i) {
    for (size_t j = i + 1; j < touches.size(); ++j) {
      const TouchRecord& first = *touches[i];
      const TouchRecord& second = *touches[j];
      if (first.ended || second.ended || !PairFree(4, first.id, second.id)) continue;
      const float d1x = first.Newest().x - first.start.x, d1y = first.Newest().y - first.start.y;
      const float d2x = second.Newest().x - second.start.x, d2y = second.Newest().y - second.start.y;
      const float l1 = std::sqrt(d1x * d1x + d1y * d1y), l2 = std::sqrt(d2x * d2x + d2y * d2y);
      if (l1 <= kPinchDistance && l2 <= kPinchDistance) continue;
      const float lx = second.Newest().x - first.Newest().x, ly = second.Newest().y - first.Newest().y;
      const float ll = std::sqrt(lx * lx + ly * ly);
      if (ll == 0.0f) continue;
      const float ux = lx / ll, uy = ly / ll;
      // Each touch's line runs towards the other: for the second it is -u.
      const bool along1 = l1 > 0.0f && MovesAlongLine(d1x / l1, d1y / l1, ux, uy, 1.0f);
      const bool along2 = l2 > 0.0f && MovesAlongLine(d2x / l2, d2y / l2, ux, uy, -1.0f);
      bool starts = false;
      if (l1 < 0.001f) starts = along2;
      else if (l2 < 0.001f) starts = along1;
      else {
        const float opposite = (d1x / l1) * (d2x / l2) + (d1y / l1) * (d2y / l2);
        starts = opposite < -std::cos(Radians(kPinchOppositeAngle)) && (along1 || along2);
      }
      if (starts) Append(std::make_unique<CGesturePinch>(now, first.id, second.id));
    }
  }
}

void DetectRotate(int64_t now) {
  for (size_t i = 0; i < touches.size(); ++i) {
    for (size_t j = i + 1; j < touches.size(); ++j) {
      const TouchRecord& first = *touches[i];
      const TouchRecord& second = *touches[j];
      if (first.ended || second.ended || !PairFree(5, first.id, second.id)) continue;
      // Walk both rings back from the newest samples, merged by time.
      int32_t ia = 0, ib = 0;
      float sum = 0.0f, newerAngle = 0.0f;
      bool haveNewer = false, reachedWindow = false;
      const int64_t windowStart = now - kRotateTime;
      while (true) {
        const TouchSample* a = first.Back(ia);
        const TouchSample* b = second.Back(ib);
        if (a == nullptr || b == nullptr) break;
        float angle = 0.0f;
        if (LineAngle(*a, *b, &angle)) {
          if (haveNewer) {
            const float step = Wrapped(angle - newerAngle);
            if (sum != 0.0f && (sum + step) * sum < 0.0f) break;
            sum += step;
          }
          newerAngle = angle;
          haveNewer = true;
        }
        if (a->time <= windowStart && b->time <= windowStart) {
          reachedWindow = true;
          break;
        }
        if (a->time > b->time) ++ia;
        else if (b->time > a->time) ++ib;
        else {
          ++ia;
          ++ib;
        }
      }
      if (reachedWindow && std::fabs(sum) > Radians(kRotateAngle)) {
        Append(std::make_unique<CGestureRotate>(now, first.id, second.id));
      }
    }
  }
}

void ClearQueue() {
  for (GestureEvent& event : queue) {
    if (event.map >= 0) DsMapTable.Destroy(event.map);
  }
  queue.clear();
}

}  // namespace

void Gesture_ProcessAt(int64_t now) {
  if (GameHeader.majorVersion < 2) return;
  ClearQueue();
  CollectTouches(now);
  std::vector<CGesture*> finished;
  // A gesture appended during the pass is updated later in the same pass.
  for (size_t i = 0; i < gestures.size(); ++i) {
    CGesture* gesture = gestures[i].get();
    gesture->Update(now);
    gesture->lastTime = now;
    if (gesture->state == -1) finished.push_back(gesture);
  }
  for (const GestureEvent& event : queue) Dispatch(event);
  std::erase_if(gestures, [&finished](const auto& gesture) {
    for (CGesture* done : finished) {
      if (done == gesture.get()) return true;
    }
    return false;
  });
  StartNew(now);
  DetectPinch(now);
  DetectRotate(now);
}

void Gesture_Process() { Gesture_ProcessAt(GetTimeMicroseconds()); }

void Gesture_Shutdown() {
  ClearQueue();
  gestures.clear();
  touches.clear();
}

std::vector<std::pair<int32_t, int32_t>> Gesture_QueuedEvents() {
  std::vector<std::pair<int32_t, int32_t>> events;
  for (const GestureEvent& event : queue) events.emplace_back(event.type, event.map);
  return events;
}
