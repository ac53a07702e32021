#include "runtime/IO/JsonMap.h"

#include <json-c/json.h>
#include <json-c/printbuf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/Base/ValueCompare.h"
#include "runtime/DataStructures/DsList.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/IO/StructMembersSeam.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/ScriptObjects/KVObject.h"

namespace {

// ---------------------------------------------------------------------------
// Writing: the runtime's own number and text forms

// printf into a text of whatever length the value needs: "%lf" of a large
// real runs to hundreds of digits.
template <typename... Args>
std::string FormatText(const char* format, Args... args) {
  const int length = std::snprintf(nullptr, 0, format, args...);
  if (length <= 0) return {};
  std::string text(size_t(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, args...);
  text.resize(size_t(length));
  return text;
}

int AppendToPrintbuf(printbuf* buffer, const char* bytes, size_t length) {
  return printbuf_memappend(buffer, bytes, int(length)) < 0 ? -1 : 0;
}

// Reals with six decimals; the values "%lf" cannot write as JSON use the
// words that json-c's reader accepts back.
int WriteRealJson(json_object* json, printbuf* buffer, int, int) {
  const double real = json_object_get_double(json);
  std::string text;
  if (std::isnan(real))
    text = "NaN";
  else if (std::isinf(real))
    text = real < 0 ? "-Infinity" : "Infinity";
  else
    text = FormatText("%lf", real);
  return AppendToPrintbuf(buffer, text.data(), text.size());
}

// Texts in double quotes with the runtime's escapes; bytes from 128 up pass
// unchanged (texts are UTF-8).
int WriteStringJson(json_object* json, printbuf* buffer, int, int) {
  const char* text = json_object_get_string(json);
  const size_t length = size_t(json_object_get_string_len(json));
  std::string out;
  out.reserve(length + 2);
  out += '"';
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '/': out += "\\/"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 32) {
          static const char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += char(c);
        }
    }
  }
  out += '"';
  return AppendToPrintbuf(buffer, out.data(), out.size());
}

json_object* NewJsonReal(double real) {
  json_object* json = json_object_new_double(real);
  json_object_set_serializer(json, WriteRealJson, nullptr, nullptr);
  return json;
}

json_object* NewJsonString(const char* text) {
  json_object* json = json_object_new_string(text != nullptr ? text : "");
  json_object_set_serializer(json, WriteStringJson, nullptr, nullptr);
  return json;
}

// ---------------------------------------------------------------------------
// Script values to JSON

// The structures on the path from the top value to the one being converted:
// meeting one of them again means the data contains itself.
class JsonWriter {
 public:
  json_object* Value(const ScriptValue& value);
  json_object* Map(const CDS_Map& map);
  json_object* List(const CDS_List& list);
  json_object* Array(const ScriptValue& array);
  json_object* Struct(KVObjectBase* object);

 private:
  bool Enter(const void* structure) {
    // One level below the reader's limit: every text written reads back.
    if (path_.size() >= size_t(kJsonMaxDepth - 1)) return false;
    if (std::find(path_.begin(), path_.end(), structure) != path_.end()) return false;
    path_.push_back(structure);
    return true;
  }
  void Leave() { path_.pop_back(); }

  std::vector<const void*> path_;
};

// The structure index a marked value holds: a real normally, though the
// replace built-ins keep other number kinds beside the mark.
int32_t MarkedStructureIndex(const ScriptValue& value) {
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_BOOL: return TruncateToInt32(value.real);
    case KIND_INT32: return value.int32;
    case KIND_INT64: return int32_t(value.int64);
    default: return -1;
  }
}

json_object* JsonWriter::Value(const ScriptValue& value) {
  if ((value.kind & DS_MARK_MAP) != 0) {
    const CDS_Map* map = FindDsMap(MarkedStructureIndex(value));
    return map != nullptr ? Map(*map) : nullptr;
  }
  if ((value.kind & DS_MARK_LIST) != 0) {
    const CDS_List* list = FindDsList(MarkedStructureIndex(value));
    return list != nullptr ? List(*list) : nullptr;
  }
  // The whole kind word decides: other top bits make a kind JSON cannot hold.
  switch (value.kind) {
    case KIND_REAL: return NewJsonReal(value.real);
    case KIND_STRING: return NewJsonString(GetValueString(value));
    case KIND_ARRAY: return Array(value);
    case KIND_PTR: return NewJsonString(FormatText("%p", value.pointer).c_str());
    case KIND_OBJECT: return Struct(value.object);
    case KIND_INT32: return json_object_new_int(value.int32);
    case KIND_INT64: return json_object_new_int(int32_t(uint32_t(uint64_t(value.int64))));
    case KIND_BOOL: return json_object_new_boolean(value.int64 != 0);
    default: return nullptr;  // undefined, vectors, matrices, accessors, null, iterators
  }
}

json_object* JsonWriter::Map(const CDS_Map& map) {
  if (!Enter(&map)) return nullptr;
  json_object* object = json_object_new_object();
  map.ForEachEntry([&](const MapEntry& entry) {
    json_object* member = Value(entry.value);
    if (entry.key.Kind() == KIND_STRING) {
      json_object_object_add(object, ValueStringOrEmpty(entry.key), member);
    } else {
      char* key = ValueToAllocatedText(entry.key);
      json_object_object_add(object, key != nullptr ? key : "", member);
      MEM_FREE(key);
    }
  });
  Leave();
  return object;
}

json_object* JsonWriter::List(const CDS_List& list) {
  if (!Enter(&list)) return nullptr;
  json_object* array = json_object_new_array();
  for (int32_t i = 0; i < list.Count(); ++i) json_object_array_add(array, Value(*list.GetItem(i)));
  Leave();
  return array;
}

json_object* JsonWriter::Array(const ScriptValue& value) {
  SharedArray* shared = value.array;
  if (shared == nullptr) return json_object_new_array();
  if (!Enter(shared)) return nullptr;
  json_object* array = json_object_new_array();
  for (int32_t row = 0; row < shared->rowCount; ++row) {
    const ArrayRow& line = shared->rows[row];
    for (int32_t column = 0; column < line.length; ++column) {
      json_object_array_add(array, Value(line.elements[column]));
    }
  }
  Leave();
  return array;
}

json_object* JsonWriter::Struct(KVObjectBase* object) {
  if (object == nullptr || !Enter(object)) return nullptr;
  struct Context {
    JsonWriter* writer;
    json_object* json;
  } context{this, json_object_new_object()};
  ForEachStructMember(
      object,
      [](const char* name, const ScriptValue& member, void* data) {
        auto* c = static_cast<Context*>(data);
        json_object_object_add(c->json, name, c->writer->Value(member));
      },
      &context);
  Leave();
  return context.json;
}

// ---------------------------------------------------------------------------
// JSON to ds structures (callers hold DsMutex)

ScriptValue MarkedIndex(int32_t index, uint32_t mark) {
  ScriptValue value = MakeRealValue(double(index));
  value.kind |= mark;
  return value;
}

// A nested structure for an object or array, else the scalar value.
void JsonToStoredValue(json_object* json, ScriptValue& out) {
  switch (json_object_get_type(json)) {
    case json_type_object:
      AssignValueUndefined(out);
      out = MarkedIndex(JsonObjectToNewDsMap(json), DS_MARK_MAP);
      break;
    case json_type_array:
      AssignValueUndefined(out);
      out = MarkedIndex(JsonArrayToNewDsList(json, nullptr), DS_MARK_LIST);
      break;
    default:
      JsonToValue(json, out);
  }
}

void FillDsMapFromJson(json_object* object, CDS_Map& map) {
  json_object_object_foreach(object, name, member) {
    if (member == nullptr || json_object_get_type(member) == json_type_null) continue;
    ScriptValue key = MakeUndefinedValue();
    ScriptValue value = MakeUndefinedValue();
    AssignValueString(key, name);
    JsonToStoredValue(member, value);
    // A key the map already holds keeps its value; a structure made for the
    // refused value would belong to nobody, so it goes again.
    if (!map.Add(key, value) && DsValueIsMarked(value)) DsDestroyMarkedStructure(value);
    FreeValue(key);
    FreeValue(value);
  }
}

void FillDsListFromJson(json_object* array, CDS_List& list) {
  const size_t count = json_object_array_length(array);
  for (size_t i = 0; i < count; ++i) {
    ScriptValue value = MakeUndefinedValue();
    JsonToStoredValue(json_object_array_get_idx(array, i), value);
    list.Add(value);
    FreeValue(value);
  }
}

bool BeginsWithByteOrderMark(const char* text) {
  return static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
         static_cast<unsigned char>(text[2]) == 0xBF;
}

std::string WrapAsString(const std::string& text) { return "{ \"default\" : \"" + text + "\" }"; }

// The text json_decode parses first: an object as it is, an array as the
// member "default", anything else as the text of the member "default".
std::string FirstDecodeAttempt(const std::string& text) {
  const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank);
  const char firstChar = first != text.end() ? *first : '\0';
  const char lastChar = last != text.rend() ? *last : '\0';
  if (firstChar == '{' && lastChar == '}') return text;
  if (firstChar == '[' && lastChar == ']') return "{ \"default\" : " + text + " }";
  return WrapAsString(text);
}

}  // namespace

// ---------------------------------------------------------------------------

json_object* ValueToJsonObject(const ScriptValue& value) { return JsonWriter().Value(value); }
json_object* MapToJsonObject(const CDS_Map& map) { return JsonWriter().Map(map); }
json_object* ListToJsonArray(const CDS_List& list) { return JsonWriter().List(list); }
json_object* ArrayToJsonArray(const ScriptValue& array) { return JsonWriter().Array(array); }

char* JsonObjectToText(json_object* json) {
  size_t length = 0;
  const char* text = json_object_to_json_string_length(json, JSON_C_TO_STRING_SPACED, &length);
  char* copy = static_cast<char*>(MEM_ALLOC(uint32_t(length + 1), false));
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

bool DsMapToJson(int32_t map, char** text) {
  DsMutexLock lock;
  const CDS_Map* source = FindDsMap(map);
  if (source == nullptr) return false;
  json_object* json = MapToJsonObject(*source);
  char* encoded = JsonObjectToText(json);
  json_object_put(json);
  MEM_FREE(*text);
  *text = encoded;
  return true;
}

char* EncodeDsMapAsJson(int32_t map) {
  char* text = nullptr;
  DsMapToJson(map, &text);
  return text;
}

json_object* ParseJsonText(const char* text) {
  if (text == nullptr) return nullptr;
  json_tokener* tokener = json_tokener_new_ex(kJsonMaxDepth);
  if (tokener == nullptr) return nullptr;
  json_object* json = json_tokener_parse_ex(tokener, text, -1);
  if (json_tokener_get_error(tokener) != json_tokener_success) {
    json_object_put(json);
    json = nullptr;
  }
  json_tokener_free(tokener);
  return json;
}

int32_t JsonToDsMap(const char* text, int32_t map) {
  DsMutexLock lock;
  json_object* json = ParseJsonText(text);
  int32_t result = -1;
  if (json_object_get_type(json) == json_type_object) {
    if (map < 0) {
      result = JsonObjectToNewDsMap(json);
    } else if (CDS_Map* target = FindDsMap(map)) {
      FillDsMapFromJson(json, *target);
    }
  }
  json_object_put(json);
  return result;
}

int32_t JsonObjectToNewDsMap(json_object* object) {
  DsMutexLock lock;
  // The map takes its slot before its members are built, so that nested
  // maps get slots of their own.
  auto* map = new CDS_Map();
  const int32_t index = DsMapTable.Insert(map);
  if (json_object_get_type(object) == json_type_object) FillDsMapFromJson(object, *map);
  return index;
}

int32_t JsonArrayToNewDsList(json_object* json, const char* key) {
  DsMutexLock lock;
  json_object* array = json;
  if (key != nullptr && !json_object_object_get_ex(json, key, &array)) array = nullptr;
  auto* list = new CDS_List();
  const int32_t index = DsListTable.Insert(list);
  if (json_object_get_type(array) == json_type_array) FillDsListFromJson(array, *list);
  return index;
}

void JsonToValue(json_object* json, ScriptValue& out) {
  switch (json_object_get_type(json)) {
    case json_type_boolean: AssignValueReal(out, json_object_get_boolean(json) ? 1.0 : 0.0); break;
    case json_type_double:
    case json_type_int: AssignValueReal(out, json_object_get_double(json)); break;
    case json_type_string: AssignValueString(out, json_object_get_string(json)); break;
    default: AssignValueUndefined(out);
  }
}

int32_t DecodeJsonToNewDsMap(const char* text) {
  if (text == nullptr) text = "";
  if (std::strlen(text) >= 3 && BeginsWithByteOrderMark(text)) text += 3;
  std::string current = FirstDecodeAttempt(text);
  json_object* json = ParseJsonText(current.c_str());
  if (json == nullptr) {
    current = WrapAsString(current);
    json = ParseJsonText(current.c_str());
  }
  int32_t map = -1;
  if (json_object_get_type(json) == json_type_object) map = JsonObjectToNewDsMap(json);
  json_object_put(json);
  return map;
}

int32_t DecodeJsonNumberToNewDsMap(double number) {
  return DecodeJsonToNewDsMap(FormatText("{ \"default\" : \"%.2f\" }", number).c_str());
}
