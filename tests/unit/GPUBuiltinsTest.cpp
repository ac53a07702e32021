// The gpu_ built-ins: setters and getters of the pending GPU state, their
// misuse reports, the array forms, the state stack and the ds_map round trip.
#include <gtest/gtest.h>

#include <string>

#include "runtime/DataStructures/DsMap.h"
#include "runtime/Debug/DebuggerMessageSeam.h"
#include "runtime/Function/Function_GPU.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Run/MainLoopSeam.h"
#include "runtime/Support/Error.h"
#include "tests/unit/DsTestSupport.h"

namespace {

class GPUBuiltinsTest : public DsTest {
 protected:
  void SetUp() override {
    DsTest::SetUp();
    int index = -1;
    if (!FindFunctionIndex("gpu_set_blendenable", &index)) {
      const bool saved = NewDataFormat;
      NewDataFormat = true;
      RegisterD3DFunctions();
      NewDataFormat = saved;
    }
    GPUState_Init();
    GPUState_Commit();
    errors.Clear();
  }

  // The text of the last reported error ("" when none).
  std::string LastError() { return GameErrorOccurred ? std::string(GetLastErrorText()) : std::string(); }
  bool Reported(const char* text) { return LastError().find(text) != std::string::npos; }

  std::vector<double> Reals(const CallResult& result) {
    std::vector<double> values;
    for (int32_t i = 0; i < ArrayRowLength(result.value(), 0); ++i) {
      values.push_back(result.value().array->rows[0].elements[i].real);
    }
    return values;
  }
};

TEST_F(GPUBuiltinsTest, SingleValueSettersAndGetters) {
  struct Case {
    const char* setter;
    const char* getter;
    double value;
    int32_t index;
    uint32_t stored;
  };
  const Case cases[] = {
      {"gpu_set_blendenable", "gpu_get_blendenable", 0, eRS_AlphaBlendEnable, 0},
      {"gpu_set_ztestenable", "gpu_get_ztestenable", 1, eRS_ZEnable, 1},
      {"gpu_set_zfunc", "gpu_get_zfunc", 7, eRS_ZFunc, 7},
      {"gpu_set_zwriteenable", "gpu_get_zwriteenable", 0, eRS_ZWriteEnable, 0},
      {"gpu_set_cullmode", "gpu_get_cullmode", 2, eRS_CullMode, 2},
      {"gpu_set_alphatestenable", "gpu_get_alphatestenable", 1, eRS_AlphaTestEnable, 1},
      {"gpu_set_alphatestref", "gpu_get_alphatestref", 128, eRS_AlphaRef, 128},
      {"gpu_set_alphatestfunc", "gpu_get_alphatestfunc", 3, eRS_AlphaFunc, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setter);
    EXPECT_EQ(CallBuiltin(c.setter, {c.value}).Real(), -1.0);
    EXPECT_EQ(GPUState_GetRenderState(c.index), c.stored);
    EXPECT_EQ(CallBuiltin(c.getter, {}).Real(), c.value);
  }
  EXPECT_FALSE(errors.Raised());
}

TEST_F(GPUBuiltinsTest, BlendEnableOffAndOnCommitsNothing) {
  CallBuiltin("gpu_set_blendenable", {0});
  CallBuiltin("gpu_set_blendenable", {1});
  EXPECT_FALSE(GPUState_HasPendingChanges());
}

TEST_F(GPUBuiltinsTest, MisuseIsReportedAndChangesNothing) {
  struct Case {
    const char* name;
    std::vector<Arg> args;
    const char* text;
  };
  const Case cases[] = {
      {"gpu_set_blendenable", {}, "gpu_set_blendenable() - wrong number of parameters (takes a single true\false parameter)"},
      {"gpu_set_zfunc", {}, "gpu_set_zfunc() - should be passed a single parameter"},
      {"gpu_set_blendmode_ext", {1, 2, 3}, "gpu_set_blendmode_ext() - should be passed two parameters"},
      {"gpu_set_fog", {1, 2}, "gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))"},
      {"gpu_set_fog", {7}, "gpu_set_fog() - invalid array (must be 4 values)"},
      {"gpu_set_texfilter_ext", {1}, "gpu_set_texfilter_ext() - incorrect number of parameters, should be (stage,linear)"},
      {"gpu_get_zfunc", {1}, "gpu_get_zfunc() - shouldn't take any arguments"},
      {"gpu_get_colorwriteenable", {1}, "gpu_get_colorwriteenable_r() - shouldn't take any arguments"},
      {"gpu_get_tex_max_mip_ext", {}, "gpu_get_texmaxmip_ext() - should take stage index"},
      {"gpu_set_state", {}, "gpu_set_state() - wrong number of arguments - should take ds_map"},
      {"gpu_set_state", {12345}, "gpu_set_state() - ds_map index is invalid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.Clear();
    GPUState_Init();
    GPUState_Commit();
    CallBuiltin(c.name, c.args);
    EXPECT_TRUE(Reported(c.text)) << LastError();
    EXPECT_FALSE(GPUState_HasPendingChanges());
  }
  // The true\false texts hold a form feed (code 12) and no letter f there.
  errors.Clear();
  CallBuiltin("gpu_set_ztestenable", {});
  EXPECT_NE(LastError().find(std::string("single true") + char(12) + "alse parameter"), std::string::npos);
}

TEST_F(GPUBuiltinsTest, ArrayForms) {
  CallResult three = MakeNumberArray({eBlend_SrcAlpha, eBlend_One, 0});
  CallBuiltin("gpu_set_blendmode_ext", {Arg(three.value())});
  EXPECT_FALSE(errors.Raised());
  EXPECT_EQ(GPUState_GetRenderState(eRS_SrcBlendAlpha), uint32_t(eBlend_SrcAlpha));
  EXPECT_EQ(GPUState_GetRenderState(eRS_DestBlend), uint32_t(eBlend_One));
  EXPECT_EQ(CallBuiltin("gpu_get_blendmode", {}).Real(), 1.0);

  CallResult fiveFog = MakeNumberArray({1, 0x0000FF, 10, 100, 0});
  CallBuiltin("gpu_set_fog", {Arg(fiveFog.value())});
  EXPECT_TRUE(Reported("gpu_set_fog() - invalid array (must be 4 values)"));
  EXPECT_EQ(GPUState_GetRenderState(eRS_FogEnable), 0u);

  errors.Clear();
  CallResult writes = MakeNumberArray({1, 0, 0, 5});
  CallBuiltin("gpu_set_colourwriteenable", {Arg(writes.value())});
  EXPECT_EQ(GPUState_GetRenderState(eRS_ColourWriteEnable), 9u);
  EXPECT_EQ(Reals(CallBuiltin("gpu_get_colorwriteenable", {})), (std::vector<double>{1, 0, 0, 1}));
}

TEST_F(GPUBuiltinsTest, FogSetterAndGetter) {
  CallBuiltin("gpu_set_fog", {1, 0x0000FF, 10, 100});
  EXPECT_EQ(Reals(CallBuiltin("gpu_get_fog", {})), (std::vector<double>{1, double(0xFF0000FFu), 10, 100}));
  CallBuiltin("gpu_set_fog", {0, 0x00FF00, 20, 30});
  EXPECT_EQ(Reals(CallBuiltin("gpu_get_fog", {})), (std::vector<double>{0, double(0xFF0000FFu), 10, 100}));
}

TEST_F(GPUBuiltinsTest, BlendModes) {
  struct Case {
    int32_t mode;
    double reported;
  };
  for (const Case& c : {Case{0, 0}, {1, 1}, {2, 2}, {3, 3}}) {
    CallBuiltin("gpu_set_blendmode", {c.mode});
    EXPECT_EQ(CallBuiltin("gpu_get_blendmode", {}).Real(), c.reported);
    EXPECT_EQ(GPUState_GetRenderState(eRS_SeparateAlphaBlendEnable), 0u);
  }
  CallBuiltin("gpu_set_blendmode_ext_sepalpha", {eBlend_SrcAlpha, eBlend_InvSrcAlpha, eBlend_One, eBlend_Zero});
  EXPECT_EQ(GPUState_GetRenderState(eRS_SeparateAlphaBlendEnable), 1u);
  EXPECT_EQ(CallBuiltin("gpu_get_blendmode", {}).Real(), -1.0);
  EXPECT_EQ(Reals(CallBuiltin("gpu_get_blendmode_ext_sepalpha", {})), (std::vector<double>{5, 6, 2, 1}));
  EXPECT_EQ(Reals(CallBuiltin("gpu_get_blendmode_ext", {})), (std::vector<double>{5, 6}));
  EXPECT_EQ(CallBuiltin("gpu_get_blendmode_destalpha", {}).Real(), 1.0);
}

TEST_F(GPUBuiltinsTest, SamplerSettersAndGetters) {
  CallBuiltin("gpu_set_texrepeat", {1});
  EXPECT_EQ(CallBuiltin("gpu_get_texrepeat", {}).Real(), 1.0);
  CallBuiltin("gpu_set_tex_repeat_ext", {4, 0});
  EXPECT_EQ(CallBuiltin("gpu_get_texrepeat_ext", {4}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("gpu_get_texrepeat_ext", {3}).Real(), 1.0);

  CallBuiltin("gpu_set_texfilter_ext", {9, 0});  // no such stage: silently nothing
  EXPECT_FALSE(errors.Raised());
  EXPECT_FALSE(GPUState_HasPendingChanges() && GPUState_GetSamplerState(7, eSS_MagFilter) != 1);
  EXPECT_EQ(CallBuiltin("gpu_get_texfilter_ext", {9}).Real(), 0.0);  // initial value, no report
  CallBuiltin("gpu_set_tex_filter", {0});
  EXPECT_EQ(CallBuiltin("gpu_get_texfilter", {}).Real(), 0.0);

  CallBuiltin("gpu_set_tex_mip_bias_ext", {2, -0.5});
  EXPECT_EQ(CallBuiltin("gpu_get_tex_mip_bias_ext", {2}).Real(), -0.5);
  EXPECT_EQ(CallBuiltin("gpu_get_tex_mip_bias_ext", {8}).Real(), -1.0);
  CallBuiltin("gpu_set_tex_max_mip", {3.25});
  EXPECT_EQ(CallBuiltin("gpu_get_tex_max_mip_ext", {6}).Real(), 3.25);
  CallBuiltin("gpu_set_tex_mip_enable", {1});
  EXPECT_EQ(CallBuiltin("gpu_get_tex_mip_enable", {}).Real(), 1.0);
  CallBuiltin("gpu_set_tex_mip_filter_ext", {1, 2});
  EXPECT_EQ(CallBuiltin("gpu_get_tex_mip_filter_ext", {1}).Real(), 2.0);
  EXPECT_FALSE(errors.Raised());
}

TEST_F(GPUBuiltinsTest, AnisotropyOutOfRangeOnlyLogs) {
  for (int32_t value : {0, 17}) {
    debugOutput.text.clear();
    CallBuiltin("gpu_set_tex_max_aniso", {value});
    EXPECT_EQ(debugOutput.text, "gpu_set_tex_max_aniso() - value must be between 1 and 16\n");
    CallBuiltin("gpu_set_tex_max_aniso_ext", {3, value});
    EXPECT_EQ(CallBuiltin("gpu_get_tex_max_aniso_ext", {3}).Real(), 16.0);
  }
  EXPECT_FALSE(errors.Raised());
  CallBuiltin("gpu_set_tex_max_aniso_ext", {7, 4});
  EXPECT_EQ(GPUState_GetSamplerState(7, eSS_MaxAniso), 4u);
}

TEST_F(GPUBuiltinsTest, PushAndPop) {
  for (int32_t i = 0; i < 33; ++i) CallBuiltin("gpu_push_state", {});
  EXPECT_NE(debugOutput.text.find("GPU state stack has run out of space\n"), std::string::npos);
  for (int32_t i = 0; i < 32; ++i) CallBuiltin("gpu_pop_state", {});
  debugOutput.text.clear();
  CallBuiltin("gpu_pop_state", {});
  EXPECT_EQ(debugOutput.text, "Attempting to drop below bottom of GPU state stack\n");
}

TEST_F(GPUBuiltinsTest, StateMapHasAllKeysAndRoundTrips) {
  CallBuiltin("gpu_set_fog", {1, 0xFFFFFF, 5, 50});
  CallBuiltin("gpu_set_tex_mip_bias_ext", {6, 1.5});
  CallBuiltin("gpu_set_blendmode_ext_sepalpha", {2, 3, 4, 5});
  const double map = CallBuiltin("gpu_get_state", {}).Real();
  CDS_Map* record = GetDsMap(int32_t(map));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Size(), 98);
  ScopedValue key("fogcolor");
  ASSERT_NE(record->Find(key.value), nullptr);
  EXPECT_EQ(record->Find(key.value)->value.real, double(0xFFFFFFFFu));  // unsigned
  ScopedValue bias("mipbias6");
  EXPECT_EQ(record->Find(bias.value)->value.real, 1.5);

  uint32_t saved[kGPUStateWords];
  for (int32_t i = 0; i < kRenderStateCount; ++i) saved[i] = GPUState.pendingRender[i];
  for (int32_t i = 0; i < kSamplerStateCount; ++i) saved[kRenderStateCount + i] = GPUState.pendingSampler[i];

  GPUState_Init();
  CallBuiltin("gpu_set_state", {map});
  EXPECT_FALSE(errors.Raised());
  for (int32_t i = 0; i < kRenderStateCount; ++i) {
    // The map carries the 18 keyed render states; others are back at defaults.
    if (i == eRS_FogMode) continue;
    EXPECT_EQ(GPUState.pendingRender[i], saved[i]) << "render " << i;
  }
  for (int32_t i = 0; i < kSamplerStateCount; ++i) {
    EXPECT_EQ(GPUState.pendingSampler[i], saved[kRenderStateCount + i]) << "sampler " << i;
  }
  EXPECT_EQ(record->Size(), 98);  // the map is not changed
}

TEST_F(GPUBuiltinsTest, StateMapIgnoresUnknownKeysAndStages) {
  CDS_Map* map = nullptr;
  const int32_t index = CreateDsMapDirect();
  map = GetDsMap(index);
  map->AddKeyValue("maxaniso9", 2, nullptr);
  map->AddKeyValue("maxaniso12", 2, nullptr);
  map->AddKeyValue("nonsense", 2, nullptr);
  map->AddKeyValue("maxaniso3", 2, nullptr);
  ScriptValue numericKey = MakeRealValue(1);
  ScriptValue number = MakeRealValue(0);
  map->Add(numericKey, number);
  CallBuiltin("gpu_set_state", {index});
  for (int32_t stage = 0; stage < 8; ++stage) {
    EXPECT_EQ(GPUState_GetSamplerState(stage, eSS_MaxAniso), stage == 3 ? 2u : 16u) << stage;
  }
  EXPECT_FALSE(errors.Raised());
}

std::string flushMessages;

TEST_F(GPUBuiltinsTest, FlushBuiltinsAnswerZeroAndTellTheDebugger) {
  const bool savedFormat = NewDataFormat, savedDebugOff = GameDebugOff;
  SetDebuggerMessageSinkForTesting([](int32_t kind, const char* text) {
    flushMessages += std::to_string(kind) + ":" + text + ";";
  });
  flushMessages.clear();
  EXPECT_EQ(CallBuiltin("draw_flush", {}).Real(), 0.0);
  NewDataFormat = true;
  GameDebugOff = false;
  EXPECT_EQ(CallBuiltin("draw_texture_flush", {}).Real(), 0.0);
  EXPECT_EQ(flushMessages, "4:Flushed all textures;");
  GameDebugOff = true;  // a game built with debugging off says nothing
  CallBuiltin("draw_texture_flush", {});
  EXPECT_EQ(flushMessages, "4:Flushed all textures;");
  SetDebuggerMessageSinkForTesting(nullptr);
  NewDataFormat = savedFormat;
  GameDebugOff = savedDebugOff;
}

}  // namespace
