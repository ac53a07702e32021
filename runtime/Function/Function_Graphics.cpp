// The graphics built-in family: the shared routines and the registration of
// every family member (each family's handlers live with their own module's
// built-in file and expose a registration table).
#include "runtime/Function/Function_Graphics.h"

#include <cmath>
#include <utility>

#include "runtime/Code/Arguments.h"
#include "runtime/Function/Function_GraphicsTables.h"
#include "runtime/Object/Instance.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Error.h"


void SetResultTextureRef(ScriptValue& result, int64_t handle) {
  FreeValue(result);
  result = MakePointerValue(reinterpret_cast<void*>(static_cast<intptr_t>(handle)));
}

bool GetSpriteDrawArgs(CInstance* instance, ScriptValue* args, CSprite** sprite, int32_t* frame) {
  *frame = KVGI32(args, 1);
  if (*frame < 0) *frame = instance != nullptr ? int32_t(std::floor(instance->imageIndex)) : 0;
  *sprite = Sprite_FromIndex(KVGI32(args, 0));
  if (*sprite != nullptr) return true;
  ReportRuntimeError("Trying to draw non-existing sprite.", false);
  return false;
}

void SwapRedBlue(uint8_t* pixels, int32_t width, int32_t rows) {
  if (pixels == nullptr || width <= 0 || rows <= 0) return;
  const int64_t count = int64_t(width) * rows;
  for (int64_t i = 0; i < count; ++i) std::swap(pixels[4 * i], pixels[4 * i + 2]);
}

void SetPixelsOpaque(uint8_t* pixels, int32_t width, int32_t height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  const int64_t count = int64_t(width) * height;
  for (int64_t i = 0; i < count; ++i) pixels[4 * i + 3] = 255;
}

const std::vector<GraphicsRegistrationTable>& GraphicsRegistrationTables() {
  static const std::vector<GraphicsRegistrationTable> tables = {
      ColourFunctionTable(), DrawFunctionTable(), SurfaceFunctionTable(), TextureFunctionTable(),
      SpriteDrawFunctionTable(), SkeletonFunctionTable(), TextFunctionTable(), TileFunctionTable()};
  return tables;
}

void RegisterGraphicsFunctions() {
  for (const GraphicsRegistrationTable& table : GraphicsRegistrationTables())
    for (size_t i = 0; i < table.count; ++i)
      AddBuiltinFunction(table.entries[i].name, table.entries[i].handler, table.entries[i].argc, 0);
}
