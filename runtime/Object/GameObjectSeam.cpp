#include "runtime/Object/GameObjectSeam.h"

#include "runtime/Platform/MemoryManager.h"

namespace {

CGameObject** objectTable = nullptr;
int32_t objectTableLength = 0;

}  // namespace

void ObjectInstanceList::Append(CInstance* instance) {
  Node* node = static_cast<Node*>(MEM_ALLOC(sizeof(Node), true));
  node->instance = instance;
  if (last != nullptr) last->next = node;
  else first = node;
  last = node;
  ++count;
}

bool ObjectInstanceList::Remove(CInstance* instance) {
  Node* previous = nullptr;
  for (Node* node = first; node != nullptr; previous = node, node = node->next) {
    if (node->instance != instance) continue;
    if (previous != nullptr) previous->next = node->next;
    else first = node->next;
    if (last == node) last = previous;
    MEM_FREE(node);
    --count;
    return true;
  }
  return false;
}

void ObjectInstanceList::Clear() {
  for (Node* node = first; node != nullptr;) {
    Node* next = node->next;
    MEM_FREE(node);
    node = next;
  }
  first = last = nullptr;
  count = 0;
}

CGameObject::~CGameObject() {
  instances.Clear();
  instancesRecursive.Clear();
}

void CGameObject::AddInstance(CInstance* instance) {
  instances.Append(instance);
  // The ancestor chain is walked with a bound so that a cyclic parent chain
  // in bad data cannot hang the runtime.
  int32_t depthLeft = 10000;
  for (CGameObject* owner = this; owner != nullptr && depthLeft-- > 0; owner = owner->parent) {
    owner->instancesRecursive.Append(instance);
  }
}

void CGameObject::RemoveInstance(CInstance* instance) {
  instances.Remove(instance);
  int32_t depthLeft = 10000;
  for (CGameObject* owner = this; owner != nullptr && depthLeft-- > 0; owner = owner->parent) {
    owner->instancesRecursive.Remove(instance);
  }
}

CGameObject* FindObjectByIndex(int32_t index) {
  if (index < 0 || index >= objectTableLength) return nullptr;
  return objectTable[index];
}

void AddGameObject(CGameObject* object) {
  if (object == nullptr || object->index < 0) return;
  if (object->index >= objectTableLength) {
    const int32_t length = object->index + 1;
    objectTable = static_cast<CGameObject**>(MEM_REALLOC(objectTable, uint32_t(length) * sizeof(CGameObject*)));
    for (int32_t i = objectTableLength; i < length; ++i) objectTable[i] = nullptr;
    objectTableLength = length;
  }
  objectTable[object->index] = object;
}

void ClearGameObjects() {
  MEM_FREE(objectTable);
  objectTable = nullptr;
  objectTableLength = 0;
}
