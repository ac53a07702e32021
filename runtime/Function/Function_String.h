// The string built-ins: positions and lengths count UTF-8 characters from 1;
// only the byte built-ins count bytes. Every result is a new string.
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

#define STRING_BUILTIN(name) \
  void name(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args)

STRING_BUILTIN(F_String);
STRING_BUILTIN(F_StringFormat);
STRING_BUILTIN(F_Chr);
STRING_BUILTIN(F_AnsiChar);
STRING_BUILTIN(F_Ord);
STRING_BUILTIN(F_StringLength);
STRING_BUILTIN(F_StringPos);
STRING_BUILTIN(F_StringCopy);
STRING_BUILTIN(F_StringCharAt);
STRING_BUILTIN(F_StringOrdAt);
STRING_BUILTIN(F_StringByteLength);
STRING_BUILTIN(F_StringByteAt);
STRING_BUILTIN(F_StringSetByteAt);
STRING_BUILTIN(F_StringDelete);
STRING_BUILTIN(F_StringInsert);
STRING_BUILTIN(F_StringLower);
STRING_BUILTIN(F_StringUpper);
STRING_BUILTIN(F_StringRepeat);
STRING_BUILTIN(F_StringLetters);
STRING_BUILTIN(F_StringDigits);
STRING_BUILTIN(F_StringLettersDigits);
STRING_BUILTIN(F_StringReplace);
STRING_BUILTIN(F_StringReplaceAll);
STRING_BUILTIN(F_StringCount);
STRING_BUILTIN(F_StringHashToNewline);

#undef STRING_BUILTIN

// Widest field (total digits or decimals) that string_format prints; larger
// requests are cut to it so that a script cannot ask for gigabytes of blanks.
constexpr int STRING_FORMAT_MAX_FIELD = 1000;
// Longest text string_repeat makes, in bytes.
constexpr int64_t STRING_REPEAT_MAX_BYTES = 0x3FFFFFFF;

// Registers the string family from string_format to string_hash_to_newline
// (`string` itself is registered with the conversion built-ins).
void RegisterStringFunctions();
