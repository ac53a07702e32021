#include "runtime/Graphics/GifWriter.h"

#include <gif_lib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/Buffer/Buffer.h"
#include "runtime/Graphics/NeuQuant.h"
#include "runtime/Support/Error.h"

namespace {

constexpr int32_t kBufferStartSize = 16384;
constexpr int32_t kSamplingFactor = 30;
constexpr int32_t kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t(1) << 26;

struct Animation {
  GifFileType* file = nullptr;
  int32_t buffer = -1;
};
std::vector<Animation> slots;

int WriteToBuffer(GifFileType* file, const GifByteType* bytes, int length) {
  const int32_t buffer = int32_t(reinterpret_cast<intptr_t>(file->UserData));
  Buffer_WriteRawByIndex(buffer, bytes, length);
  return length;
}

ColorMapObject* FixedPalette() {
  GifColorType colours[256];
  for (int r = 0; r < 8; ++r) {
    for (int g = 0; g < 8; ++g) {
      for (int b = 0; b < 4; ++b) {
        colours[r * 32 + g * 4 + b] = {GifByteType((r + 0.5) * 255 / 8), GifByteType((g + 0.5) * 255 / 8),
                                       GifByteType((b + 0.5) * 255 / 4)};
      }
    }
  }
  return GifMakeMapObject(256, colours);
}

int32_t FreeSlot() {
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].file == nullptr) return int32_t(i);
  }
  const size_t first = slots.size();
  slots.resize(slots.empty() ? 1 : slots.size() * 2);
  return int32_t(first);
}

// Loops forever, and shows the frame for `delay` hundredths.
void AddFrameExtensions(SavedImage* image, int32_t delay) {
  GifAddExtensionBlock(&image->ExtensionBlockCount, &image->ExtensionBlocks, APPLICATION_EXT_FUNC_CODE, 11,
                       const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>("NETSCAPE2.0")));
  unsigned char loop[3] = {1, 0, 0};
  GifAddExtensionBlock(&image->ExtensionBlockCount, &image->ExtensionBlocks, CONTINUE_EXT_FUNC_CODE, 3, loop);
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSAL_UNSPECIFIED;
  control.UserInputFlag = false;
  control.DelayTime = delay;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType bytes[4];
  const size_t length = EGifGCBToExtension(&control, bytes);
  GifAddExtensionBlock(&image->ExtensionBlockCount, &image->ExtensionBlocks, GRAPHICS_EXT_FUNC_CODE, int(length),
                       bytes);
}

// The frame window: pixel (i, j) from the picture at (x + i, y + j), or
// `outside` where that lies off the picture.
std::vector<uint32_t> FrameWindow(const uint32_t* pixels, int32_t pw, int32_t ph, int32_t w, int32_t h, int32_t x,
                                  int32_t y, bool* inside, std::vector<uint8_t>* insideMask) {
  std::vector<uint32_t> window(size_t(w) * size_t(h), 0);
  insideMask->assign(window.size(), 0);
  *inside = false;
  for (int32_t j = 0; j < h; ++j) {
    const int64_t sy = int64_t(y) + j;
    if (sy < 0 || sy >= ph) continue;
    for (int32_t i = 0; i < w; ++i) {
      const int64_t sx = int64_t(x) + i;
      if (sx < 0 || sx >= pw) continue;
      window[size_t(j) * size_t(w) + size_t(i)] = pixels[size_t(sy) * size_t(pw) + size_t(sx)];
      (*insideMask)[size_t(j) * size_t(w) + size_t(i)] = 1;
      *inside = true;
    }
  }
  return window;
}

// Quantises the window with its own palette; false after "Gif too small".
bool Quantise(const std::vector<uint32_t>& window, std::vector<GifByteType>* indices, ColorMapObject** palette) {
  if (window.size() < size_t(NeuQuant::kMinPicturePixels)) {
    ReportScriptError("Gif too small");
    return false;
  }
  NeuQuant quantiser(window.data(), int32_t(window.size()), kSamplingFactor);
  quantiser.Run();
  GifColorType colours[256];
  for (int32_t k = 0; k < 256; ++k) {
    const int32_t* e = quantiser.Entry(k);
    colours[k] = {GifByteType(e[2]), GifByteType(e[1]), GifByteType(e[0])};
  }
  *palette = GifMakeMapObject(256, colours);
  for (size_t p = 0; p < window.size(); ++p) {
    const uint32_t c = window[p];
    (*indices)[p] = GifByteType(quantiser.Map(int32_t((c >> 16) & 0xFF), int32_t((c >> 8) & 0xFF), int32_t(c & 0xFF)));
  }
  return true;
}

void WriteExtensions(GifFileType* file, const ExtensionBlock* blocks, int count) {
  for (int j = 0; j < count; ++j) {
    const ExtensionBlock& block = blocks[j];
    if (block.Function != CONTINUE_EXT_FUNC_CODE) EGifPutExtensionLeader(file, block.Function);
    EGifPutExtensionBlock(file, block.ByteCount, block.Bytes);
    if (j == count - 1 || blocks[j + 1].Function != CONTINUE_EXT_FUNC_CODE) EGifPutExtensionTrailer(file);
  }
}

// The file in the order the library's whole-file writer uses. Written frame
// by frame here because that writer loses the copy of a frame's own palette
// when the next frame has none.
void WriteWholeFile(GifFileType* file) {
  EGifSetGifVersion(file, std::strcmp(EGifGetGifVersion(file), GIF89_STAMP) == 0);
  if (EGifPutScreenDesc(file, file->SWidth, file->SHeight, file->SColorResolution, file->SBackGroundColor,
                        file->SColorMap) == GIF_ERROR) {
    return;
  }
  for (int i = 0; i < file->ImageCount; ++i) {
    SavedImage& image = file->SavedImages[i];
    if (image.RasterBits == nullptr) continue;
    WriteExtensions(file, image.ExtensionBlocks, image.ExtensionBlockCount);
    if (image.ImageDesc.ColorMap == nullptr && file->Image.ColorMap != nullptr) {
      GifFreeMapObject(file->Image.ColorMap);
      file->Image.ColorMap = nullptr;
    }
    const GifImageDesc& d = image.ImageDesc;
    if (EGifPutImageDesc(file, d.Left, d.Top, d.Width, d.Height, d.Interlace, d.ColorMap) == GIF_ERROR) return;
    for (int row = 0; row < d.Height; ++row) EGifPutLine(file, image.RasterBits + size_t(row) * size_t(d.Width), d.Width);
  }
  WriteExtensions(file, file->ExtensionBlocks, file->ExtensionBlockCount);
}

}  // namespace

uint8_t Gif_FixedPaletteIndex(uint32_t colour) {
  const uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  return uint8_t((r * 8 / 256) * 32 + (g * 8 / 256) * 4 + b * 4 / 256);
}

int32_t Gif_Open(int32_t width, int32_t height, bool hasBackground, uint32_t background) {
  // Each frame holds its whole picture in memory three times over (pixels,
  // quantiser samples, indices): a size from a script is held to what a
  // texture can be.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      int64_t(width) * height > kMaxPixels) {
    return -1;
  }
  const int32_t buffer = CreateBuffer(kBufferStartSize, eBuffer_Grow, 1);
  if (buffer < 0) return -1;
  int error = 0;
  GifFileType* file = EGifOpen(reinterpret_cast<void*>(intptr_t(buffer)), WriteToBuffer, &error);
  if (file == nullptr) {
    Buffer_Free(buffer);
    return -1;
  }
  file->SWidth = width;
  file->SHeight = height;
  file->SColorResolution = 8;
  file->SBackGroundColor = hasBackground ? Gif_FixedPaletteIndex(background) : 0;
  file->SColorMap = FixedPalette();
  const int32_t slot = FreeSlot();
  slots[size_t(slot)] = {file, buffer};
  return slot;
}

bool Gif_IsOpen(int32_t slot) { return slot >= 0 && size_t(slot) < slots.size() && slots[size_t(slot)].file; }

int32_t Gif_AddFrame(int32_t slot, const uint32_t* pixels, int32_t pw, int32_t ph, int32_t delay, int32_t x,
                     int32_t y, bool quantised) {
  if (!Gif_IsOpen(slot)) return -1;
  GifFileType* file = slots[size_t(slot)].file;
  const int32_t w = file->SWidth, h = file->SHeight;
  bool anyInside = false;
  std::vector<uint8_t> insideMask;
  const std::vector<uint32_t> window = FrameWindow(pixels, pw, ph, w, h, x, y, &anyInside, &insideMask);
  std::vector<GifByteType> indices(window.size(), GifByteType(file->SBackGroundColor));
  ColorMapObject* palette = nullptr;
  if (quantised) {
    if (!Quantise(window, &indices, &palette)) return -1;
  } else {
    for (size_t p = 0; p < window.size(); ++p) {
      if (insideMask[p]) indices[p] = Gif_FixedPaletteIndex(window[p]);
    }
  }
  // The frame is built in place in the file's own list, whose records the
  // writer frees when it closes: the map, pixels and blocks become its own.
  SavedImage* image = GifMakeSavedImage(file, nullptr);
  if (image == nullptr) {
    if (palette != nullptr) GifFreeMapObject(palette);
    return -1;
  }
  image->ImageDesc.Left = 0;
  image->ImageDesc.Top = 0;
  image->ImageDesc.Width = w;
  image->ImageDesc.Height = h;
  image->ImageDesc.Interlace = false;
  image->ImageDesc.ColorMap = palette;
  image->RasterBits = static_cast<GifByteType*>(std::malloc(indices.size()));
  if (image->RasterBits != nullptr) std::memcpy(image->RasterBits, indices.data(), indices.size());
  AddFrameExtensions(image, delay);
  return 0;
}

int32_t Gif_Finish(int32_t slot) {
  if (!Gif_IsOpen(slot)) return -1;
  Animation animation = slots[size_t(slot)];
  slots[size_t(slot)] = Animation{};
  GifFileType* file = animation.file;
  // The writer keeps neither the map it was given nor the frames: they are
  // released here once the file is written.
  GifFileType frames{};
  frames.SavedImages = file->SavedImages;
  frames.ImageCount = file->ImageCount;
  ColorMapObject* global = file->SColorMap;
  WriteWholeFile(file);
  int error = 0;
  EGifCloseFile(file, &error);
  GifFreeSavedImages(&frames);
  GifFreeMapObject(global);
  return animation.buffer;
}
