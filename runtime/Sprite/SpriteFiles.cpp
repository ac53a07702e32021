// Sprites made from image files while the game runs: a local file (the
// save area first, then the bundle) loads at once; a web address gets an
// empty sprite at once and its image when the download arrives.
#include <memory>

#include "runtime/Networking/HttpClient.h"
#include "runtime/Networking/ImageUrlLoad.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/CollisionTree.h"
#include "runtime/Room/Room.h"
#include "runtime/Sprite/SkeletonAnimation.h"
#include "runtime/Sprite/Sprite.h"

namespace {

// What the download of a sprite's image must remember until it arrives.
struct SpriteUrlRequest {
  int32_t index;
  int32_t frames;
  bool precise, transparent, smooth, preload;
  int32_t xorigin, yorigin;
};

void StartUrlLoad(const SpriteUrlRequest& wanted, const char* url) {
  HttpGetRequest(url, Sprite_URLLoaded, [](void* data) { delete static_cast<SpriteUrlRequest*>(data); },
                 new SpriteUrlRequest(wanted));
}

}  // namespace

int32_t Sprite_Add(const char* file, int32_t frames, bool precise, bool transparent, bool smooth, bool preload,
                   int32_t xorigin, int32_t yorigin) {
  if (file == nullptr) return -1;
  if (IsImageUrl(file)) {
    const int32_t index = Sprite_AddNew();
    StartUrlLoad({index, frames, precise, transparent, smooth, preload, xorigin, yorigin}, file);
    return index;
  }
  // Loaded before it takes a slot, so that a missing or broken file leaves
  // the table as it was.
  auto sprite = std::make_unique<CSprite>();
  if (!sprite->LoadFromFile(file, frames, precise, transparent, smooth, preload, xorigin, yorigin, !transparent)) {
    return -1;
  }
  return Sprite_Append(sprite.release());
}

int32_t Sprite_Replace(int32_t index, const char* file, int32_t frames, bool precise, bool transparent, bool smooth,
                       bool preload, int32_t xorigin, int32_t yorigin) {
  CSprite* sprite = Sprite_FromIndex(index);
  if (sprite == nullptr) return -1;
  if (file == nullptr) return 0;
  if (IsImageUrl(file)) {
    StartUrlLoad({index, frames, precise, transparent, smooth, preload, xorigin, yorigin}, file);
    return 0;
  }
  const bool loaded =
      sprite->LoadFromFile(file, frames, precise, transparent, smooth, preload, xorigin, yorigin, !transparent);
  // Even a failed load may have emptied the sprite, skeleton and all.
  RefreshInstancesOfSprite(index);
  return loaded ? 1 : 0;
}

int Sprite_URLLoaded(const HttpResponse& response, int32_t* map) {
  const auto* request = static_cast<const SpriteUrlRequest*>(response.completionData);
  const int32_t index = request != nullptr ? request->index : -1;
  *map = MakeImageLoadedMap(response, index);
  CSprite* sprite = Sprite_FromIndex(index);
  if (ImageArrived(response) && sprite != nullptr &&
      sprite->LoadFromBytes(response.data, size_t(response.length), request->frames, request->precise,
                            request->transparent, request->smooth, request->preload, request->xorigin,
                            request->yorigin, !request->transparent)) {
    RefreshInstancesOfSprite(index);
  }
  return kImageLoadedEvent;
}

void RefreshInstancesOfSprite(int32_t index) {
  CRoom* room = CurrentRoom();
  if (room == nullptr) return;
  for (InstanceList* list : {&room->activeInstances, &room->deactivatedInstances}) {
    for (CInstance* instance = list->first; instance != nullptr; instance = instance->roomNext) {
      if (instance->spriteIndex != index) continue;
      // A skeleton state belongs to the skeleton the sprite held before;
      // the next use makes one of the new skeleton.
      delete instance->skeletonInstance;
      instance->skeletonInstance = nullptr;
      instance->instanceFlags |= INSTANCE_BBOX_DIRTY;
      MarkInstanceMoved(instance);
    }
  }
}
