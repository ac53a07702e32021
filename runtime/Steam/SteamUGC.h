// The store client's user-generated content: creating and updating workshop
// items, querying the catalogue, one item's details, subscribing, content
// downloads, installed and subscribed items, and the client's notices when
// the user subscribes to, unsubscribes from or installs an item. Installed
// items' folders join the save area's allow list so that the game's file
// functions can read them. Results that arrive later are store events.
#pragma once

#include <cstdint>

struct ScriptValue;

// Request ids come from the request list's counter; the events follow.
double Steam_UGC_CreateItem(uint32_t consumerApp, int32_t fileType);
int64_t Steam_UGC_StartItemUpdate(uint32_t app, uint64_t item);
double Steam_UGC_SetItemTitle(uint64_t update, const char* title);
double Steam_UGC_SetItemDescription(uint64_t update, const char* description);
double Steam_UGC_SetItemVisibility(uint64_t update, int32_t visibility);
// Only the string elements of the array's first row are taken.
double Steam_UGC_SetItemTags(uint64_t update, const ScriptValue& tags);
double Steam_UGC_SetItemContent(uint64_t update, const char* folder);
double Steam_UGC_SetItemPreview(uint64_t update, const char* file);
double Steam_UGC_SubmitItemUpdate(uint64_t update, const char* note);
double Steam_UGC_GetItemUpdateProgress(uint64_t update, int32_t map);
double Steam_UGC_SubscribeItem(uint64_t item, bool subscribe);
double Steam_UGC_NumSubscribedItems();
double Steam_UGC_GetSubscribedItems(int32_t list);
double Steam_UGC_GetItemInstallInfo(uint64_t item, int32_t map);
double Steam_UGC_GetItemUpdateInfo(uint64_t item, int32_t map);
double Steam_UGC_RequestItemDetails(uint64_t item, int32_t maxAgeSeconds);
int64_t Steam_UGC_CreateQueryUser(int32_t list, int32_t matchType, int32_t sortOrder, int32_t page,
                                  uint32_t account, uint32_t creatorApp, uint32_t consumerApp);
int64_t Steam_UGC_CreateQueryAll(int32_t queryType, int32_t matchType, int32_t page, uint32_t creatorApp,
                                 uint32_t consumerApp);
// The query setters by name ("add_required_tag", ...): 1 when the client
// accepted the value.
double Steam_UGC_QuerySetText(uint64_t query, int32_t setter, const char* text);
double Steam_UGC_QuerySetNumber(uint64_t query, int32_t setter, int32_t value);
double Steam_UGC_SendQuery(uint64_t query);
double Steam_UGC_Download(uint64_t content, const char* destination);

enum UgcQuerySetter : int32_t {
  UGC_ADD_REQUIRED_TAG,
  UGC_ADD_EXCLUDED_TAG,
  UGC_SET_CLOUD_FILENAME_FILTER,
  UGC_SET_SEARCH_TEXT,
  UGC_SET_RETURN_LONG_DESCRIPTION,
  UGC_SET_RETURN_TOTAL_ONLY,
  UGC_SET_ALLOW_CACHED_RESPONSE,
  UGC_SET_MATCH_ANY_TAG,
  UGC_SET_RANKED_BY_TREND_DAYS,
};
