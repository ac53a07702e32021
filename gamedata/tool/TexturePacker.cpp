#include "gamedata/tool/TexturePacker.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <thread>

namespace datawriter {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

struct Trim {
  int32_t left, top, width, height;  // the opaque part; 0 x 0 for a clear image
};

Trim OpaquePart(const ImageDescription& image) {
  int32_t left = image.width, top = image.height, right = -1, bottom = -1;
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = 0; x < image.width; ++x)
      if ((image.pixels[size_t(y) * image.width + x] >> 24) != 0) {
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
      }
  if (right < 0) return {0, 0, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}

struct Shelf {
  int32_t y, height, x;
};

struct PageLayout {
  std::vector<Shelf> shelves;
  int32_t usedHeight = 0;
};

}  // namespace

std::vector<uint8_t> EncodePng(const ImageDescription& image) {
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != size_t(image.width) * image.height)
    throw std::invalid_argument("PNG image of no size or with the wrong pixel count");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> out;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG encoding failed");
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, uint32_t(image.width), uint32_t(image.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Fast compression: pages are large and mostly flat, so the stronger levels
  // cost seconds for a few per cent.
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  // Pixels are red, green, blue, alpha bytes in memory: PNG's own order.
  for (int32_t y = 0; y < image.height; ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(image.pixels.data() + size_t(y) * image.width));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

int32_t TexturePacker::Add(ImageDescription image) {
  if (packed_) throw std::logic_error("images added after packing");
  images_.push_back(std::move(image));
  return int32_t(images_.size() - 1);
}

void TexturePacker::Pack() {
  if (packed_) return;
  packed_ = true;
  std::vector<Trim> trims(images_.size());
  for (size_t i = 0; i < images_.size(); ++i) trims[i] = OpaquePart(images_[i]);
  std::vector<size_t> order(images_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return trims[a].height > trims[b].height; });

  entries_.assign(images_.size(), TexturePageEntryDescription());
  std::vector<PageLayout> layouts;
  std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>> placement(images_.size(), {-1, {0, 0}});
  for (size_t i : order) {
    // A clear image still needs one texel to point at.
    const int32_t w = std::max(1, trims[i].width) + padding_, h = std::max(1, trims[i].height) + padding_;
    if (w > pageSize_ || h > pageSize_) throw std::invalid_argument("image larger than a texture page");
    int32_t page = -1, x = 0, y = 0;
    for (size_t p = 0; p < layouts.size() && page < 0; ++p) {
      for (Shelf& shelf : layouts[p].shelves) {
        if (h <= shelf.height && shelf.x + w <= pageSize_) {
          page = int32_t(p), x = shelf.x, y = shelf.y;
          shelf.x += w;
          break;
        }
      }
      if (page < 0 && layouts[p].usedHeight + h <= pageSize_) {
        layouts[p].shelves.push_back({layouts[p].usedHeight, h, w});
        page = int32_t(p), x = 0, y = layouts[p].usedHeight;
        layouts[p].usedHeight += h;
      }
    }
    if (page < 0) {
      layouts.push_back({{{0, h, w}}, h});
      page = int32_t(layouts.size() - 1), x = 0, y = 0;
    }
    placement[i] = {page, {x, y}};
  }

  std::vector<ImageDescription> pageImages(layouts.size());
  for (size_t p = 0; p < layouts.size(); ++p) {
    pageImages[p].width = pageSize_;
    // Pages are as tall as they need, rounded to a power of two.
    int32_t height = 1;
    while (height < layouts[p].usedHeight) height *= 2;
    pageImages[p].height = height;
    pageImages[p].pixels.assign(size_t(pageSize_) * height, 0);
  }
  for (size_t i = 0; i < images_.size(); ++i) {
    const ImageDescription& image = images_[i];
    const Trim& t = trims[i];
    const auto [page, at] = placement[i];
    ImageDescription& target = pageImages[size_t(page)];
    for (int32_t y = 0; y < t.height; ++y)
      for (int32_t x = 0; x < t.width; ++x)
        target.pixels[size_t(at.second + y) * target.width + at.first + x] =
            image.pixels[size_t(t.top + y) * image.width + t.left + x];
    TexturePageEntryDescription& e = entries_[i];
    e.sourceX = int16_t(at.first);
    e.sourceY = int16_t(at.second);
    e.sourceWidth = e.targetWidth = int16_t(std::max(1, t.width));
    e.sourceHeight = e.targetHeight = int16_t(std::max(1, t.height));
    e.targetX = int16_t(t.left);
    e.targetY = int16_t(t.top);
    e.boundingWidth = int16_t(image.width);
    e.boundingHeight = int16_t(image.height);
    e.page = int16_t(page);
  }
  // Pages are encoded on several threads: a game's pages are few and large,
  // and compressing them one after another is most of the writing time.
  // The bytes do not depend on the order.
  pages_.assign(pageImages.size(), TextureDescription());
  std::atomic<size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto encode = [&] {
    for (size_t p; (p = next.fetch_add(1)) < pageImages.size();) {
      try {
        pages_[p].data = EncodePng(pageImages[p]);
      } catch (...) {
        const std::lock_guard<std::mutex> hold(failureLock);
        failure = std::current_exception();
      }
    }
  };
  const size_t threads = std::min<size_t>(pageImages.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  std::vector<std::thread> encoders;
  for (size_t t = 1; t < threads; ++t) encoders.emplace_back(encode);
  encode();
  for (std::thread& encoder : encoders) encoder.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace datawriter
