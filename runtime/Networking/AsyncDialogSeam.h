// The asynchronous dialogs (text input, question, message, login): each
// opener returns a request id at once and the answer arrives later as an
// asynchronous dialog event (subtype 63) with a result map.
//
// Stand-in until the modeless dialogs arrive: no dialog is shown; every
// request is answered as cancelled at the next asynchronous pass ("status"
// 0, empty texts), so a game waiting for the answer goes on. The first
// request logs that the dialogs are not built yet.
#pragma once

#include <cstdint>

int32_t StartInputQueryAsync(const char* caption, const char* prompt, const char* defaultAnswer);
int32_t ShowQuestionAsync(const char* caption, const char* question);
int32_t ShowMessageAsync(const char* caption, const char* message);
int32_t GetLoginAsync(const char* userName, const char* password);
