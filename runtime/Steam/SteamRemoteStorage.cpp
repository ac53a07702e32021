#include "runtime/Steam/SteamRemoteStorage.h"

#include <memory>
#include <vector>

#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Steam/SteamClient.h"
#include "runtime/Steam/SteamFeatures.h"
#include "runtime/Support/Console.h"

namespace {

ISteamRemoteStorage* Storage() { return Steam().remoteStorage; }

struct PublishState {
  bool inProgress = false;
  bool shareFailed = false;
  int32_t sharesPending = 0;
  std::string file, preview, title, description;
};
PublishState publish;

class RemoteStorageCallbacks final : public CCallResult<RemoteStoragePublishFileResult_t> {
 protected:
  void OnResult(RemoteStoragePublishFileResult_t* record, bool ioFailure) override {
    if (record->result == kStoreResultOK && !ioFailure) {
      OutputConsole->Output("workshop publish success\n");
    } else {
      OutputConsole->Output("Error publishing to workshop - error code %d\n", record->result);
    }
    publish.inProgress = false;
  }
};
std::unique_ptr<RemoteStorageCallbacks> publishResult;

void SendPublish() {
  const char* preview = publish.preview.empty() ? nullptr : publish.preview.c_str();
  publishResult->Arm(Storage()->PublishWorkshopFile(publish.file.c_str(), preview, Steam_AppId(),
                                                    publish.title.c_str(), publish.description.c_str(), 0,
                                                    nullptr, 0));
}

// One share's result; a share of a publish also counts the publish down.
class CFileShareResultHandler final : public CCallResult<RemoteStorageFileShareResult_t> {
 public:
  explicit CFileShareResultHandler(bool forPublish) : forPublish_(forPublish) {}

 protected:
  void OnResult(RemoteStorageFileShareResult_t* record, bool ioFailure) override {
    if (ioFailure) {
      OutputConsole->Output(forPublish_ ? "File share failed: IO Failure\n" : "File share failed : IO Failure\n");
    } else if (record->result == kStoreResultOK) {
      OutputConsole->Output("File share success\n");
    } else {
      OutputConsole->Output("File share failed with error: %d\n", record->result);
    }
    if (forPublish_) CountDownPublish(ioFailure || record->result != kStoreResultOK);
    delete this;
  }

 private:
  static void CountDownPublish(bool failed) {
    if (failed) publish.shareFailed = true;
    if (--publish.sharesPending > 0) return;
    if (publish.shareFailed) {
      publish.inProgress = false;
      return;
    }
    SendPublish();
  }

  bool forPublish_;
};

void Share(const char* name, bool forPublish) {
  (new CFileShareResultHandler(forPublish))->Arm(Storage()->FileShare(name));
}

double Flag(bool value) { return value ? 1.0 : 0.0; }

}  // namespace

void Steam_RemoteStorage_Init() {
  publishResult = std::make_unique<RemoteStorageCallbacks>();
  publish = PublishState();
}

void Steam_RemoteStorage_Final() {
  publishResult.reset();
  publish = PublishState();
}

double Steam_FileWrite(const char* name, const char* text, int32_t length) {
  if (Storage() == nullptr || length < 0) return 0.0;
  Storage()->FileForget(name);
  if (!Storage()->FileWrite(name, text, length)) return 0.0;
  Storage()->SetSyncPlatforms(name, kAllRemoteStoragePlatforms);
  return 1.0;
}

double Steam_FileWriteFile(const char* name, const char* localName) {
  std::string path;
  if (FileExistsInSaveArea(localName)) {
    path = SaveAreaPathOf(localName);
  } else if (FileExistsInBundle(localName)) {
    path = BundlePathOf(localName);
  } else {
    OutputConsole->Output("Failed to find local file %s\n", localName);
    return 0.0;
  }
  int64_t size = 0;
  uint8_t* bytes = LoadWholeFile(path.c_str(), &size);
  if (bytes == nullptr || size > INT32_MAX) {
    MEM_FREE(bytes);
    OutputConsole->Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
    return 0.0;
  }
  const double result = Steam_FileWrite(name, reinterpret_cast<const char*>(bytes), int32_t(size));
  MEM_FREE(bytes);
  return result;
}

std::string Steam_FileRead(const char* name) {
  if (Storage() == nullptr) return "";
  if (!Storage()->FileExists(name)) {
    OutputConsole->Output("File read failed: file does not exist\n");
    return "";
  }
  const int32_t size = Storage()->GetFileSize(name);
  if (size <= 0) return "";
  std::vector<char> bytes(static_cast<size_t>(size));
  if (Storage()->FileRead(name, bytes.data(), size) < size) return "";
  return std::string(bytes.data(), bytes.size());
}

double Steam_FileDelete(const char* name) { return Flag(Storage() != nullptr && Storage()->FileDelete(name)); }
double Steam_FileExists(const char* name) { return Flag(Storage() != nullptr && Storage()->FileExists(name)); }
double Steam_FilePersisted(const char* name) { return Flag(Storage() != nullptr && Storage()->FilePersisted(name)); }
double Steam_FileSize(const char* name) { return Storage() != nullptr ? Storage()->GetFileSize(name) : 0.0; }

double Steam_FileShare(const char* name) {
  if (Storage() == nullptr) return 0.0;
  if (Steam().user == nullptr || !Steam().user->BLoggedOn()) {
    OutputConsole->Output("File share failed: must be logged on\n");
    return 0.0;
  }
  if (!Storage()->FileExists(name)) {
    OutputConsole->Output("File share failed: \"%s\" does not exist, must write first\n", name);
    return 0.0;
  }
  OutputConsole->Output("Uploading %s to cloud...\n", name);
  Share(name, false);
  return 1.0;
}

double Steam_QuotaTotal() {
  int32_t total = 0, available = 0;
  if (Storage() != nullptr) Storage()->GetQuota(&total, &available);
  return total;
}

double Steam_QuotaFree() {
  int32_t total = 0, available = 0;
  if (Storage() != nullptr) Storage()->GetQuota(&total, &available);
  return available;
}

double Steam_CloudEnabledForAccount() { return Flag(Storage() != nullptr && Storage()->IsCloudEnabledForAccount()); }
double Steam_CloudEnabledForApp() { return Flag(Storage() != nullptr && Storage()->IsCloudEnabledForApp()); }

double Steam_PublishWorkshopFile(const char* file, const char* preview, const char* title, const char* description) {
  if (Storage() == nullptr) return 0.0;
  if (publish.inProgress) {
    OutputConsole->Output("Workshop publish already in progress...\n");
    return 0.0;
  }
  const bool withPreview = preview != nullptr && preview[0] != '\0';
  for (const char* name : {file, withPreview ? preview : nullptr}) {
    if (name != nullptr && !Storage()->FileExists(name)) {
      OutputConsole->Output("Write file \"%s\" to remote storage first\n", name);
      return 0.0;
    }
  }
  if (Steam().user == nullptr || !Steam().user->BLoggedOn()) {
    OutputConsole->Output("Workshop publish error - user must be logged on\n");
    return 0.0;
  }
  OutputConsole->Output("workshop publish - uploading to cloud...\n");
  publish.sharesPending = withPreview ? 2 : 1;
  publish.inProgress = true;
  publish.shareFailed = false;
  publish.file = file;
  publish.preview = withPreview ? preview : "";
  publish.title = title;
  publish.description = description;
  Share(file, true);
  if (withPreview) Share(preview, true);
  return 1.0;
}
