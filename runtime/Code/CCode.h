// Code entries: one runnable piece of the game's code (room or instance
// creation code, an event handler, a script body), the global list of all of
// them, the code table that rooms fill with the creation codes of their
// placed instances, and ExecuteCode, the one entry that runs a piece of code
// whatever its form.
//
// A piece of code is a compiled function of the game's script table, byte
// code of the game data file (run by the interpreter), or a stored constant.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/Base/Value.h"
#include "runtime/Platform/MemoryManager.h"  // FreeMemory
#include "runtime/Run/GameCodeLink.h"        // ScriptTableEntry

class CInstance;

// ---------------------------------------------------------------------------
// The compiled game's script table (runtime/Run/GameCodeLink.h): entry N is
// code entry N of the game data file.

// Handed over by the game loader; a null table (the default) means the game
// runs the byte code of its data file. `count` is the number of code entries.
void SetCompiledScriptTable(const ScriptTableEntry* entries, int32_t count);
bool CompiledGamePresent();
// Entry `index` of the compiled script table; null outside it.
const ScriptTableEntry* CompiledScriptEntry(int32_t index);

// ---------------------------------------------------------------------------
// The game data file's code chunk as the code entries read it. The loader
// fills it from the "CODE" chunk (and its text and debug tables); every
// offset is checked against `imageSize` before it is followed.

struct CodeChunk {
  const uint8_t* image = nullptr;  // the loaded file image
  uint32_t imageSize = 0;
  int32_t entryCount = 0;
  const uint32_t* entryOffsets = nullptr;  // per entry, relative to the image
  // Optional source texts: per entry an offset relative to textBase, 0 none.
  const uint32_t* textOffsets = nullptr;
  const char* textBase = nullptr;
  uint32_t textSize = 0;  // bytes from textBase that texts may occupy
  // Optional debug tables: per entry an offset relative to the image of a
  // record {u32 word count, words...}; 0 none.
  const uint32_t* debugOffsets = nullptr;
  // Entry layout of byte-code format 15 and later (relative code offset and
  // code offset after the two u16 fields).
  bool newFormat = false;
};
extern CodeChunk GameCodeChunk;

// The byte-code entry of the game data file, as read from the image.
// Newer format (15 and later): name offset i32, length i32, locals u16,
// argument word u16, a relative code offset i32 (from its own position) and
// a code offset i32. Older format: name offset i32, length i32, then the
// byte code itself; such entries carry no locals or argument word.
constexpr uint32_t CODE_ENTRY_OLD_HEADER_SIZE = 8;
constexpr uint32_t CODE_ENTRY_NEW_HEADER_SIZE = 20;
// Argument word: the count in bits 0 to 12, the flags in bits 13 to 15.
constexpr uint32_t CODE_ARGUMENT_COUNT_MASK = 0x1FFF;
constexpr int CODE_ARGUMENT_FLAGS_SHIFT = 13;

// ---------------------------------------------------------------------------

// A run of byte code (or of debug-table words) and the dispatch tables the
// interpreter builds for it once.
class VMBuffer {
 public:
  VMBuffer() = default;
  virtual ~VMBuffer();
  VMBuffer(const VMBuffer&) = delete;
  VMBuffer& operator=(const VMBuffer&) = delete;

  int32_t length = 0;     // bytes of byte code
  int32_t locals = 0;
  int32_t arguments = 0;  // the raw argument word
  uint8_t* code = nullptr;
  // Interpreter dispatch tables (memory-manager blocks owned by the buffer),
  // null until the interpreter prepares the buffer.
  void* handlers = nullptr;
  int32_t* wordIndex = nullptr;
};

// Kinds of CCode.
enum : int32_t {
  CODE_KIND_NONE = 0,      // 0 or less: nothing to run
  CODE_KIND_RUN = 1,       // code to run
  CODE_KIND_RUN_FLAG = 2,  // code to run, made with flag 1
  CODE_KIND_CONSTANT = 3,  // a stored constant value
};

// Argument flags of a script's code (read by the interpreter and the object
// runtime; stored here).
enum : int32_t {
  CODE_ARGS_BUILD_ARGUMENTS_OBJECT = 1,
  CODE_ARGS_KEEP_LOCALS = 2,
  CODE_ARGS_NO_LOCALS = 4,
};

class CCode {
 public:
  // Builds the code of code index `index`: from the compiled script table when
  // the compiled game is present, else from the game data file's code chunk.
  // A non-negative index links the code into the global list.
  CCode(int index, char flag);
  virtual ~CCode();
  CCode(const CCode&) = delete;
  CCode& operator=(const CCode&) = delete;

  CCode* next = nullptr;  // link in the global list of codes
  int32_t kind = CODE_KIND_NONE;
  uint8_t valid = 0;
  const char* text = "";  // source text, "" in compiled mode or when absent
  ScriptValue value;      // the constant of a CODE_KIND_CONSTANT code
  VMBuffer* vmCode = nullptr;
  VMBuffer* debugInfo = nullptr;
  const char* textCopy = "";
  const char* name = "";
  int32_t index = -1;  // negative: not linked into the global list
  const ScriptTableEntry* compiled = nullptr;
  uint8_t keepLinked = 0;  // when set the destructor leaves the list alone
  int32_t codeOffset = 0;
  int32_t localsCount = 0;
  int32_t argumentCount = 0;
  int32_t argumentFlags = 0;

 private:
  void LoadCompiled(int index);
  void LoadByteCode(int index);
};

// The global list of codes (newest first) and its count.
CCode* CodeListHead();
int32_t CodeListCount();
// The first code in the global list with exactly that name, or null.
CCode* FindCodeByName(const char* name);

// ---------------------------------------------------------------------------
// The code table of placed instances' creation codes. It only grows.

// Appends the code of code index `index` (null when there is nothing to run or
// index is -1) and answers its position.
int AddCode(int index, char flag);
// The entry at `position`, or null outside the table.
CCode* GetCode(int position);
int CodeTableCount();
// Deletes every code of the table and empties it (game data released).
void FreeCodeTable();
// The module's shut-down step; the codes live until the game data goes.
void Code_Shutdown();

// ---------------------------------------------------------------------------
// Running code

// Process-wide switch of code execution, on from start. While off every run
// is skipped and reported as done.
extern bool CodeExecutionEnabled;

// Runs `code` for (self, other). Byte code leaves its value in `result`; a
// constant code copies its value into `result` (which may then not be null).
// Answers true: a run that reports an error ends the game through the error
// report rather than through this result.
bool ExecuteCode(CInstance* self, CInstance* other, CCode* code, ScriptValue* result, int flags);
// ExecuteCode for the event dispatcher, room start and game end: a failed run
// shows the recorded error text as a non-fatal runtime error.
bool ExecuteCodeReportError(CInstance* self, CInstance* other, CCode* code, ScriptValue* result,
                            int flags);
// ExecuteCode for script calls by index: a failed run leaves the string
// "ERROR" in the result.
bool ExecuteCodeForValue(CInstance* self, CInstance* other, CCode* code, ScriptValue* result,
                         int flags);

// ---------------------------------------------------------------------------
// Memory-manager helpers of the text builders, tagged with this module's
// source name; their blocks are released with FreeMemory.

void* AllocMemory(int n);
void* CodeMain_Realloc(void* block, int n);
