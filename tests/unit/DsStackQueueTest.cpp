// The ds stack and queue: order of values, the queue's places and its
// compaction, copies, the text forms and their refusals, the values the
// collector sees, and the ds_stack_ and ds_queue_ built-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/DataStructures/DsQueue.h"
#include "runtime/DataStructures/DsStack.h"
#include "runtime/Function/Function_DsStackQueue.h"
#include "runtime/Platform/MemoryManager.h"
#include "tests/unit/DsTestSupport.h"

namespace {

void RegisterStackQueueBuiltinsOnce() {
  int index = -1;
  if (FindFunctionIndex("ds_stack_create", &index)) return;
  RegisterDsStackFunctions();
  RegisterDsQueueFunctions();
}

class DsStackQueueTest : public DsTest {
 protected:
  void SetUp() override {
    DsTest::SetUp();
    RegisterStackQueueBuiltinsOnce();
  }
};

template <typename T>
std::string WriteText(const T& structure) {
  char* text = structure.Write();
  std::string copy = text;
  MEM_FREE(text);
  return copy;
}

// The values the collector is handed.
template <typename T>
int VisitedValues(T& structure) {
  int count = 0;
  structure.VisitValues([](ScriptValue&, void* context) { ++*static_cast<int*>(context); }, &count);
  return count;
}

// Dequeues every value left, as reals.
std::vector<double> Drain(CDS_Queue& queue) {
  std::vector<double> values;
  while (const ScriptValue* value = queue.Dequeue()) values.push_back(value->real);
  return values;
}

std::vector<double> Range(int first, int last) {
  std::vector<double> values;
  for (int n = first; n <= last; ++n) values.push_back(n);
  return values;
}

// ---------------------------------------------------------------------------
// Stacks

TEST_F(DsStackQueueTest, StackGivesTheLastValueFirst) {
  const int stack = int(CallBuiltin("ds_stack_create", {}).Real());
  CallBuiltin("ds_stack_push", {stack, 1, 2, 3});
  EXPECT_EQ(CallBuiltin("ds_stack_pop", {stack}).Real(), 3);
  EXPECT_EQ(CallBuiltin("ds_stack_top", {stack}).Real(), 2);
  EXPECT_EQ(CallBuiltin("ds_stack_size", {stack}).Real(), 2);
  EXPECT_EQ(CallBuiltin("ds_stack_empty", {stack}).Real(), 0);
  CallBuiltin("ds_stack_clear", {stack});
  const CallResult empty = CallBuiltin("ds_stack_empty", {stack});
  EXPECT_EQ(empty.Kind(), KIND_REAL);
  EXPECT_EQ(empty.Real(), 1);
  EXPECT_EQ(CallBuiltin("ds_stack_pop", {stack}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(CallBuiltin("ds_stack_top", {stack}).Kind(), KIND_UNDEFINED);
  EXPECT_FALSE(errors.Raised());

  // A push without a value is reported as a missing structure.
  CallBuiltin("ds_stack_push", {stack});
  EXPECT_EQ(errors.Message(), kDsIndexErrorText);
  errors.Clear();
  CallBuiltin("ds_stack_destroy", {stack});
  CallBuiltin("ds_stack_size", {stack});
  EXPECT_EQ(errors.Message(), kDsIndexErrorText);
}

TEST_F(DsStackQueueTest, StackGrowsAndCopiesEveryPlace) {
  CDS_Stack stack;
  for (int n = 0; n < 17; ++n) stack.Push(MakeRealValue(n));
  EXPECT_EQ(stack.Capacity(), 32);
  stack.Push(*stack.Top());  // a value from the stack's own storage
  EXPECT_EQ(stack.Top()->real, 16);
  EXPECT_EQ(stack.Count(), 18);
  EXPECT_EQ(VisitedValues(stack), 18);

  CDS_Stack copy;
  ScopedValue gone("gone");
  copy.Push(*gone);
  copy.Copy(&stack);
  EXPECT_EQ(copy.Count(), 18);
  EXPECT_EQ(copy.Capacity(), 32);
  EXPECT_EQ(WriteText(copy), WriteText(stack));
  copy.Copy(&copy);  // onto itself: unchanged
  EXPECT_EQ(WriteText(copy), WriteText(stack));
  copy.Copy(nullptr);
  EXPECT_TRUE(copy.Empty());
  EXPECT_EQ(copy.Capacity(), 0);
}

TEST_F(DsStackQueueTest, StackTextFormListsTheValuesBottomFirst) {
  CDS_Stack stack;
  stack.Push(MakeRealValue(1));
  ScopedValue ab("ab");
  stack.Push(*ab);
  const std::string text = WriteText(stack);
  EXPECT_EQ(text, "66000000" "02000000" "00000000" "000000000000F03F" "01000000" "02000000" "6162");

  CDS_Stack copy;
  ASSERT_TRUE(copy.Read(text.c_str(), false));
  EXPECT_EQ(TextOf(*copy.Pop()), "ab");
  EXPECT_EQ(copy.Pop()->real, 1);
  // Older code 101 and the legacy layout.
  ASSERT_TRUE(copy.Read("65000000" "01000000" "00000000" "0000000000000440", false));
  EXPECT_EQ(copy.Top()->real, 2.5);
  ASSERT_TRUE(copy.Read("66000000" "01000000" "01000000" "0000000000000000" "01000000" "7A", true));
  EXPECT_EQ(TextOf(*copy.Top()), "z");
}

// ---------------------------------------------------------------------------
// Queues

TEST_F(DsStackQueueTest, QueuePlacesAfterDequeuesAndCompaction) {
  const struct {
    int enqueued, dequeued;
    int head, tail;  // places after the dequeues
  } cases[] = {
      {20, 16, 16, 20},  // 16 places before the head: not yet compacted
      {20, 17, 0, 3},    // the 17th dequeue compacts (17 > 16 and 17 > 20 / 2)
      {40, 20, 20, 40},  // 20 is not above 40 / 2
      {40, 21, 0, 19},
      {40, 30, 9, 19},   // compacted once at 21, then 9 more
      {16, 16, 16, 16},  // empty, not compacted
      {17, 17, 0, 0},    // empty and compacted
      {5, 0, 0, 5},
  };
  for (const auto& c : cases) {
    CDS_Queue queue;
    for (int n = 1; n <= c.enqueued; ++n) queue.Enqueue(MakeRealValue(n));
    std::vector<double> taken;
    for (int n = 0; n < c.dequeued; ++n) taken.push_back(queue.Dequeue()->real);
    EXPECT_EQ(taken, Range(1, c.dequeued)) << c.enqueued << "/" << c.dequeued;
    EXPECT_EQ(queue.HeadPlace(), c.head) << c.enqueued << "/" << c.dequeued;
    EXPECT_EQ(queue.TailPlace(), c.tail) << c.enqueued << "/" << c.dequeued;
    EXPECT_EQ(queue.Size(), c.enqueued - c.dequeued);
    if (!queue.Empty()) {
      EXPECT_EQ(queue.Head()->real, c.dequeued + 1);
      EXPECT_EQ(queue.Tail()->real, c.enqueued);
    } else {
      EXPECT_EQ(queue.Head(), nullptr);
      EXPECT_EQ(queue.Tail(), nullptr);
    }
    // Enqueueing goes on after the wrap-around, in order.
    for (int n = c.enqueued + 1; n <= c.enqueued + 5; ++n) queue.Enqueue(MakeRealValue(n));
    EXPECT_EQ(queue.Tail()->real, c.enqueued + 5);
    EXPECT_EQ(Drain(queue), Range(c.dequeued + 1, c.enqueued + 5)) << c.enqueued << "/" << c.dequeued;
  }
}

TEST_F(DsStackQueueTest, QueueBuiltinsHeadTailAndClear) {
  const int queue = int(CallBuiltin("ds_queue_create", {}).Real());
  CallBuiltin("ds_queue_enqueue", {queue, "a", "b", "c"});
  EXPECT_EQ(CallBuiltin("ds_queue_head", {queue}).Text(), "a");
  EXPECT_EQ(CallBuiltin("ds_queue_tail", {queue}).Text(), "c");
  EXPECT_EQ(CallBuiltin("ds_queue_dequeue", {queue}).Text(), "a");
  EXPECT_EQ(CallBuiltin("ds_queue_size", {queue}).Real(), 2);
  CallBuiltin("ds_queue_enqueue", {queue});  // no value: nothing, not even an error
  EXPECT_FALSE(errors.Raised());
  EXPECT_EQ(CallBuiltin("ds_queue_size", {queue}).Real(), 2);

  CallBuiltin("ds_queue_clear", {queue});
  EXPECT_EQ(CallBuiltin("ds_queue_empty", {queue}).Real(), 1);
  EXPECT_EQ(CallBuiltin("ds_queue_dequeue", {queue}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(CallBuiltin("ds_queue_head", {queue}).Kind(), KIND_UNDEFINED);
  CallBuiltin("ds_queue_enqueue", {queue, 4});
  EXPECT_EQ(CallBuiltin("ds_queue_size", {queue}).Real(), 1);

  // The platform layer's entry points.
  EXPECT_EQ(DsQueueSizeDirect(queue), 1);
  EXPECT_EQ(DsQueueSizeDirect(-1), 0);
  ScopedValue out;
  DsQueueDequeueDirect(queue, *out);
  EXPECT_EQ(out->real, 4);
  DsQueueDequeueDirect(queue, *out);
  EXPECT_EQ(out->Kind(), KIND_UNDEFINED);
  AssignValueReal(*out, 9);
  DsQueueDequeueDirect(-1, *out);
  EXPECT_EQ(out->real, 9);
  EXPECT_FALSE(errors.Raised());
}

TEST_F(DsStackQueueTest, QueueTextFormKeepsEveryPlaceAndBothEnds) {
  CDS_Queue fresh;
  fresh.Enqueue(MakeRealValue(1));
  std::string golden = "CA000000" "01000000" "00000000" "10000000" "00000000" "000000000000F03F";
  for (int place = 1; place < 16; ++place) golden += "00000000" "0000000000000000";
  EXPECT_EQ(WriteText(fresh), golden);

  CDS_Queue queue;
  for (int n = 1; n <= 20; ++n) queue.Enqueue(MakeRealValue(n));
  for (int n = 1; n <= 17; ++n) queue.Dequeue();
  EXPECT_EQ(VisitedValues(queue), 32);  // the collector sees every place
  const std::string text = WriteText(queue);
  CDS_Queue copy;
  ASSERT_TRUE(copy.Read(text.c_str(), false));
  EXPECT_EQ(copy.HeadPlace(), 0);
  EXPECT_EQ(copy.TailPlace(), 3);
  EXPECT_EQ(copy.Capacity(), 32);
  EXPECT_EQ(WriteText(copy), text);
  EXPECT_EQ(Drain(copy), Range(18, 20));
}

TEST_F(DsStackQueueTest, QueueCopiesHeadTailAndStorage) {
  CDS_Queue source;
  for (int n = 1; n <= 5; ++n) source.Enqueue(MakeRealValue(n));
  source.Dequeue();
  CDS_Queue copy;
  ScopedValue x("x");
  for (int n = 0; n < 40; ++n) copy.Enqueue(*x);  // a larger storage first
  copy.Copy(&source);
  EXPECT_EQ(copy.HeadPlace(), 1);
  EXPECT_EQ(copy.TailPlace(), 5);
  EXPECT_EQ(copy.Capacity(), 16);
  EXPECT_EQ(WriteText(copy), WriteText(source));
  copy.Copy(&copy);
  EXPECT_EQ(Drain(copy), Range(2, 5));

  const int queue = int(CallBuiltin("ds_queue_create", {}).Real());
  CallBuiltin("ds_queue_enqueue", {queue, 1, 2});
  CallBuiltin("ds_queue_copy", {queue, queue});
  EXPECT_EQ(CallBuiltin("ds_queue_size", {queue}).Real(), 2);
  CallBuiltin("ds_queue_copy", {queue, queue + 1});
  EXPECT_EQ(errors.Message(), kDsIndexErrorText);
}

// ---------------------------------------------------------------------------
// Damaged texts

TEST_F(DsStackQueueTest, DamagedTextsAreRefusedAndChangeNothing) {
  const struct {
    const char* what;
    bool isQueue;
    const char* text;
  } cases[] = {
      {"stack count beyond the data", false, "66000000" "FFFFFF7F" "05000000"},
      {"stack negative count", false, "66000000" "FFFFFFFF"},
      {"stack no count", false, "66000000"},
      {"stack value cut short", false, "66000000" "02000000" "00000000" "000000000000F03F" "00000000" "0000"},
      {"stack legacy value cut short", false, "66000000" "01000000" "00000000" "0000000000000000"},
      {"queue head after the tail", true, "CA000000" "00000000" "01000000" "01000000" "05000000"},
      {"queue tail beyond the places", true, "CA000000" "02000000" "00000000" "01000000" "05000000"},
      {"queue negative head", true, "CA000000" "01000000" "FFFFFFFF" "01000000" "05000000"},
      {"queue no capacity", true, "CA000000" "01000000" "00000000"},
      {"queue places cut short", true, "CA000000" "01000000" "00000000" "02000000" "05000000"},
  };
  ScopedValue kept("kept");
  for (const auto& c : cases) {
    debugOutput.text.clear();
    const bool legacy = std::string(c.what).find("legacy") != std::string::npos;
    if (c.isQueue) {
      CDS_Queue queue;
      queue.Enqueue(*kept);
      const std::string before = WriteText(queue);
      EXPECT_FALSE(queue.Read(c.text, legacy)) << c.what;
      EXPECT_EQ(WriteText(queue), before) << c.what;
      EXPECT_NE(debugOutput.text.find("ds_queue_read"), std::string::npos) << c.what;
    } else {
      CDS_Stack stack;
      stack.Push(*kept);
      const std::string before = WriteText(stack);
      EXPECT_FALSE(stack.Read(c.text, legacy)) << c.what;
      EXPECT_EQ(WriteText(stack), before) << c.what;
      EXPECT_NE(debugOutput.text.find("ds_stack_read"), std::string::npos) << c.what;
    }
  }
  // A text of another kind is refused without a word.
  debugOutput.text.clear();
  CDS_Stack stack;
  EXPECT_FALSE(stack.Read("CA000000" "00000000" "00000000" "00000000", false));
  CDS_Queue queue;
  EXPECT_FALSE(queue.Read("66000000" "00000000", false));
  EXPECT_EQ(debugOutput.text, "");
  EXPECT_FALSE(errors.Raised());
}

TEST_F(DsStackQueueTest, ReadBuiltinsTakeTheLegacyFlagAsAnInteger) {
  const int stack = int(CallBuiltin("ds_stack_create", {}).Real());
  const char* current = "66000000" "01000000" "00000000" "0000000000000440";
  CallBuiltin("ds_stack_read", {stack, current, 0.7});  // 0.7 is not above 0 as an integer
  EXPECT_EQ(CallBuiltin("ds_stack_top", {stack}).Real(), 2.5);
  CallBuiltin("ds_stack_read", {stack, "66000000" "01000000" "01000000" "0000000000000000" "01000000" "7A", 1});
  EXPECT_EQ(CallBuiltin("ds_stack_top", {stack}).Text(), "z");

  const int queue = int(CallBuiltin("ds_queue_create", {}).Real());
  CallBuiltin("ds_queue_enqueue", {queue, "q"});
  const std::string text = CallBuiltin("ds_queue_write", {queue}).Text();
  const int other = int(CallBuiltin("ds_queue_create", {}).Real());
  CallBuiltin("ds_queue_read", {other, text.c_str()});
  EXPECT_EQ(CallBuiltin("ds_queue_head", {other}).Text(), "q");
  CallBuiltin("ds_queue_read", {other + 1, text.c_str()});
  EXPECT_EQ(errors.Message(), kDsIndexErrorText);
}

}  // namespace
