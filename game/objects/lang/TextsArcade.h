// Texts of the arcade mode: the start menu's best results and the word an
// upgrade card puts beside the item it replaces. The replace word carries
// the space on the side where the item's name comes (see
// module_replace_first).
#pragma once

#include "game/objects/lang/TextTable.h"

namespace game::texts {

inline const Text kArcadeTexts[] = {
    {v::txt_best_score, kWhole, kWhole, {"BEST SCORE", "MEILLEUR SCORE", "BESTWERT", "ЛУЧШИЙ СЧЁТ", "最高分", "ベストスコア"}},
    {v::txt_best_wave, kWhole, kWhole, {"TOP WAVE", "VAGUE MAX", "HÖCHSTE WELLE", "ЛУЧШАЯ ВОЛНА", "最高波次", "最高ウェーブ"}},
    {v::card_type_replace, kWhole, kWhole, {"REPLACE ", "REMPLACE ", " ERSETZEN", "ЗАМЕНА ", "替换 ", "と交換"}},
};

}  // namespace game::texts
