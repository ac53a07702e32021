#include "runtime/Particle/Particle.h"
#include "runtime/Main/Startup.h"

#include "runtime/Networking/Network.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "host/win32/Process.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics_API/FramePacing.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/Background/Background_Main.h"
#include "runtime/Base/Value.h"
#include "runtime/Font/Font_Main.h"
#include "runtime/Graphics/Graphics_Text.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/Constants.h"
#include "runtime/DataStructures/DsRegistry.h"
#include "runtime/IO/FileHandle.h"
#include "runtime/IO/Highscore.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Main/CrashReport.h"
#include "runtime/Main/FileSupport.h"
#include "runtime/Main/Relaunch.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Main/Splash.h"
#include "runtime/Extension/Extension.h"
#include "runtime/Function/Function_Platform.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Extension/ExternalLibraries.h"
#include "runtime/Extension/PlatformServices.h"
#include "runtime/Steam/SteamClient.h"
#include "runtime/Main/StartupSeam.h"
#include "runtime/IO/Gamepad.h"
#include "runtime/IO/Input.h"
#include "runtime/Main/Unflatten.h"
#include "runtime/Motion/MotionGrid.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Path/Path.h"
#include "runtime/Room/CollisionTree.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Timeline/TimeLine.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameData.h"
#include "runtime/Run/FrameLoop.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Run/MainLoopSeam.h"
#include "runtime/Script/Script.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Sound/Sound_Main.h"
#include "runtime/Sound/Sound_Table.h"
#include "runtime/Support/Checksum.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/Variable/GlobalVariables.h"
#include "runtime/Variable/VariableAccess.h"
#include "runtime/Variable/VariableNames.h"

namespace {

constexpr int kBannerMajor = 1;
constexpr int kBannerMinor = 0;
constexpr int kBannerBuild = 999;
constexpr int kBannerRevision = 32908;
constexpr int kCirclePrecision = 24;
constexpr int32_t kRunning = 1;

// The run state of one life that the start-up owns.
struct LifeState {
  int64_t startTime = 0;  // seconds since 1970 when the data file was read
};
LifeState life;

void Log(const char* text) { StartupConsole->Output("%s", text); }

// The memory manager hands allocation failures to the fatal script error.
void OnAllocationFailure(const char* text, int /*fatal*/) { ReportScriptError("%s", text); }

// "data.win" beside the executable is the game unless the command line names
// another.
void FindDataFileBesideExecutable() {
  Settings.dataFilePath.clear();
  const std::string besideExecutable = HostFolderOf(GetExecutablePath()) + "data.win";
  if (HostFileReadable(besideExecutable)) Settings.dataFilePath = besideExecutable;
}

// The data file's full path: a relative path is taken against the working
// folder, and every "\" becomes the platform's "/" (as the full path of a
// Windows name gets the separators of its platform), so that everything cut
// from the path later (the game folder, "options.ini" beside the file) finds
// the folder the player meant.
void MakeDataFilePathAbsolute() {
  if (Settings.dataFilePath.empty()) return;
  std::string path = Settings.dataFilePath;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  if (!error) Settings.dataFilePath = full.lexically_normal().string();
}

void LogBanner() {
  StartupConsole->Output(
      "\n***************************************\n*     Kivo Games Runner v%d.%d(%d)[r%d]    *\n"
      "***************************************\t \n",
      kBannerMajor, kBannerMinor, kBannerBuild, kBannerRevision);
}

// "Init Graphics": false when the device could not start.
bool InitGraphicsStage() {
  Display_ApplyStartupMode();
  Log("GR_D3D_Init()\n");
  if (!GR_D3D_Init(GameHeader.windowWidth, GameHeader.windowHeight, GameHeader.flags)) return false;
  Log("Background_InitTextures()\n");
  Background_InitTextures();
  Log("Sprite_InitTextures()\n");
  Sprite_InitTextures();
  Display_Step();
  return true;
}

// The stages between the header pass and "Do The Work"; false when the
// graphics device could not start.
bool StartDevicesAndFrame() {
  Log("Create Window\n");
  Window_Create(GameHeader.windowWidth, GameHeader.windowHeight);
  Gamepad_Startup();
  Log("Init Graphics\n");
  if (!InitGraphicsStage()) return false;
  Log("IO Init\n");
  IO_Init();
  Log("Process Messages\n");
  ProcessMessages();
  Log("Splash!\n");
  ShowSplash();
  Log("Start Frame\n");
  Graphics_StartFrame();
  Log("Part Create Textures\n");
  Particle_CreateTextures();
  Log("Debug Init Remote Interface\n");
  Log("VM Init\n");
  VM_Init();
  Log("Create Score Form\n");
  Log("Create Load Form\n");
  return true;
}

void ReportSkeletonLoadErrors() {
  const int32_t errors = Skeleton_LoadErrorCount();
  if (errors <= 0) return;
  char text[kScriptErrorTextSize];
  std::snprintf(text, sizeof(text),
                "Spine Errors Detected: %d errors found - last error:\n%s\n see console output for further errors",
                errors, Skeleton_LastLoadError());
  ReportRuntimeError(text, true);
}

// One step of the prepare sequence.
struct PrepareStep {
  const char* logText;
  bool (*run)();
  const char* failureText;
};

// Opens the audio device and starts the engine, prepares the older sound
// table, then the engine's sounds.
bool SoundPrepare() {
  Sound_Create();
  if (!Sound_PrepareAll()) return false;
  Audio_PrepareSounds();
  return true;
}

constexpr PrepareStep kPrepareSteps[] = {
    {"Extension_Prepare() \n", Extension_Prepare, "Failed to prepare extension packages."},
    {"Code_Constant_Prepare() \n", Code_Constant_Prepare, "Failed to define the constants."},
    {"Script_Prepare() \n", Script_Prepare, "Failed to compile the scripts."},
    {"TimeLine_Prepare() \n", TimeLine_Prepare, "Failed to compile the actions in the time lines."},
    {"Object_Prepare() \n", Object_Prepare, "Failed to compile the actions in the objects."},
    {"Room_Prepare() \n", Room_Prepare, "Failed to compile the actions in the objects."},
    {"Sound_Prepare() \n", SoundPrepare, "Failed to prepare the sounds."},
};

void ShutdownCollector() {
  GC_Shutdown();
  StopGCThread();
}

// The frame loop of one life, then the game end when the loop ended
// normally. A game that never started has nothing to end.
void RunGame() {
  if (!GameStarted) return;
  while (RunnerRunningState() == kRunning) {
    CopyPendingPointerEvents();
    RunFrame();
    ProcessMessages();
  }
  if (RunnerRunningState() == 0) FinishGame();
}

// One life; answers whether another is to follow.
bool RunLife() {
  FindDataFileBesideExecutable();
  ParseCommandLine(RunnerCommandLine());
  if (HeadlessMode) InstallHeadlessCrashReport();
  MakeDataFilePathAbsolute();
  if (!InitRunner()) return false;
  StartRunner();
  RunGame();
  ShutdownInputAndSound();
  send_WM_QUIT();
  ShutdownRunner();
  const bool relaunch = RelaunchRunner();
  FreeRunState();
  ClearQuitRequest();
  return relaunch;
}

}  // namespace

int RunnerMain(int argc, char** argv) {
  ExitCode = 0;
  SetMainThread();
  SetProcessCommandLine(std::vector<std::string>(argv, argv + argc));
  UnflattenDataFiles("");
  ResetRunState();
  while (RunLife()) {
  }
  std::fflush(nullptr);
  return ExitCode;
}

bool InitRunner() {
  MemoryManager::SetAllocationFailureCallback(OnAllocationFailure);
  EmbeddedImages_SetTable();
  InitMicrosecondClock();
  InitCrc32Table();
  ClearPendingPointerEvents();
  InitTempDirectory();
  SetCirclePrecision(kCirclePrecision);
  RegisterConstants();
  Display_Reset();
  Particle_Init();
  ResetRunState();
  InitBuiltinVariables();
  Path_FreeAll();
  Highscore_Reset();
  ClearDeferredLists();
  RegisterCameraFunctions();
  ProcessMessages();
  return true;
}

void StartRunner() {
  GameStarted = false;
  Log("Create Error Form\n");
  LogBanner();
  ValueReleaseLock_Create();
  SetMainThread();

  if (!RunnerLoadGame()) {
    FailGameStart();
    return;
  }
  life.startTime = static_cast<int64_t>(std::time(nullptr));

  Log("Get Resolution\n");
  const DataView image = GameDataImage();
  ScanGameDataHeader(image.Bytes(), image.Size());

  // The device reports its own failure; the run then ends as a failure too.
  if (!StartDevicesAndFrame()) {
    FailGameStart();
    return;
  }

  Log("Do The Work\n");
  GameStarted = DoTheWork();
  // A game that cannot start ends the run as a failure rather than running
  // an empty game.
  if (!GameStarted) FailGameStart();
  ReportSkeletonLoadErrors();
}

bool DoTheWork() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  InitCrc32Table();
  if (!LoadGameData()) {
    OutputConsole->Output("Failed to load the game\n");
    return false;
  }
  RemoveStaleSaveTemporaries();
  InitGlobalVarTable();
  Log("PrepareGame()\n");
  if (!PrepareGame()) return false;
  Log("Run_Start\n");
  Run_Start();
  Audio_PostSystemStatus();
  return true;
}

bool PrepareGame() {
  for (const PrepareStep& step : kPrepareSteps) {
    Log(step.logText);
    if (!step.run()) {
      ShowMessageBox(step.failureText);
      return false;
    }
  }
  Log("InitGraphics() \n");
  Log("Finished PrepareGame() \n");
  return true;
}

void ShutdownInputAndSound() {
  IO_Shutdown();
  SoundPlayer_Quit();
}

void ShutdownRunner() {
  TouchGestures_Free();
  ShutdownCollector();
  Network_Shutdown();
  // Requests still listed go unrun, their maps with them.
  DropAsyncRequests();
  DestroyAllDataStructures();
  GC_Reset();
  PlatformServices_Shutdown();
  Sockets_Shutdown();
  Steam_Shutdown();
  Highscore_SaveIfChanged();
  FreeConstants();
  FreeBuiltinFunctions();
  VariableNames_Shutdown();
  Grid_FreeAll();
  RunningRooms_Free();
  Room_FreeAll();
  DeleteCollisionTree();
  Path_FreeAll();
  DestroyPooledObjects();
  CarriedInstances_Free();
  FreeObjectEventLists();
  Object_Free();
  ScreenDrawState_Free();
  Sprites_Free();
  SupportShutdownHook();
  VertexFormats_Free();
  Background_Shutdown();
  TexturePage_FreeAll();
  Script_Free();
  FreeBuiltinVariables();
  Font_FreeAll();
  Text_FreeDefaultFont();
  PushNotifications_Free();
  CloseAllFiles();
  TimeLine_FreeAll();
  FreeGameData();
  Sound_FreeAll();
  Profiler_Shutdown();
  GraphicsDevice_Shutdown();
  Window_Destroy();
  ExtensionLibraries_Free();
}

int64_t GameStartTime() { return life.startTime; }

void ResetRunState() {
  life = LifeState{};
  GameStarted = false;
  NewRoomCode = ROOM_NONE;
  GameId = 0;
  ResetGameScore();
  GameScore.lives = -1;
  GameScore.health = 100.0;
  GameScore.captionHealth = SharedString_Create("Health: ");
}

void FreeRunState() {
  Settings.dataFilePath.clear();
  // The collector's shut-down disposed of the global object when the
  // collector ran; otherwise it is still here.
  if (GlobalScope != nullptr) {
    DisposeObject(GlobalScope, false);
    GlobalScope = nullptr;
  }
  ResetRunState();
}
