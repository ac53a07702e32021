// The gpu_ built-ins: getters and setters of the pending GPU state, the
// state stack, and the whole state as a ds_map. Nothing here reaches the
// device; the next batch flush commits what changed.
#include "runtime/Function/Function_GPU.h"

#include <cstdio>
#include <cstring>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Function/Function_3D.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Function/Function_Matrix.h"
#include "runtime/Debug/DebuggerMessageSeam.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/GPUStateLinks.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Run/GameDataHooks.h"
#include "runtime/Run/MainLoopSeam.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

using Args = ScriptValue*;
#define GPU_BUILTIN(name) void name(ScriptValue& result, CInstance*, CInstance*, int32_t argc, Args args)

void Misuse(const char* text) { ReportRuntimeError(text, false); }

void SetAllStages(int32_t n, uint32_t value) {
  for (int32_t stage = 0; stage < kSamplerStageCount; ++stage) GPUState_SetSamplerState(stage, n, value);
}

bool ValidStage(int32_t stage) { return stage >= 0 && stage < kSamplerStageCount; }

// The values of a setter: its own arguments, or the first row of a single
// array argument whose length fits. Null after reporting misuse.
ScriptValue* SetterValues(int32_t argc, Args args, int32_t count, bool atLeast, const char* countText,
                          const char* arrayText) {
  if (argc == count) return args;
  if (argc != 1) {
    Misuse(countText);
    return nullptr;
  }
  const int32_t length = ArrayRowCount(args[0]) > 0 ? ArrayRowLength(args[0], 0) : 0;
  const bool fits = atLeast ? length >= count : length == count;
  if (args[0].Kind() != KIND_ARRAY || !fits) {
    Misuse(arrayText);
    return nullptr;
  }
  return args[0].array->rows[0].elements;
}

// ---------------------------------------------------------------------------
// Setters. Each starts its result at -1.

// One render state from a single flag or whole-number argument.
void SetOneRenderState(ScriptValue& result, int32_t argc, Args args, int32_t index, bool flag, const char* text) {
  AssignValueReal(result, -1.0);
  if (argc != 1) return Misuse(text);
  GPUState_SetRenderState(index, flag ? uint32_t(KVGB(args, 0)) : uint32_t(KVGI32(args, 0)));
}

#define FLAG_SETTER(name, index, text) \
  GPU_BUILTIN(name) { SetOneRenderState(result, argc, args, index, true, text); }
#define NUMBER_SETTER(name, index, text) \
  GPU_BUILTIN(name) { SetOneRenderState(result, argc, args, index, false, text); }

FLAG_SETTER(F_GpuSetBlendEnable, eRS_AlphaBlendEnable,
            "gpu_set_blendenable() - wrong number of parameters (takes a single true\false parameter)")
FLAG_SETTER(F_GpuSetZTestEnable, eRS_ZEnable,
            "gpu_set_ztestenable() - wrong number of parameters (takes a single true\false parameter)")
FLAG_SETTER(F_GpuSetZWriteEnable, eRS_ZWriteEnable,
            "gpu_set_zwriteenable() - wrong number of parameters (takes a single true\false parameter)")
FLAG_SETTER(F_GpuSetAlphaTestEnable, eRS_AlphaTestEnable,
            "gpu_set_alphatestenable() - wrong number of parameters (takes a single true\false parameter)")
NUMBER_SETTER(F_GpuSetZFunc, eRS_ZFunc, "gpu_set_zfunc() - should be passed a single parameter")
NUMBER_SETTER(F_GpuSetCullMode, eRS_CullMode, "gpu_set_cullmode() - should be passed a single parameter")
NUMBER_SETTER(F_GpuSetAlphaTestRef, eRS_AlphaRef,
              "gpu_set_alphatestref() - wrong number of parameters (takes a single alpha value (0-255) parameter)")
NUMBER_SETTER(F_GpuSetAlphaTestFunc, eRS_AlphaFunc, "gpu_set_alphatestfunc() - should be passed a single parameter")

void SetBlendFactors(uint32_t src, uint32_t dest, uint32_t srcAlpha, uint32_t destAlpha, uint32_t separate) {
  GPUState_SetRenderState(eRS_SrcBlend, src);
  GPUState_SetRenderState(eRS_DestBlend, dest);
  GPUState_SetRenderState(eRS_SrcBlendAlpha, srcAlpha);
  GPUState_SetRenderState(eRS_DestBlendAlpha, destAlpha);
  GPUState_SetRenderState(eRS_SeparateAlphaBlendEnable, separate);
}

GPU_BUILTIN(F_GpuSetBlendMode) {
  AssignValueReal(result, -1.0);
  if (argc != 1) return Misuse("gpu_set_blendmode() - should be passed a single parameter");
  GPUState_SetBlendMode(KVGI32(args, 0));
  GPUState_SetRenderState(eRS_SeparateAlphaBlendEnable, 0);
}

GPU_BUILTIN(F_GpuSetBlendModeExt) {
  AssignValueReal(result, -1.0);
  ScriptValue* values = SetterValues(argc, args, 2, true, "gpu_set_blendmode_ext() - should be passed two parameters",
                                     "gpu_set_blendmode_ext() - invalid array (must be 2 values)");
  if (values == nullptr) return;
  const uint32_t src = uint32_t(KVGI32(values, 0)), dest = uint32_t(KVGI32(values, 1));
  SetBlendFactors(src, dest, src, dest, 0);
}

GPU_BUILTIN(F_GpuSetBlendModeExtSepAlpha) {
  AssignValueReal(result, -1.0);
  ScriptValue* values =
      SetterValues(argc, args, 4, false, "gpu_set_blendmode_ext_sepalpha() - should be passed four parameters",
                   "gpu_set_blendmode_ext_sepalpha() - invalid array (must be 4 values)");
  if (values == nullptr) return;
  SetBlendFactors(uint32_t(KVGI32(values, 0)), uint32_t(KVGI32(values, 1)), uint32_t(KVGI32(values, 2)),
                  uint32_t(KVGI32(values, 3)), 1);
}

GPU_BUILTIN(F_GpuSetColourWriteEnable) {
  AssignValueReal(result, -1.0);
  ScriptValue* values =
      SetterValues(argc, args, 4, false, "gpu_set_colourwriteenable() - should be passed four parameters",
                   "gpu_set_colourwriteenable() - invalid array (must be 4 values)");
  if (values == nullptr) return;
  uint32_t mask = 0;
  for (int32_t i = 0; i < 4; ++i) mask |= uint32_t(KVGR(values, i) != 0.0) << i;
  GPUState_SetRenderState(eRS_ColourWriteEnable, mask);
}

GPU_BUILTIN(F_GpuSetFog) {
  AssignValueReal(result, -1.0);
  ScriptValue* values =
      SetterValues(argc, args, 4, false, "gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))",
                   "gpu_set_fog() - invalid array (must be 4 values)");
  if (values == nullptr) return;
  const bool enable = KVGB(values, 0);
  GPUState_SetRenderState(eRS_FogEnable, enable);
  if (!enable) return;
  GPUState_SetRenderState(eRS_FogColour, uint32_t(KVGI32(values, 1)) | 0xFF000000u);
  GPUState_SetRenderState(eRS_FogStart, FloatBits(KVGF(values, 2)));
  GPUState_SetRenderState(eRS_FogEnd, FloatBits(KVGF(values, 3)));
}

// How a sampler setter reads its value argument.
enum class SamplerArg { Flag, Number, Real };

uint32_t ReadSamplerValue(Args args, int32_t i, SamplerArg kind) {
  switch (kind) {
    case SamplerArg::Flag: return KVGB(args, i) ? 1u : 0u;
    case SamplerArg::Number: return uint32_t(KVGI32(args, i));
    case SamplerArg::Real: break;
  }
  return FloatBits(KVGF(args, i));
}

// Sets sampler state n of every stage (stage < 0) or of one stage.
void SetSampler(int32_t stage, int32_t n, uint32_t value) {
  if (stage < 0) {
    SetAllStages(n, value);
  } else if (ValidStage(stage)) {
    GPUState_SetSamplerState(stage, n, value);
  }
}

// A sampler setter of every stage (value in args[0]) or of one stage
// (args[0] the stage, args[1] the value).
void SamplerSetter(ScriptValue& result, int32_t argc, Args args, bool perStage, int32_t n, SamplerArg kind,
                   const char* text) {
  AssignValueReal(result, -1.0);
  if (argc != (perStage ? 2 : 1)) return Misuse(text);
  const int32_t stage = perStage ? KVGI32(args, 0) : -1;
  SetSampler(stage, n, ReadSamplerValue(args, perStage ? 1 : 0, kind));
}

#define SAMPLER_SETTER(name, perStage, n, kind, text) \
  GPU_BUILTIN(name) { SamplerSetter(result, argc, args, perStage, n, SamplerArg::kind, text); }

void FilterSetter(ScriptValue& result, int32_t argc, Args args, bool perStage, const char* text) {
  AssignValueReal(result, -1.0);
  if (argc != (perStage ? 2 : 1)) return Misuse(text);
  const int32_t stage = perStage ? KVGI32(args, 0) : -1;
  const uint32_t linear = KVGB(args, perStage ? 1 : 0) ? 1 : 0;
  SetSampler(stage, eSS_MagFilter, linear);
  SetSampler(stage, eSS_MinFilter, linear);
}

void RepeatSetter(ScriptValue& result, int32_t argc, Args args, bool perStage, const char* text) {
  AssignValueReal(result, -1.0);
  if (argc != (perStage ? 2 : 1)) return Misuse(text);
  const int32_t stage = perStage ? KVGI32(args, 0) : -1;
  const uint32_t clamp = KVGB(args, perStage ? 1 : 0) ? 0 : 1;
  SetSampler(stage, eSS_AddressU, clamp);
  SetSampler(stage, eSS_AddressV, clamp);
}

void AnisoSetter(ScriptValue& result, int32_t argc, Args args, bool perStage, const char* text) {
  AssignValueReal(result, -1.0);
  if (argc != (perStage ? 2 : 1)) return Misuse(text);
  const int32_t stage = perStage ? KVGI32(args, 0) : -1;
  const int32_t value = KVGI32(args, perStage ? 1 : 0);
  if (value < 1 || value > 16) {
    DebugConsole->Output("gpu_set_tex_max_aniso() - value must be between 1 and 16\n");
    return;
  }
  SetSampler(stage, eSS_MaxAniso, uint32_t(value));
}

GPU_BUILTIN(F_GpuSetTexFilter) { FilterSetter(result, argc, args, false, "gpu_set_texfilter() - should be passed a single parameter"); }
GPU_BUILTIN(F_GpuSetTexFilterExt) {
  FilterSetter(result, argc, args, true, "gpu_set_texfilter_ext() - incorrect number of parameters, should be (stage,linear)");
}
GPU_BUILTIN(F_GpuSetTexRepeat) { RepeatSetter(result, argc, args, false, "gpu_set_texrepeat() - should be passed a single parameter"); }
GPU_BUILTIN(F_GpuSetTexRepeatExt) {
  RepeatSetter(result, argc, args, true, "gpu_set_texrepeat_ext() - incorrect number of parameters, should be (stage,repeat)");
}
GPU_BUILTIN(F_GpuSetTexMaxAniso) { AnisoSetter(result, argc, args, false, "gpu_set_texmaxaniso() - should be passed a single parameter"); }
GPU_BUILTIN(F_GpuSetTexMaxAnisoExt) {
  AnisoSetter(result, argc, args, true, "gpu_set_texmaxaniso_ext() - incorrect number of parameters, should be (stage,maxaniso)");
}
SAMPLER_SETTER(F_GpuSetTexMipFilter, false, eSS_MipFilter, Number, "gpu_set_texmipfilter() - should be passed a single parameter")
SAMPLER_SETTER(F_GpuSetTexMipFilterExt, true, eSS_MipFilter, Number,
               "gpu_set_texmipfilter_ext() - incorrect number of parameters, should be (stage,filter)")
SAMPLER_SETTER(F_GpuSetTexMipBias, false, eSS_MipBias, Real, "gpu_set_texmipbias() - should be passed a single parameter")
SAMPLER_SETTER(F_GpuSetTexMipBiasExt, true, eSS_MipBias, Real,
               "gpu_set_texmipbias_ext() - incorrect number of parameters, should be (stage,bias)")
SAMPLER_SETTER(F_GpuSetTexMinMip, false, eSS_MinMip, Real, "gpu_set_texminmip() - should be passed a single parameter")
SAMPLER_SETTER(F_GpuSetTexMinMipExt, true, eSS_MinMip, Real,
               "gpu_set_texminmip_ext() - incorrect number of parameters, should be (stage,minmip)")
SAMPLER_SETTER(F_GpuSetTexMaxMip, false, eSS_MaxMip, Real, "gpu_set_texmaxmip() - should be passed a single parameter")
SAMPLER_SETTER(F_GpuSetTexMaxMipExt, true, eSS_MaxMip, Real,
               "gpu_set_texmaxmip_ext() - incorrect number of parameters, should be (stage,maxmip)")
SAMPLER_SETTER(F_GpuSetTexMipEnable, false, eSS_MipEnable, Number, "gpu_set_texmipenable() - should be passed a single parameter")
SAMPLER_SETTER(F_GpuSetTexMipEnableExt, true, eSS_MipEnable, Number,
               "gpu_set_texmipenable_ext() - incorrect number of parameters, should be (stage,mipenable)")

// ---------------------------------------------------------------------------
// Getters

// Reads a pending value of the GPU state, or answers false (leaving the
// result at its initial value) for a bad argument count or stage.
bool GetterPrelude(ScriptValue& result, double initial, int32_t argc, Args args, bool perStage, const char* text,
                   int32_t* stage) {
  AssignValueReal(result, initial);
  if (argc != (perStage ? 1 : 0)) {
    Misuse(text);
    return false;
  }
  *stage = perStage ? KVGI32(args, 0) : 0;
  return ValidStage(*stage);
}

enum class Shown { Flag, Number, Real };

double Show(uint32_t value, Shown shown) {
  switch (shown) {
    case Shown::Flag: return value != 0 ? 1.0 : 0.0;
    case Shown::Number: return double(int32_t(value));
    case Shown::Real: break;
  }
  return double(BitsToFloat(value));
}

void RenderGetter(ScriptValue& result, int32_t argc, Args args, int32_t index, Shown shown, const char* text) {
  int32_t stage;
  if (GetterPrelude(result, 0.0, argc, args, false, text, &stage)) {
    AssignValueReal(result, Show(GPUState_GetRenderState(index), shown));
  }
}

#define RENDER_GETTER(name, index, shown, text) \
  GPU_BUILTIN(name) { RenderGetter(result, argc, args, index, Shown::shown, text); }

RENDER_GETTER(F_GpuGetBlendEnable, eRS_AlphaBlendEnable, Flag, "gpu_get_blendenable() - shouldn't take any arguments")
RENDER_GETTER(F_GpuGetZTestEnable, eRS_ZEnable, Flag, "gpu_get_ztestenable() - shouldn't take any arguments")
RENDER_GETTER(F_GpuGetZFunc, eRS_ZFunc, Number, "gpu_get_zfunc() - shouldn't take any arguments")
RENDER_GETTER(F_GpuGetZWriteEnable, eRS_ZWriteEnable, Flag, "gpu_get_zwriteenable() - shouldn't take any arguments")
RENDER_GETTER(F_GpuGetCullMode, eRS_CullMode, Number, "gpu_get_cullmode() - shouldn't take any arguments")
RENDER_GETTER(F_GpuGetBlendModeSrc, eRS_SrcBlend, Number, "gpu_get_blendmode_src() - shouldn't take any arguments")
RENDER_GETTER(F_GpuGetBlendModeDest, eRS_DestBlend, Number, "gpu_get_blendmode_dest() - shouldn't take any arguments")
RENDER_GETTER(F_GpuGetBlendModeSrcAlpha, eRS_SrcBlendAlpha, Number,
              "gpu_get_blendmode_srcalpha() - shouldn't take any arguments")
RENDER_GETTER(F_GpuGetBlendModeDestAlpha, eRS_DestBlendAlpha, Number,
              "gpu_get_blendmode_destalpha() - shouldn't take any arguments")
RENDER_GETTER(F_GpuGetAlphaTestEnable, eRS_AlphaTestEnable, Flag, "gpu_get_alphatestenable() - shouldn't take any arguments")
RENDER_GETTER(F_GpuGetAlphaTestRef, eRS_AlphaRef, Number, "gpu_get_alphatestref() - shouldn't take any arguments")
RENDER_GETTER(F_GpuGetAlphaTestFunc, eRS_AlphaFunc, Number, "gpu_get_alphatestfunc() - shouldn't take any arguments")

GPU_BUILTIN(F_GpuGetFog) {
  (void)argc, (void)args;  // the argument count is not checked
  const double values[4] = {
      GPUState_GetRenderState(eRS_FogEnable) != 0 ? 1.0 : 0.0,
      double(GPUState_GetRenderState(eRS_FogColour)),
      double(BitsToFloat(GPUState_GetRenderState(eRS_FogStart))),
      double(BitsToFloat(GPUState_GetRenderState(eRS_FogEnd))),
  };
  AssignRealArray(result, 4, values);
}

GPU_BUILTIN(F_GpuGetBlendMode) {
  int32_t stage;
  if (!GetterPrelude(result, -1.0, argc, args, false, "gpu_get_blendmode() - shouldn't take any arguments", &stage)) return;
  const uint32_t src = GPUState_GetRenderState(eRS_SrcBlend), dest = GPUState_GetRenderState(eRS_DestBlend);
  if (src != GPUState_GetRenderState(eRS_SrcBlendAlpha) || dest != GPUState_GetRenderState(eRS_DestBlendAlpha)) return;
  struct Mode {
    uint32_t src, dest;
    int32_t mode;
  };
  constexpr Mode kModes[] = {{eBlend_SrcAlpha, eBlend_InvSrcAlpha, 0},
                             {eBlend_SrcAlpha, eBlend_One, 1},
                             {eBlend_SrcAlpha, eBlend_InvSrcColour, 2},
                             {eBlend_Zero, eBlend_InvSrcColour, 3}};
  for (const Mode& m : kModes) {
    if (m.src == src && m.dest == dest) AssignValueReal(result, m.mode);
  }
}

void RenderArrayGetter(ScriptValue& result, int32_t argc, Args args, const int32_t* indices, int32_t count,
                       const char* text) {
  int32_t stage;
  if (!GetterPrelude(result, -1.0, argc, args, false, text, &stage)) return;
  double values[4];
  for (int32_t i = 0; i < count; ++i) values[i] = double(int32_t(GPUState_GetRenderState(indices[i])));
  AssignRealArray(result, count, values);
}

GPU_BUILTIN(F_GpuGetBlendModeExt) {
  constexpr int32_t kIndices[] = {eRS_SrcBlend, eRS_DestBlend};
  RenderArrayGetter(result, argc, args, kIndices, 2, "gpu_get_blendmode_ext() - shouldn't take any arguments");
}

GPU_BUILTIN(F_GpuGetBlendModeExtSepAlpha) {
  constexpr int32_t kIndices[] = {eRS_SrcBlend, eRS_DestBlend, eRS_SrcBlendAlpha, eRS_DestBlendAlpha};
  RenderArrayGetter(result, argc, args, kIndices, 4, "gpu_get_blendmode_ext_sepalpha() - shouldn't take any arguments");
}

GPU_BUILTIN(F_GpuGetColourWriteEnable) {
  int32_t stage;
  if (!GetterPrelude(result, 0.0, argc, args, false, "gpu_get_colorwriteenable_r() - shouldn't take any arguments",
                     &stage)) {
    return;
  }
  const uint32_t mask = GPUState_GetRenderState(eRS_ColourWriteEnable);
  const double values[4] = {double(mask & 1), double((mask >> 1) & 1), double((mask >> 2) & 1), double((mask >> 3) & 1)};
  AssignRealArray(result, 4, values);
}

// How a sampler getter turns the state into its result.
enum class SamplerShown { IsOne, IsZero, Number, Real };

void SamplerGetter(ScriptValue& result, int32_t argc, Args args, bool perStage, double initial, int32_t n,
                   SamplerShown shown, const char* text) {
  int32_t stage;
  if (!GetterPrelude(result, initial, argc, args, perStage, text, &stage)) return;
  const uint32_t value = GPUState_GetSamplerState(stage, n);
  switch (shown) {
    case SamplerShown::IsOne: return AssignValueReal(result, value == 1 ? 1.0 : 0.0);
    case SamplerShown::IsZero: return AssignValueReal(result, value == 0 ? 1.0 : 0.0);
    case SamplerShown::Number: return AssignValueReal(result, double(int32_t(value)));
    case SamplerShown::Real: return AssignValueReal(result, double(BitsToFloat(value)));
  }
}

#define SAMPLER_GETTER(name, perStage, initial, n, shown, text) \
  GPU_BUILTIN(name) { SamplerGetter(result, argc, args, perStage, initial, n, SamplerShown::shown, text); }

SAMPLER_GETTER(F_GpuGetTexFilter, false, 0.0, eSS_MagFilter, IsOne, "gpu_get_texfilter() - shouldn't take any arguments")
SAMPLER_GETTER(F_GpuGetTexFilterExt, true, 0.0, eSS_MagFilter, IsOne,
               "gpu_get_texfilter_ext() - wrong number of arguments - should take stage index")
SAMPLER_GETTER(F_GpuGetTexRepeat, false, 0.0, eSS_AddressU, IsZero, "gpu_get_texrepeat() - shouldn't take any arguments")
SAMPLER_GETTER(F_GpuGetTexRepeatExt, true, 0.0, eSS_AddressU, IsZero,
               "gpu_get_texrepeat_ext() - wrong number of arguments - should take stage index")
SAMPLER_GETTER(F_GpuGetTexMipFilter, false, -1.0, eSS_MipFilter, Number, "gpu_get_texmipfilter() - shouldn't take any arguments")
SAMPLER_GETTER(F_GpuGetTexMipFilterExt, true, -1.0, eSS_MipFilter, Number,
               "gpu_get_texmipfilter_ext() - incorrect number of parameters, should take stage index")
SAMPLER_GETTER(F_GpuGetTexMipBias, false, -1.0, eSS_MipBias, Real, "gpu_get_texmipbias() - shouldn't take any parameters")
SAMPLER_GETTER(F_GpuGetTexMipBiasExt, true, -1.0, eSS_MipBias, Real,
               "gpu_get_texmipbias_ext() - incorrect number of parameters, should take stage index")
SAMPLER_GETTER(F_GpuGetTexMinMip, false, -1.0, eSS_MinMip, Real, "gpu_get_texminmip() - shouldn't take any parameters")
SAMPLER_GETTER(F_GpuGetTexMinMipExt, true, -1.0, eSS_MinMip, Real,
               "gpu_get_texminmip_ext() - incorrect number of parameters, should take stage index")
SAMPLER_GETTER(F_GpuGetTexMaxMip, false, -1.0, eSS_MaxMip, Real, "gpu_get_texmaxmip() - shouldn't take any parameters")
SAMPLER_GETTER(F_GpuGetTexMaxMipExt, true, -1.0, eSS_MaxMip, Real, "gpu_get_texmaxmip_ext() - should take stage index")
SAMPLER_GETTER(F_GpuGetTexMaxAniso, false, -1.0, eSS_MaxAniso, Number, "gpu_get_texmaxaniso() - shouldn't take any parameters")
SAMPLER_GETTER(F_GpuGetTexMaxAnisoExt, true, -1.0, eSS_MaxAniso, Number, "gpu_get_texmaxaniso_ext() - should take stage index")
SAMPLER_GETTER(F_GpuGetTexMipEnable, false, -1.0, eSS_MipEnable, Number, "gpu_get_texmipenable() - shouldn't take any parameters")
SAMPLER_GETTER(F_GpuGetTexMipEnableExt, true, -1.0, eSS_MipEnable, Number,
               "gpu_get_texmipenable_ext() - should take stage index")

// ---------------------------------------------------------------------------
// The state stack and the whole state as a ds_map

GPU_BUILTIN(F_GpuPushState) { (void)result, (void)argc, (void)args, GPUState_Push(); }
GPU_BUILTIN(F_GpuPopState) { (void)result, (void)argc, (void)args, GPUState_Pop(); }

struct StateKey {
  const char* key;
  int32_t number;  // render state, or sampler state of a stage
  bool isFloat;
};

constexpr StateKey kRenderKeys[] = {
    {"blendenable", eRS_AlphaBlendEnable, false}, {"ztestenable", eRS_ZEnable, false},
    {"zfunc", eRS_ZFunc, false},                  {"zwriteenable", eRS_ZWriteEnable, false},
    {"fogenable", eRS_FogEnable, false},          {"fogcolor", eRS_FogColour, false},
    {"fogstart", eRS_FogStart, true},             {"fogend", eRS_FogEnd, true},
    {"cullmode", eRS_CullMode, false},            {"srcblend", eRS_SrcBlend, false},
    {"destblend", eRS_DestBlend, false},          {"srcblendalpha", eRS_SrcBlendAlpha, false},
    {"destblendalpha", eRS_DestBlendAlpha, false}, {"sepalphaenable", eRS_SeparateAlphaBlendEnable, false},
    {"colorwriteenable", eRS_ColourWriteEnable, false}, {"alphatestenable", eRS_AlphaTestEnable, false},
    {"alphatestref", eRS_AlphaRef, false},        {"alphatestfunc", eRS_AlphaFunc, false},
};

constexpr StateKey kSamplerKeys[] = {
    {"magfilter", eSS_MagFilter, false}, {"minfilter", eSS_MinFilter, false}, {"mipfilter", eSS_MipFilter, false},
    {"addressu", eSS_AddressU, false},   {"addressv", eSS_AddressV, false},   {"mipmip", eSS_MinMip, true},
    {"maxmip", eSS_MaxMip, true},        {"mipbias", eSS_MipBias, true},      {"maxaniso", eSS_MaxAniso, false},
    {"mipenable", eSS_MipEnable, false},
};

double StateAsReal(uint32_t value, bool isFloat) { return isFloat ? double(BitsToFloat(value)) : double(value); }

uint32_t RealAsState(double real, bool isFloat) {
  if (isFloat) return FloatBits(float(real));
  ScriptValue number = MakeRealValue(real);
  return uint32_t(KVGI32(&number, 0));  // low 32 bits, so unsigned colours come back whole
}

GPU_BUILTIN(F_GpuGetState) {
  (void)argc, (void)args;
  AssignValueReal(result, -1.0);
  DsMutexLock lock;
  const int32_t map = CreateDsMapDirect();
  for (const StateKey& k : kRenderKeys) {
    DsMapAddKeyReal(map, k.key, StateAsReal(GPUState_GetRenderState(k.number), k.isFloat));
  }
  for (const StateKey& k : kSamplerKeys) {
    for (int32_t stage = 0; stage < kSamplerStageCount; ++stage) {
      char key[32];
      std::snprintf(key, sizeof key, "%s%d", k.key, stage);
      DsMapAddKeyReal(map, key, StateAsReal(GPUState_GetSamplerState(stage, k.number), k.isFloat));
    }
  }
  AssignValueReal(result, map);
}

// A decimal stage number 0..7 making up the whole of `text`, else -1.
int32_t ParseStage(const char* text) {
  if (text[0] < '0' || text[0] > '7' || text[1] != '\0') return -1;
  return text[0] - '0';
}

void ApplyStateEntry(const char* key, ScriptValue& value) {
  for (const StateKey& k : kRenderKeys) {
    if (std::strcmp(key, k.key) == 0) {
      GPUState_SetRenderState(k.number, RealAsState(KVGR(&value, 0), k.isFloat));
      return;
    }
  }
  for (const StateKey& k : kSamplerKeys) {
    const size_t length = std::strlen(k.key);
    if (std::strncmp(key, k.key, length) != 0) continue;
    // A stage outside 0..7 addresses no sampler state, as with the _ext setters.
    const int32_t stage = ParseStage(key + length);
    if (stage >= 0) GPUState_SetSamplerState(stage, k.number, RealAsState(KVGR(&value, 0), k.isFloat));
    return;
  }
}

GPU_BUILTIN(F_GpuSetState) {
  AssignValueReal(result, -1.0);
  if (argc != 1) return Misuse("gpu_set_state() - wrong number of arguments - should take ds_map");
  const int32_t index = KVGI32(args, 0);
  DsMutexLock lock;
  CDS_Map* map = FindDsMap(index);
  if (map == nullptr) return Misuse("gpu_set_state() - ds_map index is invalid");
  map->ForEachEntry([](MapEntry& entry) {
    const char* key = GetValueString(entry.key);
    if (key == nullptr) return;
    ScriptValue value = entry.value;  // read only: the getters convert a copy of the word
    ApplyStateEntry(key, value);
  });
}

// ---------------------------------------------------------------------------
// Flushes and the legacy alpha-blend switch

GPU_BUILTIN(F_DrawFlush) {
  (void)argc, (void)args;
  Batch_Flush();
  AssignValueReal(result, 0.0);
}

GPU_BUILTIN(F_DrawTextureFlush) {
  (void)argc, (void)args;
  Batch_Flush();
  GPUStateLink_ReleaseAllTextures();
  if (NewDataFormat && !GameDebugOff) Debug_QueueMessage(DEBUGGER_MESSAGE_SURFACE, "%s", "Flushed all textures");
  AssignValueReal(result, 0.0);
}

GPU_BUILTIN(F_DrawEnableAlphaBlend) {
  (void)result;
  if (argc < 1) return;
  GPUState_SetRenderState(eRS_AlphaBlendEnable, KVGB(args, 0));
}

struct Registration {
  const char* name;
  BuiltinFunction handler;
  int argc;
};

constexpr Registration kGpuSetters[] = {
    {"gpu_set_blendenable", F_GpuSetBlendEnable, 1},
    {"gpu_set_ztestenable", F_GpuSetZTestEnable, 1},
    {"gpu_set_zfunc", F_GpuSetZFunc, 1},
    {"gpu_set_zwriteenable", F_GpuSetZWriteEnable, 1},
    {"gpu_set_cullmode", F_GpuSetCullMode, 1},
    {"gpu_set_blendmode", F_GpuSetBlendMode, 1},
    {"gpu_set_blendmode_ext", F_GpuSetBlendModeExt, -1},
    {"gpu_set_blendmode_ext_sepalpha", F_GpuSetBlendModeExtSepAlpha, -1},
    {"gpu_set_colorwriteenable", F_GpuSetColourWriteEnable, -1},
    {"gpu_set_colourwriteenable", F_GpuSetColourWriteEnable, -1},
    {"gpu_set_alphatestenable", F_GpuSetAlphaTestEnable, 1},
    {"gpu_set_alphatestref", F_GpuSetAlphaTestRef, 1},
    {"gpu_set_alphatestfunc", F_GpuSetAlphaTestFunc, 1},
    {"gpu_set_texfilter", F_GpuSetTexFilter, 1},
    {"gpu_set_tex_filter", F_GpuSetTexFilter, 1},
    {"gpu_set_texfilter_ext", F_GpuSetTexFilterExt, 2},
    {"gpu_set_tex_filter_ext", F_GpuSetTexFilterExt, 2},
    {"gpu_set_texrepeat", F_GpuSetTexRepeat, 1},
    {"gpu_set_tex_repeat", F_GpuSetTexRepeat, 1},
    {"gpu_set_texrepeat_ext", F_GpuSetTexRepeatExt, 2},
    {"gpu_set_tex_repeat_ext", F_GpuSetTexRepeatExt, 2},
    {"gpu_set_tex_mip_filter", F_GpuSetTexMipFilter, 1},
    {"gpu_set_tex_mip_filter_ext", F_GpuSetTexMipFilterExt, 2},
    {"gpu_set_tex_mip_bias", F_GpuSetTexMipBias, 1},
    {"gpu_set_tex_mip_bias_ext", F_GpuSetTexMipBiasExt, 2},
    {"gpu_set_tex_min_mip", F_GpuSetTexMinMip, 1},
    {"gpu_set_tex_min_mip_ext", F_GpuSetTexMinMipExt, 2},
    {"gpu_set_tex_max_mip", F_GpuSetTexMaxMip, 1},
    {"gpu_set_tex_max_mip_ext", F_GpuSetTexMaxMipExt, 2},
    {"gpu_set_tex_max_aniso", F_GpuSetTexMaxAniso, 1},
    {"gpu_set_tex_max_aniso_ext", F_GpuSetTexMaxAnisoExt, 2},
    {"gpu_set_tex_mip_enable", F_GpuSetTexMipEnable, 1},
    {"gpu_set_tex_mip_enable_ext", F_GpuSetTexMipEnableExt, 2},
    {"gpu_set_fog", F_GpuSetFog, -1},
};

constexpr Registration kGpuGetters[] = {
    {"gpu_get_blendenable", F_GpuGetBlendEnable, 0},
    {"gpu_get_ztestenable", F_GpuGetZTestEnable, 0},
    {"gpu_get_zfunc", F_GpuGetZFunc, 0},
    {"gpu_get_zwriteenable", F_GpuGetZWriteEnable, 0},
    {"gpu_get_cullmode", F_GpuGetCullMode, 0},
    {"gpu_get_blendmode", F_GpuGetBlendMode, 0},
    {"gpu_get_blendmode_ext", F_GpuGetBlendModeExt, 0},
    {"gpu_get_blendmode_ext_sepalpha", F_GpuGetBlendModeExtSepAlpha, 0},
    {"gpu_get_blendmode_src", F_GpuGetBlendModeSrc, 0},
    {"gpu_get_blendmode_dest", F_GpuGetBlendModeDest, 0},
    {"gpu_get_blendmode_srcalpha", F_GpuGetBlendModeSrcAlpha, 0},
    {"gpu_get_blendmode_destalpha", F_GpuGetBlendModeDestAlpha, 0},
    {"gpu_get_colorwriteenable", F_GpuGetColourWriteEnable, 0},
    {"gpu_get_colourwriteenable", F_GpuGetColourWriteEnable, 0},
    {"gpu_get_alphatestenable", F_GpuGetAlphaTestEnable, 0},
    {"gpu_get_alphatestref", F_GpuGetAlphaTestRef, 0},
    {"gpu_get_alphatestfunc", F_GpuGetAlphaTestFunc, 0},
    {"gpu_get_texfilter", F_GpuGetTexFilter, 0},
    {"gpu_get_tex_filter", F_GpuGetTexFilter, 0},
    {"gpu_get_texfilter_ext", F_GpuGetTexFilterExt, 1},
    {"gpu_get_tex_filter_ext", F_GpuGetTexFilterExt, 1},
    {"gpu_get_texrepeat", F_GpuGetTexRepeat, 0},
    {"gpu_get_tex_repeat", F_GpuGetTexRepeat, 0},
    {"gpu_get_texrepeat_ext", F_GpuGetTexRepeatExt, 1},
    {"gpu_get_tex_repeat_ext", F_GpuGetTexRepeatExt, 1},
    {"gpu_get_tex_mip_filter", F_GpuGetTexMipFilter, 0},
    {"gpu_get_tex_mip_filter_ext", F_GpuGetTexMipFilterExt, 1},
    {"gpu_get_tex_mip_bias", F_GpuGetTexMipBias, 0},
    {"gpu_get_tex_mip_bias_ext", F_GpuGetTexMipBiasExt, 1},
    {"gpu_get_tex_min_mip", F_GpuGetTexMinMip, 0},
    {"gpu_get_tex_min_mip_ext", F_GpuGetTexMinMipExt, 1},
    {"gpu_get_tex_max_mip", F_GpuGetTexMaxMip, 0},
    {"gpu_get_tex_max_mip_ext", F_GpuGetTexMaxMipExt, 1},
    {"gpu_get_tex_max_aniso", F_GpuGetTexMaxAniso, 0},
    {"gpu_get_tex_max_aniso_ext", F_GpuGetTexMaxAnisoExt, 1},
    {"gpu_get_tex_mip_enable", F_GpuGetTexMipEnable, 0},
    {"gpu_get_tex_mip_enable_ext", F_GpuGetTexMipEnableExt, 1},
    {"gpu_get_fog", F_GpuGetFog, 0},
};

constexpr Registration kGpuStateFunctions[] = {
    {"gpu_push_state", F_GpuPushState, 0},
    {"gpu_pop_state", F_GpuPopState, 0},
    {"gpu_get_state", F_GpuGetState, 0},
    {"gpu_set_state", F_GpuSetState, 1},
};

template <size_t N>
void AddAll(const Registration (&table)[N]) {
  for (const Registration& r : table) AddBuiltinFunction(r.name, r.handler, r.argc, 0);
}

}  // namespace

void RegisterD3DFunctions() {
  if (!NewDataFormat) {
    RegisterLegacy3DFunctions();
    AddBuiltinFunction("Kivo_EnableAlphaBlend", F_DrawEnableAlphaBlend, 1, 0);
    AddBuiltinFunction("draw_enable_alphablend", F_DrawEnableAlphaBlend, 1, 0);
  }
  RegisterMatrixFunctions();
  AddBuiltinFunction("draw_texture_flush", F_DrawTextureFlush, 0, 0);
  AddBuiltinFunction("draw_flush", F_DrawFlush, 0, 0);
  if (NewDataFormat) {
    RegisterMatrixStackFunctions();
    AddAll(kGpuSetters);
    AddAll(kGpuGetters);
    AddAll(kGpuStateFunctions);
    RegisterLightFunctions();
    SetCurrentDrawColour(0xFFFFFFFFu);
  }
}
