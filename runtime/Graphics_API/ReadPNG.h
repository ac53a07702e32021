// PNG images from memory, over libpng: every colour type and bit depth
// comes out as 32-bit pixels (bytes red, green, blue, alpha; rows from the
// top) in a memory-manager block.
#pragma once

#include <cstddef>
#include <cstdint>

// The texture scale setting (texture_global_scale, kept by the texture
// built-ins): PNG images decoded with `reduce` are halved while it is 2 or
// more (each halving halves it). 1 at start.
extern int32_t TextureGlobalScale;

// The pixels of the image, or null with width and height set to -1 when the
// data is not a PNG ("Not a PNG") or libpng fails ("ReadPNG :: a PNG error
// occured"). Every call decodes and returns a block of its own; release it
// with ReadPNG_Free.
uint32_t* ReadPNG_Decode(const uint8_t* data, size_t size, int32_t* width, int32_t* height, bool reduce);
// The size from the header only; false with width -1 when the data is not a
// readable PNG.
bool ReadPNG_GetSize(const uint8_t* data, size_t size, int32_t* width, int32_t* height);
// Releases pixels that ReadPNG_Decode returned (null is ignored).
void ReadPNG_Free(uint32_t* pixels);

// Replaces every 2 x 2 block by one pixel whose four bytes are the
// truncated means of the block's bytes, in place; width and height halve.
void Image_HalveBox(uint32_t* pixels, int32_t* width, int32_t* height);

// Decoded images larger than this are refused, so that a header cannot ask
// for more memory than any texture could use.
inline constexpr uint64_t kMaxDecodedImageBytes = uint64_t(1) << 30;
// Whether width x height 32-bit pixels stay inside that bound.
inline bool DecodedImageSizeAllowed(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width * height <= kMaxDecodedImageBytes / 4;
}
