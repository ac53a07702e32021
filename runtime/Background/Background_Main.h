// The background table: every CBackground by index, read from the game data
// file's BGND chunk, grown by backgrounds made at run time (from files, URLs
// and the create built-ins), never shrunk while the game runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Background/Background_Class.h"

struct Chunk;
class DataView;
struct HttpResponse;

// The "BGND" reader of the full pass: false, after reporting the damage,
// when a record or its entry leaves the image.
bool Background_LoadChunk(const Chunk& chunk, const DataView& image);
// Empties the table (the loader's full pass, before the chunks).
void Background_FreeAll();
// Graphics start-up: each background makes its texture from its bitmap and
// a bitmap background its own entry.
void Background_InitTextures();
// Shut-down: textures released, every background and name freed.
void Background_Shutdown();

CBackground* Background_FromIndex(int32_t index);
bool Background_Exists(int32_t index);
int32_t Background_FindByName(const char* name);
const char* Background_GetName(int32_t index);  // "<undefined>" when none
int32_t Background_GetCount();
// The image size of an existing background; 0 otherwise.
int32_t Background_GetWidth(int32_t index);
int32_t Background_GetHeight(int32_t index);

// A new empty slot named "__newbackground%d"; its index.
int32_t Background_AddNew();
// A local file (save area first, then the bundle) or an "http://" /
// "https://" URL loaded asynchronously; the new index, or -1 for a null
// name or a file found nowhere.
int32_t AddBackgroundFromFile(const char* name, bool removeBackground, bool smooth, bool preload);
int32_t AddBackgroundAlphaFromFile(const char* name, bool preload);
bool ReplaceBackgroundFromFile(int32_t index, const char* name, bool removeBackground, bool smooth, bool preload);
bool ReplaceBackgroundAlphaFromFile(int32_t index, const char* name, bool preload);
int32_t Background_Duplicate(int32_t index);
bool Background_Assign(int32_t destination, int32_t source);
bool Background_Delete(int32_t index);
// The completion of a URL load: builds the "Image Loaded" map and decodes
// the bytes into the slot when it still holds a background; answers 60.
int Background_URLLoaded(const HttpResponse& response, int32_t* map);

// Test hook: the table becomes empty backgrounds with these names.
void Background_SetNamesForTesting(const std::vector<std::string>& names);
