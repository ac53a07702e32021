// A small external library for the extension tests: each function records
// its call (name and arguments) in a log that rec_log answers, and the
// store-client and mouse-confinement functions the game calls through
// extensions keep just enough state to answer like a logged-in client.
#include <cstdio>
#include <set>
#include <string>

namespace {

std::string callLog;
std::string lastText;
std::set<std::string> achievements;

using PostEvent = void (*)(int, int);
using MakeMap = int (*)(int, ...);
using AddReal = void (*)(int, const char*, double);
using AddText = void (*)(int, const char*, const char*);
PostEvent postEvent = nullptr;
MakeMap makeMap = nullptr;

void Record(const std::string& call) { callLog += call + ";"; }

std::string Number(double x) {
  char text[64];
  std::snprintf(text, sizeof(text), "%g", x);
  return text;
}

std::string Text(const char* text) { return text != nullptr ? std::string("\"") + text + "\"" : "null"; }

}  // namespace

extern "C" {

double rec_add(double a, double b) {
  Record("rec_add(" + Number(a) + "," + Number(b) + ")");
  return a + b;
}

// Records nothing: for timing the call path alone.
double rec_plain_add(double a, double b) { return a + b; }

const char* rec_echo(const char* text) {
  Record("rec_echo(" + Text(text) + ")");
  if (text == nullptr) return nullptr;
  lastText = std::string("echo:") + text;
  return lastText.c_str();
}

double rec_mixed(double number, const char* text, double other, const char* more) {
  Record("rec_mixed(" + Number(number) + "," + Text(text) + "," + Number(other) + "," + Text(more) + ")");
  return number + other;
}

double rec_sum16(double a, double b, double c, double d, double e, double f, double g, double h, double i, double j,
                 double k, double l, double m, double n, double o, double p) {
  Record("rec_sum16");
  return a + b + c + d + e + f + g + h + i + j + k + l + m + n + o + p;
}

const char* rec_log() {
  lastText = callLog;
  return lastText.c_str();
}

double rec_reset() {
  callLog.clear();
  achievements.clear();
  return 0;
}

double rec_init() {
  Record("rec_init()");
  return 1;
}

// Says on standard output that it ran (for tests that see only the
// runner's output).
double rec_announce() {
  std::printf("recorder: announced\n");
  std::fflush(stdout);
  return 1;
}

double rec_final() {
  Record("rec_final()");
  return 1;
}

void RegisterCallbacks(void* post, void* make, void*, void*) {
  Record("RegisterCallbacks");
  postEvent = reinterpret_cast<PostEvent>(post);
  makeMap = reinterpret_cast<MakeMap>(make);
}

// Posts {"event_type": "recorded", "value": value} as an event of the subtype.
double rec_post_event(double subtype, double value) {
  if (postEvent == nullptr || makeMap == nullptr) return -1;
  const int map = makeMap(2, "event_type", 0.0, "recorded", "value", value, static_cast<const char*>(nullptr));
  postEvent(map, int(subtype));
  return map;
}

// The second store's client as the game calls it.
double gog_init(const char* appId, const char* secret) {
  Record("gog_init(" + Text(appId) + "," + std::string(secret != nullptr ? "<secret>" : "null") + ")");
  return 1;
}
double gog_update() {
  Record("gog_update()");
  return 0;
}
double gog_stats_ready() { return 1; }
double gog_is_user_logged_on() { return 1; }
double gog_get_achievement(const char* name) {
  Record("gog_get_achievement(" + Text(name) + ")");
  return name != nullptr && achievements.count(name) != 0 ? 1 : 0;
}
double gog_set_achievement(const char* name) {
  Record("gog_set_achievement(" + Text(name) + ")");
  if (name != nullptr) achievements.insert(name);
  return 1;
}

// The mouse-confinement library.
double display_mouse_lock(double x, double y, double width, double height) {
  Record("display_mouse_lock(" + Number(x) + "," + Number(y) + "," + Number(width) + "," + Number(height) + ")");
  return 0;
}
double display_mouse_unlock() {
  Record("display_mouse_unlock()");
  return 0;
}

}  // extern "C"
