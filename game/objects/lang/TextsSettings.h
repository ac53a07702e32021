// Texts of the settings pages.
#pragma once

#include "game/objects/lang/TextTable.h"

namespace game::texts {

inline const Text kSettingsTexts[] = {
    {v::settings_title, kWhole, kWhole, {"SETTINGS", "PARAMÈTRES", "EINSTELLUNGEN", "НАСТРОЙКИ", "设置", "設定"}},
};

}  // namespace game::texts
