// The matrix built-ins: builders and products of matrices held as arrays of
// 16 reals (entry i = element i), the GPU's view, projection and world
// matrices, the script-side matrix stack and the view frustum test.
#include "runtime/Function/Function_Matrix.h"

#include "runtime/Base/Value.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/MatrixStack.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Support/Error.h"

namespace {

using Args = ScriptValue*;
#define MATRIX_BUILTIN(name)                                                                     \
  void name([[maybe_unused]] ScriptValue& result, CInstance*, CInstance*, [[maybe_unused]] int32_t argc, \
            [[maybe_unused]] Args args)

void Fatal(const char* text) { ReportRuntimeError(text, true); }
void NotFatal(const char* text) { ReportRuntimeError(text, false); }

bool IsArray(const ScriptValue& value) { return value.Kind() == KIND_ARRAY && value.array != nullptr; }

// The length of an array's first row; 0 for anything else.
int32_t FirstRowLength(const ScriptValue& value) { return ArrayRowCount(value) > 0 ? ArrayRowLength(value, 0) : 0; }

bool HoldsMatrix(const ScriptValue& value) { return FirstRowLength(value) == 16; }

// Reads up to 16 entries of the first row (the rest stay 0), each as a
// number stored as a float.
Matrix44 ReadMatrix(const ScriptValue& value) {
  Matrix44 m{};
  const int32_t n = FirstRowLength(value) < 16 ? FirstRowLength(value) : 16;
  const ScriptValue* entries = n > 0 ? value.array->rows[0].elements : nullptr;
  for (int32_t i = 0; i < n; ++i) {
    m[i] = float(entries[i].Kind() == KIND_REAL ? entries[i].real : ValueToReal(entries[i]));
  }
  return m;
}

void SetResultMatrix(ScriptValue& result, const Matrix44& m) {
  double values[16];
  for (int i = 0; i < 16; ++i) values[i] = m[i];
  AssignRealArray(result, 16, values);
}

void SetResultPoint(ScriptValue& result, const Matrix44& m, float x, float y, float z) {
  const float in[3] = {x, y, z};
  float out[4];
  Matrix_TransformPoint(m, in, out);
  const double values[3] = {out[0], out[1], out[2]};
  AssignRealArray(result, 3, values);
}

bool ValidMatrixKind(int32_t kind) { return kind >= eMatrix_View && kind <= eMatrix_World; }

// ---------------------------------------------------------------------------
// GPU matrices and builders

MATRIX_BUILTIN(F_MatrixGet) {
  const int32_t kind = KVGI32(args, 0);
  if (!ValidMatrixKind(kind)) return Fatal("Illegal matrix type");
  Matrix44 m;
  Graphics_GetMatrix(kind, &m);
  SetResultMatrix(result, m);
}

MATRIX_BUILTIN(F_MatrixSet) {
  const int32_t kind = KVGI32(args, 0);
  if (!ValidMatrixKind(kind)) return Fatal("Illegal matrix type");
  if (argc != 2 || !IsArray(args[1]) || !HoldsMatrix(args[1])) return Fatal("Illegal matrix");
  Graphics_SetMatrix(kind, ReadMatrix(args[1]));
  if (kind == eMatrix_World) Graphics_MarkCullBoundsDirty();
}

MATRIX_BUILTIN(F_MatrixBuildIdentity) {
  Matrix44 m;
  MatrixIdentity(m);
  SetResultMatrix(result, m);
}

MATRIX_BUILTIN(F_MatrixBuild) {
  if (argc != 9) return Fatal("Illegal argument count or type");
  Matrix44 m;
  const float toRadians = -kDegreesToRadians;
  Matrix_BuildTransform(m, KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGF(args, 3) * toRadians,
                        KVGF(args, 4) * toRadians, KVGF(args, 5) * toRadians, KVGF(args, 6), KVGF(args, 7),
                        KVGF(args, 8));
  SetResultMatrix(result, m);
}

MATRIX_BUILTIN(F_MatrixBuildLookAt) {
  const float from[3] = {KVGF(args, 0), KVGF(args, 1), KVGF(args, 2)};
  const float to[3] = {KVGF(args, 3), KVGF(args, 4), KVGF(args, 5)};
  const float up[3] = {KVGF(args, 6), KVGF(args, 7), KVGF(args, 8)};
  Matrix44 m;
  Matrix_BuildLookAt(m, from, to, up);
  SetResultMatrix(result, m);
}

MATRIX_BUILTIN(F_MatrixBuildProjectionOrtho) {
  Matrix44 m;
  Matrix_BuildOrtho(m, KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGF(args, 3));
  SetResultMatrix(result, m);
}

MATRIX_BUILTIN(F_MatrixBuildProjectionPerspective) {
  const float width = KVGF(args, 0), height = KVGF(args, 1);
  if (width == 0.0f || height == 0.0f) {
    return Fatal("matrix_build_projection_perspective() - can't have width or height of zero");
  }
  Matrix44 m;
  Matrix_BuildPerspective(m, width, height, KVGF(args, 2), KVGF(args, 3));
  SetResultMatrix(result, m);
}

MATRIX_BUILTIN(F_MatrixBuildProjectionPerspectiveFov) {
  const float fov = KVGF(args, 0), aspect = KVGF(args, 1);
  if (fov == 0.0f || aspect == 0.0f) {
    return Fatal("matrix_build_projection_perspective_fov() - can't have fov or aspect of zero");
  }
  Matrix44 m;
  Matrix_BuildPerspectiveFov(m, fov * kDegreesToRadians, aspect, KVGF(args, 2), KVGF(args, 3));
  SetResultMatrix(result, m);
}

MATRIX_BUILTIN(F_MatrixMultiply) {
  if (argc != 2) return ReportScriptError("Illegal argument count expected 2 got %d", argc);
  if (!IsArray(args[0]) || !IsArray(args[1])) return ReportScriptError("Illegal argument type expected array");
  if (!HoldsMatrix(args[0]) || !HoldsMatrix(args[1])) {
    return ReportScriptError("Illegal matrix expected array with 16 elements");
  }
  Matrix44 m;
  Matrix_Multiply(m, ReadMatrix(args[0]), ReadMatrix(args[1]));
  SetResultMatrix(result, m);
}

// A row shorter than 16 entries is read as far as it goes, the missing
// elements as 0, so nothing past the row is touched.
MATRIX_BUILTIN(F_MatrixTransformVertex) {
  if (!IsArray(args[0])) return Fatal("Illegal argument type");
  SetResultPoint(result, ReadMatrix(args[0]), KVGF(args, 1), KVGF(args, 2), KVGF(args, 3));
}

// ---------------------------------------------------------------------------
// Matrix stack

MATRIX_BUILTIN(F_MatrixStackPush) {
  if (MatrixStack_IsFull()) return Fatal("matrix_stack_push() - stack is full");
  if (argc == 0) {
    MatrixStack_Push();
    return;
  }
  if (!IsArray(args[0])) return NotFatal("matrix_stack_push() - argument must be matrix");
  if (!HoldsMatrix(args[0])) return Fatal("matrix_stack_multiply() - matrix not valid");
  MatrixStack_PushMultiply(ReadMatrix(args[0]));
}

MATRIX_BUILTIN(F_MatrixStackPop) { MatrixStack_Pop(); }

MATRIX_BUILTIN(F_MatrixStackSet) {
  if (argc != 1 || !IsArray(args[0])) return NotFatal("matrix_stack_set() - expects matrix");
  if (!HoldsMatrix(args[0])) return Fatal("matrix_stack_set() - Illegal matrix");
  MatrixStack_Set(ReadMatrix(args[0]));
}

MATRIX_BUILTIN(F_MatrixStackClear) { MatrixStack_Clear(); }

MATRIX_BUILTIN(F_MatrixStackTop) { SetResultMatrix(result, MatrixStack_Top()); }

MATRIX_BUILTIN(F_MatrixStackIsEmpty) { AssignValueReal(result, MatrixStack_IsEmpty() ? 1.0 : 0.0); }

// ---------------------------------------------------------------------------
// Frustum

MATRIX_BUILTIN(F_FrustumBuild) {
  Matrix44 view, projection, viewProjection;
  Graphics_GetMatrix(eMatrix_View, &view);
  Graphics_GetMatrix(eMatrix_Projection, &projection);
  Matrix_Multiply(viewProjection, view, projection);
  Frustum_Build(viewProjection);
  AssignValueReal(result, 0.0);
}

MATRIX_BUILTIN(F_FrustumTestSphere) {
  const bool inside = Frustum_TestSphere(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGF(args, 3));
  AssignValueReal(result, inside ? 1.0 : 0.0);
}

struct Registration {
  const char* name;
  BuiltinFunction handler;
  int32_t argc;
};

constexpr Registration kMatrixFunctions[] = {
    {"matrix_get", F_MatrixGet, 1},
    {"matrix_set", F_MatrixSet, 2},
    {"matrix_build_identity", F_MatrixBuildIdentity, 0},
    {"matrix_build", F_MatrixBuild, 9},
    {"matrix_build_lookat", F_MatrixBuildLookAt, 9},
    {"matrix_build_projection_ortho", F_MatrixBuildProjectionOrtho, 4},
    {"matrix_build_projection_perspective", F_MatrixBuildProjectionPerspective, 4},
    {"matrix_build_projection_perspective_fov", F_MatrixBuildProjectionPerspectiveFov, 4},
    {"matrix_multiply", F_MatrixMultiply, 2},
    {"matrix_transform_vertex", F_MatrixTransformVertex, 4},
    {"frustum_build", F_FrustumBuild, 0},
    {"frustum_test_sphere", F_FrustumTestSphere, 4},
};

constexpr Registration kMatrixStackFunctions[] = {
    {"matrix_stack_push", F_MatrixStackPush, 0},   {"matrix_stack_pop", F_MatrixStackPop, 0},
    {"matrix_stack_set", F_MatrixStackSet, 1},     {"matrix_stack_clear", F_MatrixStackClear, 0},
    {"matrix_stack_top", F_MatrixStackTop, 0},     {"matrix_stack_is_empty", F_MatrixStackIsEmpty, 0},
};

}  // namespace

void RegisterMatrixFunctions() {
  for (const Registration& r : kMatrixFunctions) AddBuiltinFunction(r.name, r.handler, r.argc, 0);
}

void RegisterMatrixStackFunctions() {
  for (const Registration& r : kMatrixStackFunctions) AddBuiltinFunction(r.name, r.handler, r.argc, 0);
  MatrixStack_Clear();
}
