// Skeleton-animated sprites: the skeleton a sprite owns (CSkeletonSprite)
// and the animation state of one instance (CSkeletonInstance). The
// instance's frame number drives the animation: every pose turns the
// change of frame into seconds of animation time.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "runtime/Sprite/SkeletonData.h"
#include "runtime/Sprite/Sprite.h"

struct InstanceBBox;
class CInstance;
class CSkeletonInstance;

class CSkeletonSprite {
 public:
  CSkeletonSprite() = default;
  ~CSkeletonSprite();
  CSkeletonSprite(const CSkeletonSprite&) = delete;
  CSkeletonSprite& operator=(const CSkeletonSprite&) = delete;

  // From a sprite record's skeleton block (bounded by `size`).
  bool LoadFromData(const uint8_t* block, size_t size);
  // From "<folder><name>.json" and "<folder><name>.atlas" (page images
  // beside them), each from the save area or else the bundle.
  bool LoadFromFile(const char* path);
  bool IsValid() const { return valid_; }
  const std::string& LastError() const { return error_; }

  int32_t GetAtlasPageCount() const { return int32_t(atlas.pages.size()); }
  int32_t GetAtlasPageTexture(int32_t n) const;

  // Names appended as strings to a ds_list, in data order.
  void ListAnimations(int32_t list) const;
  void ListBones(int32_t list) const;
  void ListSkins(int32_t list) const;
  void ListSlots(int32_t list) const;
  void ListSlotData(int32_t list) const;

  // --- Drawing (SkeletonDraw.cpp) ---
  void Draw(CSprite* sprite, int32_t frame, float x, float y, float xScale, float yScale, float angle,
            uint32_t colour, float alpha);
  void DrawAnimated(CSprite* sprite, const char* animation, const char* skin, float frame, float x, float y,
                    float xScale, float yScale, float angle, uint32_t colour, float alpha, CInstance* instance);
  void DrawAtTime(CSprite* sprite, const char* animation, const char* skin, float seconds, float x, float y,
                  float xScale, float yScale, float angle, uint32_t colour, float alpha);
  void DrawCollision(CSprite* sprite, const char* animation, float frame, float x, float y, float xScale,
                     float yScale, float angle);
  // Draws `copy` (a clone of `source`) posed with the names and placement;
  // created attachments of the source's slots are applied again.
  void DrawCopy(CSkeletonInstance& copy, const CSkeletonInstance& source, const char* animation, const char* skin,
                float frame, float x, float y, float xScale, float yScale, float angle, uint32_t colour, float alpha);

  SkeletonAtlas atlas;
  SkeletonData data;

 private:
  bool Build(const std::string& json, const std::string& atlasText, const std::string& folder,
             const std::vector<SkeletonBlock::Page>& pages);
  bool valid_ = false;
  std::string error_;
};

// One bone's current local values and world transform (y down).
struct SkeletonBone {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
};

struct SkeletonSlot {
  SkeletonColour colour;
  const SkeletonAttachment* attachment = nullptr;
};

struct SkeletonTrack {
  const SkeletonAnimationData* animation = nullptr;
  float time = 0;
  // The animation being mixed out, while mixTime < mixDuration.
  const SkeletonAnimationData* previous = nullptr;
  float previousTime = 0;
  float mixTime = 0, mixDuration = 0;
};

struct SkeletonPolygon {
  std::string name;
  std::vector<float> points;  // world x, y pairs
};

class CSkeletonInstance {
 public:
  explicit CSkeletonInstance(CSkeletonSprite* sprite);
  CSkeletonInstance(const CSkeletonInstance&) = delete;
  CSkeletonInstance& operator=(const CSkeletonInstance&) = delete;

  // A copy with the source's animation, skin, created attachments, slot
  // attachments and mixes, posed where the source was.
  CSkeletonInstance* Clone() const;

  float Frame() const { return frame; }
  void SetFrame(float value) { frame = value; }
  // Track 0's length in frames at the rate of the sprite this state was made for.
  int32_t TrackDurationFrames() const { return int32_t(GetTrackDurationFrames(spriteMadeFor, 0)); }

  void Pose(float frame, float x, float y, float xScale, float yScale, float angle, CInstance* instance,
            CSprite* sprite);
  void PoseAtTime(float seconds, float x, float y, float xScale, float yScale, float angle);

  float GetTrackDurationFrames(const CSprite* sprite, int32_t track) const;
  float GetTrackFrame(int32_t track) const;
  void SetTrackFrame(int32_t track, float frame);
  float GetAnimationDuration(const char* name) const;
  int32_t GetAnimationFrames(const char* name) const;
  void SetAnimation(const char* name);
  void SetAnimationOnTrack(const char* name, int32_t track);
  void ClearTrack(int32_t track);
  std::string GetTrackAnimationName(int32_t track) const;
  void SetMix(const char* from, const char* to, float seconds);

  void SetSkin(const char* name);
  std::string GetSkinName() const;

  bool SetAttachment(const char* slot, const char* name, bool createdOnly);
  std::string GetAttachmentName(const char* slot) const;
  const char* FindAttachmentName(const char* slot, const char* name) const;
  bool CreateAttachmentFromSprite(const char* name, CSprite* sprite, int32_t frame, float xorigin, float yorigin,
                                  float xScale, float yScale, float angle, uint32_t colour, float alpha);

  uint32_t GetSlotColour(const char* slot) const;
  float GetSlotAlpha(const char* slot) const;
  void SetSlotColour(const char* slot, uint32_t colour);
  void SetSlotAlpha(const char* slot, float alpha);

  // Bone values through ds_maps; false for an unknown bone or map.
  bool GetBoneData(const char* bone, int32_t map) const;
  bool SetBoneData(const char* bone, int32_t map);
  bool GetBoneState(const char* bone, int32_t map);
  bool SetBoneState(const char* bone, int32_t map);

  bool GetBoundsRect(float* minX, float* minY, float* maxX, float* maxY);
  int32_t GetBoundsCount();
  bool GetBoundsPolygon(int32_t n, std::string* name, int32_t* pointCount, std::vector<float>* points);

  // --- Collision (the instance code poses through ComputeBoundingBox) ---
  bool ComputeBoundingBox(InstanceBBox& box, int32_t frame, float x, float y, float xScale, float yScale,
                          float angle);
  bool CollidePoint(float px, float py) const;
  bool CollideRectangle(float x1, float y1, float x2, float y2) const;
  bool CollideLine(float x1, float y1, float x2, float y2) const;
  bool CollideEllipse(float x1, float y1, float x2, float y2) const;
  bool CollideSkeleton(const CSkeletonInstance* other) const;
  bool CollideMask(CSprite* sprite, const SpritePose& pose) const;

  // The world corners of a region or all world points of a vertex
  // attachment on its slot's bone.
  void WorldVertices(int32_t slot, const SkeletonAttachment& attachment, std::vector<float>* out) const;
  // The slots' names at a point, topmost first.
  int32_t FindSlotsAtPoint(float px, float py, std::vector<std::string>* names) const;

  CSkeletonSprite* owner;
  const SkeletonData* skeletonData;
  const CSprite* spriteMadeFor = nullptr;  // the sprite this state was made for, when known
  float frame = 0;
  int32_t direction = 0;
  bool drawCollision = false;
  bool forcePose = false;
  float baseScaleX = 1, baseScaleY = 1;
  // Skeleton values.
  float skeletonX = 0, skeletonY = 0, skeletonScaleX = 1, skeletonScaleY = 1;
  SkeletonColour skeletonColour;
  int32_t skin = -1;
  std::vector<SkeletonBone> bones;
  std::vector<SkeletonSlot> slots;
  std::vector<int32_t> drawOrder;
  std::vector<SkeletonTrack> tracks;
  const SkeletonAnimationData* currentAnimation = nullptr;
  struct Mix {
    std::string from, to;
    float seconds;
  };
  std::vector<Mix> mixes;
  // A deque: slots point at its elements, which must not move as it grows.
  std::deque<SkeletonAttachment> createdAttachments;
  std::vector<SkeletonPolygon> bounds;
  // Other events of the instance: 58 after every pose, 59 per animation event.
  static constexpr int32_t kAnimationUpdateEvent = 58;
  static constexpr int32_t kAnimationEventEvent = 59;
  float boundsMin[2] = {0, 0}, boundsMax[2] = {0, 0};

  void SetSlotsToSetupPose();
  void UpdateWorldTransform();
  void UpdateBounds();
  void ApplyAnimation();
  bool BoundsContain(float px, float py) const;
  bool BoundsIntersectSegment(float x1, float y1, float x2, float y2) const;

 private:
  struct PendingEvent {
    int32_t track;
    const SkeletonEventKey* key;
  };
  std::vector<PendingEvent> pendingEvents;
  void QueueEvents(int32_t track, float from, float to);
  void DeliverEvents();
  void SetBonesToSetupPose();
  void ApplyTimelines(const SkeletonAnimationData& anim, float time, float alpha);
  int32_t SlotIndex(const char* slot) const;
  const SkeletonAttachment* FindInSkins(int32_t slot, const std::string& name) const;
  const SkeletonAttachment* FindCreated(const std::string& name) const;
};

// A new skeleton state for a skeleton sprite, or null when it has no valid skeleton.
CSkeletonInstance* CreateSkeletonInstance(CSprite* sprite);
// Wrap(a, b): a when b <= 0, else a folded into 0 .. b.
float SkeletonWrap(float a, float b);
// Frames per second of skeleton timing: rate A (sprite given, for track
// durations) or rate B.
float SkeletonFrameRate(const CSprite* sprite, bool useSprite, bool truncate);
