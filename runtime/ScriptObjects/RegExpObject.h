// Regular expressions of the object runtime over PCRE: the RegExp
// constructor and prototype, the shared matching loop, and the String
// methods that take a pattern. Positions are byte offsets into UTF-8 text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Base/Value.h"

class CInstance;
class KVObjectBase;

void RegExpConstruct(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void InitRegExpObject();

// One match: the byte offsets of the whole match and of every group (-1 for
// a group that took no part), as pairs.
struct RegExpMatch {
  std::vector<int> offsets;
  int pairs = 0;  // pairs that PCRE reported
  int Start() const { return offsets[0]; }
  int End() const { return offsets[1]; }
  // The text of pair `group` of `subject` ("" for a group that took no part).
  std::string Group(const std::string& subject, int group) const;
};

// The regular-expression object's first match at or after byte `start`;
// false when there is none (or the engine gave up, which it reports once).
// Sets "lastIndex" to the match end, or to 0 when there is no match.
bool RegExpExecRaw(KVObjectBase* regexp, const std::string& subject, int start, RegExpMatch& match);
// The same without touching "lastIndex".
bool RegExpFind(KVObjectBase* regexp, const std::string& subject, int start, RegExpMatch& match);
bool IsRegExpObject(const ScriptValue& value);
// The truth of member `name` of the object: how the flags ("global",
// "ignoreCase", "multiline") of a regular expression are read.
bool MemberTruth(KVObjectBase* object, const char* name);

// The String.prototype methods that take a pattern.
void StringMatch(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void StringReplace(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void StringSearch(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void StringSplit(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
