// A doubly linked list of values in insertion order, nodes from the memory
// manager. The list owns its nodes, not what the values point to.
#pragma once

#include <cstdint>
#include <new>

#include "runtime/Platform/MemoryManager.h"

template <typename T>
class SLinkedList {
 public:
  struct Node {
    Node* next;
    Node* previous;
    T data;
  };

  SLinkedList() = default;
  ~SLinkedList() { Clear(); }
  SLinkedList(const SLinkedList&) = delete;
  SLinkedList& operator=(const SLinkedList&) = delete;

  // Appends after the tail; null when no node could be allocated.
  Node* Add(const T& data) {
    void* storage = MemoryManager::Alloc(sizeof(Node), kSourceFile, kAddLine, true);
    if (storage == nullptr) return nullptr;
    Node* node = new (storage) Node{nullptr, tail_, data};
    if (tail_ != nullptr) tail_->next = node;
    else head_ = node;
    tail_ = node;
    ++count_;
    return node;
  }

  // Unlinks and frees a node of this list.
  void Remove(Node* node) {
    if (node->previous != nullptr) node->previous->next = node->next;
    else head_ = node->next;
    if (node->next != nullptr) node->next->previous = node->previous;
    else tail_ = node->previous;
    node->~Node();
    MemoryManager::Free(node);
    --count_;
  }

  // Removes the first node holding `data`; false when there is none.
  bool RemoveData(const T& data) {
    for (Node* node = head_; node != nullptr; node = node->next) {
      if (node->data == data) {
        Remove(node);
        return true;
      }
    }
    return false;
  }

  Node* Find(const T& data) const {
    for (Node* node = head_; node != nullptr; node = node->next) {
      if (node->data == data) return node;
    }
    return nullptr;
  }

  // Frees every node.
  void Clear() {
    while (head_ != nullptr) Remove(head_);
  }

  Node* Head() const { return head_; }
  Node* Tail() const { return tail_; }
  uint32_t Count() const { return count_; }

  // Iteration over the values, head to tail.
  class Iterator {
   public:
    explicit Iterator(Node* node) : node_(node) {}
    T& operator*() const { return node_->data; }
    Iterator& operator++() {
      node_ = node_->next;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return node_ != other.node_; }

   private:
    Node* node_;
  };
  Iterator begin() const { return Iterator(head_); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  static constexpr const char* kSourceFile = "Platform/SLinkedList";
  static constexpr int kAddLine = 143;

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  uint32_t count_ = 0;
};
