// The asynchronous dialogs: one shown at a time in call order, the result
// maps of each kind, and the headless answers.
#include "runtime/Networking/AsyncDialogs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/DataStructures/DsMap.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Main/RunnerGlobals.h"
#include "tests/unit/DsTestSupport.h"

namespace {

std::vector<AsyncDialog> shown;
std::vector<std::map<std::string, std::string>> results;

void Record(const AsyncDialog& dialog) { shown.push_back(dialog); }

void RecordResult(int subtype, int32_t index) {
  if (subtype != kAsyncEventDialog) return;
  std::map<std::string, std::string> fields;
  FindDsMap(index)->ForEachEntry([&](const MapEntry& entry) {
    fields[TextOf(entry.key)] =
        entry.value.Kind() == KIND_STRING ? "'" + TextOf(entry.value) + "'" : std::to_string(int(entry.value.real));
  });
  results.push_back(fields);
}

class AsyncDialogsTest : public DsTest {
 protected:
  void SetUp() override {
    DsTest::SetUp();
    DropAsyncRequests();
    ResetAsyncDialogs();
    shown.clear();
    results.clear();
    SetAsyncDialogPresenter(Record);
    SetAsyncEventObserver(RecordResult);
  }
  void TearDown() override {
    DropAsyncRequests();
    ResetAsyncDialogs();
    SetAsyncDialogPresenter(nullptr);
    SetAsyncEventObserver(nullptr);
    DsTest::TearDown();
  }
};

TEST_F(AsyncDialogsTest, DialogsOpenOneAtATimeInCallOrder) {
  const int32_t first = ShowMessageAsync("Game", "one");
  const int32_t second = ShowMessageAsync("Game", "two");
  ShowMessageAsync("Game", "three");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].texts[1], "one");

  ProcessAsyncEvents();  // nothing answered yet
  EXPECT_TRUE(results.empty());
  DeliverDialogResult(first, 1, "OK");
  EXPECT_EQ(shown.size(), 1u);  // the next opens when the result is delivered
  ProcessAsyncEvents();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].at("id"), std::to_string(first));
  EXPECT_EQ(results[0].at("status"), "1");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].id, second);
  EXPECT_EQ(shown[1].texts[1], "two");

  DeliverDialogResult(first, 1, "late");  // no longer listed: dropped
  DeliverDialogResult(second, 1, "OK");
  ProcessAsyncEvents();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].texts[1], "three");
}

TEST_F(AsyncDialogsTest, AnswersBecomeResultMaps) {
  struct Case {
    AsyncDialogKind kind;
    int32_t number;
    std::string text;
    std::map<std::string, std::string> expected;  // besides "id"
  };
  const Case cases[] = {
      {AsyncDialogKind::Question, 1, "1", {{"result", "'1'"}, {"value", "1"}, {"status", "1"}}},
      {AsyncDialogKind::Question, 0, "", {{"result", "''"}, {"value", "0"}, {"status", "0"}}},
      {AsyncDialogKind::InputQuery, 1, "42", {{"result", "'42'"}, {"value", "42"}, {"status", "1"}}},
      {AsyncDialogKind::InputQuery, 1, "7 apples", {{"result", "'7 apples'"}, {"value", "7"}, {"status", "1"}}},
      {AsyncDialogKind::InputQuery, 0, "", {{"result", "''"}, {"value", "0"}, {"status", "0"}}},
  };
  for (const Case& c : cases) {
    results.clear();
    const int32_t id = c.kind == AsyncDialogKind::Question ? ShowQuestionAsync("", "Sure?")
                                                            : StartInputQueryAsync("", "Number?", "3");
    DeliverDialogResult(id, c.number, c.text);
    ProcessAsyncEvents();
    ASSERT_EQ(results.size(), 1u) << c.text;
    std::map<std::string, std::string> expected = c.expected;
    expected["id"] = std::to_string(id);
    EXPECT_EQ(results[0], expected) << c.text;
  }
  EXPECT_EQ(shown.back().texts[2], "3");  // the default answer reaches the dialog
}

TEST_F(AsyncDialogsTest, LoginAnswersSplitUserAndPassword) {
  struct Case {
    std::string user, password;
    std::string status;
  };
  const Case cases[] = {{"ab", "pw#1", "3"}, {"", "secret", "0"}, {"", "", "0"}};
  for (const Case& c : cases) {
    results.clear();
    const int32_t id = GetLoginAsync("default", "");
    DeliverLoginResult(id, c.user, c.password);
    ProcessAsyncEvents();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].at("username"), "'" + c.user + "'");
    EXPECT_EQ(results[0].at("password"), "'" + c.password + "'");
    EXPECT_EQ(results[0].at("status"), c.status);
  }
}

TEST_F(AsyncDialogsTest, HeadlessRunsAnswerAtOnce) {
  SetAsyncDialogPresenter(nullptr);
  const bool wasHeadless = HeadlessMode;
  HeadlessMode = true;
  ShowMessageAsync("Game", "hello");
  ShowQuestionAsync("Game", "Quit?");
  StartInputQueryAsync("Game", "Name", "Ann");
  GetLoginAsync("me", "pw");
  for (int pass = 0; pass < 4; ++pass) ProcessAsyncEvents();
  HeadlessMode = wasHeadless;
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[0].at("status"), "1");
  EXPECT_EQ(results[1].at("result"), "''");
  EXPECT_EQ(results[1].at("status"), "0");
  EXPECT_EQ(results[2].at("status"), "0");
  EXPECT_EQ(results[3].at("username"), "''");
}

}  // namespace
