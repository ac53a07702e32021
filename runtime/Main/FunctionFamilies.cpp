#include "runtime/Function/Function_Resource.h"
#include "runtime/Particle/Particle.h"
#include "runtime/Main/FunctionFamilies.h"

#include "runtime/Buffer/Buffer.h"
#include "runtime/Function/ActionSupport.h"
#include "runtime/Function/Function_Audio.h"
#include "runtime/Function/Function_Csv.h"
#include "runtime/Function/Function_DsList.h"
#include "runtime/Function/Function_Game.h"
#include "runtime/Function/Function_File.h"
#include "runtime/Function/Function_GPU.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Function/Function_Http.h"
#include "runtime/Function/Function_Interaction.h"
#include "runtime/Function/Function_Json.h"
#include "runtime/Function/Function_Maths.h"
#include "runtime/Function/Function_Misc.h"
#include "runtime/Function/Function_Physics.h"
#include "runtime/Function/Function_Resource.h"
#include "runtime/Function/Function_Platform.h"
#include "runtime/Function/Function_Steam.h"
#include "runtime/Function/Function_Zip.h"
#include "runtime/Graphics_API/ScreenSave.h"
#include "runtime/Graphics_API/WindowBuiltins.h"
#include "runtime/IO/Highscore.h"
#include "runtime/Function/LayerBuiltins.h"
#include "runtime/Main/FunctionFamilySeam.h"
#include "runtime/Networking/Network.h"
#include "runtime/Run/RunCommands.h"
#include "runtime/Support/Console.h"

namespace {

// The file family: the file, folder and ini built-ins, then HTTP, JSON, zip
// and CSV, which their own modules register.
void RegisterFileFamily() {
  RegisterFileFunctions();
  RegisterHttpFunctions();
  RegisterJsonFunctions();
  RegisterZipFunctions();
  RegisterCsvFunctions();
}

struct FunctionFamily {
  const char* logText;  // logged before the family registers
  void (*registerFamily)();
};

// The order fixes the index of every built-in.
constexpr FunctionFamily kFamilies[] = {
    {"HighScore..", Highscore_Load},
    {"Game..", [] {
       RegisterGameFunctions();
       RegisterRunCommandFunctions();
     }},
    {"Math..", RegisterMathFunctions},
    {"Graphic..", [] {
       RegisterGraphicsFunctions();
       RegisterWindowFunctions();
       RegisterScreenSaveFunctions();
     }},
    {"Action..", RegisterActionFunctions},
    {"File..", RegisterFileFamily},
    {"Resource..", [] {
       RegisterResourceFunctions();
       RegisterSpriteFileFunctions();
     }},
    {"Interaction..", RegisterInteractionFunctions},
    {"3D..", RegisterD3DFunctions},
    {"Particle..", RegisterParticleFunctions},
    {"Misc..", RegisterMiscFunctions},
    {"DS..", RegisterDsFunctions},
    {"Sound..", RegisterSoundFunctions},
    {"Physics..", RegisterPhysicsFunctions},
    {"Gamepad..", RegisterGamepadFunctions},
    {"Buffers..", [] {
       RegisterBufferFunctions();
       RegisterVertexFunctions();
     }},
    {"Networking..", RegisterNetworkingFunctions},
    {"Shaders..", [] {
       RegisterShaderFunctions();
       RegisterVertexFormatFunctions();
       RegisterSteamFunctions();
       RegisterStoreClientFunctions();
       RegisterPushFunctions();
     }},
    {"Kivo..", [] {
       RegisterKivoFunctions();
       RegisterWin8Functions();
       RegisterLayerFunctions();
     }},
};

}  // namespace

void InitTSLFunctions() {
  for (const FunctionFamily& family : kFamilies) {
    // The family names run on one line that "Fini" ends.
    StartupConsole->Output("%s", family.logText);
    family.registerFamily();
  }
  StartupConsole->Output("Fini\n");
}
