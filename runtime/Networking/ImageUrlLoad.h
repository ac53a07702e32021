// What the image resources (sprites, backgrounds) share when a file name is
// a web address: telling one from a local name, and the map of the
// asynchronous "image loaded" event that reports the arrival.
#pragma once

#include <cstdint>

struct HttpResponse;

// The asynchronous event kind of a finished image download.
inline constexpr int kImageLoadedEvent = 60;

// True for names beginning "http://" or "https://".
bool IsImageUrl(const char* name);

// A new ds_map for the event: "filename" (the address), "id" (the resource
// index), "http_status", and "status" 0 when bytes arrived, else -1.
int32_t MakeImageLoadedMap(const HttpResponse& response, int32_t index);

// True when the response carries an image to decode.
bool ImageArrived(const HttpResponse& response);
