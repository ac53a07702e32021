// The ds priority queue: which pair wins among equal priorities as pairs
// are removed, searches by value, copies, the text form and its refusals,
// the values the collector sees, and the ds_priority_ built-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/DataStructures/DsPriority.h"
#include "runtime/Function/Function_DsStackQueue.h"
#include "runtime/Platform/MemoryManager.h"
#include "tests/unit/DsTestSupport.h"

namespace {

void RegisterPriorityBuiltinsOnce() {
  int index = -1;
  if (!FindFunctionIndex("ds_priority_create", &index)) RegisterDsPriorityFunctions();
}

class DsPriorityTest : public DsTest {
 protected:
  void SetUp() override {
    DsTest::SetUp();
    RegisterPriorityBuiltinsOnce();
  }
  int NewQueue() { return int(CallBuiltin("ds_priority_create", {}).Real()); }
};

std::string WriteText(const CDS_Priority& queue) {
  char* text = queue.Write();
  std::string copy = text;
  MEM_FREE(text);
  return copy;
}

// The values in place order, as texts.
std::vector<std::string> Values(const CDS_Priority& queue) {
  std::vector<std::string> values;
  for (int32_t i = 0; i < queue.Count(); ++i) values.push_back(TextOf(queue.ValueAt(i)));
  return values;
}

TEST_F(DsPriorityTest, EqualPrioritiesGoToTheLowestPositionAtThatMoment) {
  struct Pair {
    const char* value;
    double priority;
  };
  const struct {
    std::vector<Pair> added;
    // Each step: "min"/"max" (delete) or "find_min"/"find_max", and the value
    // it gives ("" for the real 0 of an empty queue).
    std::vector<std::pair<std::string, std::string>> steps;
  } cases[] = {
      {{{"a", 5}, {"b", 3}, {"c", 3}},
       {{"find_min", "b"}, {"min", "b"}, {"min", "c"}, {"min", "a"}, {"max", ""}}},
      // Removing b moves c into position 1; a (position 0) stays first of the 1s.
      {{{"a", 1}, {"b", 2}, {"c", 1}}, {{"max", "b"}, {"find_min", "a"}, {"min", "a"}, {"min", "c"}}},
      // The last pair fills the hole, so the later-added d now stands before c.
      {{{"a", 1}, {"b", 2}, {"c", 2}, {"d", 2}},
       {{"find_max", "b"}, {"min", "a"}, {"find_max", "d"}, {"max", "d"}, {"max", "c"}, {"max", "b"}}},
      // Within the ds precision the two priorities are equal: the first added wins.
      {{{"a", 1.000000001}, {"b", 1}}, {{"find_min", "a"}, {"find_max", "a"}}},
  };
  for (size_t n = 0; n < std::size(cases); ++n) {
    CDS_Priority queue;
    for (const Pair& pair : cases[n].added) {
      ScopedValue value(pair.value);
      queue.Add(*value, MakeRealValue(pair.priority));
    }
    for (const auto& [step, expected] : cases[n].steps) {
      ScopedValue out;
      if (step == "min") queue.DeleteMin(*out);
      else if (step == "max") queue.DeleteMax(*out);
      else CopyValue(*out, step == "find_min" ? *queue.FindMin() : *queue.FindMax());
      if (expected.empty()) {
        EXPECT_EQ(out->Kind(), KIND_REAL) << "case " << n;
        EXPECT_EQ(out->real, 0) << "case " << n;
      } else {
        EXPECT_EQ(TextOf(*out), expected) << "case " << n << " " << step;
      }
    }
  }
}

TEST_F(DsPriorityTest, PrioritiesOfAnyKindOrderByTheDsComparison) {
  CDS_Priority queue;
  ScopedValue x("x"), y("y"), b("b"), a("a");
  queue.Add(*x, *b);
  queue.Add(*y, *a);
  EXPECT_EQ(TextOf(*queue.FindMin()), "y");
  EXPECT_EQ(TextOf(*queue.FindMax()), "x");
}

TEST_F(DsPriorityTest, SearchesByValueChangeAndDeleteTheFirstMatch) {
  CDS_Priority queue;
  ScopedValue a("a"), b("b"), c("c"), missing("missing");
  queue.Add(*a, MakeRealValue(1));
  queue.Add(*b, MakeRealValue(2));
  queue.Add(*c, MakeRealValue(3));
  EXPECT_EQ(queue.FindPriority(*b)->real, 2);
  EXPECT_EQ(queue.FindPriority(*missing), nullptr);

  queue.ChangePriority(*c, MakeRealValue(0));
  EXPECT_EQ(TextOf(*queue.FindMin()), "c");
  queue.ChangePriority(*missing, MakeRealValue(-5));
  EXPECT_EQ(TextOf(*queue.FindMin()), "c");

  queue.DeleteValue(*a);  // the last pair fills the hole
  EXPECT_EQ(Values(queue), (std::vector<std::string>{"c", "b"}));
  EXPECT_EQ(queue.FindPriority(*c)->real, 0);
  queue.DeleteValue(*missing);
  queue.DeleteValue(*b);  // the last pair itself
  EXPECT_EQ(Values(queue), (std::vector<std::string>{"c"}));
  queue.DeleteValue(*c);
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(queue.FindMin(), nullptr);
  EXPECT_EQ(queue.FindMax(), nullptr);
}

TEST_F(DsPriorityTest, CollectorSeesEveryPlaceOfBothArrays) {
  CDS_Priority queue;
  for (int n = 0; n < 17; ++n) queue.Add(MakeRealValue(n), MakeRealValue(n));
  ScopedValue out;
  queue.DeleteMin(*out);
  int visited = 0;
  queue.VisitValues([](ScriptValue&, void* count) { ++*static_cast<int*>(count); }, &visited);
  EXPECT_EQ(queue.ValueCapacity(), 32);
  EXPECT_EQ(visited, 64);
}

TEST_F(DsPriorityTest, CopiesKeepEveryPairAndIgnoreThemselves) {
  CDS_Priority source;
  ScopedValue a("a"), b("b");
  source.Add(*a, MakeRealValue(2));
  source.Add(*b, MakeRealValue(1));
  CDS_Priority copy;
  for (int n = 0; n < 40; ++n) copy.Add(*a, *b);
  copy.Copy(&source);
  EXPECT_EQ(copy.ValueCapacity(), 16);
  EXPECT_EQ(WriteText(copy), WriteText(source));
  copy.Copy(&copy);
  EXPECT_EQ(WriteText(copy), WriteText(source));
  copy.Copy(nullptr);
  EXPECT_TRUE(copy.Empty());
}

TEST_F(DsPriorityTest, TextFormListsPrioritiesThenValues) {
  CDS_Priority queue;
  ScopedValue a("a"), b("b");
  queue.Add(*a, MakeRealValue(5));
  queue.Add(*b, MakeInt32Value(3));
  const std::string text = WriteText(queue);
  EXPECT_EQ(text,
            "F6010000" "02000000"
            "00000000" "0000000000001440" "07000000" "03000000"
            "01000000" "01000000" "61" "01000000" "01000000" "62");
  CDS_Priority copy;
  ASSERT_TRUE(copy.Read(text.c_str(), false));
  EXPECT_EQ(Values(copy), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(copy.FindPriority(*a)->real, 5);
  EXPECT_EQ(copy.FindPriority(*b)->Kind(), KIND_INT32);
  EXPECT_EQ(TextOf(*copy.FindMin()), "b");
}

TEST_F(DsPriorityTest, DamagedTextsAreRefusedAndChangeNothing) {
  const struct {
    const char* what;
    const char* text;
    bool reported;
  } cases[] = {
      {"count beyond the data", "F6010000" "10000000" "00000000" "0000000000001440", true},
      {"negative count", "F6010000" "FEFFFFFF", true},
      {"no count", "F6010000", true},
      {"values cut short", "F6010000" "01000000" "00000000" "0000000000001440" "01000000" "05000000", true},
      {"another kind", "66000000" "00000000", false},
  };
  CDS_Priority queue;
  ScopedValue kept("kept");
  queue.Add(*kept, MakeRealValue(1));
  const std::string before = WriteText(queue);
  for (const auto& c : cases) {
    debugOutput.text.clear();
    EXPECT_FALSE(queue.Read(c.text, false)) << c.what;
    EXPECT_EQ(WriteText(queue), before) << c.what;
    EXPECT_EQ(debugOutput.text.find("ds_priority_read") != std::string::npos, c.reported) << c.what;
  }
  EXPECT_FALSE(errors.Raised());
}

TEST_F(DsPriorityTest, Builtins) {
  const int queue = NewQueue();
  const CallResult empty = CallBuiltin("ds_priority_empty", {queue});
  EXPECT_EQ(empty.Kind(), KIND_REAL);  // the number 1, not true
  EXPECT_EQ(empty.Real(), 1);
  EXPECT_EQ(CallBuiltin("ds_priority_find_min", {queue}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(CallBuiltin("ds_priority_find_priority", {queue, "a"}).Kind(), KIND_UNDEFINED);
  const CallResult none = CallBuiltin("ds_priority_delete_max", {queue});
  EXPECT_EQ(none.Kind(), KIND_REAL);
  EXPECT_EQ(none.Real(), 0);

  CallBuiltin("ds_priority_add", {queue, "a", 5});
  CallBuiltin("ds_priority_add", {queue, "b", 3});
  CallBuiltin("ds_priority_add", {queue, "c", 9});
  EXPECT_EQ(CallBuiltin("ds_priority_size", {queue}).Real(), 3);
  EXPECT_EQ(CallBuiltin("ds_priority_find_max", {queue}).Text(), "c");
  CallBuiltin("ds_priority_change_priority", {queue, "a", 1});
  EXPECT_EQ(CallBuiltin("ds_priority_find_priority", {queue, "a"}).Real(), 1);
  CallBuiltin("ds_priority_delete_value", {queue, "c"});
  EXPECT_EQ(CallBuiltin("ds_priority_delete_max", {queue}).Text(), "b");
  EXPECT_EQ(CallBuiltin("ds_priority_delete_min", {queue}).Text(), "a");
  EXPECT_FALSE(errors.Raised());

  // The read built-in's legacy flag is a truth value: 0.7 asks for it.
  const int other = NewQueue();
  CallBuiltin("ds_priority_read",
              {other,
               "F6010000" "01000000"
               "00000000" "0000000000001440" "00000000"            // priority: kind, real, empty text
               "01000000" "0000000000000000" "01000000" "7A",  // value: kind, real, text
               0.7});
  EXPECT_EQ(CallBuiltin("ds_priority_find_min", {other}).Text(), "z");
  EXPECT_EQ(CallBuiltin("ds_priority_find_priority", {other, "z"}).Real(), 5);

  CallBuiltin("ds_priority_copy", {queue, other});
  EXPECT_EQ(CallBuiltin("ds_priority_write", {queue}).Text(), CallBuiltin("ds_priority_write", {other}).Text());
  CallBuiltin("ds_priority_clear", {other});
  EXPECT_EQ(CallBuiltin("ds_priority_size", {other}).Real(), 0);
  CallBuiltin("ds_priority_destroy", {other});
  EXPECT_FALSE(errors.Raised());
  CallBuiltin("ds_priority_add", {other, "a", 1});
  EXPECT_EQ(errors.Message(), kDsIndexErrorText);
}

}  // namespace
