// The audio module's two debug displays, drawn by the debug overlay while
// its flags ask for them: the mixer's sources and the sync-group view. Not
// built yet: each says so once on the debug console.
#pragma once

// The sources of the mixer, one line each (overlay flag 0x10).
void DrawAudioDebug();
// The sync group chosen by audio_sync_group_debug (overlay flag 0x20).
void DrawAudioSyncGroupDebug();
