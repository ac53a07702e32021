// The asynchronous request list: order of delivery, the maps handed over
// through async_load, progress reports, completion by id and requests that
// answer no event.
#include "runtime/IO/AsyncRequests.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "runtime/DataStructures/DsMap.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Run/EventMaps.h"
#include "tests/unit/DsTestSupport.h"

namespace {

struct SeenEvent {
  int subtype;
  int32_t map;
  std::string tag;  // the map's "tag" text, read while the event ran
};
std::vector<SeenEvent> seen;

std::string MapText(int32_t map, const char* key) {
  CDS_Map* found = FindDsMap(map);
  if (found == nullptr) return "<no map>";
  ScriptValue name = Text(key);
  const MapEntry* entry = found->Find(name);
  FreeValue(name);
  if (entry == nullptr) return "<no key>";
  return entry->value.Kind() == KIND_STRING ? TextOf(entry->value) : std::to_string(int(entry->value.real));
}

void Record(int subtype, int32_t map) { seen.push_back({subtype, map, MapText(map, "tag")}); }

int32_t TaggedMap(const char* tag) {
  const DsMapPair pair{"tag", 0, tag};
  return CreateDsMapFromPairs(1, &pair);
}

class AsyncRequestsTest : public DsTest {
 protected:
  void SetUp() override {
    DsTest::SetUp();
    DropAsyncRequests();
    seen.clear();
    SetAsyncEventObserver(Record);
  }
  void TearDown() override {
    DropAsyncRequests();
    SetAsyncEventObserver(nullptr);
    DsTest::TearDown();
  }
};

// A request that never finishes on its own, like an HTTP transfer.
HTTP_REQ_CONTEXT* StartPending(const char* url) {
  return new HTTP_REQ_CONTEXT(url, 0, [](HTTP_REQ_CONTEXT*, void*, int32_t*) { return 62; }, nullptr, nullptr,
                              false);
}

TEST_F(AsyncRequestsTest, PostedEventsArriveInOrderAndPendingRequestsStay) {
  HTTP_REQ_CONTEXT* pending = StartPending("http://example.invalid/");
  PostAsyncEvent(TaggedMap("A"), kAsyncEventStore);
  PostAsyncEvent(TaggedMap("B"), kAsyncEventSaveLoad);

  ProcessAsyncEvents();

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].subtype, kAsyncEventStore);
  EXPECT_EQ(seen[0].tag, "A");
  EXPECT_EQ(seen[1].subtype, kAsyncEventSaveLoad);
  EXPECT_EQ(seen[1].tag, "B");
  // The delivered maps are gone and async_load reads -1 again.
  EXPECT_EQ(FindDsMap(seen[0].map), nullptr);
  EXPECT_EQ(FindDsMap(seen[1].map), nullptr);
  EXPECT_EQ(AsyncLoadMapId, -1);
  EXPECT_EQ(CountAsyncRequests(), 1);
  EXPECT_EQ(pending->status, kAsyncStatusCreated);
}

TEST_F(AsyncRequestsTest, EventsPostedFromOtherThreadsAllArriveInTheirThreadsOrder) {
  constexpr int kPerThread = 50;
  std::vector<std::thread> producers;
  for (const char* tag : {"A", "B"}) {
    producers.emplace_back([tag] {
      for (int i = 0; i < kPerThread; ++i) PostAsyncEvent(TaggedMap((std::string(tag) + std::to_string(i)).c_str()), 75);
    });
  }
  for (std::thread& producer : producers) producer.join();
  ProcessAsyncEvents();
  ASSERT_EQ(seen.size(), size_t(2 * kPerThread));
  int nextA = 0, nextB = 0;
  for (const SeenEvent& event : seen) {
    int& next = event.tag[0] == 'A' ? nextA : nextB;
    EXPECT_EQ(event.tag.substr(1), std::to_string(next++));
  }
  EXPECT_EQ(CountAsyncRequests(), 0);
}

TEST_F(AsyncRequestsTest, AnswersBelowSixtyAndUndeliveredSubtypesRunNoEventButFreeTheirMaps) {
  for (int subtype : {0, 65, kAsyncEventNetworking, 76}) {
    SCOPED_TRACE(subtype);
    const int32_t map = TaggedMap("x");
    PostAsyncEvent(map, subtype);
    ProcessAsyncEvents();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(FindDsMap(map), nullptr);
    EXPECT_EQ(CountAsyncRequests(), 0);
  }
}

TEST_F(AsyncRequestsTest, RequestOwnsAResultMapForItsLifeAndIdsCountUp) {
  const int32_t firstId = AsyncRequestNextId();
  HTTP_REQ_CONTEXT* request = StartPending(nullptr);
  EXPECT_EQ(request->id, firstId);
  EXPECT_EQ(AsyncRequestNextId(), firstId + 1);
  EXPECT_EQ(request->httpStatus, 200);
  EXPECT_EQ(request->contentLength, -1);
  const int32_t headers = request->resultMap;
  ASSERT_NE(FindDsMap(headers), nullptr);
  RemoveHttpRequest(request);
  EXPECT_EQ(FindDsMap(headers), nullptr);
  EXPECT_EQ(CountAsyncRequests(), 0);
  EXPECT_TRUE(seen.empty());
}

TEST_F(AsyncRequestsTest, CompletionByIdFinishesTheRequestAndAMissingIdChangesNothing) {
  HTTP_REQ_CONTEXT* request = StartPending("name");
  auto* bytes = static_cast<uint8_t*>(MEM_ALLOC(4, true));
  EXPECT_FALSE(CompleteAsyncRequest(request->id + 100, 1, nullptr, 0, 0));
  EXPECT_EQ(request->status, kAsyncStatusCreated);
  ASSERT_TRUE(CompleteAsyncRequest(request->id, 1, bytes, 4, 2));
  EXPECT_EQ(request->receivedLength, 2);
  ProcessAsyncEvents();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].subtype, kAsyncEventHttp);
  EXPECT_EQ(CountAsyncRequests(), 0);
}

TEST_F(AsyncRequestsTest, DownloadingRequestReportsProgressEveryPassAndStays) {
  HTTP_REQ_CONTEXT* request = StartPending("http://host/file");
  request->status = kAsyncStatusDownloading;
  request->contentLength = 100;
  request->receivedLength = 40;
  SetAsyncEventObserver([](int subtype, int32_t map) {
    seen.push_back({subtype, map, MapText(map, "url") + " " + MapText(map, "sizeDownloaded") + "/" +
                                      MapText(map, "contentLength") + " " + MapText(map, "status")});
  });
  ProcessAsyncEvents();
  ProcessAsyncEvents();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].subtype, kAsyncEventHttp);
  EXPECT_EQ(seen[0].tag, "http://host/file 40/100 1");
  EXPECT_EQ(FindDsMap(seen[0].map), nullptr);
  EXPECT_EQ(CountAsyncRequests(), 1);
}

// A handler that starts a request: the new one sits at the head, unfinished,
// and the pass passes it over.
TEST_F(AsyncRequestsTest, RequestStartedInsideAHandlerWaitsForALaterPass) {
  static int32_t startedId = -1;
  SetAsyncEventObserver([](int subtype, int32_t) {
    if (subtype == kAsyncEventStore) startedId = StartPending(nullptr)->id;
    seen.push_back({subtype, -1, ""});
  });
  const int32_t expectedId = AsyncRequestNextId() + 1;  // the posted event takes one id
  PostAsyncEvent(TaggedMap("A"), kAsyncEventStore);
  ProcessAsyncEvents();
  EXPECT_EQ(startedId, expectedId);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(CountAsyncRequests(), 1);
}

}  // namespace
