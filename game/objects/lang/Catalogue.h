// Every text of the game, topic by topic, in the order the build writes
// them.
#pragma once

#include "game/objects/lang/TextTable.h"
#include "game/objects/lang/TextsArcade.h"
#include "game/objects/lang/TextsCharacters.h"
#include "game/objects/lang/TextsSettings.h"

namespace game::texts {

inline const Topic kCatalogue[] = {
    TopicOf(kSettingsTexts),
    TopicOf(kArcadeTexts),
    TopicOf(kCharacterTexts),
};

}  // namespace game::texts
