// JSON text and ds maps: script values, ds maps and ds lists turned into
// JSON (json_encode, protected map saves) and JSON text turned back into new
// maps and lists (json_decode, protected map loads). json-c parses and holds
// the tree; the writer prints it in the runtime's fixed layout:
//   { "key": value, "key": [ 1.000000, "text" ] }   and   { }   [ ]
// reals with "%lf", integers with "%d", texts UTF-8 with only the escapes
// \" \\ \/ \b \t \n \r and \u00xx.
//
// Values that JSON cannot hold become null, and nulls met inside objects are
// dropped when converting back. A structure that contains itself (directly
// or through nested maps, lists, arrays or structs) is written as null where
// it recurs, so conversion always ends.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"

struct json_object;
class CDS_Map;
class CDS_List;

// Deepest nesting the reader accepts and the writer produces; deeper levels
// are written as null so that every text the writer makes can be read back.
inline constexpr int kJsonMaxDepth = 512;

// ---------------------------------------------------------------------------
// Script values to JSON (new json-c references the caller puts)

// The JSON form of one value, or null (which JSON writes as null).
json_object* ValueToJsonObject(const ScriptValue& value);
json_object* MapToJsonObject(const CDS_Map& map);
json_object* ListToJsonArray(const CDS_List& list);
// Every element of row 0, then row 1, ... in one flat array.
json_object* ArrayToJsonArray(const ScriptValue& array);

// The text of a tree in the runtime's layout, as a new memory-manager block.
char* JsonObjectToText(json_object* json);

// Holding DsMutex: when `map` names a map, its JSON text (a new memory-
// manager block) replaces and frees *text and the answer is true; otherwise
// *text is left alone.
bool DsMapToJson(int32_t map, char** text);
// json_encode: the map's JSON text, or null when the index names no map.
char* EncodeDsMapAsJson(int32_t map);

// ---------------------------------------------------------------------------
// JSON to script values

// Parses a complete JSON text (nesting up to kJsonMaxDepth); null when the
// text does not parse. The caller puts the result.
json_object* ParseJsonText(const char* text);

// -1 when the text does not parse or its top value is not an object. With a
// negative `map`: the index of a new map filled from the object. With an
// index of 0 or more: the members are added to that map (when it exists)
// and the answer is -1.
int32_t JsonToDsMap(const char* text, int32_t map);
// Index of a new map filled from a JSON object (holding DsMutex).
int32_t JsonObjectToNewDsMap(json_object* object);
// Index of a new list filled from the array, or from the member `key` of an
// object when a key is given (an empty list when that is not an array).
int32_t JsonArrayToNewDsList(json_object* json, const char* key);
// Scalar JSON into a value (released first): null / none undefined, boolean
// 1 or 0, numbers reals, strings strings. Objects and arrays give undefined.
void JsonToValue(json_object* json, ScriptValue& out);

// json_decode: a new map from a text by the wrapping rules (a plain word,
// number text or broken object becomes the string member "default", an
// array the list member "default"); -1 when even the wrapped text does not
// parse.
int32_t DecodeJsonToNewDsMap(const char* text);
// json_decode of a number argument: { "default" : "<number with 2 decimals>" }.
int32_t DecodeJsonNumberToNewDsMap(double number);
