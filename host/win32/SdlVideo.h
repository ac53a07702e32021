// Lazy start of SDL's video subsystem for the host services that need it
// (message boxes, clipboard) before or without a game window.
#pragma once

// True when SDL's video subsystem runs, starting it on first need. False
// when it cannot start (no display and no usable video driver); a later
// call tries again.
bool HostEnsureSdlVideo();
