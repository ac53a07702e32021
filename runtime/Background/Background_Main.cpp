#include "runtime/Background/Background_Main.h"

#include <cstdio>
#include <cstring>

#include "runtime/IO/Sandbox.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Networking/HttpClient.h"
#include "runtime/Networking/ImageUrlLoad.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Run/GameData.h"
#include "runtime/Support/Console.h"

namespace {

// Slots are never removed: a deleted background leaves a null slot.
struct Slot {
  CBackground* background = nullptr;
  std::string name;
  bool named = false;
};

std::vector<Slot>& Table() {
  static std::vector<Slot> table;
  return table;
}

// Flags of a URL request.
constexpr uint32_t kRemoveBackFlag = 1, kSmoothFlag = 2, kPreloadFlag = 4;

struct UrlRequest {
  int32_t index;
  uint32_t flags;
};

bool ValidIndex(int32_t index) { return index >= 0 && size_t(index) < Table().size(); }


// Whether the local file exists in the save area or the bundle.
bool LocalFileFound(const char* name) { return FileExistsInSaveArea(name) || FileExistsInBundle(name); }

void DestroySlot(Slot& slot) {
  delete slot.background;
  slot = Slot();
}

void StartUrlLoad(int32_t index, const char* url, bool removeBackground, bool smooth, bool preload) {
  auto* request = new UrlRequest{index, (removeBackground ? kRemoveBackFlag : 0) | (smooth ? kSmoothFlag : 0) |
                                            (preload ? kPreloadFlag : 0)};
  HttpGetRequest(url, Background_URLLoaded, [](void* data) { delete static_cast<UrlRequest*>(data); }, request);
}

CBackground* EnsureBackground(int32_t index) {
  Slot& slot = Table()[size_t(index)];
  if (slot.background == nullptr) slot.background = new CBackground();
  return slot.background;
}

}  // namespace

bool Background_LoadChunk(const Chunk& chunk, const DataView& image) {
  Background_FreeAll();
  RecordTable records;
  if (!records.Open(chunk.payload, image)) {
    ReportDamagedChunk(chunk, "the background table runs past the chunk");
    return false;
  }
  Table().resize(records.Count());
  for (uint32_t i = 0; i < records.Count(); ++i) {
    DataView record;
    if (!records.Record(i, 20, record)) {
      ReportDamagedChunk(chunk, "a background record lies outside the file");
      return false;
    }
    if (record.Empty()) continue;
    uint32_t nameOffset = 0;
    const char* name = nullptr;
    record.ReadU32(0, nameOffset);
    auto* background = new CBackground();
    if (!ImageText(image, nameOffset, name) ||
        !background->LoadFromRecord(image, records.OffsetAt(i), NewDataFormat)) {
      delete background;
      ReportDamagedChunk(chunk, "a background record, its entry or its tiles lie outside the file");
      return false;
    }
    Table()[i] = Slot{background, name ? name : "", true};
  }
  return true;
}

void Background_FreeAll() {
  for (Slot& slot : Table()) DestroySlot(slot);
  Table().clear();
}

void Background_InitTextures() {
  for (Slot& slot : Table()) {
    if (slot.background == nullptr) continue;
    slot.background->RecreateTexture();
    slot.background->MakeEntry();
  }
}

void Background_Shutdown() {
  for (Slot& slot : Table())
    if (slot.background) slot.background->FreeTexture();
  Background_FreeAll();
}

CBackground* Background_FromIndex(int32_t index) { return ValidIndex(index) ? Table()[size_t(index)].background : nullptr; }

bool Background_Exists(int32_t index) { return Background_FromIndex(index) != nullptr; }

int32_t Background_FindByName(const char* name) {
  if (name == nullptr) return -1;
  for (size_t i = 0; i < Table().size(); ++i)
    if (Table()[i].background && Table()[i].named && Table()[i].name == name) return int32_t(i);
  return -1;
}

const char* Background_GetName(int32_t index) {
  if (!ValidIndex(index) || !Table()[size_t(index)].named) return "<undefined>";
  return Table()[size_t(index)].name.c_str();
}

int32_t Background_GetCount() { return int32_t(Table().size()); }

int32_t Background_GetWidth(int32_t index) {
  const CBackground* b = Background_FromIndex(index);
  return b ? b->GetWidth() : 0;
}

int32_t Background_GetHeight(int32_t index) {
  const CBackground* b = Background_FromIndex(index);
  return b ? b->GetHeight() : 0;
}

int32_t Background_AddNew() {
  const int32_t index = int32_t(Table().size());
  char name[257];
  std::snprintf(name, sizeof name, "__newbackground%d", index);
  Table().push_back(Slot{new CBackground(), name, true});
  return index;
}

int32_t AddBackgroundFromFile(const char* name, bool removeBackground, bool smooth, bool preload) {
  if (name == nullptr) return -1;
  if (IsImageUrl(name)) {
    const int32_t index = Background_AddNew();
    StartUrlLoad(index, name, removeBackground, smooth, preload);
    return index;
  }
  if (!LocalFileFound(name)) return -1;
  const int32_t index = Background_AddNew();
  Background_FromIndex(index)->LoadFromFile(name, removeBackground, smooth, preload, !removeBackground);
  return index;
}

int32_t AddBackgroundAlphaFromFile(const char* name, bool preload) {
  if (name == nullptr || !LocalFileFound(name)) return -1;
  const int32_t index = Background_AddNew();
  Background_FromIndex(index)->LoadFromFile(name, true, false, preload, true);
  return index;
}

bool ReplaceBackgroundFromFile(int32_t index, const char* name, bool removeBackground, bool smooth, bool preload) {
  if (!ValidIndex(index) || name == nullptr) return false;
  if (IsImageUrl(name)) {
    EnsureBackground(index);
    StartUrlLoad(index, name, removeBackground, smooth, preload);
    return false;
  }
  if (!LocalFileFound(name)) return false;
  return EnsureBackground(index)->LoadFromFile(name, removeBackground, smooth, preload, !removeBackground);
}

bool ReplaceBackgroundAlphaFromFile(int32_t index, const char* name, bool preload) {
  if (!ValidIndex(index) || name == nullptr || !LocalFileFound(name)) return false;
  return EnsureBackground(index)->LoadFromFile(name, true, false, preload, true);
}

int32_t Background_Duplicate(int32_t index) {
  const CBackground* source = Background_FromIndex(index);
  if (source == nullptr) return -1;
  const int32_t copy = Background_AddNew();
  CBackground* background = Background_FromIndex(copy);
  background->Assign(source);
  // A copy of a data-file background must survive the freeing of the
  // file's texture pages: it takes the pixels as its own.
  if (background->GetBitmap() == nullptr) background->ReadBackPixels();
  return copy;
}

bool Background_Assign(int32_t destination, int32_t source) {
  const CBackground* from = Background_FromIndex(source);
  if (from == nullptr || !ValidIndex(destination)) return false;
  EnsureBackground(destination)->Assign(from);
  return true;
}

bool Background_Delete(int32_t index) {
  if (Background_FromIndex(index) == nullptr) return false;
  DestroySlot(Table()[size_t(index)]);
  return true;
}

int Background_URLLoaded(const HttpResponse& response, int32_t* map) {
  const auto* request = static_cast<const UrlRequest*>(response.completionData);
  const int32_t index = request ? request->index : -1;
  *map = MakeImageLoadedMap(response, index);
  CBackground* background = Background_FromIndex(index);
  if (ImageArrived(response) && background != nullptr) {
    const uint32_t flags = request->flags;
    background->DecodeImage(response.url.c_str(), response.data, size_t(response.length),
                            (flags & kRemoveBackFlag) != 0, (flags & kSmoothFlag) != 0, (flags & kPreloadFlag) != 0,
                            (flags & kRemoveBackFlag) == 0);
  }
  return kImageLoadedEvent;
}

void Background_SetNamesForTesting(const std::vector<std::string>& names) {
  Background_FreeAll();
  for (const std::string& name : names) Table().push_back(Slot{new CBackground(), name, true});
}
