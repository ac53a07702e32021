// A chained hash table from 32-bit integer keys to records: a power-of-two
// array of buckets, each a doubly linked list of nodes appended at its tail.
// Keys are not checked for duplicates; lookups answer the oldest node.
#pragma once

#include <bit>
#include <cstdint>

#include "runtime/Platform/MemoryManager.h"

// What a table does with the value of a node it drops.
enum HashDisposeMode : int {
  HASH_KEEP = 0,             // the value is left alone
  HASH_DELETE = 1,           // deleted as a T (made with new)
  HASH_FREE = 2,             // released to the memory manager
  HASH_DESTROY_AND_FREE = 3, // destructor run, then released to the memory manager
};

template <typename T>
class Hash {
 public:
  struct Node {
    Node* previous;
    Node* next;
    int32_t key;
    T* value;
  };
  struct Bucket {
    Node* head;
    Node* tail;
  };

  // `bucketCount` is rounded up to a power of two. `teardownMode` is how the
  // destructor disposes of the values still in the table.
  explicit Hash(uint32_t bucketCount, int teardownMode = HASH_KEEP) : teardownMode_(teardownMode) {
    const uint32_t count = std::bit_ceil(bucketCount == 0 ? 1u : bucketCount);
    buckets_ = static_cast<Bucket*>(MemoryManager::Alloc(count * sizeof(Bucket), kSourceFile, __LINE__, true));
    mask_ = buckets_ != nullptr ? count - 1 : 0;
  }
  ~Hash() {
    if (buckets_ == nullptr) return;
    Clear(teardownMode_);
    MemoryManager::Free(buckets_);
  }
  Hash(const Hash&) = delete;
  Hash& operator=(const Hash&) = delete;

  // Appends a node at the tail of the key's bucket. False when no node could
  // be allocated.
  bool Insert(int32_t key, T* value) {
    if (buckets_ == nullptr) return false;
    Node* node = static_cast<Node*>(MemoryManager::Alloc(sizeof(Node), kSourceFile, kInsertLine, true));
    if (node == nullptr) return false;
    node->key = key;
    node->value = value;
    Bucket& bucket = BucketOf(key);
    node->previous = bucket.tail;
    if (bucket.tail != nullptr) bucket.tail->next = node;
    else bucket.head = node;
    bucket.tail = node;
    ++count_;
    return true;
  }

  T* Find(int32_t key) const {
    Node* node = FindNode(key);
    return node != nullptr ? node->value : nullptr;
  }

  // Removes the oldest node with the key, disposing of its value by `mode`.
  bool Delete(int32_t key, int mode) {
    Node* node = FindNode(key);
    if (node == nullptr) return false;
    Unlink(BucketOf(key), node);
    Dispose(node->value, mode);
    MemoryManager::Free(node);
    --count_;
    return true;
  }

  // Empties every bucket, last bucket first; the bucket array stays.
  void Clear(int mode) {
    if (buckets_ == nullptr) return;
    for (uint32_t index = mask_ + 1; index-- > 0;) {
      Node* node = buckets_[index].head;
      buckets_[index] = Bucket{nullptr, nullptr};
      while (node != nullptr) {
        Node* next = node->next;
        Dispose(node->value, mode);
        MemoryManager::Free(node);
        --count_;
        node = next;
      }
    }
  }

  uint32_t Count() const { return count_; }
  uint32_t BucketCount() const { return buckets_ != nullptr ? mask_ + 1 : 0; }
  // The first node of a bucket, for walking the table in bucket order.
  Node* BucketHead(uint32_t index) const { return buckets_[index & mask_].head; }

  // Calls visit(key, value) for every node, bucket by bucket, oldest first.
  // `visit` must not change the table.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (uint32_t index = 0; index < BucketCount(); ++index) {
      for (Node* node = buckets_[index].head; node != nullptr; node = node->next) visit(node->key, node->value);
    }
  }

 private:
  static constexpr const char* kSourceFile = "Platform/Hash";
  static constexpr int kInsertLine = 306;

  Bucket& BucketOf(int32_t key) const { return buckets_[static_cast<uint32_t>(key) & mask_]; }

  Node* FindNode(int32_t key) const {
    if (buckets_ == nullptr) return nullptr;
    for (Node* node = BucketOf(key).head; node != nullptr; node = node->next) {
      if (node->key == key) return node;
    }
    return nullptr;
  }

  static void Unlink(Bucket& bucket, Node* node) {
    if (node->previous != nullptr) node->previous->next = node->next;
    else bucket.head = node->next;
    if (node->next != nullptr) node->next->previous = node->previous;
    else bucket.tail = node->previous;
  }

  static void Dispose(T* value, int mode) {
    if (value == nullptr) return;
    switch (mode) {
      case HASH_DELETE:
        delete value;
        break;
      case HASH_FREE:
        MemoryManager::Free(value);
        break;
      case HASH_DESTROY_AND_FREE:
        value->~T();
        MemoryManager::Free(value);
        break;
      default:
        break;
    }
  }

  Bucket* buckets_ = nullptr;
  uint32_t mask_ = 0;
  uint32_t count_ = 0;
  int teardownMode_;
};
