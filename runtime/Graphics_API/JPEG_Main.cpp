#include "runtime/Graphics_API/JPEG_Main.h"

#include <cstdio>  // jpeglib.h needs FILE

#include <gif_lib.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "runtime/Graphics_API/ReadPNG.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"

namespace {

// ---------------------------------------------------------------------------
// JPEG

// The standard error manager would end the process on corrupt data; this
// one jumps back to the decoder, which gives up on the image.
struct JpegErrorManager {
  jpeg_error_mgr base;
  jmp_buf escape;
};

void JpegFail(j_common_ptr info) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  char message[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, message);
  DebugConsole->Output("DecodeJPEG :: %s\n", message);
  longjmp(manager->escape, 1);
}

void JpegQuietMessage(j_common_ptr, int) {}

void StoreJpegRow(const uint8_t* row, int components, uint32_t width, uint8_t* out) {
  for (uint32_t x = 0; x < width; ++x, out += 4) {
    const uint8_t* in = row + size_t(x) * components;
    switch (components) {
      case 1: out[0] = out[1] = out[2] = in[0]; out[3] = 0xFF; break;
      case 3: out[0] = in[0]; out[1] = in[1]; out[2] = in[2]; out[3] = 0xFF; break;
      case 4: std::memcpy(out, in, 4); break;
      default: break;  // left zero
    }
  }
}

struct JpegBuffers {
  uint8_t* row = nullptr;
  uint32_t* pixels = nullptr;
};

bool RunJpeg(jpeg_decompress_struct& info, JpegErrorManager& errors, JpegBuffers& buffers, const uint8_t* data,
             size_t size, uint32_t* width, uint32_t* height) {
  if (setjmp(errors.escape)) return false;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  int header;
  while ((header = jpeg_read_header(&info, FALSE)) == JPEG_HEADER_TABLES_ONLY) {
  }
  if (header != JPEG_HEADER_OK) return false;
  jpeg_start_decompress(&info);
  const uint32_t w = info.output_width, h = info.output_height;
  const int components = info.output_components;
  if (!DecodedImageSizeAllowed(w, h) || components < 1 || components > 4) return false;
  buffers.row = static_cast<uint8_t*>(MEM_ALLOC(uint32_t(w * uint32_t(components)), false));
  buffers.pixels = static_cast<uint32_t*>(MEM_ALLOC(uint32_t(size_t(w) * h * 4), true));
  auto* out = reinterpret_cast<uint8_t*>(buffers.pixels);
  while (info.output_scanline < h) {
    JSAMPROW rows[1] = {buffers.row};
    const uint32_t line = info.output_scanline;
    if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
    StoreJpegRow(buffers.row, components, w, out + size_t(line) * w * 4);
  }
  jpeg_finish_decompress(&info);
  *width = w;
  *height = h;
  return true;
}

// ---------------------------------------------------------------------------
// GIF

struct GifCursor {
  const uint8_t* data;
  size_t size;
  size_t position;
};

int ReadGifBytes(GifFileType* gif, GifByteType* out, int wanted) {
  auto* cursor = static_cast<GifCursor*>(gif->UserData);
  if (wanted <= 0) return 0;
  const size_t n = std::min(size_t(wanted), cursor->size - cursor->position);
  std::memcpy(out, cursor->data + cursor->position, n);
  cursor->position += n;
  return int(n);
}

int TransparentIndex(const SavedImage& image) {
  int transparent = -1;
  for (int i = 0; i < image.ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = image.ExtensionBlocks[i];
    if (block.Function == GRAPHICS_EXT_FUNC_CODE && block.ByteCount == 4 && (block.Bytes[0] & 1))
      transparent = block.Bytes[3];
  }
  return transparent;
}

// Paints the first image at its place on the screen, clipped to it.
void PaintGifImage(const SavedImage& image, const ColorMapObject* colours, int transparent, uint32_t screenW,
                   uint32_t screenH, uint8_t* out) {
  const GifImageDesc& d = image.ImageDesc;
  if (d.Left < 0 || d.Top < 0 || d.Width <= 0 || d.Height <= 0 || image.RasterBits == nullptr) return;
  for (int y = 0; y < d.Height; ++y) {
    const uint32_t sy = uint32_t(d.Top) + uint32_t(y);
    if (sy >= screenH) break;
    for (int x = 0; x < d.Width; ++x) {
      const uint32_t sx = uint32_t(d.Left) + uint32_t(x);
      if (sx >= screenW) break;
      const int index = image.RasterBits[size_t(y) * size_t(d.Width) + size_t(x)];
      if (index >= colours->ColorCount) continue;
      const GifColorType& c = colours->Colors[index];
      uint8_t* pixel = out + (size_t(sy) * screenW + sx) * 4;
      pixel[0] = c.Red;
      pixel[1] = c.Green;
      pixel[2] = c.Blue;
      pixel[3] = index == transparent ? 0 : 0xFF;
    }
  }
}

}  // namespace

uint32_t* DecodeJPEG(const uint8_t* data, size_t size, int32_t* width, int32_t* height) {
  if (data == nullptr || size == 0) return nullptr;
  jpeg_decompress_struct info;
  JpegErrorManager errors;
  std::memset(&info, 0, sizeof info);
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JpegFail;
  errors.base.emit_message = JpegQuietMessage;
  JpegBuffers buffers;
  uint32_t w = 0, h = 0;
  const bool ok = RunJpeg(info, errors, buffers, data, size, &w, &h);
  jpeg_destroy_decompress(&info);
  if (buffers.row) MEM_FREE(buffers.row);
  if (!ok) {
    if (buffers.pixels) MEM_FREE(buffers.pixels);
    return nullptr;
  }
  *width = int32_t(w);
  *height = int32_t(h);
  return buffers.pixels;
}

uint32_t* DecodeGIF(const uint8_t* data, size_t size, int32_t* width, int32_t* height) {
  if (data == nullptr || size == 0) return nullptr;
  GifCursor cursor{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&cursor, ReadGifBytes, &error);
  if (gif == nullptr) return nullptr;
  uint32_t* pixels = nullptr;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1 && DecodedImageSizeAllowed(gif->SWidth, gif->SHeight)) {
    const SavedImage& image = gif->SavedImages[0];
    const ColorMapObject* colours = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const uint32_t w = uint32_t(gif->SWidth), h = uint32_t(gif->SHeight);
    pixels = static_cast<uint32_t*>(MEM_ALLOC(uint32_t(size_t(w) * h * 4), true));
    if (colours != nullptr)
      PaintGifImage(image, colours, TransparentIndex(image), w, h, reinterpret_cast<uint8_t*>(pixels));
    *width = int32_t(w);
    *height = int32_t(h);
  }
  DGifCloseFile(gif, &error);
  return pixels;
}

ImageKind DetectImageKind(const uint8_t* data, size_t size) {
  if (data == nullptr) return ImageKind::Unknown;
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageKind::Jpeg;
  if (size >= 4 && std::memcmp(data, "GIF8", 4) == 0) return ImageKind::Gif;
  if (size >= 4 && data[0] == 0x89 && std::memcmp(data + 1, "PNG", 3) == 0) return ImageKind::Png;
  return ImageKind::Unknown;
}

uint32_t* DecodeImageBySignature(const uint8_t* data, size_t size, int32_t* width, int32_t* height) {
  switch (DetectImageKind(data, size)) {
    case ImageKind::Jpeg: return DecodeJPEG(data, size, width, height);
    case ImageKind::Gif: return DecodeGIF(data, size, width, height);
    case ImageKind::Png: return ReadPNG_Decode(data, size, width, height, false);
    case ImageKind::Unknown: break;
  }
  return nullptr;
}
