// The JSON object of the object runtime: parse and stringify over json-c.
#include <json-c/json.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/IO/JsonMap.h"
#include "runtime/ScriptObjects/ArrayObject.h"
#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/Exceptions.h"
#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/ScriptObjects/PropertyEnumerator.h"
#include "runtime/ScriptObjects/ScriptRef.h"
#include "runtime/ScriptObjects/StandardObjects.h"

namespace {

// ---------------------------------------------------------------------------
// Parsing

void JsonToScriptValue(json_object* json, ScriptValue& out);

void JsonObjectToObject(json_object* json, ScriptValue& out) {
  ScriptValue value;
  SetValueNewObject(value);
  value.flags = 0;
  InitPlainObject(value);
  json_object_object_foreach(json, key, member) {
    ScriptValue converted = MakeUndefinedValue();
    JsonToScriptValue(member, converted);
    value.object->AddValue(key, converted, PROP_ALL);
    FreeValue(converted);
  }
  FreeValue(out);
  out = value;
}

void JsonArrayToArray(json_object* json, ScriptValue& out) {
  const int32_t count = int32_t(json_object_array_length(json));
  NewArrayObject(out, nullptr, nullptr, count);
  KVObjectBase* store = ElementStoreOf(out.object);
  for (int32_t i = 0; i < count; ++i) {
    ScriptValue converted = MakeUndefinedValue();
    JsonToScriptValue(json_object_array_get_idx(json, size_t(i)), converted);
    ElementStorePut(store, i, converted);
    FreeValue(converted);
  }
}

void JsonToScriptValue(json_object* json, ScriptValue& out) {
  switch (json_object_get_type(json)) {
    case json_type_object:
      JsonObjectToObject(json, out);
      return;
    case json_type_array:
      JsonArrayToArray(json, out);
      return;
    default:
      JsonToValue(json, out);
      return;
  }
}

void JsonParse(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  ScriptValue text;
  const int status = F_JS_ToString(text, ArgumentOrUndefined(argc, args, 0));
  if (status == STATUS_EXCEPTION) return;
  if (status == STATUS_FAILED) {
    JS_ThrowTypeError("Could not convert JSON.parse argument to string before parsing");
    return;
  }
  const char* source = GetValueString(text) ? GetValueString(text) : "";
  const int length = int(std::strlen(source));
  // Nesting is bounded so that a hostile text cannot exhaust the stack.
  json_tokener* tokener = json_tokener_new_ex(kJsonMaxDepth);
  // The terminator is handed over too, so that a number at the very end
  // counts as complete.
  json_object* parsed = json_tokener_parse_ex(tokener, source, length + 1);
  const bool failed = json_tokener_get_error(tokener) != json_tokener_success;
  const int offset = int(json_tokener_get_parse_end(tokener));
  json_tokener_free(tokener);
  FreeValue(text);
  if (offset < length) {
    json_object_put(parsed);
    char message[96];
    std::snprintf(message, sizeof message, "JSON.parse - unexpected non-whitespace character at pos %d of input", offset);
    JS_ThrowSyntaxError(message);
    return;
  }
  if (failed) {
    json_object_put(parsed);
    JS_ThrowSyntaxError("JSON.parse - error parsing input data");
    return;
  }
  ScriptValue value = MakeUndefinedValue();
  if (parsed != nullptr) JsonToScriptValue(parsed, value);
  json_object_put(parsed);
  FreeValue(result);
  result = value;
}

// ---------------------------------------------------------------------------
// Writing

// Builds the json-c tree of a value: own enumerable properties of objects,
// elements of Array objects, the replacer applied to every member.
class JsonBuilder {
 public:
  explicit JsonBuilder(const ScriptValue& replacer) : replacer_(replacer) {
    if (replacer.Kind() == KIND_OBJECT && IsArrayObject(replacer.object)) {
      filterKeys_ = true;
      for (int32_t i = 0; i < ArrayObjectLength(replacer.object); ++i) {
        const ScriptValue* key = ArrayObjectElement(replacer.object, i);
        ScriptValue text;
        if (key != nullptr && F_JS_ToString(text, *key) == STATUS_NORMAL) {
          keys_.emplace_back(GetValueString(text) ? GetValueString(text) : "");
          FreeValue(text);
        }
      }
    }
  }

  // False when an error was thrown or an exception is on its way. *omitted
  // tells a member that JSON leaves out (undefined, functions) from null.
  bool Build(KVObjectBase* holder, const char* key, const ScriptValue& value, json_object** out,
             bool* omitted = nullptr) {
    ScriptValue replaced = MakeUndefinedValue();
    CopyValue(replaced, value);
    if (JS_IsCallable(replacer_)) {
      ScriptValue callArgs[2] = {MakeUndefinedValue(), replaced};
      SetValueString(callArgs[0], key);
      callArgs[0].flags = 0;
      ScriptValue answer = MakeUndefinedValue();
      const int status = CallMethodValue(holder, answer, replacer_, 2, callArgs);
      FreeValue(callArgs[0]);
      FreeValue(replaced);
      replaced = answer;
      if (status != STATUS_NORMAL) {
        FreeValue(replaced);
        return false;
      }
    }
    if (omitted != nullptr) *omitted = replaced.Kind() == KIND_UNDEFINED || JS_IsCallable(replaced);
    const bool built = BuildValue(replaced, out);
    FreeValue(replaced);
    return built;
  }

 private:
  bool BuildValue(const ScriptValue& value, json_object** out) {
    *out = nullptr;
    if (value.Kind() == KIND_NULL) return true;
    if (value.Kind() != KIND_OBJECT || value.object == nullptr) {
      *out = ValueToJsonObject(value);
      return true;
    }
    KVObjectBase* object = value.object;
    if (object->objectKind == OBJECT_KIND_METHOD) return true;
    if (std::find(path_.begin(), path_.end(), object) != path_.end()) {
      JS_ThrowTypeError("JSON.stringify cannot write a cyclic structure");
      return false;
    }
    if (path_.size() >= size_t(kJsonMaxDepth - 1)) {
      JS_ThrowRangeError("JSON.stringify nesting too deep");
      return false;
    }
    path_.push_back(object);
    const bool built = IsArrayObject(object) ? BuildArray(object, out) : BuildObject(object, out);
    path_.pop_back();
    return built;
  }

  bool BuildArray(KVObjectBase* array, json_object** out) {
    json_object* json = json_object_new_array();
    for (int32_t i = 0; i < ArrayObjectLength(array); ++i) {
      const ScriptValue* element = ArrayObjectElement(array, i);
      char key[16];
      std::snprintf(key, sizeof key, "%d", i);
      json_object* item = nullptr;
      const ScriptValue current = element != nullptr && element->Kind() != KIND_UNSET ? *element : MakeUndefinedValue();
      if (!Build(array, key, current, &item)) {
        json_object_put(json);
        return false;
      }
      json_object_array_add(json, item);
    }
    *out = json;
    return true;
  }

  bool BuildObject(KVObjectBase* object, json_object** out) {
    json_object* json = json_object_new_object();
    PropertyEnumerator enumerator(object, PROP_ENUMERABLE);
    ScriptValue name;
    while (enumerator.Next(name)) {
      const std::string key = GetValueString(name) ? GetValueString(name) : "";
      FreeValue(name);
      if (filterKeys_ && std::find(keys_.begin(), keys_.end(), key) == keys_.end()) continue;
      ScriptValue member = MakeUndefinedValue();
      GetPropertyValueCopy(object, member, key.c_str());
      json_object* item = nullptr;
      bool omitted = false;
      const bool built = Build(object, key.c_str(), member, &item, &omitted);
      FreeValue(member);
      if (!built) {
        json_object_put(json);
        return false;
      }
      if (omitted) {
        json_object_put(item);
        continue;
      }
      json_object_object_add(json, key.c_str(), item);
    }
    *out = json;
    return true;
  }

  const ScriptValue replacer_;
  bool filterKeys_ = false;
  std::vector<std::string> keys_;
  std::vector<KVObjectBase*> path_;
};

// The indent text of the third argument: up to ten spaces for a number, the
// first ten characters of a text; empty for anything else.
std::string IndentOf(int32_t argc, ScriptValue* args) {
  const ScriptValue space = ArgumentOrUndefined(argc, args, 2);
  if (space.Kind() == KIND_REAL || space.Kind() == KIND_INT32 || space.Kind() == KIND_INT64) {
    const double count = F_JS_ToInteger(space);
    return std::string(size_t(std::clamp(count, 0.0, 10.0)), ' ');
  }
  if (space.Kind() == KIND_STRING && GetValueString(space) != nullptr) return std::string(GetValueString(space)).substr(0, 10);
  return std::string();
}

void WriteIndented(json_object* json, const std::string& indent, int depth, std::string& out) {
  auto pad = [&](int level) {
    out += '\n';
    for (int i = 0; i < level; ++i) out += indent;
  };
  switch (json_object_get_type(json)) {
    case json_type_object: {
      if (json_object_object_length(json) == 0) {
        out += "{}";
        return;
      }
      out += '{';
      bool first = true;
      json_object_object_foreach(json, key, member) {
        if (!first) out += ',';
        first = false;
        pad(depth + 1);
        json_object* name = json_object_new_string(key);
        out += json_object_to_json_string_ext(name, JSON_C_TO_STRING_PLAIN);
        json_object_put(name);
        out += ": ";
        WriteIndented(member, indent, depth + 1, out);
      }
      pad(depth);
      out += '}';
      return;
    }
    case json_type_array: {
      const size_t count = json_object_array_length(json);
      if (count == 0) {
        out += "[]";
        return;
      }
      out += '[';
      for (size_t i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        pad(depth + 1);
        WriteIndented(json_object_array_get_idx(json, i), indent, depth + 1, out);
      }
      pad(depth);
      out += ']';
      return;
    }
    default:
      out += json == nullptr ? "null" : json_object_to_json_string_ext(json, JSON_C_TO_STRING_PLAIN);
      return;
  }
}

void JsonStringify(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  JsonBuilder builder(ArgumentOrUndefined(argc, args, 1));
  ScriptValue holder;
  NewObjectOfClass(holder, "Object", ObjectPrototype);
  json_object* json = nullptr;
  const bool built = builder.Build(holder.object, "", ArgumentOrUndefined(argc, args, 0), &json);
  if (!built) return;
  const std::string indent = IndentOf(argc, args);
  std::string text;
  if (indent.empty()) {
    text = json != nullptr ? json_object_to_json_string(json) : "null";
  } else {
    WriteIndented(json, indent, 0, text);
  }
  json_object_put(json);
  AssignValueString(result, text.c_str());
}

}  // namespace

void InitJsonObject() {
  KVObjectBase* json = NewStandardObject("JSON", ObjectPrototype);
  const NativeMethodEntry methods[] = {{"parse", JsonParse, 0}, {"stringify", JsonStringify, 0}};
  AddNativeMethods(json, methods, PROP_CONFIGURABLE | PROP_WRITABLE);
  AddGlobalMember("JSON", MakeObjectValue(json));
}
