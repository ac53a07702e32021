// UTF-8 text routines beneath the string built-ins, also used by the object
// runtime and the file-name built-ins.
//
// Script texts are zero-terminated UTF-8. Characters are found by the lead
// byte alone (no validation): below 0x80 one byte; top five bits 11110 four
// bytes; else bit 5 set three bytes; else two bytes. Every routine stops at
// the terminator, also inside a character that the text cuts short, so no
// routine reads past the end of a text.
//
// Allocated results are memory-manager blocks (MEM_FREE them).
#pragma once

#include <cstdint>

// Byte length of the character at `text`, cut short at the terminator; 0 at
// the terminator itself.
int Utf8CharSize(const char* text);
// Decodes the character at the cursor and advances past it. At the terminator
// answers 0 and advances by one. A character cut short by the terminator
// decodes the bytes present and leaves the cursor on the terminator.
uint32_t ReadUtf8Char(char** cursor);
uint32_t ReadUtf8Char(const char** cursor);
// Writes the code point as 1 to 4 bytes and advances.
void EncodeUtf8Char(char** cursor, uint32_t codePoint);
// Bytes EncodeUtf8Char writes for the code point.
int Utf8EncodedSize(uint32_t codePoint);
// The code point of the character held in the bytes of a 32-bit word, in
// memory order; 0 for 0. Used by compiled code for character constants.
uint32_t DecodeUtf8Char(uint32_t bytes);

// Number of characters. Null counts as empty.
int Utf8Length(const char* text);
// Address of the 0-based character `index`, or of the terminator when the
// text has fewer characters.
const char* Utf8Advance(const char* text, int index);
// Compares up to n characters by code point: 0 when all n are equal (or n is
// 0, or both texts end together), else the difference of the code points
// where they differ.
int Utf8CompareN(const char* a, const char* b, int n);
// Compares whole texts code point by code point, ASCII letters without regard
// to case; the difference of the first differing code points (own case).
int Utf8CompareNoCase(const char* a, const char* b);
// First character-aligned occurrence of pattern in text; null when none or
// the text is empty. An empty pattern is found at the start.
const char* Utf8FindText(const char* text, const char* pattern);
// 0-based character index of the first occurrence; -1 when none or either
// text is empty.
int Utf8IndexOf(const char* pattern, const char* text);
// Address of the last character equal to a or to b; null when none.
const char* Utf8FindLastOf(const char* text, uint32_t a, uint32_t b);

// Frees *out and makes it a new block with `count` characters of text from
// the 0-based character `start` (fewer at the end; none past the end).
void Utf8Substring(char** out, const char* text, int start, int count);
// Removes count characters from the 1-based character index, in place;
// nothing when count <= 0 or index is not within 1 .. length.
void Utf8DeleteChars(char* text, int index, int count);
// *out becomes a new block holding *out followed by text (null *out counts as
// empty); the old block is freed.
void AppendAllocatedText(char** out, const char* text);
// Replaces the first (or, with `all`, every) occurrence of find in str,
// left to right, without rescanning inserted text. *out must be null on
// entry; it stays null only for a null str.
void ReplaceText(char** out, const char* str, const char* find, const char* replacement, bool all);
// Number of occurrences of pattern in text, overlapping ones included. An
// empty pattern counts once per character.
int Utf8CountOccurrences(const char* pattern, const char* text);

// A new block holding the low byte of each UTF-16 unit of text.
char* NarrowWideText(const wchar_t* text);
