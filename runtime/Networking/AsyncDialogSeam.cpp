#include "runtime/Networking/AsyncDialogSeam.h"

#include "runtime/DataStructures/DsMap.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Support/Console.h"

namespace {

enum DialogKind : int32_t { kInputQuery = 0, kQuestion = 1, kMessage = 2, kLogin = 3 };

// A dialog request answered as cancelled.
struct CancelledDialog final : HTTP_REQ_CONTEXT {
  explicit CancelledDialog(DialogKind kind)
      : HTTP_REQ_CONTEXT(nullptr, 0, Complete, nullptr, nullptr, false), kind(kind) {
    status = kAsyncStatusDone;
  }
  static int Complete(HTTP_REQ_CONTEXT* request, void*, int32_t* map) {
    const DialogKind kind = static_cast<CancelledDialog*>(request)->kind;
    const double id = request->id;
    if (kind == kMessage) {
      const DsMapPair pairs[] = {{"id", id, nullptr}, {"status", 0, nullptr}};
      *map = CreateDsMapFromPairs(2, pairs);
    } else if (kind == kLogin) {
      const DsMapPair pairs[] = {{"id", id, nullptr}, {"username", 0, ""}, {"password", 0, ""}, {"status", 0, nullptr}};
      *map = CreateDsMapFromPairs(4, pairs);
    } else {
      const DsMapPair pairs[] = {{"id", id, nullptr}, {"result", 0, ""}, {"value", 0, nullptr}, {"status", 0, nullptr}};
      *map = CreateDsMapFromPairs(4, pairs);
    }
    return kAsyncEventDialog;
  }
  DialogKind kind;
};

int32_t Cancelled(DialogKind kind) {
  static bool logged = false;
  if (!logged) {
    logged = true;
    DebugConsole->Output("Asynchronous dialogs: not built yet, answered as cancelled\n");
  }
  return (new CancelledDialog(kind))->id;
}

}  // namespace

int32_t StartInputQueryAsync(const char*, const char*, const char*) { return Cancelled(kInputQuery); }
int32_t ShowQuestionAsync(const char*, const char*) { return Cancelled(kQuestion); }
int32_t ShowMessageAsync(const char*, const char*) { return Cancelled(kMessage); }
int32_t GetLoginAsync(const char*, const char*) { return Cancelled(kLogin); }
