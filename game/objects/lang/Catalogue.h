// Every text of the game, topic by topic, in the order the build writes
// them.
#pragma once

#include "game/objects/lang/TextTable.h"
#include "game/objects/lang/TextsArcade.h"
#include "game/objects/lang/TextsBriefings.h"
#include "game/objects/lang/TextsCharacters.h"
#include "game/objects/lang/TextsCredits.h"
#include "game/objects/lang/TextsHud.h"
#include "game/objects/lang/TextsLoadout.h"
#include "game/objects/lang/TextsMenus.h"
#include "game/objects/lang/TextsMissions.h"
#include "game/objects/lang/TextsResults.h"
#include "game/objects/lang/TextsSettingValues.h"
#include "game/objects/lang/TextsSettings.h"

namespace game::texts {

inline const Topic kCatalogue[] = {
    TopicOf(kCharacterTexts),
    TopicOf(kSettingsTexts),
    TopicOf(kSettingValueTexts),
    TopicOf(kMenuTexts),
    TopicOf(kMissionTexts, kMissionCopies),
    TopicOf(kBriefingTexts),
    TopicOf(kLoadoutTexts),
    TopicOf(kArcadeTexts),
    TopicOf(kHudTexts),
    TopicOf(kResultTexts),
    TopicOf(kCreditTexts),
};

}  // namespace game::texts
