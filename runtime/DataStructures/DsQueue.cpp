#include "runtime/DataStructures/DsQueue.h"

#include "runtime/DataStructures/DsStack.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Stream.h"

namespace {

// Compaction waits until more than this many places lie before the head.
constexpr int32_t kCompactAfter = 16;

}  // namespace

CDS_Queue::~CDS_Queue() {
  Clear();
  MEM_FREE(data_);
}

void CDS_Queue::SetCapacity(int32_t capacity) {
  if (capacity < capacity_) DsReleasePlaces(data_, capacity, capacity_);
  data_ = DsResizeValueStorage(data_, capacity);
  capacity_ = capacity;
}

void CDS_Queue::Enqueue(const ScriptValue& value) {
  if (tail_ < capacity_) {
    DsStoreValue(data_[tail_++], value);
    return;
  }
  // The value may be one of this queue's own places, which the growth moves.
  ScriptValue held;
  CopyConstructValue(&held, value);
  SetCapacity(tail_ + 16);
  DsStoreValue(data_[tail_++], held);
  FreeValue(held);
}

const ScriptValue* CDS_Queue::Dequeue() {
  if (Empty()) return nullptr;
  const int32_t oldest = head_++;
  if (head_ > kCompactAfter && head_ > tail_ / 2) {
    // The live places move to the front. They never reach the dequeued
    // place: more than half the used places lie before the head, so the
    // new tail is at or below it.
    const int32_t live = tail_ - head_;
    for (int32_t place = 0; place < live; ++place) DsStoreValue(data_[place], data_[head_ + place]);
    tail_ = live;
    head_ = 0;
  }
  return &data_[oldest];
}

void CDS_Queue::Clear() {
  DsReleasePlaces(data_, 0, capacity_);
  head_ = 0;
  tail_ = 0;
  capacity_ = 0;
}

void CDS_Queue::Copy(const CDS_Queue* source) {
  if (source == this) return;
  if (source == nullptr) {
    Clear();
    return;
  }
  SetCapacity(source->capacity_);
  for (int32_t place = 0; place < capacity_; ++place) DsStoreValue(data_[place], source->data_[place]);
  tail_ = source->tail_;
  head_ = source->head_;
}

char* CDS_Queue::Write() const {
  CStream stream;
  stream.WriteInt32(kTextCode);
  stream.WriteInt32(tail_);
  stream.WriteInt32(head_);
  stream.WriteInt32(capacity_);
  for (int32_t place = 0; place < capacity_; ++place) WriteValue(stream, data_[place]);
  return DsStreamToText(stream);
}

bool CDS_Queue::Read(const char* text, bool legacy) {
  CStream stream;
  DsValueLayout layout = DS_LAYOUT_CURRENT;
  if (!DsOpenTextForm(text, stream, kTextCode, kOlderTextCode, legacy, &layout)) return false;
  const bool headerComplete = stream.GetSize() - stream.GetPosition64() >= 8;
  const int32_t tail = stream.ReadInt32();
  const int32_t head = stream.ReadInt32();
  int32_t capacity = 0;
  ScriptValue* places = nullptr;
  // Head and tail must lie inside the places read, or later reads of the
  // queue would leave its storage.
  if (!headerComplete || !DsReadCount(stream, DsMinimumValueBytes(layout), &capacity) || head < 0 ||
      head > tail || tail > capacity || !DsReadValueBlock(stream, layout, capacity, &places)) {
    DsReportDamagedText("ds_queue_read");
    return false;
  }
  Clear();
  MEM_FREE(data_);
  data_ = places;
  capacity_ = capacity;
  tail_ = tail;
  head_ = head;
  return true;
}

void CDS_Queue::VisitValues(DsValueVisit visit, void* context) {
  for (int32_t place = 0; place < capacity_; ++place) visit(data_[place], context);
}

int32_t CreateDsQueue() { return DsQueueTable.Insert(new CDS_Queue()); }
