// Gamepad slots: every pad presents one model to the game (buttons and axes
// as floats with a per-pad threshold and dead zone, hats as direction
// masks, a description, a device GUID with an optional mapping, vibration).
//
// Slots 0..3 hold the controllers whose layout the host knows (read in the
// standard layout: 16 buttons, 4 axes); slots 4..11 form the pool of raw
// devices, whose buttons and axes a mapping (GamepadMapping.h) rearranges
// into the standard layout. Pads are polled once per live step;
// connections and removals reach the game as asynchronous system events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Base/Value.h"

struct GamepadMapping;
struct HostPad;

constexpr int32_t GAMEPAD_STANDARD_SLOTS = 4;
constexpr int32_t GAMEPAD_POOL_SLOTS = 8;
constexpr int32_t GAMEPAD_POOL_BUTTONS = 128;
constexpr int32_t GAMEPAD_POOL_AXES = 40;

// Gamepad constants the built-ins accept.
enum : int32_t {
  gp_face1 = 32769, gp_face2, gp_face3, gp_face4, gp_shoulderl, gp_shoulderr, gp_shoulderlb, gp_shoulderrb,
  gp_select, gp_start, gp_stickl, gp_stickr, gp_padu, gp_padd, gp_padl, gp_padr,
  gp_axislh = 32785, gp_axislv, gp_axisrh, gp_axisrv,
};

// An index flag of Gamepad_AxisValue and the button tests.
constexpr int32_t GAMEPAD_BUTTON_AS_AXIS = 0x1000;  // an axis index naming a button, or a button naming an axis
constexpr int32_t GAMEPAD_AXIS_NEGATIVE_HALF = 0x2000;
constexpr int32_t GAMEPAD_AXIS_HALF_MARK = 0x4000;
constexpr int32_t GAMEPAD_AXIS_INVERT = 0x8000;

class Gamepad {
 public:
  Gamepad(int32_t buttons, int32_t axes, int32_t hats);
  ~Gamepad();
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;

  float AxisValue(int32_t axis) const;
  bool ButtonDown(int32_t button) const;
  bool ButtonPressed(int32_t button) const;
  bool ButtonReleased(int32_t button) const;
  float ButtonValue(int32_t button) const;
  int32_t HatValue(int32_t hat) const;
  void SetVibration(float left, float right);
  // Posts "gamepad discovered" or "gamepad lost" when the state changes; a
  // pad that is disconnected is reset.
  void SetConnected(bool state);
  // The GUID as 32 lower-case hexadecimal digits; the mapping becomes the
  // database's entry for it (a mapping the pad owned is freed).
  void SetGUID(const uint8_t (&guid)[16]);
  void SetDescription(const std::string& text) { description = text.substr(0, 511); }
  // The pad's own mapping parsed from the text (none when it does not parse).
  void SetMapping(const char* text);
  void RemoveMapping();
  // Resizes the arrays to the counts given and stores the new values
  // (previous <- current, current <- new).
  void StoreValues(const float* buttons, int32_t buttonCount, const float* axes, int32_t axisCount,
                   const int32_t* hats, int32_t hatCount);
  ScriptValue* FindOption(const char* name);

  bool connected = false;
  std::vector<float> buttons, previousButtons;
  std::vector<float> axes, previousAxes;
  std::vector<int32_t> hats, previousHats;
  GamepadMapping* mapping = nullptr;
  bool ownsMapping = false;
  std::string guidText;  // empty: none
  float buttonThreshold = 0.5f;
  float axisDeadZone = 0.0f;
  float vibrationLeft = 0.0f, vibrationRight = 0.0f;
  std::string description;
  std::vector<std::pair<std::string, ScriptValue>> options;

  // The device behind the pad (null while none), its host instance id, and
  // whether it is read in the standard layout.
  HostPad* device = nullptr;
  int32_t deviceInstance = -1;
  std::string productName;

 private:
  void Reset();
  // The value of button b, or of the half of an axis it names.
  float ButtonReading(int32_t button, bool previous) const;
};

// The slot table.
int32_t Gamepad_Count();
Gamepad* Gamepad_Get(int32_t slot);
int32_t Gamepad_IndexOf(const Gamepad* pad);
// Slots 0..3 and, with `poolSize` 8, the pool; devices attached now take
// their pads.
void Gamepad_CreateSlots(int32_t poolSize);
// Start-up at the end of window creation: the slots (no pool with
// "-nodirectinput"); answers the number of raw devices given a pad, -1
// without the pool.
int32_t Gamepad_Startup();
void Gamepad_Poll();
// A device arrived or left: standard pads found or lost, the pool rescanned.
void Gamepad_CheckConnections();
// "gamepad discovered" for every connected slot (game restart).
void Gamepad_ReportConnected();
void Gamepad_Shutdown();
// True when the standard pads can be read (the host's controller layer
// started).
bool IsXInputLoaded();
// Loads the standard pads' layer (at the registration of the gamepad
// built-ins).
void XInput_Load();
// Stops the pads' layer (shut-down; the next registration loads it again).
void XInput_Unload();
// Logs once that the standard pads cannot be read.
void XInput_ReportMissing();

int32_t Gamepad_TranslateButton(int32_t slot, int32_t button);
int32_t Gamepad_TranslateAxis(int32_t slot, int32_t axis);

// The raw device of a pool pad: the mapping, when the pad has one, builds
// the standard layout; without one the raw values are stored as they are.
void GamepadMapping_Apply(Gamepad& pad, const float* buttons, int32_t buttonCount, const float* axes,
                          int32_t axisCount, const int32_t* hats, int32_t hatCount);
