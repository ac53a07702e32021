// Skeleton sprites and their per-instance animation state: loading,
// posing, tracks, skins, attachments, bones, slots and bounds.
#include "runtime/Sprite/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/Base/ValueCompare.h"
#include "runtime/DataStructures/DsList.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Run/EventMaps.h"
#include "runtime/Object/Instance.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/Support/Console.h"

namespace {

constexpr float kDegrees = 3.1415927f / 180.0f;

std::string LoadText(const std::string& path) {
  int64_t size = 0;
  uint8_t* bytes = FileExistsInSaveArea(path.c_str()) ? LoadFileFromSaveArea(path.c_str(), &size) : nullptr;
  if (bytes == nullptr && FileExistsInBundle(path.c_str())) bytes = LoadFileFromBundle(path.c_str(), &size);
  if (bytes == nullptr) return "";
  std::string text(reinterpret_cast<const char*>(bytes), size_t(std::max<int64_t>(size, 0)));
  MEM_FREE(bytes);
  return text;
}

int32_t PageFromFile(const std::string& path, int32_t* width, int32_t* height) {
  int64_t size = 0;
  uint8_t* bytes = FileExistsInSaveArea(path.c_str()) ? LoadFileFromSaveArea(path.c_str(), &size) : nullptr;
  if (bytes == nullptr && FileExistsInBundle(path.c_str())) bytes = LoadFileFromBundle(path.c_str(), &size);
  if (bytes == nullptr) return -1;
  const int32_t page = TexturePage_CreateFromData(bytes, size_t(std::max<int64_t>(size, 0)), false);
  MEM_FREE(bytes);
  if (TexturePage* p = page >= 0 ? TexturePage_Get(page) : nullptr) {
    *width = p->width;
    *height = p->height;
  }
  return page;
}

void AddString(int32_t list, const std::string& text) {
  CDS_List* target = FindDsList(list);
  if (target == nullptr) return;
  ScriptValue value{};
  AssignValueString(value, text.c_str());
  target->Add(value);
  FreeValue(value);
}

}  // namespace

// ---------------------------------------------------------------------------
// CSkeletonSprite

CSkeletonSprite::~CSkeletonSprite() { atlas.FreeTextures(); }

bool CSkeletonSprite::Build(const std::string& json, const std::string& atlasText, const std::string& folder,
                            const std::vector<SkeletonBlock::Page>& pages) {
  valid_ = false;
  if (!SkeletonAtlas_Parse(atlasText.data(), atlasText.size(), &atlas, &error_)) return false;
  // Page images come from the record in order (pages past its table share
  // the last image), else from files beside the atlas.
  for (size_t i = 0; i < atlas.pages.size(); ++i) {
    SkeletonAtlasPage& page = atlas.pages[i];
    if (!pages.empty()) {
      const SkeletonBlock::Page& image = pages[std::min(i, pages.size() - 1)];
      page.width = image.width;
      page.height = image.height;
      page.texturePage = TexturePage_CreateFromData(image.bytes, image.size, false);
    } else {
      page.texturePage = PageFromFile(folder + page.name, &page.width, &page.height);
    }
  }
  // Region UVs follow the page sizes just learnt.
  for (SkeletonAtlasRegion& r : atlas.regions) {
    const SkeletonAtlasPage& page = atlas.pages[size_t(r.page)];
    const float w = float(std::max(page.width, 1)), h = float(std::max(page.height, 1));
    r.u0 = float(r.x) / w, r.v0 = float(r.y) / h;
    r.u1 = float(r.x + r.width) / w, r.v1 = float(r.y + r.height) / h;
  }
  if (!SkeletonData_Parse(json.data(), json.size(), atlas, &data, &error_)) return false;
  valid_ = true;
  return true;
}

bool CSkeletonSprite::LoadFromData(const uint8_t* block, size_t size) {
  SkeletonBlock read;
  if (!SkeletonBlock_Read(block, size, &read, &error_)) return false;
  return Build(read.json, read.atlas, "", read.pages);
}

bool CSkeletonSprite::LoadFromFile(const char* path) {
  const std::string whole = path != nullptr ? path : "";
  const size_t dot = whole.find_last_of('.');
  const size_t slash = whole.find_last_of("/\\");
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  if (dot == std::string::npos || dot < nameStart) return false;
  const std::string folder = whole.substr(0, nameStart), name = whole.substr(nameStart, dot - nameStart);
  const std::string atlasText = LoadText(folder + name + ".atlas");
  const std::string json = LoadText(folder + name + ".json");
  if (atlasText.empty() || json.empty()) return false;
  const bool built = Build(json, atlasText, folder, {});
  if (!atlas.regions.empty()) {
    const SkeletonAtlasRegion& r = atlas.regions.front();
    DebugConsole->Output("First region name: %s, x: %d, y: %d\n", r.name.c_str(), r.x, r.y);
  }
  if (!atlas.pages.empty()) {
    const SkeletonAtlasPage& p = atlas.pages.front();
    DebugConsole->Output("First page name: %s, size: %d, %d\n", p.name.c_str(), p.width, p.height);
  }
  if (built) {
    DebugConsole->Output("Default skin name: %s\n",
                         data.defaultSkin >= 0 ? data.skins[size_t(data.defaultSkin)].name.c_str() : "");
  } else {
    DebugConsole->Output("Error: %s\n", error_.c_str());
  }
  return built;
}

int32_t CSkeletonSprite::GetAtlasPageTexture(int32_t n) const {
  if (atlas.pages.empty()) return -1;
  if (n < 0 || size_t(n) >= atlas.pages.size()) n = 0;
  return atlas.pages[size_t(n)].texturePage;
}

void CSkeletonSprite::ListAnimations(int32_t list) const {
  for (const auto& a : data.animations) AddString(list, a.name);
}
void CSkeletonSprite::ListBones(int32_t list) const {
  for (const auto& b : data.bones) AddString(list, b.name);
}
void CSkeletonSprite::ListSkins(int32_t list) const {
  for (const auto& s : data.skins) AddString(list, s.name);
}
void CSkeletonSprite::ListSlots(int32_t list) const {
  for (const auto& s : data.slots) AddString(list, s.name);
}

void CSkeletonSprite::ListSlotData(int32_t list) const {
  for (const SkeletonSlotData& s : data.slots) {
    const DsMapPair pairs[] = {{"name", 0, s.name.c_str()},
                               {"bone", 0, data.bones[size_t(s.bone)].name.c_str()},
                               {"attachment", 0, s.attachment.empty() ? "(none)" : s.attachment.c_str()}};
    DsListAddMapIndex(list, CreateDsMapFromPairs(3, pairs));
  }
}

CSkeletonInstance* CreateSkeletonInstance(CSprite* sprite) {
  if (sprite == nullptr || sprite->skeleton == nullptr || !sprite->skeleton->IsValid()) return nullptr;
  auto* instance = new CSkeletonInstance(sprite->skeleton);
  instance->spriteMadeFor = sprite;
  return instance;
}

// ---------------------------------------------------------------------------
// Timing

float SkeletonWrap(float a, float b) {
  if (b <= 0.0f) return a;
  return (a / b - std::floor(a / b)) * b;
}

float SkeletonFrameRate(const CSprite* sprite, bool useSprite, bool truncate) {
  if (!NewDataFormat) {
    const CRoom* room = CurrentRoom();
    return room != nullptr ? float(room->speed) : 30.0f;
  }
  if (useSprite && sprite != nullptr && sprite->speed_type != 1) return sprite->speed;
  const float rate = float(FrameRate_Get());
  return truncate ? std::trunc(rate) : rate;
}

// ---------------------------------------------------------------------------
// CSkeletonInstance: set-up

CSkeletonInstance::CSkeletonInstance(CSkeletonSprite* sprite) : owner(sprite), skeletonData(&sprite->data) {
  bones.resize(skeletonData->bones.size());
  slots.resize(skeletonData->slots.size());
  SetBonesToSetupPose();
  baseScaleX = bones.empty() ? 1.0f : bones[0].scaleX;
  baseScaleY = bones.empty() ? 1.0f : bones[0].scaleY;
  if (!skeletonData->animations.empty()) {
    frame = 0;
    currentAnimation = &skeletonData->animations[0];
    tracks.assign(1, {currentAnimation, 0});
  }
  if (skeletonData->defaultSkin >= 0) skin = skeletonData->defaultSkin;
  SetSlotsToSetupPose();
  UpdateWorldTransform();
  UpdateBounds();
  // The first pose applies the animation even where it matches the set-up.
  forcePose = true;
}

CSkeletonInstance* CSkeletonInstance::Clone() const {
  auto* copy = new CSkeletonInstance(owner);
  copy->spriteMadeFor = spriteMadeFor;
  if (!tracks.empty() && tracks[0].animation != nullptr) copy->SetAnimation(tracks[0].animation->name.c_str());
  if (skin >= 0) copy->SetSkin(skeletonData->skins[size_t(skin)].name.c_str());
  copy->createdAttachments = createdAttachments;
  for (size_t s = 0; s < slots.size(); ++s)
    if (slots[s].attachment != nullptr)
      copy->SetAttachment(skeletonData->slots[s].name.c_str(), slots[s].attachment->name.c_str(), false);
  copy->mixes = mixes;
  copy->drawCollision = drawCollision;
  copy->skeletonX = -skeletonX;
  const float rootScaleX = bones.empty() ? 1.0f : bones[0].scaleX, rootScaleY = bones.empty() ? 1.0f : bones[0].scaleY;
  const float rootRotation = bones.empty() ? 0.0f : bones[0].rotation;
  copy->Pose(frame, skeletonX, skeletonY, rootScaleX / copy->baseScaleX, rootScaleY / copy->baseScaleY,
             rootRotation, nullptr, nullptr);
  copy->direction = 0;
  copy->forcePose = false;
  return copy;
}

void CSkeletonInstance::SetBonesToSetupPose() {
  for (size_t i = 0; i < bones.size(); ++i) {
    const SkeletonBoneData& d = skeletonData->bones[i];
    SkeletonBone& b = bones[i];
    b.x = d.x, b.y = d.y, b.rotation = d.rotation, b.scaleX = d.scaleX, b.scaleY = d.scaleY;
  }
}

void CSkeletonInstance::SetSlotsToSetupPose() {
  drawOrder.resize(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    drawOrder[i] = int32_t(i);
    const SkeletonSlotData& d = skeletonData->slots[i];
    slots[i].colour = d.colour;
    slots[i].attachment = d.attachment.empty() ? nullptr : FindInSkins(int32_t(i), d.attachment);
  }
}

// ---------------------------------------------------------------------------
// Posing

void CSkeletonInstance::UpdateWorldTransform() {
  // The screen's y points down: the skeleton's y factor is flipped.
  const float sx = skeletonScaleX, sy = -skeletonScaleY;
  for (size_t i = 0; i < bones.size(); ++i) {
    SkeletonBone& b = bones[i];
    const float r = b.rotation * kDegrees, cr = std::cos(r), sr = std::sin(r);
    const float la = cr * b.scaleX, lb = -sr * b.scaleY, lc = sr * b.scaleX, ld = cr * b.scaleY;
    const int32_t parent = skeletonData->bones[i].parent;
    if (parent < 0) {
      b.a = la * sx, b.b = lb * sx, b.c = lc * sy, b.d = ld * sy;
      b.worldX = b.x * sx + skeletonX;
      b.worldY = b.y * sy + skeletonY;
      continue;
    }
    const SkeletonBone& p = bones[size_t(parent)];
    b.worldX = p.a * b.x + p.b * b.y + p.worldX;
    b.worldY = p.c * b.x + p.d * b.y + p.worldY;
    b.a = p.a * la + p.b * lc, b.b = p.a * lb + p.b * ld;
    b.c = p.c * la + p.d * lc, b.d = p.c * lb + p.d * ld;
  }
}

namespace {

// The key index at or before t (-1 before the first key).
int32_t KeyBefore(const std::vector<float>& times, float t) {
  const auto it = std::upper_bound(times.begin(), times.end(), t);
  return int32_t(it - times.begin()) - 1;
}

// Linear values of key k..k+1 at t, `width` values per key.
void Sample(const SkeletonTimeline& tl, float t, int32_t width, float* out) {
  const int32_t k = std::max(KeyBefore(tl.times, t), 0);
  const size_t last = tl.times.size() - 1;
  const size_t next = std::min(size_t(k) + 1, last);
  float f = 0.0f;
  if (next != size_t(k) && t > tl.times[size_t(k)])
    f = (t - tl.times[size_t(k)]) / (tl.times[next] - tl.times[size_t(k)]);
  for (int32_t i = 0; i < width; ++i) {
    const float a = tl.values[size_t(k) * width + i], b = tl.values[next * width + i];
    float delta = b - a;
    if (tl.kind == SKELETON_ROTATE) delta -= 360.0f * std::floor((delta + 180.0f) / 360.0f);
    out[i] = a + delta * std::clamp(f, 0.0f, 1.0f);
  }
}

}  // namespace

namespace {

float Blend(float from, float to, float alpha) { return from + (to - from) * alpha; }

}  // namespace

// One animation's timelines at time t, mixed into the current pose by
// alpha (1 replaces it). Attachments switch once alpha reaches a half.
void CSkeletonInstance::ApplyTimelines(const SkeletonAnimationData& anim, float time, float alpha) {
  const float t = anim.duration > 0.0f ? std::fmod(time, anim.duration) : 0.0f;
  for (const SkeletonTimeline& tl : anim.timelines) {
    if (tl.times.empty()) continue;
    float v[4];
    const size_t target = size_t(tl.target);
    switch (tl.kind) {
      case SKELETON_ROTATE: {
        Sample(tl, t, 1, v);
        SkeletonBone& bone = bones[target];
        float delta = skeletonData->bones[target].rotation + v[0] - bone.rotation;
        delta -= 360.0f * std::floor((delta + 180.0f) / 360.0f);
        bone.rotation += delta * alpha;
        break;
      }
      case SKELETON_TRANSLATE:
        Sample(tl, t, 2, v);
        bones[target].x = Blend(bones[target].x, skeletonData->bones[target].x + v[0], alpha);
        bones[target].y = Blend(bones[target].y, skeletonData->bones[target].y + v[1], alpha);
        break;
      case SKELETON_SCALE:
        Sample(tl, t, 2, v);
        bones[target].scaleX = Blend(bones[target].scaleX, skeletonData->bones[target].scaleX * v[0], alpha);
        bones[target].scaleY = Blend(bones[target].scaleY, skeletonData->bones[target].scaleY * v[1], alpha);
        break;
      case SKELETON_COLOUR: {
        Sample(tl, t, 4, v);
        SkeletonColour& c = slots[target].colour;
        c = {Blend(c.r, v[0], alpha), Blend(c.g, v[1], alpha), Blend(c.b, v[2], alpha), Blend(c.a, v[3], alpha)};
        break;
      }
      case SKELETON_ATTACHMENT: {
        const int32_t k = KeyBefore(tl.times, t);
        if (k < 0 || alpha < 0.5f) break;
        const std::string& name = tl.names[size_t(k)];
        slots[target].attachment = name.empty() ? nullptr : FindInSkins(tl.target, name);
        break;
      }
      default:
        break;
    }
  }
}

void CSkeletonInstance::ApplyAnimation() {
  SetBonesToSetupPose();
  for (SkeletonTrack& track : tracks) {
    if (track.animation == nullptr) continue;
    // During a mix the animation left behind plays on beneath the new one,
    // whose weight grows over the mix's length.
    float alpha = 1.0f;
    if (track.previous != nullptr && track.mixTime < track.mixDuration) {
      ApplyTimelines(*track.previous, track.previousTime, 1.0f);
      alpha = track.mixTime / track.mixDuration;
    } else {
      track.previous = nullptr;
    }
    ApplyTimelines(*track.animation, track.time, alpha);
  }
}

void CSkeletonInstance::Pose(float newFrame, float x, float y, float xScale, float yScale, float angle,
                             CInstance* instance, CSprite* sprite) {
  if (bones.empty()) return;
  const float sx = baseScaleX * xScale, sy = baseScaleY * yScale;
  const float signX = sx >= 0.0f ? 1.0f : -1.0f, signY = sy >= 0.0f ? 1.0f : -1.0f;
  // Bone space has y up and the screen flip keeps its turns as they look,
  // so the root takes the angle as it is to turn like a sprite does.
  const float rotation = angle;
  SkeletonBone& root = bones[0];
  const bool unchanged = !forcePose && frame == newFrame && skeletonX == x && skeletonY == y &&
                         root.scaleX == std::fabs(sx) && root.scaleY == std::fabs(sy) && skeletonScaleX == signX &&
                         skeletonScaleY == signY && root.rotation == rotation;
  if (unchanged && instance == nullptr) return;
  if (!unchanged) {
    if (sprite == nullptr && instance != nullptr) sprite = Sprite_FromIndex(instance->spriteIndex);
    const float d = GetTrackDurationFrames(sprite, 0);
    if (d > 0.0f) {
      const float now = SkeletonWrap(newFrame, d), old = SkeletonWrap(frame, d);
      int32_t dir = 0;
      if (std::fabs(now - old) < d * 0.5f) dir = now > old ? 1 : (now < old ? -1 : 0);
      float n = now;
      if (direction > 0 && old > now) n += d;  // wrapped forward
      if (old - n >= d - 1.0f) n += d;
      direction = dir;
      const float seconds = currentAnimation != nullptr ? (n - old) / d * currentAnimation->duration : 0.0f;
      for (size_t t = 0; t < tracks.size(); ++t) {
        QueueEvents(int32_t(t), tracks[t].time, tracks[t].time + seconds);
        tracks[t].time += seconds;
        tracks[t].previousTime += seconds;
        tracks[t].mixTime += std::fabs(seconds);
      }
    }
    ApplyAnimation();
    DeliverEvents();
    frame = newFrame;
    skeletonX = x, skeletonY = y;
    skeletonScaleX = signX, skeletonScaleY = signY;
    root.scaleX = std::fabs(sx), root.scaleY = std::fabs(sy);
    root.rotation = rotation;
    forcePose = false;
  }
  // Scripts may move bones in the instance's animation-update event.
  if (instance != nullptr) PerformInstanceEvent(instance, instance, ev_other, kAnimationUpdateEvent);
  UpdateWorldTransform();
  UpdateBounds();
}

void CSkeletonInstance::PoseAtTime(float seconds, float x, float y, float xScale, float yScale, float angle) {
  const float rate = SkeletonFrameRate(nullptr, false, false);
  const float d = currentAnimation != nullptr ? currentAnimation->duration * rate : 0.0f;
  const float duration = currentAnimation != nullptr ? currentAnimation->duration : 0.0f;
  const float target = duration > 0.0f ? std::trunc(seconds / duration * d + 0.5f) : 0.0f;
  Pose(target, x, y, xScale, yScale, angle, nullptr, nullptr);
}

// ---------------------------------------------------------------------------
// Animation events

// The events keyed in (from, to] of a track's time, on the looping timeline.
void CSkeletonInstance::QueueEvents(int32_t track, float from, float to) {
  const SkeletonAnimationData* anim = tracks[size_t(track)].animation;
  if (anim == nullptr || anim->events.empty() || anim->duration <= 0.0f || to <= from) return;
  // At most one pass over the whole loop, however far the time jumped.
  const float start = std::max(from, to - anim->duration);
  const float loopStart = std::floor(start / anim->duration) * anim->duration;
  for (float base = loopStart; base < to; base += anim->duration)
    for (const SkeletonEventKey& key : anim->events) {
      const float at = base + key.time;
      if (at > start && at <= to) pendingEvents.push_back({track, &key});
    }
}

// Each event becomes the event_data map of the drawing instance's
// animation-event run, then the map is gone.
void CSkeletonInstance::DeliverEvents() {
  std::vector<PendingEvent> events;
  events.swap(pendingEvents);
  CInstance* target = CurrentDrawInstance;
  if (target == nullptr) return;
  for (const PendingEvent& e : events) {
    const DsMapPair pairs[] = {{"name", 0, e.key->name.c_str()},
                               {"track", double(e.track), nullptr},
                               {"integer", double(e.key->intValue), nullptr},
                               {"float", double(e.key->floatValue), nullptr},
                               {"string", 0, e.key->stringValue.c_str()}};
    const int32_t map = CreateDsMapFromPairs(5, pairs);
    EventDataMapId = map;
    PerformInstanceEvent(target, target, ev_other, kAnimationEventEvent);
    DsMapTable.Destroy(map);
    EventDataMapId = -1;
  }
}

// ---------------------------------------------------------------------------
// Tracks and animations

float CSkeletonInstance::GetTrackDurationFrames(const CSprite* sprite, int32_t track) const {
  if (track < 0 || size_t(track) >= tracks.size() || tracks[size_t(track)].animation == nullptr) return 0.0f;
  return tracks[size_t(track)].animation->duration * SkeletonFrameRate(sprite, true, false);
}

float CSkeletonInstance::GetTrackFrame(int32_t track) const {
  const float rate = SkeletonFrameRate(nullptr, false, true);
  if (track < 0 || size_t(track) >= tracks.size() || tracks[size_t(track)].animation == nullptr || rate <= 0.0f)
    return 0.0f;
  const SkeletonTrack& t = tracks[size_t(track)];
  return SkeletonWrap(t.time * rate, t.animation->duration * rate);
}

void CSkeletonInstance::SetTrackFrame(int32_t track, float value) {
  const float rate = SkeletonFrameRate(nullptr, false, true);
  if (track < 0 || size_t(track) >= tracks.size() || tracks[size_t(track)].animation == nullptr || rate <= 0.0f)
    return;
  SkeletonTrack& t = tracks[size_t(track)];
  t.time = SkeletonWrap(value, t.animation->duration * rate) / rate;
  forcePose = true;
}

float CSkeletonInstance::GetAnimationDuration(const char* name) const {
  const SkeletonAnimationData* a = name != nullptr ? skeletonData->FindAnimation(name) : nullptr;
  if (a == nullptr) {
    DebugConsole->Output("WARNING: Could not find animation \"%s\"\n", name != nullptr ? name : "");
    return 0.0f;
  }
  return a->duration;
}

int32_t CSkeletonInstance::GetAnimationFrames(const char* name) const {
  const SkeletonAnimationData* a = name != nullptr ? skeletonData->FindAnimation(name) : nullptr;
  if (a == nullptr) {
    DebugConsole->Output("WARNING: Could not find animation \"%s\"\n", name != nullptr ? name : "");
    return 0;
  }
  return int32_t(SkeletonFrameRate(nullptr, false, true) * a->duration + 0.5f);
}

void CSkeletonInstance::SetAnimation(const char* name) { SetAnimationOnTrack(name, 0); }

void CSkeletonInstance::SetAnimationOnTrack(const char* name, int32_t track) {
  if (track < 0) return;
  const SkeletonAnimationData* a = nullptr;
  if (name != nullptr) a = skeletonData->FindAnimation(name);
  else if (track == 0 && !skeletonData->animations.empty()) a = &skeletonData->animations[0];
  if (a == nullptr) return;
  if (track == 0) {
    frame = 0;
    currentAnimation = a;
  }
  if (size_t(track) >= tracks.size()) tracks.resize(size_t(track) + 1);
  SkeletonTrack& entry = tracks[size_t(track)];
  SkeletonTrack next{a, 0.0f};
  if (entry.animation != nullptr) {
    for (const Mix& m : mixes)
      if (m.from == entry.animation->name && m.to == a->name && m.seconds > 0.0f) {
        next.previous = entry.animation;
        next.previousTime = entry.time;
        next.mixDuration = m.seconds;
      }
  }
  entry = next;
}

void CSkeletonInstance::ClearTrack(int32_t track) {
  if (track >= 0 && size_t(track) < tracks.size()) tracks[size_t(track)] = {};
}

std::string CSkeletonInstance::GetTrackAnimationName(int32_t track) const {
  if (track < 0 || size_t(track) >= tracks.size() || tracks[size_t(track)].animation == nullptr) return "";
  return tracks[size_t(track)].animation->name;
}

void CSkeletonInstance::SetMix(const char* from, const char* to, float seconds) {
  if (from == nullptr || to == nullptr || skeletonData->FindAnimation(from) == nullptr ||
      skeletonData->FindAnimation(to) == nullptr)
    return;
  for (Mix& m : mixes)
    if (m.from == from && m.to == to) {
      m.seconds = seconds;
      return;
    }
  mixes.push_back({from, to, seconds});
}

// ---------------------------------------------------------------------------
// Skins and attachments

void CSkeletonInstance::SetSkin(const char* name) {
  if (name != nullptr) {
    const int32_t found = skeletonData->FindSkin(name);
    if (found >= 0) skin = found;
  } else if (skeletonData->defaultSkin >= 0) {
    skin = skeletonData->defaultSkin;
  }
  SetSlotsToSetupPose();
}

std::string CSkeletonInstance::GetSkinName() const {
  return skin >= 0 ? skeletonData->skins[size_t(skin)].name : "";
}

int32_t CSkeletonInstance::SlotIndex(const char* slot) const {
  return slot != nullptr ? skeletonData->FindSlot(slot) : -1;
}

// The current skin first, then every other skin in order.
const SkeletonAttachment* CSkeletonInstance::FindInSkins(int32_t slot, const std::string& name) const {
  if (skin >= 0)
    if (const SkeletonAttachment* a = skeletonData->skins[size_t(skin)].Find(slot, name)) return a;
  for (size_t i = 0; i < skeletonData->skins.size(); ++i) {
    if (int32_t(i) == skin) continue;
    if (const SkeletonAttachment* a = skeletonData->skins[i].Find(slot, name)) return a;
  }
  return nullptr;
}

const SkeletonAttachment* CSkeletonInstance::FindCreated(const std::string& name) const {
  for (const SkeletonAttachment& a : createdAttachments)
    if (a.name == name) return &a;
  return nullptr;
}

bool CSkeletonInstance::SetAttachment(const char* slot, const char* name, bool createdOnly) {
  const int32_t s = SlotIndex(slot);
  if (s < 0) return false;
  if (name == nullptr) {
    slots[size_t(s)].attachment = nullptr;
    return true;
  }
  const SkeletonAttachment* found = createdOnly ? nullptr : FindInSkins(s, name);
  if (found == nullptr) found = FindCreated(name);
  if (found != nullptr) slots[size_t(s)].attachment = found;
  return true;
}

std::string CSkeletonInstance::GetAttachmentName(const char* slot) const {
  const int32_t s = SlotIndex(slot);
  if (s < 0 || slots[size_t(s)].attachment == nullptr) return "";
  return slots[size_t(s)].attachment->name;
}

const char* CSkeletonInstance::FindAttachmentName(const char* slot, const char* name) const {
  const int32_t s = SlotIndex(slot);
  if (s < 0 || name == nullptr) return nullptr;
  return FindInSkins(s, name) != nullptr || FindCreated(name) != nullptr ? name : nullptr;
}

bool CSkeletonInstance::CreateAttachmentFromSprite(const char* name, CSprite* sprite, int32_t spriteFrame,
                                                   float xorigin, float yorigin, float xScale, float yScale,
                                                   float angle, uint32_t colour, float alpha) {
  const char* spriteName = sprite != nullptr && sprite->name != nullptr ? sprite->name : "";
  TexturePageEntry* entry = sprite != nullptr ? sprite->FrameEntry(spriteFrame) : nullptr;
  TexturePage* page = entry != nullptr ? TexturePageEntry_GetPage(entry) : nullptr;
  if (name == nullptr || page == nullptr) {
    OutputConsole->Output("ERROR: Sprite '%s' is not valid for use as an attachment\n", spriteName);
    return false;
  }
  if (entry->sourceWidth != entry->boundingWidth || entry->sourceHeight != entry->boundingHeight)
    DebugConsole->Output("WARNING: Sprite '%s' is cropped, sprites used by skeletons must be uncropped\n", spriteName);
  SkeletonAttachment a;
  a.kind = SKELETON_REGION;
  a.name = a.path = name;
  a.width = float(entry->sourceWidth), a.height = float(entry->sourceHeight);
  a.x = xorigin - float(entry->targetX), a.y = yorigin - float(entry->targetY);
  a.scaleX = xScale, a.scaleY = yScale, a.rotation = angle;
  a.colour = {float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
              float((colour >> 16) & 0xFF) / 255.0f, alpha};
  const float u0 = float(entry->sourceX) * page->texelWidth, v0 = float(entry->sourceY) * page->texelHeight;
  const float u1 = float(entry->sourceX + entry->sourceWidth) * page->texelWidth;
  const float v1 = float(entry->sourceY + entry->sourceHeight) * page->texelHeight;
  const float uvs[8] = {u0, v1, u0, v0, u1, v0, u1, v1};
  std::copy(uvs, uvs + 8, a.regionUVs);
  a.texturePage = entry->page;
  a.UpdateRegionOffsets();
  createdAttachments.push_back(std::move(a));
  return true;
}

// ---------------------------------------------------------------------------
// Slots

uint32_t CSkeletonInstance::GetSlotColour(const char* slot) const {
  const int32_t s = SlotIndex(slot);
  if (s < 0) return 0xFFFFFFFFu;
  const SkeletonColour& c = slots[size_t(s)].colour;
  const auto byte = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | 0xFF000000u;
}

float CSkeletonInstance::GetSlotAlpha(const char* slot) const {
  const int32_t s = SlotIndex(slot);
  return s < 0 ? 1.0f : slots[size_t(s)].colour.a;
}

void CSkeletonInstance::SetSlotColour(const char* slot, uint32_t colour) {
  const int32_t s = SlotIndex(slot);
  if (s < 0) return;
  SkeletonColour& c = slots[size_t(s)].colour;
  c.r = float(colour & 0xFF) / 255.0f, c.g = float((colour >> 8) & 0xFF) / 255.0f;
  c.b = float((colour >> 16) & 0xFF) / 255.0f;
}

void CSkeletonInstance::SetSlotAlpha(const char* slot, float alpha) {
  const int32_t s = SlotIndex(slot);
  if (s >= 0) slots[size_t(s)].colour.a = alpha;
}

// ---------------------------------------------------------------------------
// Bones through maps

namespace {

CDS_Map* MapOf(int32_t map) { return FindDsMap(map); }

void Put(CDS_Map* map, const char* key, double value) { map->AddKeyValue(key, value, nullptr); }

bool Read(CDS_Map* map, const char* key, float* out) {
  ScriptValue k{};
  AssignValueString(k, key);
  const MapEntry* e = map->Find(k);
  FreeValue(k);
  if (e == nullptr || !ValueIsNumber(e->value)) return false;
  *out = float(ValueToReal(e->value));
  return true;
}

}  // namespace

bool CSkeletonInstance::GetBoneData(const char* bone, int32_t map) const {
  const int32_t b = bone != nullptr ? skeletonData->FindBone(bone) : -1;
  CDS_Map* m = MapOf(map);
  if (b < 0 || m == nullptr) return false;
  const SkeletonBoneData& d = skeletonData->bones[size_t(b)];
  m->Clear();
  Put(m, "length", d.length), Put(m, "x", d.x), Put(m, "y", d.y), Put(m, "angle", d.rotation);
  Put(m, "xscale", d.scaleX), Put(m, "yscale", d.scaleY);
  m->AddKeyValue("parent", 0, d.parent >= 0 ? skeletonData->bones[size_t(d.parent)].name.c_str() : "");
  return true;
}

bool CSkeletonInstance::SetBoneData(const char* bone, int32_t map) {
  const int32_t b = bone != nullptr ? skeletonData->FindBone(bone) : -1;
  CDS_Map* m = MapOf(map);
  if (b < 0 || m == nullptr) return false;
  // Shared by every instance of the sprite, as the data is.
  SkeletonBoneData& d = owner->data.bones[size_t(b)];
  Read(m, "length", &d.length), Read(m, "x", &d.x), Read(m, "y", &d.y), Read(m, "angle", &d.rotation);
  Read(m, "xscale", &d.scaleX), Read(m, "yscale", &d.scaleY);
  return true;
}

bool CSkeletonInstance::GetBoneState(const char* bone, int32_t map) {
  const int32_t b = bone != nullptr ? skeletonData->FindBone(bone) : -1;
  CDS_Map* m = MapOf(map);
  if (b < 0 || m == nullptr) return false;
  const SkeletonBone& s = bones[size_t(b)];
  m->Clear();
  Put(m, "x", s.x), Put(m, "y", s.y), Put(m, "angle", s.rotation), Put(m, "xscale", s.scaleX);
  Put(m, "yscale", s.scaleY), Put(m, "worldX", s.worldX), Put(m, "worldY", s.worldY);
  // World angles measured on the y-down screen, counter-clockwise.
  Put(m, "worldAngleX", std::atan2(-s.c, s.a) / kDegrees), Put(m, "worldAngleY", std::atan2(-s.d, s.b) / kDegrees);
  Put(m, "worldScaleX", std::hypot(s.a, s.c)), Put(m, "worldScaleY", std::hypot(s.b, s.d));
  Put(m, "appliedAngle", s.rotation);
  const int32_t parent = skeletonData->bones[size_t(b)].parent;
  if (parent >= 0) m->AddKeyValue("parent", 0, skeletonData->bones[size_t(parent)].name.c_str());
  return true;
}

bool CSkeletonInstance::SetBoneState(const char* bone, int32_t map) {
  const int32_t b = bone != nullptr ? skeletonData->FindBone(bone) : -1;
  CDS_Map* m = MapOf(map);
  if (b < 0 || m == nullptr) return false;
  SkeletonBone& s = bones[size_t(b)];
  Read(m, "x", &s.x), Read(m, "y", &s.y), Read(m, "angle", &s.rotation);
  Read(m, "xscale", &s.scaleX), Read(m, "yscale", &s.scaleY);
  return true;
}

// ---------------------------------------------------------------------------
// Geometry and bounds

void CSkeletonInstance::WorldVertices(int32_t slot, const SkeletonAttachment& a, std::vector<float>* out) const {
  const SkeletonBone& b = bones[size_t(skeletonData->slots[size_t(slot)].bone)];
  const float* local = a.kind == SKELETON_REGION ? a.offsets : a.vertices.data();
  const size_t count = a.kind == SKELETON_REGION ? 8 : a.vertices.size();
  out->resize(count);
  for (size_t i = 0; i + 1 < count; i += 2) {
    (*out)[i] = b.a * local[i] + b.b * local[i + 1] + b.worldX;
    (*out)[i + 1] = b.c * local[i] + b.d * local[i + 1] + b.worldY;
  }
}

void CSkeletonInstance::UpdateBounds() {
  bounds.clear();
  boundsMin[0] = boundsMin[1] = 1e30f;
  boundsMax[0] = boundsMax[1] = -1e30f;
  for (size_t s = 0; s < slots.size(); ++s) {
    const SkeletonAttachment* a = slots[s].attachment;
    if (a == nullptr || a->kind != SKELETON_BOUNDING_BOX) continue;
    SkeletonPolygon polygon{a->name, {}};
    WorldVertices(int32_t(s), *a, &polygon.points);
    for (size_t i = 0; i + 1 < polygon.points.size(); i += 2) {
      boundsMin[0] = std::min(boundsMin[0], polygon.points[i]);
      boundsMin[1] = std::min(boundsMin[1], polygon.points[i + 1]);
      boundsMax[0] = std::max(boundsMax[0], polygon.points[i]);
      boundsMax[1] = std::max(boundsMax[1], polygon.points[i + 1]);
    }
    bounds.push_back(std::move(polygon));
  }
  if (bounds.empty()) boundsMin[0] = boundsMin[1] = boundsMax[0] = boundsMax[1] = 0.0f;
}

namespace {

// Even-odd rule.
bool PolygonContains(const std::vector<float>& p, float x, float y) {
  bool inside = false;
  const size_t n = p.size() / 2;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
    if ((yi < y && yj >= y) || (yj < y && yi >= y))
      if (xi + (y - yi) / (yj - yi) * (xj - xi) < x) inside = !inside;
  }
  return inside;
}

bool SegmentsCross(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  const float d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
  if (d == 0.0f) return false;
  const float t = ((x3 - x1) * (y4 - y3) - (y3 - y1) * (x4 - x3)) / d;
  const float u = ((x3 - x1) * (y2 - y1) - (y3 - y1) * (x2 - x1)) / d;
  return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

bool PolygonCrossesSegment(const std::vector<float>& p, float x1, float y1, float x2, float y2) {
  const size_t n = p.size() / 2;
  for (size_t i = 0, j = n - 1; i < n; j = i++)
    if (SegmentsCross(x1, y1, x2, y2, p[2 * j], p[2 * j + 1], p[2 * i], p[2 * i + 1])) return true;
  return false;
}

}  // namespace

bool CSkeletonInstance::BoundsContain(float px, float py) const {
  if (bounds.empty() || px < boundsMin[0] || px > boundsMax[0] || py < boundsMin[1] || py > boundsMax[1]) return false;
  for (const SkeletonPolygon& p : bounds)
    if (p.points.size() >= 6 && PolygonContains(p.points, px, py)) return true;
  return false;
}

bool CSkeletonInstance::BoundsIntersectSegment(float x1, float y1, float x2, float y2) const {
  for (const SkeletonPolygon& p : bounds)
    if (p.points.size() >= 4 && PolygonCrossesSegment(p.points, x1, y1, x2, y2)) return true;
  return false;
}

bool CSkeletonInstance::GetBoundsRect(float* minX, float* minY, float* maxX, float* maxY) {
  UpdateWorldTransform();
  UpdateBounds();
  if (bounds.empty()) return false;
  *minX = boundsMin[0], *minY = boundsMin[1], *maxX = boundsMax[0], *maxY = boundsMax[1];
  return true;
}

int32_t CSkeletonInstance::GetBoundsCount() {
  UpdateBounds();
  return int32_t(bounds.size());
}

bool CSkeletonInstance::GetBoundsPolygon(int32_t n, std::string* name, int32_t* pointCount,
                                         std::vector<float>* points) {
  UpdateBounds();
  if (n < 0 || size_t(n) >= bounds.size()) return false;
  UpdateWorldTransform();
  UpdateBounds();
  *name = bounds[size_t(n)].name;
  *pointCount = int32_t(bounds[size_t(n)].points.size() / 2);
  if (points != nullptr) *points = bounds[size_t(n)].points;
  return true;
}

bool CSkeletonInstance::ComputeBoundingBox(InstanceBBox& box, int32_t poseFrame, float x, float y, float xScale,
                                           float yScale, float angle) {
  if (bounds.empty() && GetBoundsCount() == 0) return false;
  Pose(float(poseFrame), x, y, xScale, yScale, angle, CurrentDrawInstance, nullptr);
  if (bounds.empty()) return false;
  box.left = int32_t(boundsMin[0] + 0.5f), box.top = int32_t(boundsMin[1] + 0.5f);
  box.right = int32_t(boundsMax[0] + 0.5f), box.bottom = int32_t(boundsMax[1] + 0.5f);
  return true;
}

bool CSkeletonInstance::CollidePoint(float px, float py) const { return BoundsContain(px, py); }

bool CSkeletonInstance::CollideLine(float x1, float y1, float x2, float y2) const {
  return BoundsIntersectSegment(x1, y1, x2, y2);
}

bool CSkeletonInstance::CollideRectangle(float x1, float y1, float x2, float y2) const {
  return BoundsIntersectSegment(x1, y1, x2, y2) || BoundsIntersectSegment(x1, y1, x2, y1) ||
         BoundsIntersectSegment(x2, y1, x2, y2) || BoundsIntersectSegment(x2, y2, x1, y2) ||
         BoundsIntersectSegment(x1, y2, x1, y1);
}

bool CSkeletonInstance::CollideSkeleton(const CSkeletonInstance* other) const {
  if (other == nullptr) return false;
  for (const SkeletonPolygon& p : other->bounds) {
    const size_t n = p.points.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++)
      if (BoundsIntersectSegment(p.points[2 * j], p.points[2 * j + 1], p.points[2 * i], p.points[2 * i + 1]))
        return true;
  }
  return false;
}

bool CSkeletonInstance::CollideEllipse(float x1, float y1, float x2, float y2) const {
  if (bounds.empty()) return false;
  const int32_t left = int32_t(x1), top = int32_t(y1), right = int32_t(x2), bottom = int32_t(y2);
  const float cx = float((left + right) / 2), rx = float((right - left) / 2);
  const float cy = float((top + bottom) / 2), ry = float((bottom - top) / 2);
  const int32_t fromX = int32_t(std::max(float(left), boundsMin[0])), toX = int32_t(std::min(float(right), boundsMax[0]));
  const int32_t fromY = int32_t(std::max(float(top), boundsMin[1])), toY = int32_t(std::min(float(bottom), boundsMax[1]));
  for (int32_t px = fromX; px <= toX; ++px)
    for (int32_t py = fromY; py <= toY; ++py) {
      const float ex = rx != 0.0f ? (float(px) - cx) / rx : 0.0f, ey = ry != 0.0f ? (float(py) - cy) / ry : 0.0f;
      if (ex * ex + ey * ey <= 1.0f && BoundsContain(float(px), float(py))) return true;
    }
  return false;
}

bool CSkeletonInstance::CollideMask(CSprite* sprite, const SpritePose& pose) const {
  if (sprite == nullptr || sprite->number <= 0 || bounds.empty()) return false;
  sprite->ExpandMasks();
  const InstanceBBox* box = pose.box;
  const float left = box != nullptr ? float(box->left) : boundsMin[0], right = box != nullptr ? float(box->right) : boundsMax[0];
  const float top = box != nullptr ? float(box->top) : boundsMin[1], bottom = box != nullptr ? float(box->bottom) : boundsMax[1];
  const double r = -double(pose.angle) * M_PI / 180.0;
  const float s = float(std::sin(r)), c = float(std::cos(r));
  const uint8_t* mask = nullptr;
  if (sprite->masks_built && sprite->mask_count > 0) {
    int32_t m = pose.frame % sprite->mask_count;
    if (m < 0) m += sprite->mask_count;
    mask = sprite->masks[m].bytes;
  }
  for (int32_t px = int32_t(std::max(boundsMin[0], left)); px <= int32_t(std::min(boundsMax[0], right)); ++px)
    for (int32_t py = int32_t(std::max(boundsMin[1], top)); py <= int32_t(std::min(boundsMax[1], bottom)); ++py) {
      const float dx = float(px) - pose.x, dy = float(py) - pose.y;
      const int32_t mx = int32_t((dy * s + dx * c) / pose.xScale + float(sprite->xoffset));
      const int32_t my = int32_t((dy * c - dx * s) / pose.yScale + float(sprite->yoffset));
      if (mx < 0 || mx >= sprite->width || my < 0 || my >= sprite->height) continue;
      if (mask != nullptr && mask[size_t(my) * size_t(sprite->width) + size_t(mx)] == 0) continue;
      if (BoundsContain(float(px), float(py))) return true;
    }
  return false;
}

int32_t CSkeletonInstance::FindSlotsAtPoint(float px, float py, std::vector<std::string>* names) const {
  std::vector<float> world;
  const auto cross = [&](size_t a, size_t b) {
    return (world[2 * b + 1] - world[2 * a + 1]) * (px - world[2 * a]) - (world[2 * b] - world[2 * a]) * (py - world[2 * a + 1]);
  };
  for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
    const SkeletonAttachment* a = slots[size_t(*it)].attachment;
    if (a == nullptr) continue;
    WorldVertices(*it, *a, &world);
    const size_t n = world.size() / 2;
    bool hit = false;
    if (a->kind == SKELETON_REGION || a->kind == SKELETON_BOUNDING_BOX) {
      // Winding of the corners on the y-down screen decides the sign.
      bool allNegative = n >= 3, allPositive = n >= 3;
      for (size_t k = 0; k < n; ++k) {
        const float v = cross(k, (k + 1) % n);
        allNegative = allNegative && v < 0, allPositive = allPositive && v > 0;
      }
      hit = allNegative || allPositive;
    } else if (a->kind == SKELETON_MESH) {
      for (size_t t = 0; t + 2 < a->triangles.size() && !hit; t += 3) {
        const size_t i0 = a->triangles[t], i1 = a->triangles[t + 1], i2 = a->triangles[t + 2];
        const float c0 = cross(i0, i1), c1 = cross(i1, i2), c2 = cross(i2, i0);
        hit = (c0 < 0 && c1 < 0 && c2 < 0) || (c0 > 0 && c1 > 0 && c2 > 0);
      }
    }
    if (hit) names->push_back(skeletonData->slots[size_t(*it)].name);
  }
  return int32_t(names->size());
}
