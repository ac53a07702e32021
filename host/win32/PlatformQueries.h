// What the platform services ask of the operating system: opening a URL in
// the user's browser, the screen's pixel density, the system's version, the
// user's language and country, and whether a network connection exists.
#pragma once

#include <string>
#include <vector>

// Whether the URL may be handed to the opener: only the schemes http,
// https and mailto (any case), and no control characters.
bool HostUrlSchemeAllowed(const std::string& url);
// The argument vector that opens the URL: the desktop opener and the URL as
// one argument, never through a shell.
std::vector<std::string> HostUrlOpenCommand(const std::string& url);
// Starts the opener without waiting; false, with the reason in `error`,
// when the scheme is refused or the opener cannot be started.
bool HostOpenUrl(const std::string& url, std::string* error);

// The screen's pixels per inch; 96 when the display cannot be asked.
float HostDisplayDpiX();
float HostDisplayDpiY();

// The kernel's version as major * 65536 + minor; -1 when unknown.
double HostOSVersionNumber();

// The user's locale as the environment gives it (LC_ALL, LC_MESSAGES, then
// LANG; "" when none), and its language and country parts ("da_DK.UTF-8"
// gives "da" and "DK").
std::string HostUserLocale();
std::string LocaleLanguagePart(const std::string& locale);
std::string LocaleCountryPart(const std::string& locale);

// True when a network interface other than the loopback one is up with an
// address.
bool HostNetworkConnected();
