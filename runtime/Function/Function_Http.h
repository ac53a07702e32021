// The HTTP built-ins (http_get, http_get_file, http_post_string,
// http_request and the cross-origin pair) and the completions that turn a
// finished request into the result map of the asynchronous HTTP event.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Networking/HttpClient.h"

// The asynchronous event subtype of every HTTP result.
inline constexpr int kHttpEventSubtype = 62;

// True for URLs beginning with "http://" or "https://" (byte-exact).
bool HttpUrlIsAccepted(const char* url);

// The request headers of a ds map: "key: value\r\n" per entry in bucket
// order. A "Content-Length" entry (exact case) lowers *contentLength to its
// value, or sets it when *contentLength is negative, and is written with
// that number. An invalid map gives "".
std::string HeaderMapToText(int32_t map, int64_t* contentLength);

// Completions. Text: "result" holds the received text. File: the bytes go
// to the resolved path in the completion data (a std::string), "result"
// holds the path. Buffer: the bytes are copied in at the position of the
// buffer whose index is the completion data, the position moves past them,
// "result" is that position. "status" is 0, or -1 when nothing was received
// or nothing could be written.
int HttpResultAsText(const HttpResponse& response, int32_t* map);
int HttpResultToFile(const HttpResponse& response, int32_t* map);
int HttpResultToBuffer(const HttpResponse& response, int32_t* map);

void RegisterHttpFunctions();
