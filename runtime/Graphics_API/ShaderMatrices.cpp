// The five transform matrices: view, projection and world as set, and the
// world-view and world-view-projection products kept beside them.
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Graphics_API/VertexBatchLinks.h"

namespace {

Matrix44 matrices[5];
bool initialised = false;

void EnsureInitialised() {
  if (initialised) return;
  for (Matrix44& m : matrices) MatrixIdentity(m);
  initialised = true;
}

void RecomputeWorldView() {
  Matrix_Multiply(matrices[eMatrix_WorldView], matrices[eMatrix_World], matrices[eMatrix_View]);
}

void RecomputeWorldViewProjection() {
  Matrix_Multiply(matrices[eMatrix_WorldViewProjection], matrices[eMatrix_WorldView], matrices[eMatrix_Projection]);
}

// A game shader reads the matrices from ts_Matrices; the built-in pairs from
// the state manager's matrix buffer.
void Publish() {
  Shader* shader = Shader_Current();
  if (shader != nullptr) Shader_SetUniformMatrices(shader->builtinUniforms[eShaderU_Matrices], 5, matrices);
  StateManager_MarkDirty(eSMDirty_Matrices);
}

}  // namespace

void Graphics_SetMatrix(int32_t which, const Matrix44& matrix) {
  if (!BatchLink_HasDevice() || which < eMatrix_View || which > eMatrix_World) return;
  EnsureInitialised();
  Batch_Flush();
  matrices[which] = matrix;
  RecomputeWorldView();
  RecomputeWorldViewProjection();
  Publish();
}

void Graphics_SetMatrices(const Matrix44* world, const Matrix44* view, const Matrix44* projection) {
  if (!BatchLink_HasDevice()) return;
  EnsureInitialised();
  Batch_Flush();
  if (world != nullptr) matrices[eMatrix_World] = *world;
  if (view != nullptr) matrices[eMatrix_View] = *view;
  if (projection != nullptr) matrices[eMatrix_Projection] = *projection;
  if (world != nullptr || view != nullptr) RecomputeWorldView();
  RecomputeWorldViewProjection();
  Publish();
}

void Graphics_GetMatrix(int32_t which, Matrix44* out) {
  EnsureInitialised();
  if (which < 0 || which > eMatrix_WorldViewProjection) {
    MatrixIdentity(*out);
    return;
  }
  *out = matrices[which];
}
