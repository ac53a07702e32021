// The skeleton family of built-ins: animations and tracks, skins,
// attachments, bones, slots, bounds and the skeleton draw variants.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Code/Arguments.h"
#include "runtime/DataStructures/DsList.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Function/Function_GraphicsTables.h"
#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Object/Instance.h"
#include "runtime/Sprite/SkeletonAnimation.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

using Args = ScriptValue*;

int32_t I(Args args, int i) { return KVGI32(args, i); }
float F(Args args, int i) { return KVGF(args, i); }
const char* S(Args args, int i) { return KVGS(args, i); }

CSkeletonInstance* SkeletonOf(CInstance* self) { return self != nullptr ? self->GetSkeletonInstance() : nullptr; }

void Real(ScriptValue& result, double value) { AssignValueReal(result, value); }
void Text(ScriptValue& result, const std::string& text) { AssignValueString(result, text.c_str()); }

// The sprite argument as a skeleton sprite, else the error (when given).
CSprite* SkeletonSpriteArg(Args args, int i, const char* error) {
  CSprite* sprite = Sprite_FromIndex(I(args, i));
  if (sprite == nullptr || sprite->kind != SPRITE_KIND_SKELETON || sprite->skeleton == nullptr ||
      !sprite->skeleton->IsValid()) {
    if (error != nullptr) ReportRuntimeError(error, false);
    return nullptr;
  }
  return sprite;
}

bool ListArg(Args args, int i) { return GetDsList(I(args, i)) != nullptr; }

template <void (CSkeletonSprite::*List)(int32_t) const>
void ListBuiltin(ScriptValue& result, Args args, const char* error) {
  Real(result, -1);
  CSprite* sprite = SkeletonSpriteArg(args, 0, error);
  if (sprite == nullptr || !ListArg(args, 1)) return;
  (sprite->skeleton->*List)(I(args, 1));
}

GRAPHICS_BUILTIN(F_SkeletonAnimationSet) {
  Real(result, 0);
  CSkeletonInstance* skeleton = SkeletonOf(self);
  if (skeleton == nullptr) return;
  skeleton->SetAnimation(S(args, 0));
  self->imageIndex = 0;
  skeleton->SetTrackFrame(0, 0);
  Real(result, 1);
}

GRAPHICS_BUILTIN(F_SkeletonAnimationSetExt) {
  Real(result, -1);
  CSkeletonInstance* skeleton = SkeletonOf(self);
  if (skeleton == nullptr) return;
  const int32_t track = I(args, 1);
  skeleton->SetAnimationOnTrack(S(args, 0), track);
  if (track == 0) {
    self->imageIndex = 0;
    skeleton->SetTrackFrame(0, 0);
  }
  Real(result, 1);
}

GRAPHICS_BUILTIN(F_SkeletonAnimationGet) {
  Text(result, "");
  if (CSkeletonInstance* skeleton = SkeletonOf(self))
    Text(result, skeleton->GetTrackAnimationName(argc >= 1 ? I(args, 0) : 0));
}

GRAPHICS_BUILTIN(F_SkeletonAnimationMix) {
  Real(result, -1);
  if (CSkeletonInstance* skeleton = SkeletonOf(self)) {
    skeleton->SetMix(S(args, 0), S(args, 1), F(args, 2));
    Real(result, 1);
  }
}

GRAPHICS_BUILTIN(F_SkeletonAnimationClear) {
  Real(result, 0);
  if (CSkeletonInstance* skeleton = SkeletonOf(self)) skeleton->ClearTrack(I(args, 0));
}

GRAPHICS_BUILTIN(F_SkeletonAnimationGetDuration) {
  CSkeletonInstance* skeleton = SkeletonOf(self);
  Real(result, skeleton != nullptr ? skeleton->GetAnimationDuration(S(args, 0)) : 0.0);
}

GRAPHICS_BUILTIN(F_SkeletonAnimationGetFrames) {
  CSkeletonInstance* skeleton = SkeletonOf(self);
  Real(result, skeleton != nullptr ? skeleton->GetAnimationFrames(S(args, 0)) : 0.0);
}

GRAPHICS_BUILTIN(F_SkeletonAnimationGetFrame) {
  CSkeletonInstance* skeleton = SkeletonOf(self);
  Real(result, skeleton != nullptr ? skeleton->GetTrackFrame(I(args, 0)) : -1.0);
}

GRAPHICS_BUILTIN(F_SkeletonAnimationSetFrame) {
  Real(result, 0);
  if (CSkeletonInstance* skeleton = SkeletonOf(self)) skeleton->SetTrackFrame(I(args, 0), F(args, 1));
}

GRAPHICS_BUILTIN(F_SkeletonAnimationList) {
  ListBuiltin<&CSkeletonSprite::ListAnimations>(result, args, "skeleton_animation_list: Sprite is not a Skeleton");
}
GRAPHICS_BUILTIN(F_SkeletonSkinList) {
  ListBuiltin<&CSkeletonSprite::ListSkins>(result, args, "skeleton_skin_list: Sprite is not a Skeleton");
}
GRAPHICS_BUILTIN(F_SkeletonBoneList) {
  ListBuiltin<&CSkeletonSprite::ListBones>(result, args, "skeleton_bone_list: Sprite is not a Skeleton");
}
GRAPHICS_BUILTIN(F_SkeletonSlotList) {
  ListBuiltin<&CSkeletonSprite::ListSlots>(result, args, "skeleton_slot_list: Sprite is not a Skeleton");
}

GRAPHICS_BUILTIN(F_SkeletonSlotData) {
  ListBuiltin<&CSkeletonSprite::ListSlotData>(result, args, "skeleton_slot_map: Sprite is not a Skeleton");
  if (SkeletonSpriteArg(args, 0, nullptr) != nullptr && FindDsList(I(args, 1)) != nullptr) Real(result, 1);
}

GRAPHICS_BUILTIN(F_SkeletonSlotDataInstance) {
  Real(result, -1);
  CSkeletonInstance* skeleton = SkeletonOf(self);
  if (skeleton == nullptr || !ListArg(args, 0)) return;
  for (size_t s = 0; s < skeleton->slots.size(); ++s) {
    const SkeletonSlotData& d = skeleton->skeletonData->slots[s];
    const SkeletonAttachment* a = skeleton->slots[s].attachment;
    const DsMapPair pairs[] = {{"name", 0, d.name.c_str()},
                               {"bone", 0, skeleton->skeletonData->bones[size_t(d.bone)].name.c_str()},
                               {"attachment", 0, a != nullptr ? a->name.c_str() : "(none)"}};
    DsListAddMapIndex(I(args, 0), CreateDsMapFromPairs(3, pairs));
  }
  Real(result, 1);
}

GRAPHICS_BUILTIN(F_SkeletonSkinSet) {
  Real(result, -1);
  if (CSkeletonInstance* skeleton = SkeletonOf(self)) {
    skeleton->SetSkin(S(args, 0));
    Real(result, 1);
  }
}

GRAPHICS_BUILTIN(F_SkeletonSkinGet) {
  CSkeletonInstance* skeleton = SkeletonOf(self);
  Text(result, skeleton != nullptr ? skeleton->GetSkinName() : "");
}

GRAPHICS_BUILTIN(F_SkeletonAttachmentGet) {
  CSkeletonInstance* skeleton = SkeletonOf(self);
  Text(result, skeleton != nullptr ? skeleton->GetAttachmentName(S(args, 0)) : "");
}

GRAPHICS_BUILTIN(F_SkeletonAttachmentSet) {
  Real(result, -1);
  CSkeletonInstance* skeleton = SkeletonOf(self);
  if (skeleton == nullptr) return;
  const std::string slot = S(args, 0);
  const char* name = nullptr;
  std::string spriteName;
  if (args[1].kind == KIND_STRING) {
    spriteName = S(args, 1);
    name = spriteName.c_str();
  } else if (CSprite* sprite = Sprite_FromIndex(I(args, 1)); sprite != nullptr && sprite->name != nullptr) {
    spriteName = sprite->name;
    name = spriteName.c_str();
    if (skeleton->FindAttachmentName(slot.c_str(), name) == nullptr)
      skeleton->CreateAttachmentFromSprite(name, sprite, 0, float(sprite->xoffset), float(sprite->yoffset), 1, 1, 0,
                                           0xFFFFFFFFu, 1);
  }
  skeleton->SetAttachment(slot.c_str(), name, false);
  Real(result, 1);
}

void CreateAttachment(ScriptValue& result, CInstance* self, Args args, uint32_t colour, float alpha) {
  Real(result, -1);
  CSkeletonInstance* skeleton = SkeletonOf(self);
  CSprite* sprite = Sprite_FromIndex(I(args, 1));
  if (skeleton == nullptr || sprite == nullptr || I(args, 2) < 0) return;
  if (sprite->kind != SPRITE_KIND_BITMAP) {
    OutputConsole->Output("ERROR: Sprite '%s' is not valid for use as an attachment (must be a bitmap)\n",
                          sprite->name != nullptr ? sprite->name : "");
    return;
  }
  const std::string name = S(args, 0);
  if (skeleton->CreateAttachmentFromSprite(name.c_str(), sprite, I(args, 2), F(args, 3), F(args, 4), F(args, 5),
                                           F(args, 6), F(args, 7), colour, alpha))
    Real(result, 1);
}

GRAPHICS_BUILTIN(F_SkeletonAttachmentCreate) { CreateAttachment(result, self, args, 0xFFFFFFFFu, 1.0f); }
GRAPHICS_BUILTIN(F_SkeletonAttachmentCreateColour) {
  CreateAttachment(result, self, args, uint32_t(I(args, 8)), F(args, 9));
}

GRAPHICS_BUILTIN(F_SkeletonCollisionDrawSet) {
  Real(result, -1);
  if (CSkeletonInstance* skeleton = SkeletonOf(self)) {
    skeleton->drawCollision = KVGB(args, 0);
    Real(result, 1);
  }
}

template <bool (CSkeletonInstance::*Operation)(const char*, int32_t)>
void BoneBuiltin(ScriptValue& result, CInstance* self, Args args) {
  Real(result, -1);
  if (CSkeletonInstance* skeleton = SkeletonOf(self)) {
    const std::string bone = S(args, 0);
    Real(result, (skeleton->*Operation)(bone.c_str(), I(args, 1)) ? 1 : 0);
  }
}

bool GetBoneDataOf(CSkeletonInstance* s, const char* bone, int32_t map) { return s->GetBoneData(bone, map); }

GRAPHICS_BUILTIN(F_SkeletonBoneDataGet) {
  Real(result, -1);
  if (CSkeletonInstance* skeleton = SkeletonOf(self)) {
    const std::string bone = S(args, 0);
    Real(result, GetBoneDataOf(skeleton, bone.c_str(), I(args, 1)) ? 1 : 0);
  }
}
GRAPHICS_BUILTIN(F_SkeletonBoneDataSet) { BoneBuiltin<&CSkeletonInstance::SetBoneData>(result, self, args); }
GRAPHICS_BUILTIN(F_SkeletonBoneStateGet) { BoneBuiltin<&CSkeletonInstance::GetBoneState>(result, self, args); }
GRAPHICS_BUILTIN(F_SkeletonBoneStateSet) { BoneBuiltin<&CSkeletonInstance::SetBoneState>(result, self, args); }

GRAPHICS_BUILTIN(F_SkeletonSlotColourSet) {
  Real(result, -1);
  if (CSkeletonInstance* skeleton = SkeletonOf(self)) {
    const std::string slot = S(args, 0);
    skeleton->SetSlotColour(slot.c_str(), uint32_t(I(args, 1)));
    skeleton->SetSlotAlpha(slot.c_str(), F(args, 2));
    Real(result, 1);
  }
}

GRAPHICS_BUILTIN(F_SkeletonSlotColourGet) {
  CSkeletonInstance* skeleton = SkeletonOf(self);
  Real(result, skeleton != nullptr ? double(skeleton->GetSlotColour(S(args, 0))) : -1.0);
}

GRAPHICS_BUILTIN(F_SkeletonSlotAlphaGet) {
  CSkeletonInstance* skeleton = SkeletonOf(self);
  Real(result, skeleton != nullptr ? double(skeleton->GetSlotAlpha(S(args, 0))) : -1.0);
}

GRAPHICS_BUILTIN(F_SkeletonGetMinMax) {
  double values[4] = {0, 0, 0, 0};
  float minX, minY, maxX, maxY;
  CSkeletonInstance* skeleton = SkeletonOf(self);
  if (skeleton != nullptr && skeleton->GetBoundsRect(&minX, &minY, &maxX, &maxY)) {
    values[0] = minX, values[1] = minY, values[2] = maxX, values[3] = maxY;
  }
  AssignRealArray(result, 4, values);
}

GRAPHICS_BUILTIN(F_SkeletonGetNumBounds) {
  CSkeletonInstance* skeleton = SkeletonOf(self);
  Real(result, skeleton != nullptr ? skeleton->GetBoundsCount() : 0);
}

// [point count, attachment name, x0, y0, x1, y1, ...]
GRAPHICS_BUILTIN(F_SkeletonGetBounds) {
  CSkeletonInstance* skeleton = SkeletonOf(self);
  std::string name;
  int32_t count = 0;
  std::vector<float> points;
  if (skeleton == nullptr || !skeleton->GetBoundsPolygon(I(args, 0), &name, &count, &points)) points.clear(), count = 0;
  std::vector<double> values(2 + points.size(), 0.0);
  values[0] = count;
  for (size_t i = 0; i < points.size(); ++i) values[2 + i] = points[i];
  AssignRealArray(result, int32_t(values.size()), values.data());
  AssignValueString(result.array->rows[0].elements[1], name.c_str());
}

GRAPHICS_BUILTIN(F_SkeletonFindSlot) {
  Real(result, 0);
  CSkeletonInstance* skeleton = SkeletonOf(self);
  if (skeleton == nullptr) return;
  if (!ListArg(args, 2)) return;
  CSprite* sprite = Sprite_FromIndex(self->spriteIndex);
  if (sprite == nullptr) return;
  DsListClearDirect(I(args, 2));
  const float frame = SkeletonWrap(self->imageIndex, skeleton->GetTrackDurationFrames(sprite, 0));
  skeleton->Pose(frame, self->x, self->y, self->imageXScale, self->imageYScale, self->imageAngle, self, sprite);
  std::vector<std::string> names;
  skeleton->FindSlotsAtPoint(F(args, 0), F(args, 1), &names);
  CDS_List* list = FindDsList(I(args, 2));
  for (const std::string& n : names) {
    ScriptValue v{};
    AssignValueString(v, n.c_str());
    list->Add(v);
    FreeValue(v);
  }
  Real(result, double(names.size()));
}

// The animation and skin arguments: a string names one, anything else none.
std::string NameArg(Args args, int i, bool* given) {
  *given = args[i].kind == KIND_STRING;
  return *given ? S(args, i) : "";
}

GRAPHICS_BUILTIN(F_DrawSkeleton) {
  Real(result, -1);
  CSprite* sprite = SkeletonSpriteArg(args, 0, nullptr);
  if (sprite == nullptr) return;
  bool hasAnimation, hasSkin;
  const std::string animation = NameArg(args, 1, &hasAnimation), skin = NameArg(args, 2, &hasSkin);
  CInstance* instance = self != nullptr && self->spriteIndex == I(args, 0) ? self : nullptr;
  sprite->skeleton->DrawAnimated(sprite, hasAnimation ? animation.c_str() : nullptr, hasSkin ? skin.c_str() : nullptr,
                                 float(I(args, 3)), F(args, 4), F(args, 5), F(args, 6), F(args, 7), F(args, 8),
                                 uint32_t(I(args, 9)), F(args, 10), instance);
}

GRAPHICS_BUILTIN(F_DrawSkeletonTime) {
  Real(result, -1);
  CSprite* sprite = SkeletonSpriteArg(args, 0, nullptr);
  if (sprite == nullptr) return;
  bool hasAnimation, hasSkin;
  const std::string animation = NameArg(args, 1, &hasAnimation), skin = NameArg(args, 2, &hasSkin);
  sprite->skeleton->DrawAtTime(sprite, hasAnimation ? animation.c_str() : nullptr, hasSkin ? skin.c_str() : nullptr,
                               F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7), F(args, 8),
                               uint32_t(I(args, 9)), F(args, 10));
}

GRAPHICS_BUILTIN(F_DrawSkeletonInstance) {
  Real(result, -1);
  const int32_t id = I(args, 0);
  CInstance* instance = id >= 0 ? FindInstanceById(id) : nullptr;
  if (instance == nullptr) {
    DebugConsole->Output("skeleton_draw_instance: could not find specified instance %d\n", id);
    return;
  }
  CSkeletonInstance* source = instance->GetSkeletonInstance();
  if (source == nullptr) {
    DebugConsole->Output("skeleton_draw_instance: specified instance %d does not have skeleton data\n", id);
    return;
  }
  CSprite* sprite = Sprite_FromIndex(instance->spriteIndex);
  if (sprite == nullptr || sprite->kind != SPRITE_KIND_SKELETON || sprite->skeleton == nullptr) return;
  bool hasAnimation, hasSkin;
  const std::string animation = NameArg(args, 1, &hasAnimation), skin = NameArg(args, 2, &hasSkin);
  // A copy of the source, so that drawing never changes its state.
  std::unique_ptr<CSkeletonInstance> copy(source->Clone());
  sprite->skeleton->DrawCopy(*copy, *source, hasAnimation ? animation.c_str() : nullptr,
                             hasSkin ? skin.c_str() : nullptr, float(I(args, 3)), F(args, 4), F(args, 5), F(args, 6),
                             F(args, 7), F(args, 8), uint32_t(I(args, 9)), F(args, 10));
}

GRAPHICS_BUILTIN(F_DrawSkeletonCollision) {
  Real(result, -1);
  CSprite* sprite = SkeletonSpriteArg(args, 0, nullptr);
  if (sprite == nullptr) return;
  bool hasAnimation;
  const std::string animation = NameArg(args, 1, &hasAnimation);
  sprite->skeleton->DrawCollision(sprite, hasAnimation ? animation.c_str() : nullptr, float(I(args, 2)), F(args, 3),
                                  F(args, 4), F(args, 5), F(args, 6), F(args, 7));
}

constexpr GraphicsRegistration kSkeletonFunctions[] = {
    {"skeleton_animation_set", F_SkeletonAnimationSet, 1},
    {"skeleton_animation_set_ext", F_SkeletonAnimationSetExt, 2},
    {"skeleton_animation_get", F_SkeletonAnimationGet, 0},
    {"skeleton_animation_get_ext", F_SkeletonAnimationGet, 1},
    {"skeleton_animation_mix", F_SkeletonAnimationMix, 3},
    {"skeleton_animation_clear", F_SkeletonAnimationClear, 1},
    {"skeleton_animation_get_duration", F_SkeletonAnimationGetDuration, 1},
    {"skeleton_animation_get_frames", F_SkeletonAnimationGetFrames, 1},
    {"skeleton_animation_get_frame", F_SkeletonAnimationGetFrame, 1},
    {"skeleton_animation_set_frame", F_SkeletonAnimationSetFrame, 2},
    {"skeleton_animation_list", F_SkeletonAnimationList, 2},
    {"skeleton_skin_list", F_SkeletonSkinList, 2},
    {"skeleton_bone_list", F_SkeletonBoneList, 2},
    {"skeleton_slot_list", F_SkeletonSlotList, 2},
    {"skeleton_slot_data", F_SkeletonSlotData, 2},
    {"skeleton_slot_data_instance", F_SkeletonSlotDataInstance, 1},
    {"skeleton_skin_set", F_SkeletonSkinSet, 2},
    {"skeleton_skin_get", F_SkeletonSkinGet, 2},
    {"skeleton_attachment_get", F_SkeletonAttachmentGet, 2},
    {"skeleton_attachment_set", F_SkeletonAttachmentSet, 2},
    {"skeleton_attachment_create", F_SkeletonAttachmentCreate, 8},
    {"skeleton_attachment_create_colour", F_SkeletonAttachmentCreateColour, 10},
    {"skeleton_attachment_create_color", F_SkeletonAttachmentCreateColour, 10},
    {"skeleton_collision_draw_set", F_SkeletonCollisionDrawSet, 1},
    {"skeleton_bone_data_get", F_SkeletonBoneDataGet, 2},
    {"skeleton_bone_data_set", F_SkeletonBoneDataSet, 2},
    {"skeleton_bone_state_get", F_SkeletonBoneStateGet, 2},
    {"skeleton_bone_state_set", F_SkeletonBoneStateSet, 2},
    {"skeleton_slot_colour_set", F_SkeletonSlotColourSet, 3},
    {"skeleton_slot_color_set", F_SkeletonSlotColourSet, 3},
    {"skeleton_slot_colour_get", F_SkeletonSlotColourGet, 1},
    {"skeleton_slot_color_get", F_SkeletonSlotColourGet, 1},
    {"skeleton_slot_alpha_get", F_SkeletonSlotAlphaGet, 1},
    {"skeleton_get_minmax", F_SkeletonGetMinMax, 0},
    {"skeleton_get_num_bounds", F_SkeletonGetNumBounds, 0},
    {"skeleton_get_bounds", F_SkeletonGetBounds, 1},
    {"skeleton_find_slot", F_SkeletonFindSlot, 3},
    {"draw_skeleton", F_DrawSkeleton, 11},
    {"draw_skeleton_time", F_DrawSkeletonTime, 11},
    {"draw_skeleton_instance", F_DrawSkeletonInstance, 11},
    {"draw_skeleton_collision", F_DrawSkeletonCollision, 9},
};

}  // namespace

GraphicsRegistrationTable SkeletonFunctionTable() { return MakeTable(kSkeletonFunctions); }
