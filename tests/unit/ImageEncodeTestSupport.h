// Small image files made in memory with the encoders of the image
// libraries, so that decoder tests can choose colour types, bit depths and
// transparency exactly.
#pragma once

#include <cstdio>  // jpeglib.h needs FILE

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace imagefixtures {

struct PngSpec {
  uint32_t width = 1, height = 1;
  int colourType = PNG_COLOR_TYPE_RGBA;
  int bitDepth = 8;
  std::vector<uint8_t> rows;              // packed rows as the file stores them (big-endian 16-bit samples)
  std::vector<png_color> palette;         // palette images
  std::vector<uint8_t> paletteAlpha;      // tRNS of a palette image
  bool greyTransparent = false;           // tRNS of a grey image
  uint16_t greyTransparentValue = 0;
};

inline void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
inline void NoFlush(png_structp) {}

inline std::vector<uint8_t> EncodePng(const PngSpec& spec) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!spec.palette.empty()) png_set_PLTE(png, info, spec.palette.data(), int(spec.palette.size()));
  if (!spec.paletteAlpha.empty())
    png_set_tRNS(png, info, spec.paletteAlpha.data(), int(spec.paletteAlpha.size()), nullptr);
  if (spec.greyTransparent) {
    png_color_16 value{};
    value.gray = spec.greyTransparentValue;
    png_set_tRNS(png, info, nullptr, 0, &value);
  }
  png_write_info(png, info);
  const size_t rowBytes = spec.rows.size() / spec.height;
  for (uint32_t y = 0; y < spec.height; ++y)
    png_write_row(png, const_cast<png_bytep>(spec.rows.data() + y * rowBytes));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// A JPEG of 1 (grey) or 3 (RGB) components at high quality.
inline std::vector<uint8_t> EncodeJpeg(uint32_t width, uint32_t height, int components,
                                       const std::vector<uint8_t>& samples) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < height) {
    JSAMPROW row = const_cast<JSAMPROW>(samples.data() + size_t(info.next_scanline) * width * components);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

inline int AppendGifBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

struct GifSpec {
  int screenWidth = 1, screenHeight = 1;
  int left = 0, top = 0, width = 1, height = 1;  // the first image on the screen
  std::vector<GifColorType> colours;             // global table; size a power of two
  std::vector<uint8_t> indices;                  // width x height
  int transparentIndex = -1;
};

inline std::vector<uint8_t> EncodeGif(const GifSpec& spec) {
  std::vector<uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendGifBytes, &error);
  ColorMapObject* map = GifMakeMapObject(int(spec.colours.size()), spec.colours.data());
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, spec.screenWidth, spec.screenHeight, 8, 0, map);
  if (spec.transparentIndex >= 0) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.TransparentColor = spec.transparentIndex;
    GifByteType bytes[4];
    EGifGCBToExtension(&control, bytes);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, bytes);
  }
  EGifPutImageDesc(gif, spec.left, spec.top, spec.width, spec.height, false, nullptr);
  for (int y = 0; y < spec.height; ++y)
    EGifPutLine(gif, const_cast<GifPixelType*>(spec.indices.data() + size_t(y) * spec.width), spec.width);
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

}  // namespace imagefixtures
