// Names of events, keys and event numbers as the error report prints them.
#include <cstdio>
#include <iterator>

#include "runtime/Code/ResourceSeam.h"
#include "runtime/Support/Error.h"

namespace {

constexpr const char* kUnknown = "<unknown>";

// Shared texts of DescribeEvent and KeyName, valid until the next call.
char describedEvent[512];
char keyName[64];

// Answers table[number - first], or "<unknown>" outside the table or for a
// gap (a null entry).
template <size_t N>
const char* NameFromTable(const char* const (&table)[N], int first, int number) {
  if (number < first || number - first >= static_cast<int>(N)) return kUnknown;
  const char* name = table[number - first];
  return name != nullptr ? name : kUnknown;
}

constexpr const char* kMouseEventNames[] = {
    "Left Button", "Right Button", "Middle Button", "No Button", "Left Pressed", "Right Pressed",
    "Middle Pressed", "Left Released", "Right Released", "Middle Released", "Mouse Enter",
    "Mouse Leave", nullptr, nullptr, nullptr, nullptr,
    // 16
    "Joystick 1 Left", "Joystick 1 Right", "Joystick 1 Up", "Joystick 1 Down", nullptr,
    "Joystick 1 Button 1", "Joystick 1 Button 2", "Joystick 1 Button 3", "Joystick 1 Button 4",
    "Joystick 1 Button 5", "Joystick 1 Button 6", "Joystick 1 Button 7", "Joystick 1 Button 8",
    nullptr, nullptr,
    // 31
    "Joystick 2 Left", "Joystick 2 Right", "Joystick 2 Up", "Joystick 2 Down", nullptr,
    "Joystick 2 Button 1", "Joystick 2 Button 2", "Joystick 2 Button 3", "Joystick 2 Button 4",
    "Joystick 2 Button 5", "Joystick 2 Button 6", "Joystick 2 Button 7", "Joystick 2 Button 8",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // 50
    "Glob Left Button", "Glob Right Button", "Glob Middle Button", "Glob Left Pressed",
    "Glob Right Pressed", "Glob Middle Pressed", "Glob Left Released", "Glob Right Released",
    "Glob Middle Released", nullptr,
    // 60
    "Mouse Wheel Up", "Mouse Wheel Down"};
static_assert(std::size(kMouseEventNames) == 62);

constexpr const char* kOtherEventNames[] = {
    "Outside Room", "Intersect Boundary", "Game Start", "Game End", "Room Start", "Room End",
    "No More Lives", "Animation End", "End Of Path", "No More Health",
    // 10
    "User Defined 0", "User Defined 1", "User Defined 2", "User Defined 3", "User Defined 4",
    "User Defined 5", "User Defined 6", "User Defined 7", "User Defined 8", "User Defined 9",
    "User Defined 10", "User Defined 11", "User Defined 12", "User Defined 13", "User Defined 14",
    "User Defined 15", nullptr, nullptr, nullptr, nullptr,
    // 30
    "Close Button", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // 40
    "Outside View 0", "Outside View 1", "Outside View 2", "Outside View 3", "Outside View 4",
    "Outside View 5", "Outside View 6", "Outside View 7",
    // 48
    nullptr, nullptr,
    // 50
    "Boundary View 0", "Boundary View 1", "Boundary View 2", "Boundary View 3", "Boundary View 4",
    "Boundary View 5", "Boundary View 6", "Boundary View 7", "Animation Update"};
static_assert(std::size(kOtherEventNames) == 59);

constexpr const char* kAsyncEventNames[] = {
    "Image Loaded", "Sound Loaded", "HTTP", "Dialog", nullptr, nullptr, "IAP", "Cloud",
    "Networking", "Steam", "Social", "Push", "Save-Load", "Audio Recording", "Audio Playback",
    "System Event"};
constexpr int kFirstAsyncEvent = 60;

// Keys with a fixed name; the letters, digits, keypad digits and function
// keys are built in KeyName.
struct NamedKey {
  int code;
  const char* name;
};
constexpr NamedKey kNamedKeys[] = {
    {0, "<no key>"},     {1, "<any key>"},     {8, "<Backspace>"},  {9, "<Tab>"},
    {13, "<Enter>"},     {16, "<Shift>"},      {17, "<Ctrl>"},      {18, "<Alt>"},
    {27, "<Escape>"},    {32, "<Space>"},      {33, "<Page Up>"},   {34, "<Page Down>"},
    {35, "<End>"},       {36, "<Home>"},       {37, "<Left>"},      {38, "<Up>"},
    {39, "<Right>"},     {40, "<Down>"},       {45, "<Insert>"},    {46, "<Delete>"},
    {106, "Keypad *"},   {107, "Keypad +"},    {109, "Keypad -"},   {110, "Keypad ."},
    {111, "Keypad /"},
};

// The text of event type `type` for key events: "<prefix><key name> Key".
const char* DescribeKeyEvent(const char* prefix, int code) {
  std::snprintf(describedEvent, sizeof(describedEvent), "%s%s Key", prefix, KeyName(code));
  return describedEvent;
}

}  // namespace

const char* DescribeEvent(int type, int number) {
  switch (type) {
    case 0:
      return "Create Event";
    case 1:
      return "Destroy Event";
    case 2:
      std::snprintf(describedEvent, sizeof(describedEvent), "Alarm Event for alarm %d", number);
      return describedEvent;
    case 3:
      std::snprintf(describedEvent, sizeof(describedEvent), " Step Event%d", number);
      return describedEvent;
    case 4: {
      const char* objectName = GetObjectName(number);
      std::snprintf(describedEvent, sizeof(describedEvent), " Step Event%s",
                    objectName != nullptr ? objectName : "");
      return describedEvent;
    }
    case 5:
      return DescribeKeyEvent("Keyboard Event for ", number);
    case 6:
      std::snprintf(describedEvent, sizeof(describedEvent), "Mouse Event for %s", MouseEventName(number));
      return describedEvent;
    case 7:
      if (number < kFirstAsyncEvent) {
        std::snprintf(describedEvent, sizeof(describedEvent), "Other Event: %s", OtherEventName(number));
      } else {
        std::snprintf(describedEvent, sizeof(describedEvent), "Async Event: %s", AsyncEventName(number));
      }
      return describedEvent;
    case 8:
      return "Draw Event";
    case 9:
      return DescribeKeyEvent("Key Press Event for ", number);
    case 10:
      return DescribeKeyEvent("Key Release Event for ", number);
    case 14:
      return "PreCreate Event";
    default:
      return "<Unknown Event>";
  }
}

const char* KeyName(int code) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.code == code) return key.name;
  }
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) {
    std::snprintf(keyName, sizeof(keyName), "%c-key", code);
  } else if (code >= 96 && code <= 105) {
    std::snprintf(keyName, sizeof(keyName), "Keypad-%d", code - 96);
  } else if (code >= 112 && code <= 123) {
    std::snprintf(keyName, sizeof(keyName), "F%d", code - 111);
  } else {
    return kUnknown;
  }
  return keyName;
}

const char* MouseEventName(int number) { return NameFromTable(kMouseEventNames, 0, number); }

const char* OtherEventName(int number) { return NameFromTable(kOtherEventNames, 0, number); }

const char* AsyncEventName(int number) { return NameFromTable(kAsyncEventNames, kFirstAsyncEvent, number); }
