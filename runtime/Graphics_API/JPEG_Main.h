// JPEG (over libjpeg) and GIF (over giflib) images from memory, as 32-bit
// pixels (bytes red, green, blue, alpha; rows from the top) in a
// memory-manager block that the caller frees with MEM_FREE.
#pragma once

#include <cstddef>
#include <cstdint>

// Null for data that is not a decodable JPEG, including corrupt data (the
// library's complaint goes to the debug console; the process goes on).
uint32_t* DecodeJPEG(const uint8_t* data, size_t size, int32_t* width, int32_t* height);
// The first image of the GIF on its logical screen: colours from the
// image's own table, else the global one; the transparent index of its
// graphics-control block gets alpha 0. Pixels the image does not cover, or
// whose index lies outside the colour table, stay zero. Null when giflib
// cannot read the data or it holds no image.
uint32_t* DecodeGIF(const uint8_t* data, size_t size, int32_t* width, int32_t* height);

// Which decoder the first bytes call for.
enum class ImageKind { Unknown, Jpeg, Gif, Png };
ImageKind DetectImageKind(const uint8_t* data, size_t size);
// Decodes by the signature: JPEG, GIF or PNG (without halving); null when
// no signature matches or the decoder fails. Release with MEM_FREE.
uint32_t* DecodeImageBySignature(const uint8_t* data, size_t size, int32_t* width, int32_t* height);
