// Texts that name a player's results: the mission results screen's
// headings and statistics, the campaign map's unlock notices, the HUD's two
// multiplier meters, the arcade score screen's record labels and the arcade
// start menu's pilot choice. The readers draw the values themselves.
#pragma once

#include "game/objects/lang/TextTable.h"

namespace game::texts {

inline const Text kResultTexts[] = {
    {v::txt_vic_rank, kWhole, kWhole, {"RANK", "RANG", "RANG", "РАНГ", "评级", "RANK"}},
    {v::txt_vic_hits, kWhole, kWhole, {"HITS", "TOUCHÉ", "TREFFER", "ПОПАДАНИЯ", "命中", "HITS"}},
    {v::txt_vic_highscore, kWhole, kWhole,
     {"NEW HIGH SCORE", "NOUVEAU RECORD", "NEUER HIGHSCORE", "НОВЫЙ РЕКОРД", "新纪录", "NEW HIGH SCORE"}},
    // The translations announce a new weapon, English and Japanese a module.
    {v::txt_vic_unlock, kWhole, kWhole,
     {"NEW MODULE UNLOCKED", "NOUVELLE ARME DÉVERROUILLÉE", "NEUE WAFFE FREIGESCHALTET",
      "РАЗБЛОКИРОВАНО НОВОЕ ВООРУЖЕНИЕ", "新武器已解锁", "NEW MODULE UNLOCKED"}},
    {v::txt_vic_arcade, kWhole, kWhole,
     {"ARCADE MODE UNLOCKED", "MODE ARCADE DÉVERROUILLÉ", "ARCADE-MODUS FREIGESCHALTET", "АРКАДНЫЙ РЕЖИМ ОТКРЫТ",
      "街机模式已解锁", "アーケードモード解放"}},
    {v::txt_vic_continue, kWhole, kWhole,
     {"Press any button to continue", "Appuyez sur un bouton pour continuer", "Drücke eine Taste, um fortzufahren",
      "Нажмите любую кнопку, чтобы продолжить", "按任意键继续", "Press any button to continue"}},
    // Statistic labels, in the order the results list shows them.
    {v::txt_stat_time, kWhole, kWhole, {"Time", "Temps", "Zeit", "Время", "用时", "Time"}},
    {v::txt_stat_accuracy, kWhole, kWhole, {"Accuracy", "Précision", "Treffsicherheit", "Точность", "命中率", "命中率"}},
    {v::txt_stat_evasion_precision, kWhole, kWhole,
     {"Evasion precision", "Précision d'esquive", "Ausweichpräzision", "Точность уклонения", "闪避精度", "回避精度"}},
    {v::txt_stat_perfectevasion, kWhole, kWhole,
     {"Perfect evasions", "Esquives parfaites", "Perfekte Ausweichmanöver", "Идеальные уклонения", "完美闪避", "パーフェクト回避"}},
    {v::txt_stat_overcharge_time, kWhole, kWhole,
     {"Overcharged time", "Temps en surcharge", "Zeit überladen", "Время перегрузки", "超载时间", "オーバーチャージ時間"}},
    {v::txt_stat_backblast, kWhole, kWhole,
     {"Backblast kills", "Victimes du souffle arrière", "Abschüsse per Rückstoß", "Убийства выхлопом", "尾焰击杀",
      "後方噴射キル"}},
    {v::txt_stat_cut, kWhole, kWhole,
     {"Bandits cut in half", "Ennemis coupés en deux", "Halbierte Banditen", "Бандитов разрублено пополам", "被拦腰斩断的敌机",
      "真っ二つにした敵"}},
    {v::txt_stat_rocketshot, kWhole, kWhole,
     {"Rockets shot down", "Roquettes abattues", "Abgeschossene Raketen", "Сбито ракет", "击落火箭", "ロケット撃墜数"}},
    {v::txt_stat_airshot, kWhole, kWhole,
     {"Unguided airshots", "Tirs non guidés en vol", "Ungelenkte Lufttreffer", "Попадания неуправляемыми в воздухе",
      "非制导空中命中", "無誘導での空中命中"}},
    // The HUD joins a space, the multiplier and "x" to these.
    {v::multiplier_meter_combo, kWhole, kWhole, {"COMBO", "COMBO", "KOMBO", "КОМБО", "连击", "コンボ"}},
    {v::multiplier_meter_counter, kWhole, kWhole, {"COUNTER", "CONTRE", "GEGENANGRIFF", "КОНТРАТАКА", "反击", "カウンター"}},
    // The arcade score screen.
    {v::arcade_newbest, kWhole, kWhole,
     {"New best", "Nouveau record", "Neue Bestleistung", "Новый рекорд", "新纪录", "自己ベスト更新"}},
    {v::arcade_personalbest, kWhole, kWhole,
     {"Personal best", "Record personnel", "Persönliche Bestleistung", "Личный рекорд", "个人最佳", "自己ベスト"}},
    {v::arcade_kills, kWhole, kWhole, {"Kills", "Victimes", "Kills", "Убийства", "击杀", "撃墜数"}},
    {v::arcade_newcharacter, kWhole, kWhole,
     {"NEW CHARACTER UNLOCKED", "NOUVEAU PERSONNAGE DÉBLOQUÉ", "NEUER CHARAKTER FREIGESCHALTET",
      "ОТКРЫТ НОВЫЙ ПЕРСОНАЖ", "新角色已解锁", "新キャラクター解放"}},
    // The arcade start menu's pilot choice.
    {v::choose_merc, kWhole, kWhole,
     {"CHOOSE YOUR MERCENARY", "CHOISISSEZ VOTRE MERCENAIRE", "WÄHLE DEINEN SÖLDNER", "ВЫБЕРИТЕ НАЁМНИКА", "选择你的佣兵",
      "傭兵を選べ"}},
    {v::merc_desc_ash, kWhole, kWhole, {"Minigun", "Mitrailleuse", "Minigun", "Пулемёт", "机枪", "ミニガン"}},
    {v::merc_desc_lem, kWhole, kWhole, {"Flamethrower", "Lance-flammes", "Flammenwerfer", "Огнемёт", "火焰喷射器", "火炎放射器"}},
    {v::merc_desc_pierce, kWhole, kWhole,
     {"Pulse laser", "Laser à impulsions", "Pulslaser", "Импульсный лазер", "脉冲激光", "パルスレーザー"}},
    {v::merc_desc_gin, kWhole, kWhole,
     {"Coil gun", "Canon électromagnétique", "Spulenkanone", "Гаусс-пушка", "线圈炮", "コイルガン"}},
    {v::merc_desc_accel, kWhole, kWhole, {"ACCELERATION", "ACCÉLÉRATION", "BESCHLEUNIGUNG", "УСКОРЕНИЕ", "加速", "加速"}},
    {v::merc_desc_speed, kWhole, kWhole, {"SPEED", "VITESSE", "TEMPO", "СКОРОСТЬ", "速度", "速度"}},
    {v::merc_desc_turnspeed, kWhole, kWhole,
     {"TURN SPEED", "VITESSE DE VIRAGE", "WENDIGKEIT", "СКОРОСТЬ ПОВОРОТА", "转向速度", "旋回速度"}},
};

}  // namespace game::texts
