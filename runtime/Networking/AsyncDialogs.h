// The asynchronous dialogs (text input, question, message, login): each
// opener returns a request id at once; dialogs are shown one at a time,
// oldest first, and an answer arrives later as an asynchronous dialog event
// (subtype 63) whose result map the next asynchronous pass hands the game.
//
// This platform has no modeless dialogs. A dialog's turn comes to the
// presenter: with a display the question and the message are shown as the
// host's modal boxes; the text input and the login, which the host cannot
// show, answer as cancelled. A headless run shows nothing: a message is
// logged and answered "OK", a question answers no, the others cancel.
#pragma once

#include <cstdint>
#include <string>

enum class AsyncDialogKind : int32_t { InputQuery = 0, Question = 1, Message = 2, Login = 3 };

// A dialog whose turn it is. Texts: input query (caption, prompt, default
// answer); question and message (caption, text); login (default user name,
// default password).
struct AsyncDialog {
  int32_t id;
  AsyncDialogKind kind;
  std::string texts[3];
};

int32_t StartInputQueryAsync(const char* caption, const char* prompt, const char* defaultAnswer);
int32_t ShowQuestionAsync(const char* caption, const char* question);
int32_t ShowMessageAsync(const char* caption, const char* message);
int32_t GetLoginAsync(const char* userName, const char* password);

// Answers of a dialog: the number becomes the result's "status", the text
// its "result". Nothing happens for an id no longer listed.
void DeliverDialogResult(int32_t id, int32_t number, const std::string& text);
// A login answer; the "status" is the user name's length plus one, or 0 for
// an empty user name.
void DeliverLoginResult(int32_t id, const std::string& userName, const std::string& password);

// Shows a dialog whose turn came and, now or later, delivers its answer.
using AsyncDialogPresenter = void (*)(const AsyncDialog& dialog);
// Null restores the platform's presenter.
void SetAsyncDialogPresenter(AsyncDialogPresenter presenter);
// Forgets the queue (shut-down, tests); the requests are the list's.
void ResetAsyncDialogs();
