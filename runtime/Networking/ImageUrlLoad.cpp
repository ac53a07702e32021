#include "runtime/Networking/ImageUrlLoad.h"

#include <cstring>

#include "runtime/DataStructures/DsMap.h"
#include "runtime/Networking/HttpClient.h"

bool IsImageUrl(const char* name) {
  return name != nullptr && (std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0);
}

bool ImageArrived(const HttpResponse& response) {
  return response.httpStatus == 200 && response.data != nullptr && response.length > 0;
}

int32_t MakeImageLoadedMap(const HttpResponse& response, int32_t index) {
  const bool arrived = response.data != nullptr && response.length > 0;
  const DsMapPair pairs[] = {
      {"filename", 0.0, response.url.c_str()},
      {"id", double(index), nullptr},
      {"http_status", double(response.httpStatus), nullptr},
      {"status", arrived ? 0.0 : -1.0, nullptr},
  };
  return CreateDsMapFromPairs(4, pairs);
}
