// Reading skeleton data: the record block, the atlas text and the JSON.
#include "runtime/Sprite/SkeletonData.h"

#include <json-c/json.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "runtime/Graphics_API/TexturePage.h"

// ---------------------------------------------------------------------------
// Lookups

const SkeletonAtlasRegion* SkeletonAtlas::FindRegion(const std::string& name) const {
  for (const SkeletonAtlasRegion& r : regions)
    if (r.name == name) return &r;
  return nullptr;
}

void SkeletonAtlas::FreeTextures() {
  for (SkeletonAtlasPage& page : pages) {
    if (page.ownsTexture && page.texturePage >= 0) TexturePage_Free(page.texturePage);
    page.texturePage = -1;
  }
}

const SkeletonAttachment* SkeletonSkin::Find(int32_t slot, const std::string& name) const {
  for (const SkeletonSkinEntry& e : entries)
    if (e.slot == slot && e.attachment.name == name) return &e.attachment;
  return nullptr;
}

namespace {

template <typename T>
int32_t IndexByName(const std::vector<T>& list, const std::string& name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return int32_t(i);
  return -1;
}

}  // namespace

int32_t SkeletonData::FindBone(const std::string& name) const { return IndexByName(bones, name); }
int32_t SkeletonData::FindSlot(const std::string& name) const { return IndexByName(slots, name); }
int32_t SkeletonData::FindSkin(const std::string& name) const { return IndexByName(skins, name); }

const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& name) const {
  const int32_t i = IndexByName(animations, name);
  return i >= 0 ? &animations[size_t(i)] : nullptr;
}

const SkeletonEventData* SkeletonData::FindEvent(const std::string& name) const {
  const int32_t i = IndexByName(events, name);
  return i >= 0 ? &events[size_t(i)] : nullptr;
}

// The quad of a region in bone space: its size scaled, turned by its
// rotation and moved to its position; corners bottom-left, top-left,
// top-right, bottom-right (y up).
void SkeletonAttachment::UpdateRegionOffsets() {
  const float hw = width * scaleX / 2.0f, hh = height * scaleY / 2.0f;
  const float r = rotation * 3.1415927f / 180.0f, c = std::cos(r), s = std::sin(r);
  const float local[8] = {-hw, -hh, -hw, hh, hw, hh, hw, -hh};
  for (int i = 0; i < 4; ++i) {
    const float lx = local[2 * i], ly = local[2 * i + 1];
    offsets[2 * i] = x + lx * c - ly * s;
    offsets[2 * i + 1] = y + lx * s + ly * c;
  }
}

// ---------------------------------------------------------------------------
// Scrambling

namespace {

template <typename Step>
void KeyStream(uint8_t* bytes, size_t size, Step step) {
  uint8_t key = kSkeletonKeySeed;
  for (size_t i = 0; i < size; ++i) {
    bytes[i] = step(bytes[i], key);
    key = uint8_t(key * (key + 1));
  }
}

}  // namespace

void Skeleton_Scramble(uint8_t* bytes, size_t size) {
  KeyStream(bytes, size, [](uint8_t b, uint8_t k) { return uint8_t(b + k); });
}

void Skeleton_Descramble(uint8_t* bytes, size_t size) {
  KeyStream(bytes, size, [](uint8_t b, uint8_t k) { return uint8_t(b - k); });
}

// ---------------------------------------------------------------------------
// The record block

namespace {

class BlockReader {
 public:
  BlockReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
  bool Word(uint32_t* out) {
    if (size_ - at_ < 4) return false;
    std::memcpy(out, bytes_ + at_, 4);
    at_ += 4;
    return true;
  }
  bool Bytes(size_t n, const uint8_t** out) {
    if (size_ - at_ < n) return false;
    *out = bytes_ + at_;
    at_ += n;
    return true;
  }

 private:
  const uint8_t* bytes_;
  size_t size_;
  size_t at_ = 0;
};

std::string Descrambled(const uint8_t* bytes, size_t size) {
  std::string text(reinterpret_cast<const char*>(bytes), size);
  Skeleton_Descramble(reinterpret_cast<uint8_t*>(text.data()), text.size());
  return text;
}

}  // namespace

bool SkeletonBlock_Read(const uint8_t* bytes, size_t size, SkeletonBlock* block, std::string* error) {
  auto fail = [&](const char* what) {
    if (error != nullptr) *error = what;
    return false;
  };
  BlockReader r(bytes, size);
  uint32_t version, jsonLength, atlasLength, imageLength = 0, width = 0, height = 0, pageCount = 0;
  if (!r.Word(&version) || !r.Word(&jsonLength) || !r.Word(&atlasLength)) return fail("skeleton block is truncated");
  if (version > 2) return fail("unknown skeleton block version");
  if (version < 2 && (!r.Word(&imageLength) || !r.Word(&width) || !r.Word(&height)))
    return fail("skeleton block is truncated");
  if (version == 2 && !r.Word(&pageCount)) return fail("skeleton block is truncated");
  if (jsonLength > kSkeletonMaxTextBytes || atlasLength > kSkeletonMaxTextBytes || pageCount > kSkeletonMaxPages)
    return fail("skeleton block is too large");
  const uint8_t *json, *atlas;
  if (!r.Bytes(jsonLength, &json) || !r.Bytes(atlasLength, &atlas)) return fail("skeleton texts are truncated");
  block->json = Descrambled(json, jsonLength);
  block->atlas = Descrambled(atlas, atlasLength);
  block->pages.clear();
  if (version < 2) {
    const uint8_t* image;
    if (!r.Bytes(imageLength, &image)) return fail("skeleton page image is truncated");
    block->pages.push_back({int32_t(width), int32_t(height), image, imageLength});
    return true;
  }
  for (uint32_t i = 0; i < pageCount; ++i) {
    uint32_t w, h, length;
    const uint8_t* image;
    if (!r.Word(&w) || !r.Word(&h) || !r.Word(&length) || !r.Bytes(length, &image))
      return fail("skeleton page image is truncated");
    block->pages.push_back({int32_t(w), int32_t(h), image, length});
  }
  return true;
}

// ---------------------------------------------------------------------------
// The atlas text

namespace {

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// "key: a, b" into its two numbers.
bool Pair(const std::string& line, const char* key, int32_t* a, int32_t* b) {
  const std::string t = Trim(line);
  const size_t keyLength = std::strlen(key);
  if (t.compare(0, keyLength, key) != 0 || t.size() <= keyLength || t[keyLength] != ':') return false;
  return std::sscanf(t.c_str() + keyLength + 1, " %d , %d", a, b) == 2;
}

}  // namespace

bool SkeletonAtlas_Parse(const char* text, size_t length, SkeletonAtlas* atlas, std::string* error) {
  std::vector<std::string> lines;
  std::string current;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == '\n') {
      lines.push_back(current);
      current.clear();
    } else {
      current.push_back(text[i]);
    }
  }
  lines.push_back(current);
  bool expectPage = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Trim(lines[i]);
    if (line.empty()) {
      expectPage = true;
      continue;
    }
    int32_t a, b;
    if (expectPage) {
      atlas->pages.push_back({line, 0, 0, -1, true});
      expectPage = false;
      continue;
    }
    const bool indented = lines[i][0] == ' ' || lines[i][0] == '\t';
    if (!indented && Pair(line, "size", &a, &b)) {
      atlas->pages.back().width = a;
      atlas->pages.back().height = b;
    } else if (!indented) {
      atlas->regions.push_back({line, int32_t(atlas->pages.size()) - 1});
    } else if (atlas->regions.empty()) {
      if (error != nullptr) *error = "atlas region field before any region";
      return false;
    } else if (Pair(line, "xy", &a, &b)) {
      atlas->regions.back().x = a, atlas->regions.back().y = b;
    } else if (Pair(line, "size", &a, &b)) {
      atlas->regions.back().width = a, atlas->regions.back().height = b;
    }
  }
  if (atlas->pages.empty()) {
    if (error != nullptr) *error = "atlas has no pages";
    return false;
  }
  for (SkeletonAtlasRegion& r : atlas->regions) {
    const SkeletonAtlasPage& page = atlas->pages[size_t(r.page)];
    const float w = float(std::max(page.width, 1)), h = float(std::max(page.height, 1));
    r.u0 = float(r.x) / w, r.v0 = float(r.y) / h;
    r.u1 = float(r.x + r.width) / w, r.v1 = float(r.y + r.height) / h;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The JSON

namespace {

using JsonPtr = std::unique_ptr<json_object, decltype(&json_object_put)>;

json_object* Field(json_object* object, const char* key) {
  json_object* value = nullptr;
  return object != nullptr && json_object_is_type(object, json_type_object) &&
                 json_object_object_get_ex(object, key, &value)
             ? value
             : nullptr;
}

float Number(json_object* object, const char* key, float fallback) {
  json_object* v = Field(object, key);
  return v != nullptr && (json_object_is_type(v, json_type_double) || json_object_is_type(v, json_type_int))
             ? float(json_object_get_double(v))
             : fallback;
}

std::string Text(json_object* object, const char* key, const std::string& fallback = "") {
  json_object* v = Field(object, key);
  return v != nullptr && json_object_is_type(v, json_type_string) ? json_object_get_string(v) : fallback;
}

SkeletonColour Colour(json_object* object, const char* key) {
  SkeletonColour c;
  const std::string hex = Text(object, key);
  if (hex.size() != 8) return c;
  const unsigned long value = std::strtoul(hex.c_str(), nullptr, 16);
  c.r = float((value >> 24) & 0xFF) / 255.0f;
  c.g = float((value >> 16) & 0xFF) / 255.0f;
  c.b = float((value >> 8) & 0xFF) / 255.0f;
  c.a = float(value & 0xFF) / 255.0f;
  return c;
}

size_t Length(json_object* array) {
  return array != nullptr && json_object_is_type(array, json_type_array) ? json_object_array_length(array) : 0;
}

std::vector<float> Floats(json_object* object, const char* key) {
  std::vector<float> out;
  json_object* array = Field(object, key);
  for (size_t i = 0; i < Length(array); ++i) out.push_back(float(json_object_get_double(json_object_array_get_idx(array, i))));
  return out;
}

// Calls fn(key, value) for each field of an object until it returns false.
template <typename Fn>
bool EachField(json_object* object, Fn fn) {
  if (object == nullptr || !json_object_is_type(object, json_type_object)) return true;
  json_object_object_foreach(object, key, value) {
    if (!fn(static_cast<const char*>(key), value)) return false;
  }
  return true;
}

int32_t BlendOf(const std::string& name) {
  if (name == "additive") return SKELETON_BLEND_ADDITIVE;
  if (name == "multiply") return SKELETON_BLEND_MULTIPLY;
  if (name == "screen") return SKELETON_BLEND_SCREEN;
  return SKELETON_BLEND_NORMAL;
}

int32_t KindOf(const std::string& type) {
  if (type == "boundingbox") return SKELETON_BOUNDING_BOX;
  if (type == "mesh") return SKELETON_MESH;
  if (type == "clipping") return SKELETON_CLIPPING;
  return SKELETON_REGION;
}

void BindRegion(const SkeletonAtlas& atlas, SkeletonAttachment* a) {
  const SkeletonAtlasRegion* region = atlas.FindRegion(a->path);
  if (region == nullptr) return;
  a->texturePage = atlas.pages[size_t(region->page)].texturePage;
  if (a->kind == SKELETON_MESH) {
    // Mesh UVs are relative to their region; place them on the page.
    for (size_t i = 0; i + 1 < a->uvs.size(); i += 2) {
      a->uvs[i] = region->u0 + a->uvs[i] * (region->u1 - region->u0);
      a->uvs[i + 1] = region->v0 + a->uvs[i + 1] * (region->v1 - region->v0);
    }
    return;
  }
  // Corners bottom-left, top-left, top-right, bottom-right: y up in bone
  // space, v down on the page.
  const float uvs[8] = {region->u0, region->v1, region->u0, region->v0, region->u1, region->v0, region->u1, region->v1};
  std::copy(uvs, uvs + 8, a->regionUVs);
}

bool ReadAttachment(json_object* value, const std::string& name, const SkeletonAtlas& atlas, SkeletonAttachment* a) {
  a->kind = KindOf(Text(value, "type", "region"));
  a->name = name;
  a->path = Text(value, "path", name);
  a->x = Number(value, "x", 0), a->y = Number(value, "y", 0);
  a->rotation = Number(value, "rotation", 0);
  a->scaleX = Number(value, "scaleX", 1), a->scaleY = Number(value, "scaleY", 1);
  a->width = Number(value, "width", 0), a->height = Number(value, "height", 0);
  a->colour = Colour(value, "color");
  a->vertices = Floats(value, "vertices");
  a->uvs = Floats(value, "uvs");
  const size_t points = a->vertices.size() / 2;
  for (float index : Floats(value, "triangles")) {
    if (index < 0 || size_t(index) >= points) return false;
    a->triangles.push_back(uint16_t(index));
  }
  if (a->kind == SKELETON_MESH && a->uvs.size() != a->vertices.size()) return false;
  if (points > 65535) return false;
  if (a->kind == SKELETON_REGION) a->UpdateRegionOffsets();
  BindRegion(atlas, a);
  return true;
}

bool ReadSkins(json_object* skins, const SkeletonAtlas& atlas, SkeletonData* data) {
  return EachField(skins, [&](const char* skinName, json_object* skinValue) {
    SkeletonSkin skin;
    skin.name = skinName;
    const bool read = EachField(skinValue, [&](const char* slotName, json_object* slotValue) {
      const int32_t slot = data->FindSlot(slotName);
      return slot >= 0 && EachField(slotValue, [&](const char* attachmentName, json_object* attachmentValue) {
        SkeletonSkinEntry entry{slot, {}};
        if (!ReadAttachment(attachmentValue, attachmentName, atlas, &entry.attachment)) return false;
        const std::string end = Text(attachmentValue, "end");
        entry.attachment.endSlot = end.empty() ? -1 : data->FindSlot(end);
        skin.entries.push_back(std::move(entry));
        return true;
      });
    });
    if (!read) return false;
    if (skin.name == "default") data->defaultSkin = int32_t(data->skins.size());
    data->skins.push_back(std::move(skin));
    return true;
  });
}

// Keys of a timeline in time order; the animation lasts to its last key.
void ReadKeys(json_object* keys, SkeletonTimeline* timeline, std::initializer_list<const char*> fields,
              float* duration) {
  for (size_t i = 0; i < Length(keys); ++i) {
    json_object* key = json_object_array_get_idx(keys, i);
    const float time = Number(key, "time", 0);
    timeline->times.push_back(time);
    *duration = std::max(*duration, time);
    if (timeline->kind == SKELETON_ATTACHMENT) {
      timeline->names.push_back(Text(key, "name"));
    } else if (timeline->kind == SKELETON_COLOUR) {
      const SkeletonColour c = Colour(key, "color");
      timeline->values.insert(timeline->values.end(), {c.r, c.g, c.b, c.a});
    } else {
      for (const char* field : fields) timeline->values.push_back(Number(key, field, timeline->kind == SKELETON_SCALE ? 1.0f : 0.0f));
    }
  }
}

bool ReadAnimation(const char* name, json_object* value, SkeletonData* data) {
  SkeletonAnimationData animation;
  animation.name = name;
  const bool bonesRead = EachField(Field(value, "bones"), [&](const char* boneName, json_object* boneValue) {
    const int32_t bone = data->FindBone(boneName);
    if (bone < 0) return false;
    const struct {
      const char* key;
      int32_t kind;
      std::initializer_list<const char*> fields;
    } kinds[] = {{"rotate", SKELETON_ROTATE, {"angle"}}, {"translate", SKELETON_TRANSLATE, {"x", "y"}},
                 {"scale", SKELETON_SCALE, {"x", "y"}}};
    for (const auto& k : kinds) {
      if (json_object* keys = Field(boneValue, k.key)) {
        SkeletonTimeline t;
        t.kind = k.kind;
        t.target = bone;
        ReadKeys(keys, &t, k.fields, &animation.duration);
        animation.timelines.push_back(std::move(t));
      }
    }
    return true;
  });
  const bool slotsRead = EachField(Field(value, "slots"), [&](const char* slotName, json_object* slotValue) {
    const int32_t slot = data->FindSlot(slotName);
    if (slot < 0) return false;
    for (auto [key, kind] : {std::pair{"attachment", SKELETON_ATTACHMENT}, std::pair{"color", SKELETON_COLOUR}}) {
      if (json_object* keys = Field(slotValue, key)) {
        SkeletonTimeline t;
        t.kind = kind;
        t.target = slot;
        ReadKeys(keys, &t, {}, &animation.duration);
        animation.timelines.push_back(std::move(t));
      }
    }
    return true;
  });
  if (!bonesRead || !slotsRead) return false;
  json_object* events = Field(value, "events");
  for (size_t i = 0; i < Length(events); ++i) {
    json_object* e = json_object_array_get_idx(events, i);
    SkeletonEventKey key;
    key.time = Number(e, "time", 0);
    key.name = Text(e, "name");
    const SkeletonEventData* base = data->FindEvent(key.name);
    key.intValue = int32_t(Number(e, "int", base != nullptr ? float(base->intValue) : 0.0f));
    key.floatValue = Number(e, "float", base != nullptr ? base->floatValue : 0.0f);
    key.hasString = Field(e, "string") != nullptr;
    key.stringValue = key.hasString ? Text(e, "string") : (base != nullptr ? base->stringValue : "");
    animation.duration = std::max(animation.duration, key.time);
    animation.events.push_back(std::move(key));
  }
  data->animations.push_back(std::move(animation));
  return true;
}

bool ReadSkeleton(json_object* root, const SkeletonAtlas& atlas, SkeletonData* data, std::string* error) {
  auto fail = [&](const char* what) {
    if (error != nullptr) *error = what;
    return false;
  };
  json_object* bones = Field(root, "bones");
  if (Length(bones) == 0) return fail("skeleton has no bones");
  for (size_t i = 0; i < Length(bones); ++i) {
    json_object* b = json_object_array_get_idx(bones, i);
    SkeletonBoneData bone;
    bone.name = Text(b, "name");
    const std::string parent = Text(b, "parent");
    bone.parent = parent.empty() ? -1 : data->FindBone(parent);
    if (!parent.empty() && bone.parent < 0) return fail("bone parent must come before the bone");
    if (i > 0 && bone.parent < 0) return fail("only the first bone may be a root");
    bone.length = Number(b, "length", 0), bone.x = Number(b, "x", 0), bone.y = Number(b, "y", 0);
    bone.rotation = Number(b, "rotation", 0);
    bone.scaleX = Number(b, "scaleX", 1), bone.scaleY = Number(b, "scaleY", 1);
    data->bones.push_back(std::move(bone));
  }
  json_object* slots = Field(root, "slots");
  for (size_t i = 0; i < Length(slots); ++i) {
    json_object* s = json_object_array_get_idx(slots, i);
    SkeletonSlotData slot;
    slot.name = Text(s, "name");
    slot.bone = data->FindBone(Text(s, "bone"));
    if (slot.bone < 0) return fail("slot names an unknown bone");
    slot.attachment = Text(s, "attachment");
    slot.colour = Colour(s, "color");
    slot.blend = BlendOf(Text(s, "blend"));
    data->slots.push_back(std::move(slot));
  }
  if (!ReadSkins(Field(root, "skins"), atlas, data)) return fail("skin names an unknown slot or a bad attachment");
  EachField(Field(root, "events"), [&](const char* eventName, json_object* eventValue) {
    data->events.push_back({eventName, int32_t(Number(eventValue, "int", 0)), Number(eventValue, "float", 0),
                            Text(eventValue, "string")});
    return true;
  });
  if (!EachField(Field(root, "animations"), [&](const char* name, json_object* value) {
        return ReadAnimation(name, value, data);
      }))
    return fail("animation names an unknown bone or slot");
  return true;
}

}  // namespace

bool SkeletonData_Parse(const char* text, size_t length, const SkeletonAtlas& atlas, SkeletonData* data,
                        std::string* error) {
  if (length > kSkeletonMaxTextBytes) {
    if (error != nullptr) *error = "skeleton text is too large";
    return false;
  }
  std::unique_ptr<json_tokener, decltype(&json_tokener_free)> tokener(json_tokener_new(), json_tokener_free);
  JsonPtr root(json_tokener_parse_ex(tokener.get(), text, int(length)), json_object_put);
  if (root == nullptr || !json_object_is_type(root.get(), json_type_object)) {
    if (error != nullptr) *error = "skeleton text is not a JSON object";
    return false;
  }
  return ReadSkeleton(root.get(), atlas, data, error);
}
