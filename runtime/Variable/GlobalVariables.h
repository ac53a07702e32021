// The global family of built-in variables: the running script's arguments,
// the current room with its backgrounds and views, input state, time, the
// event being run, the game's identity and folders, score, lives and health,
// error state and a few constants. Their getters and setters ignore the
// instance they are given.
//
// Also here: the game state that only these variables reach (score, lives,
// health, the show flags and captions, cursor sprite, transition kind, font
// texture page size) and the working directory.
#pragma once

#include <cstdint>

struct ScriptValue;
struct SharedString;

// Registers the family after the per-instance one, recording
// FirstGlobalBuiltinVariable first and ending with the platform module's
// variables.
void RegisterGlobalBuiltinVariables();

// ---------------------------------------------------------------------------
// Game state

// Score, lives and health with their display settings. Saved with a saved
// game and reset when a game starts.
struct GameScoreRecord {
  int32_t score;
  int32_t lives;
  double health;
  bool showScore;
  bool showLives;
  bool showHealth;
  bool scoreDisplayMarker;  // set by every write of show_score
  // The caption texts, each holding one reference; null for none.
  SharedString* captionScore;
  SharedString* captionLives;
  SharedString* captionHealth;
};
extern GameScoreRecord GameScore;

// The start of a game: score, lives and health 0, show_score on and the
// others off, the marker clear, no captions.
void ResetGameScore();

extern int32_t CursorSprite;
extern int32_t TransitionKind;
extern int32_t FontTexturePageSize;  // 1,024 at start

// ---------------------------------------------------------------------------
// Folders

// Computes the working directory from the game data file's path, once: the
// text up to and including its last "/" or, without one, its last "\"; an
// empty text when neither occurs. A found directory is logged on the debug
// console. Later calls change nothing.
void ComputeWorkingDirectory(const char* dataFilePath);
const char* WorkingDirectory();

// Stores the text as a string value that ends with a backslash: one is
// appended when the text ends with neither "/" nor "\". The value's old
// content is released.
void SetValueDirectoryText(ScriptValue& value, const char* text);
