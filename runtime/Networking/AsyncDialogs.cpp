#include "runtime/Networking/AsyncDialogs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "host/win32/InputQueryDialog.h"
#include "host/win32/MessageBox.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"

namespace {

// Typed answers are cut here, so that a long answer can never run past
// what a result may hold.
constexpr size_t kLongestAnswer = 8193;

class DialogRequest final : public HTTP_REQ_CONTEXT {
 public:
  explicit DialogRequest(const AsyncDialog& dialog)
      : HTTP_REQ_CONTEXT(nullptr, 0, Process, nullptr, nullptr, false), dialog(dialog) {
    this->dialog.id = id;
  }
  AsyncDialog dialog;

 private:
  static int Process(HTTP_REQ_CONTEXT* request, void*, int32_t* map);
};

// Oldest at the front: the front dialog is the one shown.
std::deque<AsyncDialog> queue;
AsyncDialogPresenter presenter = nullptr;

std::string Cut(const std::string& text) { return text.substr(0, kLongestAnswer); }

uint8_t* CopyOfText(const std::string& text) {
  auto* copy = static_cast<uint8_t*>(MEM_ALLOC(uint32_t(text.size() + 1), false));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

void PlatformPresenter(const AsyncDialog& dialog) {
  static const char* const kYesNo[] = {"No", "Yes"};
  static const char* const kOk[] = {"OK"};
  switch (dialog.kind) {
    case AsyncDialogKind::Message:
      if (HeadlessMode || HostShowButtonsBox(dialog.texts[0].c_str(), dialog.texts[1].c_str(), kOk, 1) < 0) {
        OutputConsole->Output("%s\n", dialog.texts[1].c_str());
      }
      DeliverDialogResult(dialog.id, 1, "OK");
      return;
    case AsyncDialogKind::Question: {
      const bool yes = !HeadlessMode && HostShowButtonsBox(dialog.texts[0].c_str(), dialog.texts[1].c_str(), kYesNo, 2) == 1;
      DeliverDialogResult(dialog.id, yes ? 1 : 0, yes ? "1" : "");
      return;
    }
    case AsyncDialogKind::InputQuery: {
      std::string answer = dialog.texts[2];
      const bool confirmed = !HeadlessMode && HostShowInputQuery(dialog.texts[0].c_str(), dialog.texts[1].c_str(), answer);
      DeliverDialogResult(dialog.id, confirmed ? 1 : 0, confirmed ? answer : "");
      return;
    }
    case AsyncDialogKind::Login:
      DeliverDialogResult(dialog.id, 0, "");
      return;
  }
}

void ShowNextDialog() {
  if (queue.empty()) return;
  const AsyncDialog shown = queue.front();
  (presenter != nullptr ? presenter : PlatformPresenter)(shown);
}

int32_t Open(AsyncDialogKind kind, const char* a, const char* b, const char* c) {
  AsyncDialog dialog{-1, kind, {Cut(a ? a : ""), Cut(b ? b : ""), Cut(c ? c : "")}};
  auto* request = new DialogRequest(dialog);
  const bool wasEmpty = queue.empty();
  queue.push_back(request->dialog);
  const int32_t id = request->id;
  if (wasEmpty) ShowNextDialog();
  return id;
}

std::string Received(const HTTP_REQ_CONTEXT& request) {
  if (request.buffer == nullptr) return "";
  const size_t length = std::min<size_t>(size_t(std::max(request.receivedLength, 0)), size_t(request.bufferCapacity));
  return std::string(reinterpret_cast<const char*>(request.buffer), strnlen(reinterpret_cast<const char*>(request.buffer), length));
}

int DialogRequest::Process(HTTP_REQ_CONTEXT* base, void*, int32_t* map) {
  auto* request = static_cast<DialogRequest*>(base);
  const double id = request->id;
  const double status = request->httpStatus;
  const std::string text = Received(*request);
  switch (request->dialog.kind) {
    case AsyncDialogKind::Message: {
      const DsMapPair pairs[] = {{"id", id, nullptr}, {"status", status, nullptr}};
      *map = CreateDsMapFromPairs(2, pairs);
      break;
    }
    case AsyncDialogKind::Login: {
      // The password follows the user name's terminator.
      const int32_t after = std::max(request->receivedLength, 0) + 1;
      std::string password;
      if (request->buffer != nullptr && after < request->bufferCapacity) {
        password = reinterpret_cast<const char*>(request->buffer) + after;
      }
      const DsMapPair pairs[] = {
          {"id", id, nullptr}, {"username", 0, text.c_str()}, {"password", 0, password.c_str()}, {"status", status, nullptr}};
      *map = CreateDsMapFromPairs(4, pairs);
      break;
    }
    default: {
      const DsMapPair pairs[] = {
          {"id", id, nullptr}, {"result", 0, text.c_str()}, {"value", std::strtod(text.c_str(), nullptr), nullptr}, {"status", status, nullptr}};
      *map = CreateDsMapFromPairs(4, pairs);
      break;
    }
  }
  const int32_t ownId = request->id;
  queue.erase(std::remove_if(queue.begin(), queue.end(), [&](const AsyncDialog& d) { return d.id == ownId; }), queue.end());
  ShowNextDialog();
  return kAsyncEventDialog;
}

}  // namespace

int32_t StartInputQueryAsync(const char* caption, const char* prompt, const char* defaultAnswer) {
  return Open(AsyncDialogKind::InputQuery, caption, prompt, defaultAnswer);
}
int32_t ShowQuestionAsync(const char* caption, const char* question) {
  return Open(AsyncDialogKind::Question, caption, question, nullptr);
}
int32_t ShowMessageAsync(const char* caption, const char* message) {
  return Open(AsyncDialogKind::Message, caption, message, nullptr);
}
int32_t GetLoginAsync(const char* userName, const char* password) {
  return Open(AsyncDialogKind::Login, userName, password, nullptr);
}

void DeliverDialogResult(int32_t id, int32_t number, const std::string& text) {
  const std::string answer = Cut(text);
  uint8_t* copy = CopyOfText(answer);
  const int32_t length = int32_t(answer.size() + 1);
  if (!CompleteAsyncRequest(id, number, copy, length, length)) MEM_FREE(copy);
}

void DeliverLoginResult(int32_t id, const std::string& userName, const std::string& password) {
  const std::string name = Cut(userName);
  const std::string joined = name + '\0' + Cut(password);
  auto* copy = static_cast<uint8_t*>(MEM_ALLOC(uint32_t(joined.size() + 1), false));
  std::memcpy(copy, joined.data(), joined.size());
  copy[joined.size()] = 0;
  const int32_t status = name.empty() ? 0 : int32_t(name.size()) + 1;
  if (!CompleteAsyncRequest(id, status, copy, int32_t(joined.size() + 1), int32_t(name.size()))) MEM_FREE(copy);
}

void SetAsyncDialogPresenter(AsyncDialogPresenter chosen) { presenter = chosen; }
void ResetAsyncDialogs() { queue.clear(); }
