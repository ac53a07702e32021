// Extension packages of the game data file: groups of files, each naming
// functions of an external library that the game calls by name as if they
// were built-ins. The "EXTN" chunk declares them; preparation defines every
// function through the external-library layer and gives it its place in the
// function numbering (500,000 + the id the data file chose); each file's
// initialisation function runs when a run starts and its finalisation
// function when a run ends.
//
// "EXTN" chunk (u32 little-endian; offsets from the start of the file, a
// text offset of 0 meaning no text):
//   payload   count N, N package offsets (0 = empty slot)
//   package   name, second text, third text, file count F (signed), F file offsets
//   file      name, finalisation name, initialisation name, kind, function count M (signed),
//             M function offsets
//   function  name, id, kind, result type, external name, argument count A (signed),
//             A argument types (only the first 16 are kept)
// Type codes: 1 string, 2 real. A function kind of 12 asks for the
// caller-cleanup convention.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Chunk;
class DataView;
struct ScriptValue;

constexpr int32_t kExtensionTypeString = 1;
constexpr int32_t kExtensionTypeReal = 2;
constexpr int32_t kExtensionMaxStoredArguments = 16;

class CExtensionPackage;

class CExtensionFunction {
 public:
  virtual ~CExtensionFunction() = default;
  // Indices above 15 read as real and are not stored.
  int32_t GetArgumentType(int32_t index) const;
  void SetArgumentType(int32_t index, int32_t type);

  std::string name;          // the name the game calls it by
  std::string externalName;  // the symbol looked up in the library
  int32_t kind = 0;
  int32_t id = 0;
  int32_t argumentCount = -1;
  int32_t resultType = kExtensionTypeReal;
  CExtensionPackage* package = nullptr;  // set by preparation

 private:
  int32_t argumentTypes_[kExtensionMaxStoredArguments] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
};

class CExtensionConstant {
 public:
  virtual ~CExtensionConstant() = default;
  std::string definition;
  std::string value;
};

class CExtensionFile {
 public:
  virtual ~CExtensionFile() = default;
  // Destroys the functions past the new count, makes default ones up to it.
  void SetFunctionCount(int32_t count);

  std::string name;  // the library, relative to the game data file's folder
  int32_t kind = 0;  // stored, never consulted
  std::string initFunction;
  std::string finalFunction;
  std::vector<std::unique_ptr<CExtensionFunction>> functions;
  std::vector<std::unique_ptr<CExtensionConstant>> constants;
};

class CExtensionPackage {
 public:
  CExtensionPackage();  // named "temp<n>" until the chunk names it
  virtual ~CExtensionPackage() = default;
  void SetFileCount(int32_t count);

  std::string name;
  std::string secondText;
  std::string thirdText;
  std::vector<std::unique_ptr<CExtensionFile>> files;
};

// Reads the chunk; false (after ReportDamagedChunk) when a count or offset
// leaves the file.
bool Extension_Load(const Chunk& chunk, const DataView& image);
// The first step of the prepare sequence; always true.
bool Extension_Prepare();
// The id of the first function with exactly that name (packages, files and
// functions in order); -1 when none.
int32_t Extension_FindFunction(const char* name);
// Calls function `id`; false for an id outside the tables or naming no
// function.
bool Extension_CallByIndex(int32_t id, int32_t argc, ScriptValue* args, ScriptValue* result);
// Compiled code's call of a resolved index (500,000 + id): a defined
// external function is called, anything else calls nothing.
bool Extension_CallById(int32_t index, int32_t argc, ScriptValue* args, ScriptValue* result);
bool Extension_RunInitFunctions();
bool Extension_RunFinalFunctions();

// The packages in table order (null for empty or dropped slots).
const std::vector<CExtensionPackage*>& ExtensionPackages();
// Appends a package to the table (packages made in code).
void Extension_AddPackage(std::unique_ptr<CExtensionPackage> package);
// Drops every package and table (a new game data file, tests).
void Extension_Reset();
