// Saved games: a snapshot of the whole running game (run state, global
// variables, cameras, every running room with its instances, virtual keys)
// written into a data buffer, and brought back at the start of the next
// step.
//
// A load reads and checks the whole snapshot before it replaces anything:
// a save cut short or damaged leaves the running game as it was and logs a
// warning.
#pragma once

#include <cstdint>

class IBuffer;

// The snapshot's first word.
constexpr int32_t GAME_SAVE_MARKER = 852;

// game_save: the snapshot written to the save-area file in one atomic write
// (a failure mid-write leaves the old file whole). False, with a warning,
// when the game cannot be saved or the file not written.
bool SaveGame(const char* name);
// game_save_buffer: the snapshot at the buffer's position; false when the
// buffer does not exist or the game cannot be saved.
bool SaveGameToBuffer(int32_t bufferIndex);
// The snapshot itself. False (nothing written) when a running room has a
// physics world: "ERROR: game_save unavailable for rooms using physics" is
// then shown as a fatal error.
bool WriteGameSnapshot(IBuffer& buffer);

// game_load: reads the file (save area first, then the bundle) into a new
// buffer and queues it; the buffer is freed once the load was applied.
void LoadGame(const char* name);
// game_load_buffer: queues the buffer (which stays the caller's); false
// when a load is already queued or the buffer does not exist.
bool QueueGameLoad(int32_t bufferIndex);
// Applies a queued load (start of each step); true when every block was
// read and the game replaced. Nothing pending: false.
bool ApplyPendingGameLoad();
// Room-change code -300: loads the saved game a request named (none: no-op).
void LoadPendingGame();

// Checks and applies a snapshot at the buffer's position at once (the
// pending load's worker; tests).
bool ApplyGameSnapshot(IBuffer& buffer);
