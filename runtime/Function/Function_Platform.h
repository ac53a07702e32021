// The platform-services family: achievements and leaderboards of a
// device-independent service, OS and system queries, URL opening, digests
// and Base64, the display, GUI-layer and pointer-device built-ins, and the
// fixed-answer built-ins of other platforms (consoles, phones, the store
// app, advertising, analytics, cloud saving), with its built-in variables
// and platform constants.
#pragma once

#include <cstdint>

// Built-in registrations, called by InitTSLFunctions in its fixed order.
void RegisterKivoFunctions();
void RegisterWin8Functions();
void RegisterPushFunctions();
// os_type, os_device, os_version, os_browser, browser_width and
// browser_height; called last by the global built-in variables.
void RegisterKivoVariables();
// The platform constants; called last by the constant registration. os_psp
// is left out, and the virtual-keyboard constants added, for a data file of
// major version 2 or more loaded before (in-process restarts).
void RegisterKivoConstants();

// Set by tsl_release_mode: built-ins check their arguments unless the game
// asked for release mode (no fast handlers are kept apart here).
extern bool BuiltinArgumentChecking;

// Shut-down of the push family (its table of notification texts).
void PushNotifications_Free();

// The completion of a cloud request of the request list (no cloud service
// makes one here): the map of "id", "errorString" (negative status) or
// "resultString" (status 0), "status" and "description", where the first
// received-length bytes of the request's buffer are the description and
// the rest the data. Answers the cloud event subtype.
class HTTP_REQ_CONTEXT;
int CloudFuncAsync(HTTP_REQ_CONTEXT* request, void* payload, int32_t* map);

// A window position in GUI coordinates, through the inverse of the GUI
// layer's matrix (no rounding); the input layer's gestures and virtual keys
// test touches with it.
void TransformToGuiCoords(float x, float y, float* guiX, float* guiY);
