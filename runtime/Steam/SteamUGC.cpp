#include "runtime/Steam/SteamUGC.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/DataStructures/DsList.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Function/Function_DsMap.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/IO/FileSystem.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Steam/SteamClient.h"
#include "runtime/Steam/SteamFeatures.h"
#include "runtime/Support/Console.h"

namespace {

constexpr size_t kDestinationLimit = 1023;

ISteamUGC* Ugc() { return Steam().ugc; }

const char* StatusText(int32_t status) {
  static const char* const kTexts[] = {"Invalid", "PreparingConfig", "PreparingContent", "UploadingContent",
                                       "UploadingPreviewFile", "CommittingChanges"};
  return status >= 0 && status < 6 ? kTexts[status] : "unknown";
}

void SetInt64(int32_t map, const char* key, uint64_t value) { DsMapAddInt64(map, key, int64_t(value)); }
void SetNumber(int32_t map, const char* key, double value) { DsMapAddReal(map, key, value); }
void SetText(int32_t map, const char* key, const char* value) { DsMapAddString(map, key, value); }
void SetFlag(int32_t map, const char* key, bool value) { DsMapAddReal(map, key, value ? 1.0 : 0.0); }

void AddDetails(int32_t map, const SteamUGCDetails_t& d) {
  SetInt64(map, "published_file_id", d.publishedFileId);
  SetNumber(map, "result", d.result);
  SetNumber(map, "file_type", d.fileType);
  SetNumber(map, "creator_app_id", d.creatorAppId);
  SetNumber(map, "consumer_app_id", d.consumerAppId);
  SetText(map, "title", d.title);
  SetText(map, "description", d.description);
  SetInt64(map, "steam_id_owner", d.owner);
  SetNumber(map, "time_created", d.timeCreated);
  SetNumber(map, "time_updated", d.timeUpdated);
  SetNumber(map, "time_added_to_user_list", d.timeAddedToUserList);
  SetNumber(map, "visibility", d.visibility);
  SetFlag(map, "banned", d.banned);
  SetFlag(map, "accepted_for_use", d.acceptedForUse);
  SetFlag(map, "tags_truncated", d.tagsTruncated);
  SetText(map, "tags", d.tags);
  SetInt64(map, "handle_file", d.file);
  SetInt64(map, "handle_preview_file", d.previewFile);
  SetText(map, "filename", d.fileName);
  SetNumber(map, "file_size", d.fileSize);
  SetNumber(map, "preview_file_size", d.previewFileSize);
  SetText(map, "url", d.url);
  SetNumber(map, "votes_up", d.votesUp);
  SetNumber(map, "votes_down", d.votesDown);
  SetNumber(map, "score", double(d.score));
  SetNumber(map, "num_children", d.numChildren);
  SetNumber(map, "account_id_owner", double(uint32_t(d.owner)));
}

// A map of the event with its "id" and "event_type" (and "result" unless
// negative).
int32_t EventMap(int32_t id, const char* type) {
  const int32_t map = CreateDsMapDirect();
  if (id >= 0) SetNumber(map, "id", id);
  SetText(map, "event_type", type);
  return map;
}

// Opens an installed item's folder to the file functions (a legacy item's
// client answer is a file: its folder is used).
void OpenItemFolder(PublishedFileId_t item, uint32_t folderRoom) {
  const uint32_t state = Ugc()->GetItemState(item);
  uint64_t size = 0;
  uint32_t stamp = 0;
  std::vector<char> folder(folderRoom, '\0');
  if (!Ugc()->GetItemInstallInfo(item, &size, folder.data(), folderRoom, &stamp)) return;
  folder.back() = '\0';
  std::string path = folder.data();
  if ((state & kItemStateLegacy) != 0) path = FilenameDir(path.c_str());
  if (AllowList_HasPrefixOf(SaveAreaAllowList, path.c_str())) return;
  OutputConsole->Output("Adding Workshop Item to whitelist: %s\n", path.c_str());
  AllowList_Add(SaveAreaAllowList, path.c_str(), true);
}

class CUGCCallbacks {
 public:
  CUGCCallbacks()
      : subscribed_(this, &CUGCCallbacks::OnSubscribed),
        unsubscribed_(this, &CUGCCallbacks::OnUnsubscribed),
        installed_(this, &CUGCCallbacks::OnInstalled) {}

  void OnSubscribed(RemoteStoragePublishedFileSubscribed_t* record) {
    if (record->appId != Steam_AppId()) return;
    OutputConsole->Output("Steam UGC - an item was subscribed (%ld)\n", long(record->publishedFileId));
    PostItemNotice("ugc_item_subscribed", record->publishedFileId);
  }
  void OnUnsubscribed(RemoteStoragePublishedFileUnsubscribed_t* record) {
    if (record->appId != Steam_AppId()) return;
    OutputConsole->Output("Steam UGC - an item was unsubscribed (%ld)\n", long(record->publishedFileId));
    PostItemNotice("ugc_item_unsubscribed", record->publishedFileId);
  }
  void OnInstalled(ItemInstalled_t* record) {
    if (record->appId != Steam_AppId()) return;
    OutputConsole->Output("SteamUGC - an item was installed (%lx)\n", long(record->publishedFileId));
    if (Ugc() != nullptr) OpenItemFolder(record->publishedFileId, 1024);
    PostItemNotice("ugc_item_installed", record->publishedFileId);
  }

 private:
  static void PostItemNotice(const char* type, PublishedFileId_t item) {
    const int32_t map = EventMap(-1, type);
    SetInt64(map, "published_file_id", item);
    PostAsyncEvent(map, kAsyncEventStore);
  }

  CCallback<RemoteStoragePublishedFileSubscribed_t, CUGCCallbacks> subscribed_;
  CCallback<RemoteStoragePublishedFileUnsubscribed_t, CUGCCallbacks> unsubscribed_;
  CCallback<ItemInstalled_t, CUGCCallbacks> installed_;
};
std::unique_ptr<CUGCCallbacks> ugcCallbacks;

// One asynchronous operation: its request id, and a function that fills
// the event's further keys from the result.
template <typename Record>
class UgcResultHandler final : public CCallResult<Record> {
 public:
  using Fill = void (*)(int32_t map, const Record& record, bool ioFailure, const std::string& extra);
  UgcResultHandler(int32_t id, const char* type, Fill fill, std::string extra = "")
      : id_(id), type_(type), fill_(fill), extra_(std::move(extra)) {}

 protected:
  void OnResult(Record* record, bool ioFailure) override {
    const int32_t map = EventMap(id_, type_);
    fill_(map, *record, ioFailure, extra_);
    PostAsyncEvent(map, kAsyncEventStore);
    delete this;
  }

 private:
  int32_t id_;
  const char* type_;
  Fill fill_;
  std::string extra_;
};

template <typename Record>
double StartOperation(SteamAPICall_t call, const char* type, typename UgcResultHandler<Record>::Fill fill,
                      std::string extra = "") {
  const int32_t id = TakeAsyncRequestId();
  // A call the client refused arms nothing: the id stands, no event follows.
  if (call != 0) (new UgcResultHandler<Record>(id, type, fill, std::move(extra)))->Arm(call);
  return id;
}

int32_t ResultCode(int32_t result, bool ioFailure) { return ioFailure ? 0 : result; }

void FillCreated(int32_t map, const CreateItemResult_t& r, bool io, const std::string&) {
  SetNumber(map, "result", ResultCode(r.result, io));
  SetFlag(map, "legal_agreement_required", r.userNeedsToAcceptWorkshopLegalAgreement);
  SetInt64(map, "published_file_id", r.publishedFileId);
}

void FillUpdated(int32_t map, const SubmitItemUpdateResult_t& r, bool io, const std::string&) {
  SetNumber(map, "result", ResultCode(r.result, io));
  SetFlag(map, "legal_agreement_required", r.userNeedsToAcceptWorkshopLegalAgreement);
}

void FillQuery(int32_t map, const SteamUGCQueryCompleted_t& r, bool io, const std::string&) {
  const int32_t result = ResultCode(r.result, io);
  SetNumber(map, "result", result);
  SetNumber(map, "num_results", r.numResultsReturned);
  SetNumber(map, "total_matching", r.totalMatchingResults);
  SetInt64(map, "ugc_query_handle", r.handle);
  SetFlag(map, "cached_data", r.cachedData);
  if (result == kStoreResultOK && r.numResultsReturned > 0) {
    const int32_t list = CreateDsListDirect();
    auto details = std::make_unique<SteamUGCDetails_t>();
    for (uint32_t i = 0; i < r.numResultsReturned; ++i) {
      if (!Ugc()->GetQueryUGCResult(r.handle, i, details.get())) continue;
      const int32_t item = CreateDsMapDirect();
      AddDetails(item, *details);
      DsListAddMapIndex(list, item);
    }
    DsMapAddListDirect(map, "results_list", list);
  }
  Ugc()->ReleaseQueryUGCRequest(r.handle);
}

void FillDetails(int32_t map, const SteamUGCRequestUGCDetailsResult_t& r, bool io, const std::string&) {
  const int32_t result = ResultCode(r.details.result, io);
  SetNumber(map, "result", result);
  SetFlag(map, "cached_data", r.cachedData);
  if (result == kStoreResultOK) AddDetails(map, r.details);
}

template <typename Record>
void FillSubscription(int32_t map, const Record& r, bool io, const std::string&) {
  SetNumber(map, "result", ResultCode(r.result, io));
  SetInt64(map, "published_file_id", r.publishedFileId);
}

void FillDownload(int32_t map, const RemoteStorageDownloadUGCResult_t& r, bool io, const std::string& destination) {
  SetNumber(map, "result", ResultCode(r.result, io));
  char name[sizeof(r.fileName) + 1] = {};
  std::memcpy(name, r.fileName, sizeof(r.fileName));
  SetText(map, "original_filename", name);
  SetText(map, "dest_filename", destination.c_str());
  SetInt64(map, "ugc_handle", r.file);
}

// The save-area path, else the bundle path, of a name that must exist as
// a file (or, for content, a folder).
std::string FoundPath(const char* name, bool folder) {
  const std::string saved = SaveAreaPathOf(name);
  if (!saved.empty() && (folder ? DirectoryExists(saved.c_str()) : FileExists(saved.c_str()))) return saved;
  const std::string bundled = BundlePathOf(name);
  if (!bundled.empty() && (folder ? DirectoryExists(bundled.c_str()) : FileExists(bundled.c_str()))) return bundled;
  return "";
}

}  // namespace

void Steam_UGC_Init() {
  ugcCallbacks = std::make_unique<CUGCCallbacks>();
  if (Steam().user != nullptr && Steam().user->BLoggedOn()) {
    OutputConsole->Output("Logged in steam user id %ld\n", long(Steam().user->GetSteamID()));
  }
  if (Ugc() == nullptr) {
    OutputConsole->Output("SteamUGC is NULL, stopping init\n");
    return;
  }
  const uint32_t count = Ugc()->GetNumSubscribedItems();
  OutputConsole->Output("Found %d subscribed items\n", int(count));
  if (count == 0) return;
  std::vector<PublishedFileId_t> items(count);
  const uint32_t got = Ugc()->GetSubscribedItems(items.data(), count);
  for (uint32_t i = 0; i < got && i < count; ++i) OpenItemFolder(items[i], 1024);
}

void Steam_UGC_Final() { ugcCallbacks.reset(); }

double Steam_UGC_CreateItem(uint32_t consumerApp, int32_t fileType) {
  if (Ugc() == nullptr) return -1.0;
  return StartOperation<CreateItemResult_t>(Ugc()->CreateItem(consumerApp, fileType), "ugc_create_item", FillCreated);
}

int64_t Steam_UGC_StartItemUpdate(uint32_t app, uint64_t item) {
  return Ugc() != nullptr ? int64_t(Ugc()->StartItemUpdate(app, item)) : -1;
}

double Steam_UGC_SetItemTitle(uint64_t update, const char* title) {
  return Ugc() != nullptr && Ugc()->SetItemTitle(update, title) ? 1.0 : 0.0;
}

double Steam_UGC_SetItemDescription(uint64_t update, const char* description) {
  return Ugc() != nullptr && Ugc()->SetItemDescription(update, description) ? 1.0 : 0.0;
}

double Steam_UGC_SetItemVisibility(uint64_t update, int32_t visibility) {
  return Ugc() != nullptr && Ugc()->SetItemVisibility(update, visibility) ? 1.0 : 0.0;
}

double Steam_UGC_SetItemTags(uint64_t update, const ScriptValue& tags) {
  if (Ugc() == nullptr) return 0.0;
  std::vector<const char*> texts;
  for (int32_t i = 0; i < ArrayRowLength(tags, 0); ++i) {
    const ScriptValue* element = GetArrayElementPointer(tags, i);
    if (element != nullptr && element->Kind() == KIND_STRING) texts.push_back(GetValueString(*element));
  }
  if (texts.empty()) return 0.0;
  const SteamParamStringArray_t list{texts.data(), int32_t(texts.size())};
  return Ugc()->SetItemTags(update, &list) ? 1.0 : 0.0;
}

double Steam_UGC_SetItemContent(uint64_t update, const char* folder) {
  if (Ugc() == nullptr) return 0.0;
  const std::string path = FoundPath(folder, true);
  if (path.empty()) {
    OutputConsole->Output("ERROR:failed to find content directory %s\n", folder);
    return 0.0;
  }
  OutputConsole->Output("Found content directory: %s\n", path.c_str());
  const bool accepted = Ugc()->SetItemContent(update, path.c_str());
  OutputConsole->Output("SetItemContent result=%d\n", int(accepted));
  return accepted ? 1.0 : 0.0;
}

double Steam_UGC_SetItemPreview(uint64_t update, const char* file) {
  if (Ugc() == nullptr) return 0.0;
  const std::string path = FoundPath(file, false);
  if (path.empty()) {
    OutputConsole->Output("ERROR:failed to find preview file %s\n", file);
    return 0.0;
  }
  OutputConsole->Output("found preview file: %s\n", path.c_str());
  const bool accepted = Ugc()->SetItemPreview(update, path.c_str());
  OutputConsole->Output("SetItemPreview result=%d\n", int(accepted));
  return accepted ? 1.0 : 0.0;
}

double Steam_UGC_SubmitItemUpdate(uint64_t update, const char* note) {
  if (Ugc() == nullptr) return -1.0;
  return StartOperation<SubmitItemUpdateResult_t>(Ugc()->SubmitItemUpdate(update, note), "ugc_update_item",
                                                  FillUpdated);
}

double Steam_UGC_GetItemUpdateProgress(uint64_t update, int32_t map) {
  if (Ugc() == nullptr) return 0.0;
  uint64_t processed = 0;
  uint64_t total = 0;
  const int32_t status = Ugc()->GetItemUpdateProgress(update, &processed, &total);
  if (map < 0) return 1.0;
  DsMapClearDirect(map);
  SetNumber(map, "status_code", status);
  SetText(map, "status_string", StatusText(status));
  SetNumber(map, "bytes_processed", double(processed));
  SetNumber(map, "bytes_total", double(total));
  return 1.0;
}

double Steam_UGC_SubscribeItem(uint64_t item, bool subscribe) {
  if (Ugc() == nullptr) return -1.0;
  if (subscribe) {
    return StartOperation<RemoteStorageSubscribePublishedFileResult_t>(
        Ugc()->SubscribeItem(item), "ugc_subscribe_item", FillSubscription<RemoteStorageSubscribePublishedFileResult_t>);
  }
  return StartOperation<RemoteStorageUnsubscribePublishedFileResult_t>(
      Ugc()->UnsubscribeItem(item), "ugc_unsubscribe_item",
      FillSubscription<RemoteStorageUnsubscribePublishedFileResult_t>);
}

double Steam_UGC_NumSubscribedItems() { return Ugc() != nullptr ? double(Ugc()->GetNumSubscribedItems()) : 0.0; }

double Steam_UGC_GetSubscribedItems(int32_t list) {
  if (Ugc() == nullptr || list < 0) return 0.0;
  const uint32_t count = Ugc()->GetNumSubscribedItems();
  DsListClearDirect(list);
  if (count == 0) return 0.0;
  std::vector<PublishedFileId_t> items(count);
  const uint32_t got = std::min(Ugc()->GetSubscribedItems(items.data(), count), count);
  for (uint32_t i = 0; i < got; ++i) DsListAddInt64(list, int64_t(items[i]));
  return double(got);
}

double Steam_UGC_GetItemInstallInfo(uint64_t item, int32_t map) {
  if (Ugc() == nullptr) return 0.0;
  const uint32_t state = Ugc()->GetItemState(item);
  uint64_t size = 0;
  uint32_t stamp = 0;
  char folder[512] = {};
  const bool ok = Ugc()->GetItemInstallInfo(item, &size, folder, sizeof(folder), &stamp);
  folder[sizeof(folder) - 1] = '\0';
  if (map >= 0) {
    DsMapClearDirect(map);
    if (ok) {
      SetNumber(map, "size_on_disk", double(size));
      SetFlag(map, "legacy_item", (state & kItemStateLegacy) != 0);
      SetText(map, "folder", folder);
    }
  }
  if (!ok) return 0.0;
  OpenItemFolder(item, sizeof(folder));
  return 1.0;
}

double Steam_UGC_GetItemUpdateInfo(uint64_t item, int32_t map) {
  if (Ugc() == nullptr) return 0.0;
  uint64_t downloaded = 0;
  uint64_t total = 0;
  const bool ok = Ugc()->GetItemDownloadInfo(item, &downloaded, &total);
  const uint32_t state = Ugc()->GetItemState(item);
  if (map >= 0) {
    DsMapClearDirect(map);
    if (ok) {
      SetFlag(map, "needs_update", (state & kItemStateNeedsUpdate) != 0);
      SetFlag(map, "is_downloading", (state & kItemStateDownloading) != 0);
      SetNumber(map, "bytes_downloaded", double(downloaded));
      SetNumber(map, "bytes_total", double(total));
      SetFlag(map, "is_legacy", (state & kItemStateLegacy) != 0);
      SetFlag(map, "is_download_pending", (state & kItemStateDownloadPending) != 0);
      SetFlag(map, "is_installed", (state & kItemStateInstalled) != 0);
    }
  }
  return ok ? 1.0 : 0.0;
}

double Steam_UGC_RequestItemDetails(uint64_t item, int32_t maxAgeSeconds) {
  if (Ugc() == nullptr) return -1.0;
  return StartOperation<SteamUGCRequestUGCDetailsResult_t>(
      Ugc()->RequestUGCDetails(item, uint32_t(maxAgeSeconds)), "ugc_item_details", FillDetails);
}

int64_t Steam_UGC_CreateQueryUser(int32_t list, int32_t matchType, int32_t sortOrder, int32_t page, uint32_t account,
                                  uint32_t creatorApp, uint32_t consumerApp) {
  if (Ugc() == nullptr) return -1;
  return int64_t(
      Ugc()->CreateQueryUserUGCRequest(account, list, matchType, sortOrder, creatorApp, consumerApp, uint32_t(page)));
}

int64_t Steam_UGC_CreateQueryAll(int32_t queryType, int32_t matchType, int32_t page, uint32_t creatorApp,
                                 uint32_t consumerApp) {
  if (Ugc() == nullptr) return -1;
  return int64_t(Ugc()->CreateQueryAllUGCRequest(queryType, matchType, creatorApp, consumerApp, uint32_t(page)));
}

double Steam_UGC_QuerySetText(uint64_t query, int32_t setter, const char* text) {
  if (Ugc() == nullptr) return 0.0;
  bool accepted = false;
  switch (setter) {
    case UGC_ADD_REQUIRED_TAG: accepted = Ugc()->AddRequiredTag(query, text); break;
    case UGC_ADD_EXCLUDED_TAG: accepted = Ugc()->AddExcludedTag(query, text); break;
    case UGC_SET_CLOUD_FILENAME_FILTER: accepted = Ugc()->SetCloudFileNameFilter(query, text); break;
    case UGC_SET_SEARCH_TEXT: accepted = Ugc()->SetSearchText(query, text); break;
    default: break;
  }
  return accepted ? 1.0 : 0.0;
}

double Steam_UGC_QuerySetNumber(uint64_t query, int32_t setter, int32_t value) {
  if (Ugc() == nullptr) return 0.0;
  bool accepted = false;
  switch (setter) {
    case UGC_SET_RETURN_LONG_DESCRIPTION: accepted = Ugc()->SetReturnLongDescription(query, value != 0); break;
    case UGC_SET_RETURN_TOTAL_ONLY: accepted = Ugc()->SetReturnTotalOnly(query, value != 0); break;
    case UGC_SET_ALLOW_CACHED_RESPONSE: accepted = Ugc()->SetAllowCachedResponse(query, uint32_t(value)); break;
    case UGC_SET_MATCH_ANY_TAG: accepted = Ugc()->SetMatchAnyTag(query, value != 0); break;
    case UGC_SET_RANKED_BY_TREND_DAYS: accepted = Ugc()->SetRankedByTrendDays(query, uint32_t(value)); break;
    default: break;
  }
  return accepted ? 1.0 : 0.0;
}

double Steam_UGC_SendQuery(uint64_t query) {
  if (Ugc() == nullptr) return -1.0;
  return StartOperation<SteamUGCQueryCompleted_t>(Ugc()->SendQueryUGCRequest(query), "ugc_query", FillQuery);
}

double Steam_UGC_Download(uint64_t content, const char* destination) {
  if (Steam().remoteStorage == nullptr) return -1.0;
  // Resolved by the sandbox, so that a name cannot lead the download out of
  // the save area.
  const std::string location = SaveAreaPathOf(destination);
  if (location.empty() || location.size() > 2048) {
    OutputConsole->Output("steam_ugc_download: destination %s is outside the save area\n", destination);
    return -1.0;
  }
  std::string kept = destination;
  if (kept.size() > kDestinationLimit) kept.resize(kDestinationLimit);
  return StartOperation<RemoteStorageDownloadUGCResult_t>(
      Steam().remoteStorage->UGCDownloadToLocation(content, location.c_str(), 0), "ugc_download", FillDownload, kept);
}
