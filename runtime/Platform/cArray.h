// Growable arrays whose items live in one memory-manager block. Setting a
// length sets exactly that length (the owner chooses the growth); new
// elements are zero; length 0 disposes of the elements as the variant says
// and frees the block:
//   cARRAY_CLASS<T>            owned T* records, deleted
//   cARRAY_CLASS_NO_DELETE<T>  T* records owned elsewhere, only cleared
//   cARRAY_MEMORY<T>           T* memory-manager blocks, freed; pointers into
//                              loaded data (not managed blocks) are left alone
//   cARRAY_STRUCTURE<T>        plain T records stored in the block itself
// A shorter length keeps the block (the memory manager never shrinks) and
// leaves the dropped elements to the caller.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "runtime/Platform/MemoryManager.h"

namespace carray_detail {

// Gives `items` room for `newLength` elements and zeroes those from
// `oldLength` on: a block kept by Realloc may still hold elements dropped by
// an earlier, shorter length. False, changing nothing, when the size does not
// fit in 32 bits or the block cannot be had.
inline bool ResizeItems(void*& items, uint32_t oldLength, uint32_t newLength, size_t elementSize, const char* file,
                        int line) {
  const uint64_t bytes = uint64_t{newLength} * elementSize;
  if (bytes > UINT32_MAX) return false;
  void* resized = MemoryManager::Realloc(items, static_cast<uint32_t>(bytes), file, line);
  if (resized == nullptr) return false;
  if (newLength > oldLength) {
    std::memset(static_cast<char*>(resized) + size_t{oldLength} * elementSize, 0,
                size_t{newLength - oldLength} * elementSize);
  }
  items = resized;
  return true;
}

struct DeleteElements {
  static constexpr const char* kSourceFile = "Platform/cARRAY_CLASS";
  template <typename T>
  static void Dispose(T*& element) {
    delete element;
    element = nullptr;
  }
};

struct ClearElements {
  static constexpr const char* kSourceFile = "Platform/cARRAY_CLASS_NO_DELETE";
  template <typename T>
  static void Dispose(T*& element) {
    element = nullptr;
  }
};

struct FreeManagedElements {
  static constexpr const char* kSourceFile = "Platform/cARRAY_MEMORY";
  template <typename T>
  static void Dispose(T*& element) {
    if (MemoryManager::IsManagedBlock(element)) MemoryManager::Free(const_cast<std::remove_const_t<T>*>(element));
    element = nullptr;
  }
};

// The pointer-array layout {length, items} with the disposal of its variant.
template <typename T, typename Disposal>
class PointerArray {
 public:
  PointerArray() = default;
  ~PointerArray() { SetLength(0); }
  PointerArray(const PointerArray&) = delete;
  PointerArray& operator=(const PointerArray&) = delete;

  bool SetLength(uint32_t length) {
    if (length == length_) return true;
    if (length == 0) {
      for (uint32_t index = 0; index < length_; ++index) {
        if (items_[index] != nullptr) Disposal::Dispose(items_[index]);
      }
      MemoryManager::Free(items_);
      items_ = nullptr;
      length_ = 0;
      return true;
    }
    void* items = items_;
    if (!ResizeItems(items, length_, length, sizeof(T*), Disposal::kSourceFile, __LINE__)) return false;
    items_ = static_cast<T**>(items);
    length_ = length;
    return true;
  }

  uint32_t Length() const { return length_; }
  T** Items() const { return items_; }
  T*& operator[](uint32_t index) { return items_[index]; }
  T* operator[](uint32_t index) const { return items_[index]; }
  // The element at `index`, or null outside the array.
  T* Get(uint32_t index) const { return index < length_ ? items_[index] : nullptr; }

 protected:
  uint32_t length_ = 0;
  T** items_ = nullptr;
};

}  // namespace carray_detail

// Owned records; also the name-list layout {capacity, count, grow step,
// items} through Add, where Length() is the capacity.
template <typename T>
class cARRAY_CLASS : public carray_detail::PointerArray<T, carray_detail::DeleteElements> {
  using Base = carray_detail::PointerArray<T, carray_detail::DeleteElements>;

 public:
  cARRAY_CLASS() = default;
  // Starts with `capacity` empty slots and grows by `growStep` in Add.
  cARRAY_CLASS(uint32_t capacity, uint32_t growStep) : growStep_(growStep) { Base::SetLength(capacity); }

  bool SetLength(uint32_t length) {
    if (!Base::SetLength(length)) return false;
    if (count_ > length) count_ = length;
    return true;
  }

  // Puts the item in the first empty slot below the count, or appends it,
  // growing the capacity by the grow step when it is full (by doubling, at
  // least 8, when there is no grow step). Answers the index, or -1 when the
  // array could not grow.
  int Add(T* item) {
    for (uint32_t index = 0; index < count_; ++index) {
      if (this->items_[index] == nullptr) {
        this->items_[index] = item;
        return static_cast<int>(index);
      }
    }
    if (count_ >= this->length_) {
      const uint32_t step = growStep_ != 0 ? growStep_ : (this->length_ < 8 ? 8 : this->length_);
      if (!GrowBy(step)) return -1;
    }
    this->items_[count_] = item;
    return static_cast<int>(count_++);
  }

  uint32_t Count() const { return count_; }
  uint32_t Capacity() const { return this->length_; }
  uint32_t GrowStep() const { return growStep_; }

 private:
  static constexpr int kAddLine = 285;

  bool GrowBy(uint32_t step) {
    if (step > UINT32_MAX - this->length_) return false;
    void* items = this->items_;
    if (!carray_detail::ResizeItems(items, this->length_, this->length_ + step, sizeof(T*),
                                    carray_detail::DeleteElements::kSourceFile, kAddLine)) {
      return false;
    }
    this->items_ = static_cast<T**>(items);
    this->length_ += step;
    return true;
  }

  uint32_t count_ = 0;
  uint32_t growStep_ = 0;
};

template <typename T>
class cARRAY_CLASS_NO_DELETE : public carray_detail::PointerArray<T, carray_detail::ClearElements> {};

template <typename T>
class cARRAY_MEMORY : public carray_detail::PointerArray<T, carray_detail::FreeManagedElements> {
 public:
  // Frees every managed element and the array; used by the tear-down.
  void FreeAll() { this->SetLength(0); }
};

// Records stored in the items block itself; Realloc moves them bytewise.
template <typename T>
class cARRAY_STRUCTURE {
  static_assert(std::is_trivially_copyable_v<T>, "records are moved and zeroed as raw bytes");

 public:
  cARRAY_STRUCTURE() = default;
  ~cARRAY_STRUCTURE() { SetLength(0); }
  cARRAY_STRUCTURE(const cARRAY_STRUCTURE&) = delete;
  cARRAY_STRUCTURE& operator=(const cARRAY_STRUCTURE&) = delete;

  bool SetLength(uint32_t length) {
    if (length == length_) return true;
    if (length == 0) {
      MemoryManager::Free(items_);
      items_ = nullptr;
      length_ = 0;
      return true;
    }
    void* items = items_;
    if (!carray_detail::ResizeItems(items, length_, length, sizeof(T), "Platform/cARRAY_STRUCTURE", __LINE__)) {
      return false;
    }
    items_ = static_cast<T*>(items);
    length_ = length;
    return true;
  }

  uint32_t Length() const { return length_; }
  T* Items() const { return items_; }
  T& operator[](uint32_t index) { return items_[index]; }
  const T& operator[](uint32_t index) const { return items_[index]; }

 private:
  uint32_t length_ = 0;
  T* items_ = nullptr;
};

// Releases the items of an {items, count, capacity} record of the runtime
// and leaves it empty.
template <typename Array>
void FreeArrayStorage(Array& array) {
  if (array.items != nullptr) MemoryManager::Free(array.items);
  array.items = nullptr;
  array.count = 0;
  array.capacity = 0;
}
