// Texture handles as scripts hold them (texture_set_stage, vertex_submit,
// the texel-size queries): -1 and small numbers are texture page indices,
// larger values name a texture-page entry.
//
// SEAM: texture pages and their entries are not built yet. Until they are,
// no handle names a texture. The resolver never dereferences a handle it did
// not issue: a number that is no issued page or entry resolves to nothing.
#pragma once

#include <cstdint>

struct Texture;

enum class TextureRefResult {
  kNone,     // -1, or a page index with no texture: bind no texture
  kTexture,  // *texture set
  kInvalid,  // an entry that names no valid page: change nothing
};

TextureRefResult TextureRef_Resolve(int64_t handle, Texture** texture);
// Size in pixels of the texture a handle resolves to; false when none.
bool TextureRef_Size(int64_t handle, int32_t* width, int32_t* height);
