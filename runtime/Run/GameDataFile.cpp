// RunnerLoadGame: finds the game data file, reads the runtime's
// "options.ini" and the ".kvdebug" file beside it, and reads the data file
// whole into memory.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/Code/CCode.h"
#include "runtime/IO/FileSystem.h"
#include "runtime/IO/IniFile.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Main/FileSupport.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Option/Options.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Run/GameData.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Run/GameDataHooks.h"
#include "runtime/IO/VirtualKey.h"
#include "runtime/Run/GameDataState.h"
#include "runtime/Support/Console.h"

namespace {

constexpr size_t kMessageSize = 1025;  // 1,024 characters and the terminator

// ---------------------------------------------------------------------------
// The compiled game's link

void TakeGameCodeLink() {
  MEM_FREE(Loader.link);
  Loader.link = static_cast<GameCodeLink*>(MEM_ALLOC(sizeof(GameCodeLink), true));
  if (const GameCodeLinkFiller filler = GetGameCodeLinkFiller()) filler(Loader.link);
  const GameCodeLink& link = *Loader.link;
  SetCompiledScriptTable(link.scriptTable, link.scriptTable != nullptr ? link.scriptCount : 0);
  GameStackTraceHead = link.stackTraceHead;
}

// ---------------------------------------------------------------------------
// Choosing the file

// The file to read: the data file path as given when it names a file,
// otherwise the same name in the save area. Empty when there is no path and
// none was chosen.
std::string ChooseDataFile(const std::string& path) {
  if (path.empty()) {
    if (HeadlessMode) return {};
    return ChooseFileDialog().value_or(std::string());
  }
  if (FileExists(path.c_str())) return path;
  const std::string inSaveArea = SaveAreaPathOf(path.c_str());
  return inSaveArea.empty() ? path : inSaveArea;
}

void ReportNoGame(const std::string& fileName) {
  char text[kMessageSize];
  std::snprintf(text, sizeof text, "Unable to find game!!: %s", fileName.c_str());
  ShowMessageBox(text);
  EndWithoutGame();
}

// ---------------------------------------------------------------------------
// Reading the image

// Makes a writable copy of an image compiled into the program, with one
// zero byte past its end like a loaded file.
uint8_t* CopyEmbeddedImage(const uint8_t* bytes, uint32_t size) {
  if (bytes == nullptr || size == UINT32_MAX) return nullptr;
  auto* copy = static_cast<uint8_t*>(MEM_ALLOC(size + 1, false));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, bytes, size);
  copy[size] = 0;
  return copy;
}

void ReadImage(const std::string& fileName, bool embedded) {
  StartupConsole->Output("Reading File %s\n", fileName.c_str());
  MEM_FREE(Loader.image);
  Loader.image = nullptr;
  Loader.size = 0;
  if (embedded) {
    Loader.image = CopyEmbeddedImage(Loader.link->embeddedImage, Loader.link->embeddedImageSize);
    if (Loader.image != nullptr) Loader.size = Loader.link->embeddedImageSize;
    return;
  }
  int64_t size = 0;
  // LoadWholeFile keeps a zero byte past the end, so every text of the image
  // ends inside the block even when the file's own texts are cut off.
  Loader.image = LoadWholeFile(fileName.c_str(), &size);
  if (Loader.image == nullptr) {
    OutputConsole->Output("FAILED to load File %s\n", fileName.c_str());
    return;
  }
  Loader.size = uint32_t(size);
  StartupConsole->Output("Loaded File %s(%d)\n", fileName.c_str(), int(size));
}

bool ImageStartsWithForm() {
  uint32_t magic = 0;
  if (!DataView(Loader.image, Loader.size).ReadU32(0, magic)) return false;
  return magic == CHUNK_FORM || __builtin_bswap32(magic) == CHUNK_FORM;
}

// ---------------------------------------------------------------------------
// options.ini

// "True" 1, "False" 0, other texts their leading integer.
int32_t ReadIniSwitch(IniFile* ini, const char* key) {
  const char* text = IniFile_ReadString(ini, "DEFAULT", key, nullptr);
  if (text == nullptr) return 0;
  if (std::strcmp(text, "True") == 0) return 1;
  if (std::strcmp(text, "False") == 0) return 0;
  return int32_t(std::strtol(text, nullptr, 10));
}

// The orientation keys are for hand-held devices; this platform takes note
// of them and does nothing.
void ReadOrientationKeys(IniFile* ini) {
  for (const char* key : {"OrientLandscape", "OrientLandscapeFlipped", "OrientPortrait",
                          "OrientPortraitFlipped"}) {
    (void)ReadIniSwitch(ini, key);
  }
}

void ReadDefaultSection(IniFile* ini) {
  ReadOrientationKeys(ini);
  if (ReadIniSwitch(ini, "Debug") != 0) {
    Settings.debug = true;
    Settings.debugFlags = DEBUG_FLAG_DEBUG;
    InstallDefaultErrorCallback();
  }
  Settings.trace = ReadIniSwitch(ini, "Trace") != 0;
}

// The path with the text after its last "." replaced by "kvdebug"; empty
// when it has no ".".
std::string DebugFilePath(const char* dataFilePath) {
  std::string path(dataFilePath);
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return {};
  path.resize(dot);
  return path + ".kvdebug";
}

}  // namespace

void EndWithoutGame() {
  if (GameChangeActive) {
    NewRoomCode = ROOM_END_GAME;
  } else {
    ExitCode = 1;
  }
}

std::string RunnerOptionsFilePath(const char* dataFilePath) {
  std::string path(dataFilePath);
  size_t cut = path.rfind('/');
  if (cut == std::string::npos) cut = path.rfind('\\');
  if (cut == std::string::npos) return {};
  path.resize(cut + 1);
  return path + "/options.ini";
}

void ReadRunnerOptionsFile(const char* dataFilePath) {
  const std::string path = RunnerOptionsFilePath(dataFilePath);
  if (path.empty()) return;
  StartupConsole->Output("Checking if INIFile exists at %s\n", path.c_str());
  if (!FileExists(path.c_str())) return;
  StartupConsole->Output("INIFile %s Exists, loading....\n", path.c_str());
  // A game launched by another keeps the first game's options.
  if (Loader.ini == nullptr || !GameChangeActive) {
    int64_t size = 0;
    uint8_t* bytes = LoadWholeFile(path.c_str(), &size);
    if (bytes == nullptr) return;
    if (Loader.ini != nullptr) IniFile_Destroy(Loader.ini);
    Loader.ini = IniFile_OpenFromBytes(reinterpret_cast<const char*>(bytes), size_t(size));
    MEM_FREE(bytes);
  }
  if (Loader.ini == nullptr) return;
  VirtualKey_LoadFromIni(Loader.ini);
  Option_ReadIniFile(Loader.ini);
  ReadDefaultSection(Loader.ini);
  LoadSaveOptionsHook();
}

void ReadDebugInformationFile(const char* dataFilePath) {
  MEM_FREE(Loader.debugImage);
  Loader.debugImage = nullptr;
  Loader.debugSize = 0;
  Loader.debug = DebugInformation();

  const std::string path = DebugFilePath(dataFilePath);
  if (path.empty() || !FileExists(path.c_str())) return;
  int64_t size = 0;
  Loader.debugImage = LoadWholeFile(path.c_str(), &size);
  if (Loader.debugImage == nullptr) return;
  Loader.debugSize = uint32_t(size);

  const DataView image(Loader.debugImage, Loader.debugSize);
  const ContainerCheck check = WalkChunks(image, [](const Chunk& chunk) {
    const ChunkName name = ChunkTagText(chunk.tag);
    StartupConsole->Output("Process Chunk: %s   %d\n", name.text, int(chunk.payload.Size()));
    if (chunk.tag == CHUNK_DBGI) Loader.debug.debugRecords = chunk.payload;
    if (chunk.tag == CHUNK_SCPT) Loader.debug.sourceTexts = chunk.payload;
    if (chunk.tag == CHUNK_INST) Loader.debug.instanceNames = chunk.payload;
  });
  // Debug information is optional: a damaged file is only reported.
  if (!check.Whole()) ReportContainerFault("Debug information file", check, image);
}

bool RunnerLoadGame() {
  StartupConsole->Output("RunnerLoadGame: %s\n", Settings.dataFilePath.c_str());
  TakeGameCodeLink();

  const bool embedded = Loader.link->embeddedImage != nullptr;
  std::string fileName;
  if (embedded) {
    fileName = GetExecutablePath();
  } else {
    fileName = ChooseDataFile(Settings.dataFilePath);
    if (fileName.empty()) {
      // No file named and none chosen: said as for a file that is missing,
      // so that a runner started without a game tells why it stops.
      ReportNoGame(fileName);
      return false;
    }
    StartupConsole->Output("RunnerLoadGame() - %s\n", fileName.c_str());
  }
  Settings.dataFilePath = fileName;
  StartupConsole->Output("KVG Game launching. Game file: %s\n", fileName.c_str());

  ReadRunnerOptionsFile(fileName.c_str());
  ReadDebugInformationFile(fileName.c_str());
  ReadImage(fileName, embedded);

  if (Loader.image != nullptr && ImageStartsWithForm()) {
    StartupConsole->Output("IFF wad found\n");
    DataImageHook(Loader.image, Loader.size);
  }
  if (Loader.image == nullptr) {
    ReportNoGame(fileName);
    return false;
  }
  if (Loader.firstDataFilePath.empty()) Loader.firstDataFilePath = fileName;
  return true;
}
