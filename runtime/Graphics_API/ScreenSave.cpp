#include "runtime/Graphics_API/ScreenSave.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

#include "runtime/Base/Value.h"
#include "runtime/Buffer/IBuffer.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/Graphics_API/WindowViews.h"
#include "runtime/IO/FileHandle.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"

namespace {

ScreenGrabber grabber = nullptr;

void WriteToHandle(png_structp png, png_bytep data, png_size_t length) {
  FileHandle_Write(data, 1, int64_t(length), static_cast<FileHandle*>(png_get_io_ptr(png)));
}

void FlushNothing(png_structp) {}

// The libpng stages; each failure jumps back here with its own message.
// Nothing with a destructor lives in this function, so the jump is safe.
bool WritePng(FileHandle* file, const uint8_t* pixels, int32_t width, int32_t height, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) {
    DebugConsole->Output("[write_png_file] png_create_write_struct failed\n");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    DebugConsole->Output("[write_png_file] png_create_info_struct failed\n");
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  const char* volatile stage = "[write_png_file] Error during init_io\n";
  if (setjmp(png_jmpbuf(png))) {
    DebugConsole->Output("%s", stage);
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, file, WriteToHandle, FlushNothing);
  stage = "[write_png_file] Error during writing header\n";
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  stage = "[write_png_file] Error during writing bytes";
  for (int32_t y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(pixels + size_t(y) * size_t(width) * 4);
  png_write_image(png, rows);
  stage = "[write_png_file] Error during end of write";
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Screenshots are opaque whatever the back buffer's alpha holds.
void MakeOpaque(uint8_t* pixels, int32_t width, int32_t height) {
  for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i) pixels[4 * i + 3] = 255;
}

bool SaveRect(const char* fileName, int32_t x, int32_t y, int32_t w, int32_t h) {
  uint8_t* pixels = ScreenSave_Grab(x, y, &w, &h);
  if (pixels == nullptr) return false;
  bool written = false;
  if (w > 0 && h > 0) {
    MakeOpaque(pixels, w, h);
    written = write_png_file(fileName, pixels, w, h);
  }
  MEM_FREE(pixels);
  return written;
}

void F_ScreenSave(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  ScreenSave_Whole(KVGS(args, 0));
}

void F_ScreenSavePart(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  ScreenSave_Part(KVGS(args, 0), KVGI32(args, 1), KVGI32(args, 2), KVGI32(args, 3), KVGI32(args, 4));
}

}  // namespace

bool write_png_file(const char* fileName, const uint8_t* pixels, int32_t width, int32_t height) {
  if (fileName == nullptr || pixels == nullptr || width <= 0 || height <= 0) return false;
  char path[2048];
  ResolveSaveAreaPath(path, sizeof path, fileName);
  if (path[0] == 0) return false;
  return write_png_file_at(path, pixels, width, height);
}

bool write_png_file_at(const char* path, const uint8_t* pixels, int32_t width, int32_t height) {
  if (path == nullptr || pixels == nullptr || width <= 0 || height <= 0) return false;
  // Encoded into memory, then written whole at the path as given.
  FileHandle* file = FileHandle_Open(path, "wb");
  if (file == nullptr) return false;
  file->named = false;
  auto* rows = static_cast<png_bytep*>(MEM_ALLOC(sizeof(png_bytep) * size_t(height), true));
  bool written = WritePng(file, pixels, width, height, rows);
  MEM_FREE(rows);
  written = written && SaveFileDataToPath(path, file->buffer->data, file->buffer->usedSize);
  FileHandle_Close(file);
  return written;
}

void ScreenSave_SetGrabber(ScreenGrabber g) { grabber = g; }

uint8_t* ScreenSave_Grab(int32_t x, int32_t y, int32_t* width, int32_t* height) {
  Batch_Flush();
  return grabber != nullptr ? grabber(x, y, width, height) : nullptr;
}

bool ScreenSave_Whole(const char* fileName) {
  int32_t left, top, right, bottom;
  Display_GetLetterbox(&left, &top, &right, &bottom);
  return SaveRect(fileName, left, top, right - left, bottom - top);
}

bool ScreenSave_Part(const char* fileName, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (x < 0) {
    w += x;
    x = 0;
  }
  if (y < 0) {
    h += y;
    y = 0;
  }
  w = std::min(w, Window_GetClientWidth() - x);
  h = std::min(h, Window_GetClientHeight() - y);
  if (w <= 0 || h <= 0) return false;
  return SaveRect(fileName, x, y, w, h);
}

void RegisterScreenSaveFunctions() {
  AddBuiltinFunction("screen_save", F_ScreenSave, 1, 1);
  AddBuiltinFunction("screen_save_part", F_ScreenSavePart, 5, 1);
}
