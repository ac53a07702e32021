// The ds queue: script values taken out first in, first out, with the copy
// rule and precision of every data structure (DsRegistry.h).
//
// The queue holds places head to tail - 1 of its storage. Dequeued values
// stay in their places until an enqueue overwrites them or the queue is
// cleared, and the collector sees every place of the storage.
#pragma once

#include <cstdint>

#include "runtime/DataStructures/DsRegistry.h"

class CDS_Queue final : public DsStructure {
 public:
  // Type codes of the text form: the current one and the older one read.
  static constexpr int32_t kTextCode = 202;
  static constexpr int32_t kOlderTextCode = 201;

  CDS_Queue() = default;
  // Clears the queue and frees the storage.
  ~CDS_Queue() override;
  CDS_Queue(const CDS_Queue&) = delete;
  CDS_Queue& operator=(const CDS_Queue&) = delete;

  int32_t Size() const { return tail_ - head_; }
  bool Empty() const { return head_ == tail_; }
  int32_t HeadPlace() const { return head_; }
  int32_t TailPlace() const { return tail_; }
  int32_t Capacity() const { return capacity_; }

  // Stores a copy at the tail; the storage grows by 16 places when full.
  void Enqueue(const ScriptValue& value);
  // Removes the oldest value and answers its place (which a compaction never
  // overwrites); null when empty. Once more than 16 and more than half of the
  // used places lie before the head, the live values move to the front.
  const ScriptValue* Dequeue();
  // The oldest and the newest value, or null when empty.
  const ScriptValue* Head() const { return Empty() ? nullptr : &data_[head_]; }
  const ScriptValue* Tail() const { return Empty() ? nullptr : &data_[tail_ - 1]; }
  // Releases every place; head, tail and capacity become 0, the storage
  // block stays for the next enqueue.
  void Clear();
  // Becomes a copy of the source's head, tail and every place of its
  // storage; null clears.
  void Copy(const CDS_Queue* source);

  // Text form (a new memory-manager block the caller frees): tail, head,
  // capacity, then every place of the storage.
  char* Write() const;
  // Replaces the content with that of a text form. False, with the queue
  // unchanged, for another kind's text; a damaged text (including a head or
  // tail outside its places) is refused the same way and reported on the
  // debug console.
  bool Read(const char* text, bool legacy);

  // Every place of the storage, 0..capacity-1.
  void VisitValues(DsValueVisit visit, void* context) override;

 private:
  // Sets the capacity; places given up are released first.
  void SetCapacity(int32_t capacity);

  int32_t tail_ = 0;
  int32_t head_ = 0;
  int32_t capacity_ = 0;
  ScriptValue* data_ = nullptr;  // memory-manager block of at least capacity_ places
};

// Index of a new empty queue in the lowest free slot of the queue table.
int32_t CreateDsQueue();
// The queue of that index, or null (no report).
inline CDS_Queue* FindDsQueue(int32_t index) { return DsQueueTable.Get(index); }
