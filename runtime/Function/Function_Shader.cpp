// Shader built-ins: setting and resetting the current shader, finding
// uniforms and samplers, setting uniform values, texture stages and texel
// sizes.
#include <algorithm>
#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Graphics_API/VertexBatchLinks.h"
#include "runtime/Support/Error.h"

namespace {

// The shader of an index argument; null after "Illegal shader handle".
Shader* ShaderArgument(ScriptValue* args, int i) {
  Shader* shader = Shader_Get(KVGI32(args, i));
  if (shader == nullptr) ReportRuntimeError("Illegal shader handle", false);
  return shader;
}

void PrepareUniformWrite() {
  Batch_Flush();
  Shader_ApplyPending();
}

// The numbers of an array argument's first row; false after the report.
bool ArrayNumbers(ScriptValue* args, int i, int32_t minimum, std::vector<double>* out) {
  if (args[i].Kind() != KIND_ARRAY) {
    ReportRuntimeError("Illegal argument type", false);
    return false;
  }
  const int32_t length = ArrayRowLength(args[i], 0);
  if (length < std::max(1, minimum)) {
    ReportRuntimeError("Illegal array count", false);
    return false;
  }
  out->resize(size_t(length));
  for (int32_t k = 0; k < length; ++k) {
    ScriptValue* element = GetArrayElementPointer(args[i], MakeArrayIndex(0, k));
    (*out)[size_t(k)] = element != nullptr ? KVGR(element, 0) : 0.0;
  }
  return true;
}

void F_ShaderSet(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) { Shader_Set(KVGI32(args, 0)); }

void F_ShaderReset(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) { Shader_Reset(); }

void F_ShaderCurrent(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  const Shader* pending = Shader_Pending();
  AssignValueReal(result, pending != nullptr ? pending->index : -1);
}

void F_ShaderGetName(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t index = KVGI32(args, 0);
  const Shader* shader = Shader_Get(index);
  if (shader == nullptr) {
    ReportScriptError("Illegal shader index %d", index);
    return;
  }
  AssignValueString(result, shader->name);
}

void F_ShaderGetUniform(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, -1);
  const Shader* shader = ShaderArgument(args, 0);
  if (shader != nullptr) AssignValueReal(result, Shader_GetUniformIndex(shader, KVGS(args, 1)));
}

void F_ShaderGetSamplerIndex(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, -1);
  const Shader* shader = ShaderArgument(args, 0);
  if (shader != nullptr) AssignValueReal(result, Shader_GetSamplerSlot(shader, KVGS(args, 1)));
}

void F_ShaderIsCompiled(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueBool(result, false);
  const Shader* shader = ShaderArgument(args, 0);
  if (shader != nullptr) AssignValueBool(result, shader->errorText == nullptr);
}

// Up to four values after the handle; the count passed on is the number given.
void SetUniformValues(int32_t argc, ScriptValue* args, bool integers) {
  PrepareUniformWrite();
  if (argc < 1) return;
  double values[4] = {0, 0, 0, 0};
  for (int32_t k = 0; k < std::min(argc - 1, 4); ++k) values[k] = KVGR(args, 1 + k);
  const int32_t handle = KVGI32(args, 0);
  if (integers) {
    Shader_SetUniformInt(handle, argc - 1, values[0], values[1], values[2], values[3]);
  } else {
    Shader_SetUniformFloat(handle, argc - 1, float(values[0]), float(values[1]), float(values[2]), float(values[3]));
  }
}

void F_ShaderSetUniformF(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  SetUniformValues(argc, args, false);
}

void F_ShaderSetUniformI(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  SetUniformValues(argc, args, true);
}

void F_ShaderSetUniformFArray(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  std::vector<double> numbers;
  if (!ArrayNumbers(args, 1, 1, &numbers)) return;
  PrepareUniformWrite();
  std::vector<float> values(numbers.size() + 4, 0.0f);
  std::transform(numbers.begin(), numbers.end(), values.begin(), [](double d) { return float(d); });
  Shader_SetUniformFloatArray(KVGI32(args, 0), int32_t(numbers.size()), values.data());
}

void F_ShaderSetUniformIArray(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  std::vector<double> numbers;
  if (!ArrayNumbers(args, 1, 1, &numbers)) return;
  PrepareUniformWrite();
  std::vector<int32_t> values(numbers.size() + 4, 0);
  std::transform(numbers.begin(), numbers.end(), values.begin(), [](double d) { return int32_t(d); });
  Shader_SetUniformIntArray(KVGI32(args, 0), int32_t(numbers.size()), values.data());
}

void F_ShaderSetUniformMatrix(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  PrepareUniformWrite();
  Matrix44 world;
  Graphics_GetMatrix(eMatrix_World, &world);
  Shader_SetUniformMatrices(KVGI32(args, 0), 1, &world);
}

void F_ShaderSetUniformMatrixArray(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  std::vector<double> numbers;
  if (!ArrayNumbers(args, 1, 16, &numbers)) return;
  PrepareUniformWrite();
  const size_t matrices = numbers.size() / 16;
  std::vector<Matrix44> values(matrices);
  for (size_t m = 0; m < matrices; ++m) {
    for (int k = 0; k < 16; ++k) values[m].m[k] = float(numbers[16 * m + size_t(k)]);
  }
  Shader_SetUniformMatrices(KVGI32(args, 0), int32_t(matrices), values.data());
}

void F_ShadersAreSupported(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AssignValueBool(result, true);
}

void F_TextureSetStage(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  Batch_Flush();
  Texture* texture = nullptr;
  if (TextureRef_Resolve(int64_t(KVGPTR(args, 1)), &texture) == TextureRefResult::kInvalid) return;
  BatchLink_BindTexture(KVGI32(args, 0), texture);
}

void TexelSize(ScriptValue& result, ScriptValue* args, bool width) {
  int32_t w = 0, h = 0;
  const bool found = TextureRef_Size(int64_t(KVGPTR(args, 0)), &w, &h) && (width ? w : h) > 0;
  AssignValueReal(result, found ? 1.0 / double(width ? w : h) : 1.0);
}

void F_TextureGetTexelWidth(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  TexelSize(result, args, true);
}

void F_TextureGetTexelHeight(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  TexelSize(result, args, false);
}

}  // namespace

void Shader_SetUniformF(int32_t argc, ScriptValue** args) {
  PrepareUniformWrite();
  if (argc < 1) return;
  float values[4] = {0, 0, 0, 0};
  for (int32_t k = 0; k < std::min(argc - 1, 4); ++k) values[k] = float(KVGR(args[1 + k], 0));
  Shader_SetUniformFloat(KVGI32(args[0], 0), argc - 1, values[0], values[1], values[2], values[3]);
}

void RegisterShaderFunctions() {
  AddBuiltinFunction("shader_set", F_ShaderSet, 1, 1);
  AddBuiltinFunction("shader_reset", F_ShaderReset, 1, 1);
  AddBuiltinFunction("shader_current", F_ShaderCurrent, 0, 1);
  AddBuiltinFunction("shader_get_name", F_ShaderGetName, 1, 1);
  AddBuiltinFunction("shader_get_uniform", F_ShaderGetUniform, 2, 1);
  AddBuiltinFunction("shader_get_sampler_index", F_ShaderGetSamplerIndex, 2, 1);
  AddBuiltinFunction("shader_is_compiled", F_ShaderIsCompiled, 1, 1);
  AddBuiltinFunction("shader_set_uniform_f", F_ShaderSetUniformF, -1, 1);
  AddBuiltinFunction("shader_set_uniform_i", F_ShaderSetUniformI, -1, 1);
  AddBuiltinFunction("shader_set_uniform_f_array", F_ShaderSetUniformFArray, 2, 1);
  AddBuiltinFunction("shader_set_uniform_i_array", F_ShaderSetUniformIArray, 2, 1);
  AddBuiltinFunction("shader_set_uniform_matrix", F_ShaderSetUniformMatrix, 1, 1);
  AddBuiltinFunction("shader_set_uniform_matrix_array", F_ShaderSetUniformMatrixArray, 2, 1);
  AddBuiltinFunction("shaders_are_supported", F_ShadersAreSupported, 0, 1);
  AddBuiltinFunction("texture_set_stage", F_TextureSetStage, 2, 1);
  AddBuiltinFunction("texture_get_texel_width", F_TextureGetTexelWidth, 1, 1);
  AddBuiltinFunction("texture_get_texel_height", F_TextureGetTexelHeight, 1, 1);
}
