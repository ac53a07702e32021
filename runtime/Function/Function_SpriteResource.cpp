// Sprite resource queries and the texture residency built-ins: a sprite's
// size, origin, box and flags; making the textures of sprites, texture
// groups and pages resident ahead of drawing, or releasing them.
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "runtime/Background/Background_Class.h"
#include "runtime/Background/Background_Main.h"
#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Resource.h"
#include "runtime/Function/ResourceBuiltinSupport.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Sprite/SkeletonAnimation.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

#define SPRITE_RESOURCE_BUILTIN(name) RESOURCE_BUILTIN(name)

int32_t textureDebugLevel = 0;

void Answer(ScriptValue& result, double value) { AnswerReal(result, value); }

// A getter of one sprite field; -1 for a missing sprite.
template <typename Read>
void AnswerSprite(ScriptValue& result, ScriptValue* args, Read&& read) {
  AnswerResourceField(result, KVGI32(args, 0), Sprite_FromIndex, read, -1.0);
}

#define SPRITE_GETTER(name, expression) \
  SPRITE_RESOURCE_BUILTIN(name) { AnswerSprite(result, args, [](const CSprite& s) { return expression; }); }

SPRITE_GETTER(F_SpriteGetNumber, s.number)
SPRITE_GETTER(F_SpriteGetWidth, s.width)
SPRITE_GETTER(F_SpriteGetHeight, s.height)
SPRITE_GETTER(F_SpriteGetXOffset, s.xoffset)
SPRITE_GETTER(F_SpriteGetYOffset, s.yoffset)
SPRITE_GETTER(F_SpriteGetBboxMode, s.bbox_mode)
SPRITE_GETTER(F_SpriteGetBboxLeft, s.bbox_left)
SPRITE_GETTER(F_SpriteGetBboxRight, s.bbox_right)
SPRITE_GETTER(F_SpriteGetBboxTop, s.bbox_top)
SPRITE_GETTER(F_SpriteGetBboxBottom, s.bbox_bottom)
SPRITE_GETTER(F_SpriteGetTransparent, s.transparent ? 1 : 0)
SPRITE_GETTER(F_SpriteGetSmooth, s.smooth ? 1 : 0)
SPRITE_GETTER(F_SpriteGetPreload, s.preload ? 1 : 0)
SPRITE_GETTER(F_SpriteGetPrecise, s.precise ? 1 : 0)

// The speed getters also say on the console which sprite was missing.
template <typename Read>
void AnswerSpeed(ScriptValue& result, ScriptValue* args, Read&& read) {
  const int32_t index = KVGI32(args, 0);
  const CSprite* sprite = Sprite_FromIndex(index);
  if (sprite == nullptr) OutputConsole->Output("Sprite id %d not found\n", index);
  Answer(result, sprite != nullptr ? double(read(*sprite)) : -1.0);
}
SPRITE_RESOURCE_BUILTIN(F_SpriteGetSpeed) { AnswerSpeed(result, args, [](const CSprite& s) { return s.speed; }); }
SPRITE_RESOURCE_BUILTIN(F_SpriteGetSpeedType) {
  AnswerSpeed(result, args, [](const CSprite& s) { return s.speed_type; });
}

SPRITE_RESOURCE_BUILTIN(F_SpriteExists) { Answer(result, Sprite_Exists(KVGI32(args, 0)) ? 1 : 0); }
SPRITE_RESOURCE_BUILTIN(F_SpriteGetName) { AssignValueString(result, Sprite_GetName(KVGI32(args, 0))); }
SPRITE_RESOURCE_BUILTIN(F_SpriteGetTpe) { Answer(result, 0); }
SPRITE_RESOURCE_BUILTIN(F_SpriteSetOffset) {
  const int32_t index = KVGI32(args, 0);
  if (CSprite* sprite = Sprite_FromIndex(index)) {
    sprite->xoffset = KVGI32(args, 1);
    sprite->yoffset = KVGI32(args, 2);
    RefreshInstancesOfSprite(index);
  }
}

// ---------------------------------------------------------------------------
// Residency

using TextureOperation = void (*)(Texture*);

void OnPage(int32_t pageIndex, TextureOperation operation) {
  if (Texture* texture = TexturePage_GetTexture(pageIndex)) operation(texture);
}

void OnReference(int64_t reference, TextureOperation operation) {
  if (reference == -1) return;
  TextureRefTarget target;
  if (TextureRef_Lookup(reference, &target)) OnPage(target.page, operation);
}

// One sprite's textures made resident or released (a skeleton sprite's are
// its atlas pages). 0 when done, -1 for a vector sprite, and a console line
// naming the member for the missing and vector cases.
int32_t SpriteResidencyOf(int32_t index, const char* name, TextureOperation operation) {
  const CSprite* sprite = Sprite_FromIndex(index);
  if (sprite == nullptr) {
    OutputConsole->Output("%s: Sprite id %d not found\n", name, index);
    return 0;
  }
  if (sprite->kind == SPRITE_KIND_VECTOR) {
    OutputConsole->Output("%s: not supported for vector sprites (sprite id %d)\n", name, index);
    return -1;
  }
  if (sprite->kind == SPRITE_KIND_SKELETON) {
    if (sprite->skeleton == nullptr) return -1;
    for (int32_t page = 0; page < sprite->skeleton->GetAtlasPageCount(); ++page)
      OnPage(sprite->skeleton->GetAtlasPageTexture(page), operation);
    return 0;
  }
  if (sprite->kind != SPRITE_KIND_BITMAP) return -1;
  for (int32_t frame = 0; frame < sprite->number; ++frame) OnReference(sprite->GetFrameTexture(frame), operation);
  return 0;
}

int32_t BackgroundResidencyOf(int32_t index, const char* name, TextureOperation operation) {
  const CBackground* background = Background_FromIndex(index);
  if (background == nullptr) {
    OutputConsole->Output("%s: Background id %d not found\n", name, index);
    return 0;
  }
  OnReference(int64_t(background->GetTexture()), operation);
  return 0;
}

using ResidencyOf = int32_t (*)(int32_t index, const char* name, TextureOperation operation);

// The single forms: flushing draws the batch out first, so that no queued
// drawing refers to a texture that is about to go.
void Residency(ScriptValue& result, ScriptValue* args, const char* name, ResidencyOf of, TextureOperation operation,
               bool flush) {
  const int32_t index = KVGI32(args, 0);
  if (flush) Batch_Flush();
  Answer(result, of(index, name, operation));
}

// The array forms walk a one-row array of indices to its end; a wrong entry
// is reported and skipped.
void ResidencyMulti(ScriptValue& result, ScriptValue* args, const char* name, ResidencyOf of,
                    TextureOperation operation, bool flush) {
  Answer(result, -1);
  const ScriptValue& list = args[0];
  if (list.Kind() != KIND_ARRAY) {
    OutputConsole->Output("%s: parameter should be array of sprite indices\n", name);
    return;
  }
  if (ArrayRowCount(list) != 1) {
    OutputConsole->Output("%s: array parameter invalid\n", name);
    return;
  }
  if (flush) Batch_Flush();
  for (int32_t i = 0; i < ArrayRowLength(list, 0); ++i) {
    const ScriptValue& entry = list.array->rows[0].elements[i];
    if (entry.Kind() != KIND_REAL) {
      OutputConsole->Output("%s: array entry %d has wrong type\n", name, i);
      continue;
    }
    of(int32_t(entry.real), name, operation);
  }
  Answer(result, 0);
}

SPRITE_RESOURCE_BUILTIN(F_SpriteFlush) {
  Residency(result, args, "sprite_flush", SpriteResidencyOf, Texture_Release, true);
}
SPRITE_RESOURCE_BUILTIN(F_SpritePrefetch) {
  Residency(result, args, "sprite_prefetch", SpriteResidencyOf, Texture_PrepareStage0, false);
}
SPRITE_RESOURCE_BUILTIN(F_SpriteFlushMulti) {
  ResidencyMulti(result, args, "sprite_flush_multi", SpriteResidencyOf, Texture_Release, true);
}
SPRITE_RESOURCE_BUILTIN(F_SpritePrefetchMulti) {
  ResidencyMulti(result, args, "sprite_prefetch_multi", SpriteResidencyOf, Texture_PrepareStage0, false);
}
SPRITE_RESOURCE_BUILTIN(F_BackgroundFlush) {
  Residency(result, args, "background_flush", BackgroundResidencyOf, Texture_Release, true);
}
SPRITE_RESOURCE_BUILTIN(F_BackgroundPrefetch) {
  Residency(result, args, "background_prefetch", BackgroundResidencyOf, Texture_PrepareStage0, false);
}
SPRITE_RESOURCE_BUILTIN(F_BackgroundFlushMulti) {
  ResidencyMulti(result, args, "background_flush_multi", BackgroundResidencyOf, Texture_Release, true);
}
SPRITE_RESOURCE_BUILTIN(F_BackgroundPrefetchMulti) {
  ResidencyMulti(result, args, "background_prefetch_multi", BackgroundResidencyOf, Texture_PrepareStage0, false);
}

// A group's pages: the file's, then the atlas pages of its skeleton sprites.
std::vector<int32_t> GroupPages(const TextureGroup& group) {
  std::vector<int32_t> pages(group.pages, group.pages + group.pageCount);
  for (int32_t i = 0; i < group.skeletonSpriteCount && group.skeletonSprites != nullptr; ++i) {
    uint32_t index;
    std::memcpy(&index, group.skeletonSprites + 4 * size_t(i), 4);
    const CSprite* sprite = Sprite_FromIndex(int32_t(index));
    if (sprite == nullptr || sprite->skeleton == nullptr) continue;
    for (int32_t page = 0; page < sprite->skeleton->GetAtlasPageCount(); ++page)
      pages.push_back(sprite->skeleton->GetAtlasPageTexture(page));
  }
  return pages;
}

// texture_flush / texture_prefetch: a group by name or one page.
void TextureResidency(ScriptValue* args, const char* name, TextureOperation operation) {
  if (args[0].Kind() == KIND_STRING) {
    const char* group = KVGS(args, 0);
    const TextureGroup* found = TextureGroup_Find(group);
    if (found == nullptr) {
      OutputConsole->Output("%s(): Texture group %s not found\n", name, group);
      return;
    }
    for (int32_t page : GroupPages(*found)) OnPage(page, operation);
    return;
  }
  OnPage(KVGI32(args, 0), operation);
}

SPRITE_RESOURCE_BUILTIN(F_TextureFlush) {
  Answer(result, -1);
  Batch_Flush();
  TextureResidency(args, "texture_flush", Texture_Release);
}
SPRITE_RESOURCE_BUILTIN(F_TexturePrefetch) {
  Answer(result, -1);
  TextureResidency(args, "texture_prefetch", Texture_PrepareStage0);
}

bool Resident(int32_t pageIndex) {
  const Texture* texture = TexturePage_GetTexture(pageIndex);
  return texture != nullptr && texture->d3d != nullptr && texture->d3d->texture != nullptr;
}

SPRITE_RESOURCE_BUILTIN(F_TextureIsReady) {
  Answer(result, 0);
  if (args[0].Kind() == KIND_STRING) {
    const char* group = KVGS(args, 0);
    const TextureGroup* found = TextureGroup_Find(group);
    if (found == nullptr) {
      OutputConsole->Output("texture_is_ready(): Texture group %s not found\n", group);
      return;
    }
    for (int32_t i = 0; i < found->pageCount; ++i)
      if (!Resident(found->pages[i])) return;
    Answer(result, 1);
    return;
  }
  Answer(result, Resident(KVGI32(args, 0)) ? 1 : 0);
}

// The group lists as arrays of reals: the pages, or the u32 index lists the
// group keeps in the file image.
enum class GroupList { Textures, Sprites, Fonts, Tilesets };

uint32_t ReadU32(const uint8_t* bytes, int32_t i) {
  uint32_t value;
  std::memcpy(&value, bytes + size_t(i) * 4, 4);
  return value;
}

template <GroupList List>
SPRITE_RESOURCE_BUILTIN(F_TextureGroupGet) {
  static constexpr const char* kMessages[] = {
      "texturegroup_get_textures() - needs the name of the texture group",
      "texturegroup_get_sprites() - needs the name of the texture group",
      "texturegroup_get_fonts() - needs the name of the texture group",
      "texturegroup_get_tilesets() - needs the name of the texture group"};
  Answer(result, -1);
  if (argc != 1) {
    ShowErrorMessage(kMessages[int(List)], false);
    return;
  }
  const TextureGroup* group = TextureGroup_Find(KVGS(args, 0));
  std::vector<double> values;
  if (group != nullptr) {
    auto take = [&values](const uint8_t* list, int32_t count) {
      for (int32_t i = 0; i < count && list != nullptr; ++i) values.push_back(double(ReadU32(list, i)));
    };
    switch (List) {
      case GroupList::Textures:
        for (int32_t page : GroupPages(*group)) values.push_back(double(page));
        break;
      case GroupList::Sprites: take(group->sprites, group->spriteCount); break;
      case GroupList::Fonts: take(group->fonts, group->fontCount); break;
      case GroupList::Tilesets: take(group->tilesets, group->tilesetCount); break;
    }
  }
  AssignRealArray(result, int32_t(values.size()), values.data());
}

SPRITE_RESOURCE_BUILTIN(F_TextureDebugMessages) {
  textureDebugLevel = KVGI32(args, 0);
  Answer(result, -1);
}

constexpr ResourceBuiltinEntry kSpriteEntries[] = {
    {"sprite_name", F_SpriteGetName, 1},
    {"sprite_exists", F_SpriteExists, 1},
    {"sprite_get_name", F_SpriteGetName, 1},
    {"sprite_get_number", F_SpriteGetNumber, 1},
    {"sprite_get_width", F_SpriteGetWidth, 1},
    {"sprite_get_height", F_SpriteGetHeight, 1},
    {"sprite_get_transparent", F_SpriteGetTransparent, 1},
    {"sprite_get_smooth", F_SpriteGetSmooth, 1},
    {"sprite_get_preload", F_SpriteGetPreload, 1},
    {"sprite_get_xoffset", F_SpriteGetXOffset, 1},
    {"sprite_get_yoffset", F_SpriteGetYOffset, 1},
    {"sprite_get_bbox_mode", F_SpriteGetBboxMode, 1},
    {"sprite_get_bbox_left", F_SpriteGetBboxLeft, 1},
    {"sprite_get_bbox_right", F_SpriteGetBboxRight, 1},
    {"sprite_get_bbox_top", F_SpriteGetBboxTop, 1},
    {"sprite_get_bbox_bottom", F_SpriteGetBboxBottom, 1},
    {"sprite_get_precise", F_SpriteGetPrecise, 1},
    {"sprite_get_tpe", F_SpriteGetTpe, 2},
    {"sprite_set_offset", F_SpriteSetOffset, 3},
    {"sprite_prefetch", F_SpritePrefetch, 1},
    {"sprite_flush", F_SpriteFlush, 1},
    {"sprite_prefetch_multi", F_SpritePrefetchMulti, 1},
    {"sprite_flush_multi", F_SpriteFlushMulti, 1},
    {"background_prefetch", F_BackgroundPrefetch, 1},
    {"background_prefetch_multi", F_BackgroundPrefetchMulti, 1},
    {"background_flush", F_BackgroundFlush, 1},
    {"background_flush_multi", F_BackgroundFlushMulti, 1},
    {"sprite_get_speed_type", F_SpriteGetSpeedType, 1},
    {"sprite_get_speed", F_SpriteGetSpeed, 1},
    {"texture_flush", F_TextureFlush, 1},
    {"texture_prefetch", F_TexturePrefetch, 1},
    {"texture_is_ready", F_TextureIsReady, 1},
    {"texture_debug_messages", F_TextureDebugMessages, 1},
    {"texturegroup_get_textures", F_TextureGroupGet<GroupList::Textures>, -1},
    {"texturegroup_get_sprites", F_TextureGroupGet<GroupList::Sprites>, -1},
    {"texturegroup_get_fonts", F_TextureGroupGet<GroupList::Fonts>, -1},
    {"texturegroup_get_tilesets", F_TextureGroupGet<GroupList::Tilesets>, -1},
};

}  // namespace

void RegisterSpriteResourceFunctions() {
  RegisterResourceEntries(kSpriteEntries);
}
