// Skeleton data shared by every instance of a skeleton sprite: bones,
// slots, skins with their attachments, animations and the atlas whose
// regions the attachments show.
//
// The runtime reads its own small formats (documented here, since the
// build tools write them):
//
// Skeleton JSON: an object with
//   "bones": [{"name", "parent" (name, absent for the root), "length", "x",
//             "y", "rotation" (degrees), "scaleX", "scaleY"}]   parents first
//   "slots": [{"name", "bone", "attachment" (setup name), "color"
//             ("rrggbbaa" hex), "blend" ("normal", "additive", "multiply",
//             "screen")}]                                          draw order
//   "skins": {skin name: {slot name: {attachment name: {"type" ("region",
//             "boundingbox", "mesh", "clipping"), "path" (atlas region,
//             default the name), "x", "y", "rotation", "scaleX", "scaleY",
//             "width", "height", "color", "vertices" [x, y, ...] (bone
//             space), "uvs" [u, v, ...], "triangles" [i, ...], "end"
//             (clipping: the last slot clipped; the polygon must be
//             convex)}}}}
//             the skin named "default" is the default skin
//   "events": {event name: {"int", "float", "string"}}
//   "animations": {name: {"bones": {bone: {"rotate": [{"time", "angle"}],
//             "translate": [{"time", "x", "y"}], "scale": [{"time", "x",
//             "y"}]}}, "slots": {slot: {"attachment": [{"time", "name"}],
//             "color": [{"time", "color"}]}}, "events": [{"time", "name",
//             "int", "float", "string"}]}}
// Keys are linear in time; rotation takes the shorter way round. Bone
// space has y pointing up; posing flips it for the y-down screen.
//
// Atlas text: blocks separated by blank lines; a block starts with a page
// file name, then "size: w, h"; each region is a name line followed by
// indented "xy: x, y" and "size: w, h" lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Counts read from skeleton files are bounded by these.
inline constexpr size_t kSkeletonMaxTextBytes = size_t(64) << 20;
inline constexpr size_t kSkeletonMaxPages = 1024;

enum SkeletonAttachmentKind : int32_t {
  SKELETON_REGION = 0,
  SKELETON_BOUNDING_BOX = 1,
  SKELETON_MESH = 2,
  SKELETON_CLIPPING = 3,
};

enum SkeletonBlend : int32_t { SKELETON_BLEND_NORMAL, SKELETON_BLEND_ADDITIVE, SKELETON_BLEND_MULTIPLY, SKELETON_BLEND_SCREEN };

struct SkeletonColour {
  float r = 1, g = 1, b = 1, a = 1;
};

struct SkeletonAtlasPage {
  std::string name;
  int32_t width = 0, height = 0;
  int32_t texturePage = -1;  // the runtime's texture page, -1 none
  bool ownsTexture = true;   // pages of created attachments borrow a sprite's
};

struct SkeletonAtlasRegion {
  std::string name;
  int32_t page = 0;
  int32_t x = 0, y = 0, width = 0, height = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

struct SkeletonAtlas {
  std::vector<SkeletonAtlasPage> pages;
  std::vector<SkeletonAtlasRegion> regions;
  const SkeletonAtlasRegion* FindRegion(const std::string& name) const;
  void FreeTextures();
};

struct SkeletonAttachment {
  int32_t kind = SKELETON_REGION;
  std::string name;
  std::string path;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  SkeletonColour colour;
  std::vector<float> vertices;  // bone space, x, y pairs
  std::vector<float> uvs;       // meshes: region-relative 0..1
  std::vector<uint16_t> triangles;
  int32_t endSlot = -1;  // clipping: the last slot clipped ("end"), -1 to the end of the draw order
  // Regions: the quad's corners in bone space and their UVs on the page.
  float offsets[8] = {};
  float regionUVs[8] = {};
  int32_t texturePage = -1;
  void UpdateRegionOffsets();
};

struct SkeletonBoneData {
  std::string name;
  int32_t parent = -1;
  float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SkeletonSlotData {
  std::string name;
  int32_t bone = 0;
  std::string attachment;  // setup attachment, empty for none
  SkeletonColour colour;
  int32_t blend = SKELETON_BLEND_NORMAL;
};

struct SkeletonSkinEntry {
  int32_t slot;
  SkeletonAttachment attachment;
};

struct SkeletonSkin {
  std::string name;
  std::vector<SkeletonSkinEntry> entries;
  const SkeletonAttachment* Find(int32_t slot, const std::string& name) const;
};

enum SkeletonTimelineKind : int32_t {
  SKELETON_ROTATE, SKELETON_TRANSLATE, SKELETON_SCALE, SKELETON_ATTACHMENT, SKELETON_COLOUR
};

struct SkeletonTimeline {
  int32_t kind = SKELETON_ROTATE;
  int32_t target = 0;  // bone or slot index
  std::vector<float> times;
  std::vector<float> values;  // per key: 1 (rotate), 2 (translate, scale) or 4 (colour) values
  std::vector<std::string> names;  // attachment keys ("" clears)
};

struct SkeletonEventKey {
  float time = 0;
  std::string name;
  int32_t intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  bool hasString = false;
};

struct SkeletonEventData {
  std::string name;
  int32_t intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;
  std::vector<SkeletonTimeline> timelines;
  std::vector<SkeletonEventKey> events;
};

struct SkeletonData {
  std::vector<SkeletonBoneData> bones;
  std::vector<SkeletonSlotData> slots;
  std::vector<SkeletonSkin> skins;
  int32_t defaultSkin = -1;
  std::vector<SkeletonAnimationData> animations;
  std::vector<SkeletonEventData> events;

  int32_t FindBone(const std::string& name) const;
  int32_t FindSlot(const std::string& name) const;
  int32_t FindSkin(const std::string& name) const;
  const SkeletonAnimationData* FindAnimation(const std::string& name) const;
  const SkeletonEventData* FindEvent(const std::string& name) const;
};

// The atlas text; false with a reason for a malformed one.
bool SkeletonAtlas_Parse(const char* text, size_t length, SkeletonAtlas* atlas, std::string* error);
// The skeleton JSON over an atlas (region attachments find their regions
// there); false with a reason.
bool SkeletonData_Parse(const char* text, size_t length, const SkeletonAtlas& atlas, SkeletonData* data,
                        std::string* error);

// The scrambling of the texts in a sprite record: each byte plus the next
// key of the stream, modulo 256; the stream restarts for each text.
inline constexpr uint8_t kSkeletonKeySeed = 0x5B;
void Skeleton_Scramble(uint8_t* bytes, size_t size);
void Skeleton_Descramble(uint8_t* bytes, size_t size);

// The skeleton block of a sprite record, its lengths checked against the
// bytes: texts descrambled and page images (encoded) in order.
struct SkeletonBlock {
  std::string json;
  std::string atlas;
  struct Page {
    int32_t width, height;
    const uint8_t* bytes;
    size_t size;
  };
  std::vector<Page> pages;
};
bool SkeletonBlock_Read(const uint8_t* bytes, size_t size, SkeletonBlock* block, std::string* error);
