#include "runtime/Graphics_API/ShaderTextureRef.h"

TextureRefResult TextureRef_Resolve(int64_t handle, Texture** texture) {
  *texture = nullptr;
  // Page indices are small numbers; anything else would be an entry, and
  // no entry has been issued.
  return handle >= -1 && handle < 0x10000 ? TextureRefResult::kNone : TextureRefResult::kInvalid;
}

bool TextureRef_Size(int64_t, int32_t*, int32_t*) { return false; }
