#include "runtime/Graphics_API/ReadPNG.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"

namespace {

struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (length > reader->size - reader->position) png_error(png, "read past the end of the data");
  std::memcpy(out, reader->data + reader->position, length);
  reader->position += length;
}

// Errors fail the decode through its setjmp, quietly: the decoder reports
// them itself. Warnings (a bad CRC of an ancillary chunk and the like) are
// not failures.
[[noreturn]] void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

bool HasPngSignature(const uint8_t* data, size_t size) {
  return data != nullptr && size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

// The transformations that turn any PNG into 8-bit red, green, blue, alpha.
void RequestRgba(png_structp png, png_infop info) {
  const int bitDepth = png_get_bit_depth(png, info);
  const int colourType = png_get_color_type(png, info);
  const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (bitDepth == 16) png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // A transparency chunk becomes the alpha channel; without one every pixel
  // is opaque.
  if (hasTransparency) {
    png_set_tRNS_to_alpha(png);
  } else if (!(colourType & PNG_COLOR_MASK_ALPHA)) {
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

struct DecodeState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  uint32_t* pixels = nullptr;
  png_bytep* rows = nullptr;
};

void Release(DecodeState& state) {
  if (state.rows) MEM_FREE(state.rows);
  state.rows = nullptr;
  if (state.png) png_destroy_read_struct(&state.png, state.info ? &state.info : nullptr, nullptr);
  state.png = nullptr;
  state.info = nullptr;
}

// Runs libpng over the data; header only when `pixelsToo` is false. Any
// library error lands on the setjmp and fails the whole read.
bool RunDecoder(DecodeState& state, MemoryReader& reader, bool pixelsToo, int32_t* width, int32_t* height) {
  state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
  if (state.png == nullptr) return false;
  state.info = png_create_info_struct(state.png);
  if (state.info == nullptr) return false;
  if (setjmp(png_jmpbuf(state.png))) return false;
  png_set_read_fn(state.png, &reader, ReadFromMemory);
  png_set_sig_bytes(state.png, 8);
  png_read_info(state.png, state.info);
  RequestRgba(state.png, state.info);
  const png_uint_32 w = png_get_image_width(state.png, state.info);
  const png_uint_32 h = png_get_image_height(state.png, state.info);
  if (!DecodedImageSizeAllowed(w, h)) png_error(state.png, "image too large");
  if (pixelsToo) {
    if (png_get_rowbytes(state.png, state.info) != size_t(w) * 4) png_error(state.png, "unexpected row size");
    state.pixels = static_cast<uint32_t*>(MEM_ALLOC(uint32_t(size_t(w) * h * 4), false));
    state.rows = static_cast<png_bytep*>(MEM_ALLOC(uint32_t(sizeof(png_bytep) * h), false));
    for (png_uint_32 y = 0; y < h; ++y) state.rows[y] = reinterpret_cast<png_bytep>(state.pixels + size_t(y) * w);
    png_read_image(state.png, state.rows);
  }
  *width = int32_t(w);
  *height = int32_t(h);
  return true;
}

}  // namespace

uint32_t* ReadPNG_Decode(const uint8_t* data, size_t size, int32_t* width, int32_t* height, bool reduce) {
  *width = *height = -1;
  if (!HasPngSignature(data, size)) {
    DebugConsole->Output("Not a PNG\n");
    return nullptr;
  }
  MemoryReader reader{data, size, 8};
  DecodeState state;
  int32_t w = -1, h = -1;
  if (!RunDecoder(state, reader, true, &w, &h)) {
    DebugConsole->Output("ReadPNG :: a PNG error occured\n");
    if (state.pixels) MEM_FREE(state.pixels);
    Release(state);
    return nullptr;
  }
  uint32_t* pixels = state.pixels;
  Release(state);
  if (reduce) {
    for (int32_t scale = TextureGlobalScale; scale >= 2 && w >= 2 && h >= 2; scale /= 2)
      Image_HalveBox(pixels, &w, &h);
  }
  *width = w;
  *height = h;
  return pixels;
}

bool ReadPNG_GetSize(const uint8_t* data, size_t size, int32_t* width, int32_t* height) {
  *width = -1;
  if (!HasPngSignature(data, size)) return false;
  MemoryReader reader{data, size, 8};
  DecodeState state;
  int32_t w = -1, h = -1;
  const bool ok = RunDecoder(state, reader, false, &w, &h);
  Release(state);
  if (!ok) return false;
  *width = w;
  *height = h;
  return true;
}

void ReadPNG_Free(uint32_t* pixels) {
  if (pixels) MEM_FREE(pixels);
}

void Image_HalveBox(uint32_t* pixels, int32_t* width, int32_t* height) {
  const int32_t w = *width, h = *height, halfW = w / 2, halfH = h / 2;
  auto* bytes = reinterpret_cast<uint8_t*>(pixels);
  for (int32_t y = 0; y < halfH; ++y) {
    for (int32_t x = 0; x < halfW; ++x) {
      const uint8_t* a = bytes + (size_t(2 * y) * w + 2 * x) * 4;
      const uint8_t* b = a + size_t(w) * 4;
      uint8_t* out = bytes + (size_t(y) * halfW + x) * 4;
      for (int c = 0; c < 4; ++c) out[c] = uint8_t((a[c] + a[4 + c] + b[c] + b[4 + c]) / 4);
    }
  }
  *width = halfW;
  *height = halfH;
}
