// A table of records by id, as the fixture definitions and the joints keep
// them: ids count up from 1 and are never reused, and the table owns its
// records (whatever is left goes at program exit).
#pragma once

#include <cstdint>
#include <unordered_map>

template <class Record>
struct PhysicsIdTable {
  std::unordered_map<int32_t, Record*> byId;
  int32_t lastId = 0;

  PhysicsIdTable() = default;
  PhysicsIdTable(const PhysicsIdTable&) = delete;
  PhysicsIdTable& operator=(const PhysicsIdTable&) = delete;
  ~PhysicsIdTable() {
    for (auto& entry : byId) delete entry.second;
  }

  // Enters a record under the next id and answers the id.
  int32_t Add(Record* record) {
    byId[++lastId] = record;
    return lastId;
  }
  Record* Find(int32_t id) const {
    auto found = byId.find(id);
    return found != byId.end() ? found->second : nullptr;
  }
  // Takes the record out of the table (the caller frees it); null when none.
  Record* Take(int32_t id) {
    auto found = byId.find(id);
    if (found == byId.end()) return nullptr;
    Record* record = found->second;
    byId.erase(found);
    return record;
  }
};
