// The audio built-ins: the audio_* family of the audio engine, and the
// sound_*, cd_* and MCI_command built-ins of the older sound layer.
#pragma once

void RegisterSoundFunctions();
