// The texture and UV built-ins: the texture behind a sprite frame, where an
// image lies on its page, and the sampling switches.
#include <cmath>

#include "runtime/Background/Background_Class.h"
#include "runtime/Background/Background_Main.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Font/Font_Class.h"
#include "runtime/Font/Font_Main.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Function/Function_GraphicsTables.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Object/Instance.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Error.h"

int32_t TextureGlobalScale = 1;

namespace {

using Args = ScriptValue*;

constexpr double kDefaultUvs[8] = {0, 0, 1, 1, 0, 0, 1, 1};

// The UV array of an entry on its page's texture; the default without one.
void SetEntryUvs(ScriptValue& result, const TexturePageEntry* e, int32_t count) {
  const Texture* texture = e != nullptr ? TexturePage_GetTexture(e->page) : nullptr;
  if (texture == nullptr || texture->width <= 0 || texture->height <= 0) {
    return AssignRealArray(result, count, kDefaultUvs);
  }
  const double w = texture->width, h = texture->height;
  const double values[8] = {e->sourceX / w,
                            e->sourceY / h,
                            (e->sourceX + e->targetWidth) / w,
                            (e->sourceY + e->targetHeight) / h,
                            double(e->targetX),
                            double(e->targetY),
                            e->boundingWidth != 0 ? double(e->sourceWidth) / e->boundingWidth : 0.0,
                            e->boundingHeight != 0 ? double(e->sourceHeight) / e->boundingHeight : 0.0};
  AssignRealArray(result, count, values);
}

int32_t SubimageArg(CInstance* self, Args args) {
  const int32_t subimage = KVGI32(args, 1);
  return subimage < 0 && self != nullptr ? int32_t(std::floor(self->imageIndex)) : subimage;
}

GRAPHICS_BUILTIN(F_SpriteGetTexture) {
  const CSprite* sprite = Sprite_FromIndex(KVGI32(args, 0));
  if (sprite == nullptr) return ReportRuntimeError("Trying to get texture from non-existing sprite.", false);
  if (sprite->kind == SPRITE_KIND_VECTOR) {
    ReportRuntimeError("sprite_get_texture: not supported for vector sprites", false);
    return AssignValueReal(result, -1.0);
  }
  if (sprite->kind == SPRITE_KIND_SKELETON) {
    ReportRuntimeError("sprite_get_texture: not supported for skeleton based sprites", false);
    return AssignValueReal(result, -1.0);
  }
  SetResultTextureRef(result, sprite->GetFrameTexture(SubimageArg(self, args)));
}

GRAPHICS_BUILTIN(F_SpriteGetUvs) {
  const CSprite* sprite = Sprite_FromIndex(KVGI32(args, 0));
  if (sprite == nullptr) return ReportRuntimeError("Trying to get texture from non-existing sprite.", false);
  if (sprite->kind != SPRITE_KIND_BITMAP) return ReportRuntimeError("sprite_get_uvs: not supported for vector sprites", false);
  SetEntryUvs(result, sprite->number > 0 ? sprite->FrameEntry(SubimageArg(self, args)) : nullptr, 8);
}

// Backgrounds (and tile sets, which are backgrounds) and fonts hand out
// the entry they are drawn from; a run-time image has only its page, whose
// UVs are the default.
template <typename Resource>
void AnswerTexture(ScriptValue& result, const Resource* resource, const char* missing) {
  if (resource == nullptr) return ReportRuntimeError(missing, false);
  SetResultTextureRef(result, int64_t(resource->GetTexture()));
}

constexpr char kNoBackground[] = "Trying to get texture from non-existing background.";
constexpr char kNoFont[] = "trying to get texture from non-existing font";

GRAPHICS_BUILTIN(F_BackgroundGetTexture) { AnswerTexture(result, Background_FromIndex(KVGI32(args, 0)), kNoBackground); }
GRAPHICS_BUILTIN(F_FontGetTexture) { AnswerTexture(result, Font_FromIndex(KVGI32(args, 0)), kNoFont); }

GRAPHICS_BUILTIN(F_BackgroundGetUvs) {
  const CBackground* background = Background_FromIndex(KVGI32(args, 0));
  if (background == nullptr) return ReportRuntimeError(kNoBackground, false);
  SetEntryUvs(result, background->GetEntry(), 8);
}

GRAPHICS_BUILTIN(F_FontGetUvs) {
  const CFontTS* font = Font_FromIndex(KVGI32(args, 0));
  if (font == nullptr) return ReportRuntimeError(kNoFont, false);
  SetEntryUvs(result, font->Entry(), 4);
}

int64_t HandleArg(Args args) { return int64_t(KVGPTR(args, 0)); }

GRAPHICS_BUILTIN(F_TextureExists) {
  const int64_t handle = HandleArg(args);
  AssignValueBool(result, handle >= 0 && handle < TexturePage_SlotCount() && TexturePage_Exists(int32_t(handle)));
}

GRAPHICS_BUILTIN(F_TextureGetWidth) {
  const int64_t handle = HandleArg(args);
  const bool page = handle >= 0 && handle < TexturePage_SlotCount();
  AssignValueReal(result, page ? TexturePage_GetWidthRatio(int32_t(handle)) : 1.0);
}

GRAPHICS_BUILTIN(F_TextureGetHeight) {
  const int64_t handle = HandleArg(args);
  const bool page = handle >= 0 && handle < TexturePage_SlotCount();
  AssignValueReal(result, page ? TexturePage_GetHeightRatio(int32_t(handle)) : 1.0);
}

GRAPHICS_BUILTIN(F_TextureGetUvs) {
  const int64_t handle = HandleArg(args);
  TextureRefTarget target;
  // Page indices (and -1) answer the default; only issued entries are read.
  const bool entry = handle > TexturePage_SlotCount() && TextureRef_Lookup(handle, &target);
  SetEntryUvs(result, entry ? target.entry : nullptr, 8);
}

GRAPHICS_BUILTIN(F_TextureGlobalScale) {
  const int32_t n = KVGI32(args, 0);
  if (n <= 0 || (n & (n - 1)) != 0)
    ReportScriptError("texture global scale needs to be a positive power of 2 integer (i.e. 1, 2, 4, 8....)");
  TextureGlobalScale = n;
}

GRAPHICS_BUILTIN(F_TexturePreload) { TexturePage_Prepare(int32_t(HandleArg(args))); }
GRAPHICS_BUILTIN(F_TextureSetPriority) { TexturePage_SetPriority(int32_t(HandleArg(args)), KVGI32(args, 1)); }
GRAPHICS_BUILTIN(F_TextureSetBlending) { Batch_Flush(); }
GRAPHICS_BUILTIN(F_TextureSetInterpolation) { GPUState_SetTexFilter(KVGB(args, 0)); }
GRAPHICS_BUILTIN(F_TextureSetInterpolationExt) {
  const int32_t stage = KVGI32(args, 0);
  if (stage >= 0 && stage < kSamplerStageCount) GPUState_SetTexFilterStage(stage, KVGB(args, 1));
}
GRAPHICS_BUILTIN(F_TextureSetRepeat) { GPUState_SetTexRepeat(KVGB(args, 0)); }
GRAPHICS_BUILTIN(F_TextureSetRepeatExt) {
  const int32_t stage = KVGI32(args, 0);
  if (stage >= 0 && stage < kSamplerStageCount) GPUState_SetTexRepeatStage(stage, KVGB(args, 1));
}

constexpr GraphicsRegistration kTextureFunctions[] = {
    {"sprite_get_texture", F_SpriteGetTexture, 2},
    {"sprite_get_uvs", F_SpriteGetUvs, 2},
    {"background_get_texture", F_BackgroundGetTexture, 1},
    {"background_get_uvs", F_BackgroundGetUvs, 1},
    {"tileset_get_texture", F_BackgroundGetTexture, 1},
    {"tileset_get_uvs", F_BackgroundGetUvs, 1},
    {"font_get_texture", F_FontGetTexture, 1},
    {"font_get_uvs", F_FontGetUvs, 1},
    {"texture_exists", F_TextureExists, 1},
    {"texture_get_width", F_TextureGetWidth, 1},
    {"texture_get_height", F_TextureGetHeight, 1},
    {"texture_get_uvs", F_TextureGetUvs, 1},
    {"texture_global_scale", F_TextureGlobalScale, 1},
    {"texture_preload", F_TexturePreload, 1},
    {"texture_set_priority", F_TextureSetPriority, 2},
    {"texture_set_blending", F_TextureSetBlending, 1},
    {"texture_set_interpolation", F_TextureSetInterpolation, 1},
    {"texture_set_interpolation_ext", F_TextureSetInterpolationExt, 2},
    {"texture_set_repeat", F_TextureSetRepeat, 1},
    {"texture_set_repeat_ext", F_TextureSetRepeatExt, 2},
};

}  // namespace

GraphicsRegistrationTable TextureFunctionTable() { return MakeTable(kTextureFunctions); }
