// The per-instance built-in variables. Each getter writes a number and each
// setter takes the written value as a number first (BuiltinVariableRules.h);
// the instance operations keep the dependent state (speed and direction,
// box, collision tree, untransformed flag) consistent.
#include "runtime/Variable/InstanceVariables.h"

#include <cmath>

#include "runtime/Code/Arguments.h"
#include "runtime/Graphics_API/DisplayCapsSeam.h"
#include "runtime/Object/Instance.h"
#include "runtime/Physics/PhysicsVariables.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/EventMaps.h"
#include "runtime/Run/MainLoopSeam.h"
#include "runtime/Sprite/SkeletonAnimation.h"
#include "runtime/Variable/BuiltinVariableRules.h"
#include "runtime/Variable/BuiltinVariables.h"

namespace {

// A built-in variable needs an instance; without one (code that runs with
// no self) nothing is read or written.
#define REQUIRE_INSTANCE(instance) \
  if ((instance) == nullptr) return false

float AsFloat(const ScriptValue* value) { return float(BuiltinValueAsNumber(*value)); }

// --- Plain fields -------------------------------------------------------------

template <float CInstance::*Field>
bool GetFloatField(CInstance* instance, int32_t, ScriptValue* result) {
  REQUIRE_INSTANCE(instance);
  return BuiltinAnswerNumber(result, instance->*Field);
}

template <float CInstance::*Field>
bool SetFloatField(CInstance* instance, int32_t, ScriptValue* value) {
  REQUIRE_INSTANCE(instance);
  instance->*Field = AsFloat(value);
  return true;
}

template <int32_t CInstance::*Field>
bool GetIntField(CInstance* instance, int32_t, ScriptValue* result) {
  REQUIRE_INSTANCE(instance);
  return BuiltinAnswerNumber(result, instance->*Field);
}

// Setters that go through an instance operation taking a float.
template <void (CInstance::*Operation)(float)>
bool SetThroughFloat(CInstance* instance, int32_t, ScriptValue* value) {
  REQUIRE_INSTANCE(instance);
  (instance->*Operation)(AsFloat(value));
  return true;
}

template <uint32_t Flag>
bool GetFlag(CInstance* instance, int32_t, ScriptValue* result) {
  REQUIRE_INSTANCE(instance);
  return BuiltinAnswerNumber(result, (instance->instanceFlags & Flag) != 0 ? 1.0 : 0.0);
}

void SetFlagBit(CInstance* instance, uint32_t flag, bool on) {
  if (on) instance->instanceFlags |= flag;
  else instance->instanceFlags &= ~flag;
}

// visible, persistent: on for any number that does not round to 0.
template <uint32_t Flag>
bool SetFlagNonZero(CInstance* instance, int32_t, ScriptValue* value) {
  REQUIRE_INSTANCE(instance);
  SetFlagBit(instance, Flag, BuiltinRoundFloat(BuiltinValueAsNumber(*value)) != 0);
  return true;
}

// timeline_running, timeline_loop: on when the rounded number is at least 1.
template <uint32_t Flag>
bool SetFlagAtLeastOne(CInstance* instance, int32_t, ScriptValue* value) {
  REQUIRE_INSTANCE(instance);
  SetFlagBit(instance, Flag, BuiltinFlagFromRounded(BuiltinValueAsNumber(*value)));
  return true;
}

// --- Position and motion ------------------------------------------------------

bool SetX(CInstance* instance, int32_t, ScriptValue* value) {
  REQUIRE_INSTANCE(instance);
  instance->SetPosition(AsFloat(value), instance->y);
  return true;
}

bool SetY(CInstance* instance, int32_t, ScriptValue* value) {
  REQUIRE_INSTANCE(instance);
  instance->SetPosition(instance->x, AsFloat(value));
  return true;
}

// --- Alarms -------------------------------------------------------------------

bool GetAlarm(CInstance* instance, int32_t arrayIndex, ScriptValue* result) {
  REQUIRE_INSTANCE(instance);
  return BuiltinAnswerNumber(result, instance->GetAlarm(BuiltinElementIndex(arrayIndex, INSTANCE_ALARM_COUNT)));
}

// The counter is the floor of the number in single precision: 3.7 gives 3
// and -0.5 gives -1.
bool SetAlarm(CInstance* instance, int32_t arrayIndex, ScriptValue* value) {
  REQUIRE_INSTANCE(instance);
  const int32_t steps = BuiltinTruncate(std::floor(double(AsFloat(value))));
  instance->SetAlarm(BuiltinElementIndex(arrayIndex, INSTANCE_ALARM_COUNT), steps);
  return true;
}

// --- Collision state ----------------------------------------------------------

bool SetSolid(CInstance* instance, int32_t, ScriptValue* value) {
  REQUIRE_INSTANCE(instance);
  instance->SetSolid(BuiltinRoundFloat(BuiltinValueAsNumber(*value)) != 0);
  return true;
}

// A changed depth moves the instance between layers when the step phase ends.
bool SetDepth(CInstance* instance, int32_t, ScriptValue* value) {
  REQUIRE_INSTANCE(instance);
  const float depth = AsFloat(value);
  if (depth == instance->depth) return true;
  instance->depth = depth;
  DepthChangeList.AppendOnce(instance);
  return true;
}

template <int32_t InstanceBBox::*Edge>
bool GetBBoxEdge(CInstance* instance, int32_t, ScriptValue* result) {
  REQUIRE_INSTANCE(instance);
  return BuiltinAnswerNumber(result, instance->BoundingBox().*Edge);
}

bool SetMaskIndex(CInstance* instance, int32_t, ScriptValue* value) {
  REQUIRE_INSTANCE(instance);
  instance->SetMaskIndex(BuiltinRoundFloat(BuiltinValueAsNumber(*value)));
  return true;
}

// --- Sprite and image -----------------------------------------------------------

bool SetSpriteIndex(CInstance* instance, int32_t, ScriptValue* value) {
  REQUIRE_INSTANCE(instance);
  instance->SetSpriteIndex(ValueToInt32(*value));
  return true;
}

bool GetImageIndex(CInstance* instance, int32_t, ScriptValue* result) {
  REQUIRE_INSTANCE(instance);
  return BuiltinAnswerNumber(result, instance->GetImageIndex());
}

bool GetImageSingle(CInstance* instance, int32_t, ScriptValue* result) {
  REQUIRE_INSTANCE(instance);
  return BuiltinAnswerNumber(result, instance->imageSpeed != 0.0f ? -1.0 : double(instance->GetImageIndex()));
}

// A negative number starts the animation; any other shows that one frame.
bool SetImageSingle(CInstance* instance, int32_t, ScriptValue* value) {
  REQUIRE_INSTANCE(instance);
  const double number = BuiltinValueAsNumber(*value);
  if (number < 0.0) {
    instance->imageSpeed = 1.0f;
    return true;
  }
  instance->imageSpeed = 0.0f;
  instance->imageIndex = float(number);
  return true;
}

bool GetImageNumber(CInstance* instance, int32_t, ScriptValue* result) {
  REQUIRE_INSTANCE(instance);
  return BuiltinAnswerNumber(result, instance->GetImageNumber());
}

// Sprite measures scaled by the instance (single-precision products); 0
// without a sprite.
template <int32_t CSprite::*Measure, float CInstance::*Scale>
bool GetScaledSpriteMeasure(CInstance* instance, int32_t, ScriptValue* result) {
  REQUIRE_INSTANCE(instance);
  const CSprite* sprite = Sprite_FromIndex(instance->spriteIndex);
  return BuiltinAnswerNumber(result, sprite != nullptr ? float(sprite->*Measure) * (instance->*Scale) : 0.0f);
}

bool GetImageBlend(CInstance* instance, int32_t, ScriptValue* result) {
  REQUIRE_INSTANCE(instance);
  return BuiltinAnswerNumber(result, double(instance->imageBlend));
}

bool SetImageBlend(CInstance* instance, int32_t, ScriptValue* value) {
  REQUIRE_INSTANCE(instance);
  instance->SetImageBlend(KVGU32(value, 0));
  return true;
}

// --- Path and timeline state ----------------------------------------------------

// A state field, or `absent` when the instance never had a path state.
template <typename Field, Field InstancePathState::*Member, int Absent>
bool GetPathField(CInstance* instance, int32_t, ScriptValue* result) {
  REQUIRE_INSTANCE(instance);
  const InstancePathState* state = instance->pathState;
  return BuiltinAnswerNumber(result, state != nullptr ? double(state->*Member) : double(Absent));
}

template <void (CInstance::*Operation)(int32_t)>
bool SetThroughRoundedFloat(CInstance* instance, int32_t, ScriptValue* value) {
  REQUIRE_INSTANCE(instance);
  (instance->*Operation)(BuiltinRoundFloat(BuiltinValueAsNumber(*value)));
  return true;
}

// --- Event data, display and frame ------------------------------------------------

template <int32_t* MapId>
bool GetEventMap(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, *MapId);
}

bool GetDisplayAA(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, double(DisplaySupportedMultisampleBits & (2u | 4u | 8u | 16u)));
}

bool GetDeltaTime(CInstance*, int32_t, ScriptValue* result) {
  return BuiltinAnswerNumber(result, double(FrameStatistics.deltaTime));
}

bool GetWebGLEnabled(CInstance*, int32_t, ScriptValue* result) { return BuiltinAnswerNumber(result, 1.0); }

// --- Layer ------------------------------------------------------------------------

// Layers the runtime made for a depth are not the game's own: they read -1.
bool GetLayer(CInstance* instance, int32_t, ScriptValue* result) {
  REQUIRE_INSTANCE(instance);
  double layer = -1.0;
  if ((instance->instanceFlags & INSTANCE_ON_LAYER) != 0) {
    const CLayer* found = FindLayerById(CurrentRoom(), instance->layerId);
    if (found != nullptr && !found->dynamic) layer = found->id;
  }
  return BuiltinAnswerNumber(result, layer);
}

// A layer id that names no layer leaves the instance on none, keeping the id.
bool SetLayer(CInstance* instance, int32_t, ScriptValue* value) {
  REQUIRE_INSTANCE(instance);
  CRoom* room = CurrentRoom();
  RemoveInstanceFromLayer(room, instance);
  instance->layerId = BuiltinTruncate(BuiltinValueAsNumber(*value));
  if (CLayer* layer = FindLayerById(room, instance->layerId)) AddInstanceToLayer(room, layer, instance);
  return true;
}

#undef REQUIRE_INSTANCE

}  // namespace

void RegisterInstanceBuiltinVariables() {
  AddBuiltinVariable("x", GetFloatField<&CInstance::x>, SetX);
  AddBuiltinVariable("y", GetFloatField<&CInstance::y>, SetY);
  AddBuiltinVariable("xprevious", GetFloatField<&CInstance::xPrevious>, SetFloatField<&CInstance::xPrevious>);
  AddBuiltinVariable("yprevious", GetFloatField<&CInstance::yPrevious>, SetFloatField<&CInstance::yPrevious>);
  AddBuiltinVariable("xstart", GetFloatField<&CInstance::xStart>, SetFloatField<&CInstance::xStart>);
  AddBuiltinVariable("ystart", GetFloatField<&CInstance::yStart>, SetFloatField<&CInstance::yStart>);
  AddBuiltinVariable("hspeed", GetFloatField<&CInstance::hSpeed>, SetThroughFloat<&CInstance::SetHSpeed>);
  AddBuiltinVariable("vspeed", GetFloatField<&CInstance::vSpeed>, SetThroughFloat<&CInstance::SetVSpeed>);
  AddBuiltinVariable("direction", GetFloatField<&CInstance::direction>, SetThroughFloat<&CInstance::SetDirection>);
  AddBuiltinVariable("speed", GetFloatField<&CInstance::speed>, SetThroughFloat<&CInstance::SetSpeed>);
  AddBuiltinVariable("friction", GetFloatField<&CInstance::friction>, SetFloatField<&CInstance::friction>);
  AddBuiltinVariable("gravity", GetFloatField<&CInstance::gravity>, SetFloatField<&CInstance::gravity>);
  AddBuiltinVariable("gravity_direction", GetFloatField<&CInstance::gravityDirection>,
                     SetFloatField<&CInstance::gravityDirection>);
  AddBuiltinVariable("in_collision_tree", GetFlag<INSTANCE_IN_COLLISION_TREE>, nullptr);
  AddBuiltinVariable("object_index", GetIntField<&CInstance::objectIndex>, nullptr);
  AddBuiltinVariable("id", GetIntField<&CInstance::id>, nullptr);
  AddBuiltinVariable("alarm", GetAlarm, SetAlarm);
  AddBuiltinVariable("solid", GetFlag<INSTANCE_SOLID>, SetSolid);
  AddBuiltinVariable("visible", GetFlag<INSTANCE_VISIBLE>, SetFlagNonZero<INSTANCE_VISIBLE>);
  AddBuiltinVariable("persistent", GetFlag<INSTANCE_PERSISTENT>, SetFlagNonZero<INSTANCE_PERSISTENT>);
  AddBuiltinVariable("depth", GetFloatField<&CInstance::depth>, SetDepth);
  AddBuiltinVariable("bbox_left", GetBBoxEdge<&InstanceBBox::left>, nullptr);
  AddBuiltinVariable("bbox_right", GetBBoxEdge<&InstanceBBox::right>, nullptr);
  AddBuiltinVariable("bbox_top", GetBBoxEdge<&InstanceBBox::top>, nullptr);
  AddBuiltinVariable("bbox_bottom", GetBBoxEdge<&InstanceBBox::bottom>, nullptr);
  AddBuiltinVariable("sprite_index", GetIntField<&CInstance::spriteIndex>, SetSpriteIndex);
  AddBuiltinVariable("image_index", GetImageIndex, SetFloatField<&CInstance::imageIndex>);
  AddBuiltinVariable("image_single", GetImageSingle, SetImageSingle);
  AddBuiltinVariable("image_number", GetImageNumber, nullptr);
  AddBuiltinVariable("sprite_width", GetScaledSpriteMeasure<&CSprite::width, &CInstance::imageXScale>, nullptr);
  AddBuiltinVariable("sprite_height", GetScaledSpriteMeasure<&CSprite::height, &CInstance::imageYScale>, nullptr);
  AddBuiltinVariable("sprite_xoffset", GetScaledSpriteMeasure<&CSprite::xoffset, &CInstance::imageXScale>, nullptr);
  AddBuiltinVariable("sprite_yoffset", GetScaledSpriteMeasure<&CSprite::yoffset, &CInstance::imageYScale>, nullptr);
  AddBuiltinVariable("image_xscale", GetFloatField<&CInstance::imageXScale>,
                     SetThroughFloat<&CInstance::SetImageXScale>);
  AddBuiltinVariable("image_yscale", GetFloatField<&CInstance::imageYScale>,
                     SetThroughFloat<&CInstance::SetImageYScale>);
  AddBuiltinVariable("image_angle", GetFloatField<&CInstance::imageAngle>, SetThroughFloat<&CInstance::SetImageAngle>);
  AddBuiltinVariable("image_alpha", GetFloatField<&CInstance::imageAlpha>, SetThroughFloat<&CInstance::SetImageAlpha>);
  AddBuiltinVariable("image_blend", GetImageBlend, SetImageBlend);
  AddBuiltinVariable("image_speed", GetFloatField<&CInstance::imageSpeed>, SetFloatField<&CInstance::imageSpeed>);
  AddBuiltinVariable("mask_index", GetIntField<&CInstance::maskIndex>, SetMaskIndex);
  AddBuiltinVariable("path_index", GetPathField<int32_t, &InstancePathState::pathIndex, -1>, nullptr);
  AddBuiltinVariable("path_position", GetPathField<float, &InstancePathState::pathPosition, 0>,
                     SetThroughFloat<&CInstance::SetPathPosition>);
  AddBuiltinVariable("path_positionprevious", GetPathField<float, &InstancePathState::pathPositionPrevious, 0>,
                     SetThroughFloat<&CInstance::SetPathPositionPrevious>);
  AddBuiltinVariable("path_speed", GetPathField<float, &InstancePathState::pathSpeed, 0>,
                     SetThroughFloat<&CInstance::SetPathSpeed>);
  AddBuiltinVariable("path_scale", GetPathField<float, &InstancePathState::pathScale, 0>,
                     SetThroughFloat<&CInstance::SetPathScale>);
  AddBuiltinVariable("path_orientation", GetPathField<float, &InstancePathState::pathOrientation, 0>,
                     SetThroughFloat<&CInstance::SetPathOrientation>);
  AddBuiltinVariable("path_endaction", GetPathField<int32_t, &InstancePathState::pathEndAction, 0>,
                     SetThroughRoundedFloat<&CInstance::SetPathEndAction>);
  AddBuiltinVariable("timeline_index", GetPathField<int32_t, &InstancePathState::timelineIndex, -1>,
                     SetThroughRoundedFloat<&CInstance::SetTimelineIndex>);
  AddBuiltinVariable("timeline_position", GetPathField<float, &InstancePathState::timelinePosition, -1>,
                     SetThroughFloat<&CInstance::SetTimelinePosition>);
  AddBuiltinVariable("timeline_speed", GetPathField<float, &InstancePathState::timelineSpeed, -1>,
                     SetThroughFloat<&CInstance::SetTimelineSpeed>);
  AddBuiltinVariable("timeline_running", GetFlag<INSTANCE_TIMELINE_RUNNING>,
                     SetFlagAtLeastOne<INSTANCE_TIMELINE_RUNNING>);
  AddBuiltinVariable("timeline_loop", GetFlag<INSTANCE_TIMELINE_LOOPS>, SetFlagAtLeastOne<INSTANCE_TIMELINE_LOOPS>);
  AddBuiltinVariable("async_load", GetEventMap<&AsyncLoadMapId>, nullptr);
  AddBuiltinVariable("event_data", GetEventMap<&EventDataMapId>, nullptr);
  AddBuiltinVariable("iap_data", GetEventMap<&IapDataMapId>, nullptr);
  RegisterPhysicsBuiltinVariables();
  AddBuiltinVariable("display_aa", GetDisplayAA, nullptr);
  AddBuiltinVariable("delta_time", GetDeltaTime, nullptr);
  AddBuiltinVariable("webgl_enabled", GetWebGLEnabled, nullptr);
  AddBuiltinVariable("layer", GetLayer, SetLayer);
}
