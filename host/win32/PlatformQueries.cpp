#include "host/win32/PlatformQueries.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "host/win32/Files.h"

namespace {

constexpr float kDefaultDpi = 96.0f;

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Index 0 horizontal, 1 vertical.
float DisplayDpi(int axis) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return kDefaultDpi;
  float horizontal = 0.0f;
  float vertical = 0.0f;
  if (SDL_GetDisplayDPI(0, nullptr, &horizontal, &vertical) != 0) return kDefaultDpi;
  const float dpi = axis == 0 ? horizontal : vertical;
  return dpi > 0.0f ? dpi : kDefaultDpi;
}

}  // namespace

bool HostUrlSchemeAllowed(const std::string& url) {
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  const size_t colon = url.find(':');
  if (colon == std::string::npos) return false;
  const std::string scheme = Lower(url.substr(0, colon));
  return scheme == "http" || scheme == "https" || scheme == "mailto";
}

std::vector<std::string> HostUrlOpenCommand(const std::string& url) { return {"xdg-open", url}; }

bool HostOpenUrl(const std::string& url, std::string* error) {
  if (!HostUrlSchemeAllowed(url)) {
    if (error != nullptr) *error = "OpenURL: only http, https and mailto addresses are opened.";
    return false;
  }
  const int64_t process = HostStartProcess(HostUrlOpenCommand(url), "");
  if (process < 0) {
    if (error != nullptr) *error = "OpenURL: could not start xdg-open.";
    return false;
  }
  HostReleaseProcess(process);
  return true;
}

float HostDisplayDpiX() { return DisplayDpi(0); }
float HostDisplayDpiY() { return DisplayDpi(1); }

double HostOSVersionNumber() {
  utsname names{};
  if (uname(&names) != 0) return -1.0;
  int major = 0;
  int minor = 0;
  if (std::sscanf(names.release, "%d.%d", &major, &minor) < 1) return -1.0;
  return double(major) * 65536.0 + double(minor);
}

std::string HostUserLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "";
}

std::string LocaleLanguagePart(const std::string& locale) {
  const size_t end = locale.find_first_of("_.@");
  return Lower(locale.substr(0, end));
}

std::string LocaleCountryPart(const std::string& locale) {
  const size_t underscore = locale.find('_');
  if (underscore == std::string::npos) return "";
  const size_t end = locale.find_first_of(".@", underscore);
  std::string country = locale.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
  for (char& c : country) c = char(std::toupper(static_cast<unsigned char>(c)));
  return country;
}

bool HostNetworkConnected() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return false;
  bool connected = false;
  for (const ifaddrs* entry = interfaces; entry != nullptr && !connected; entry = entry->ifa_next) {
    const bool up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0;
    connected = up && entry->ifa_addr != nullptr &&
                (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
  }
  freeifaddrs(interfaces);
  return connected;
}
