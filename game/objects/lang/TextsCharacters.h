// Speaker names, the start prompts of the take-off and the scenes, and the
// HUD's tutorial tips. Names stay in Latin letters where the language keeps
// them; two call signs are never translated.
#pragma once

#include "game/objects/lang/TextTable.h"

namespace game::texts {

inline const Text kCharacterTexts[] = {
    {v::char_name_pilot, kWhole, kWhole, {"Ash", "Ash", "Ash", "Эш", "艾什", "Ash"}},
    {v::char_name_captain, kWhole, kWhole, {"Captain", "Capitaine", "Captain", "Капитан", "舰长", "Captain"}},
    {v::char_name_engineer, kWhole, kWhole, {"Lem", "Lem", "Lem", "Лем", "莱姆", "Lem"}},
    {v::char_name_sailor, kWhole, kWhole, {"Sailor", "Matelot", "Matrose", "Матрос", "水手", "Sailor"}},
    {v::char_name_rival, kWhole, kWhole, {"Pierce", "Pierce", "Pierce", "Пирс", "皮尔斯", "Pierce"}},
    {v::char_name_blackknight, kWhole, kWhole,
     {"Black Knight", "Chevalier Noir", "Black Knight", "Чёрный рыцарь", "黑骑士", "Black Knight"}},
    {v::char_name_gin, kWhole, kWhole, {"Gin", "Gin", "Gin", "Джин", "金", "Gin"}},
    {v::char_name_peter, kWhole, kWhole, {"Peter", "Peter", "Peter", "Питер", "彼得", "Peter"}},
    {v::char_name_steve, kWhole, kWhole, {"Steve", "Steve", "Steve", "Стив", "史蒂夫", "Steve"}},
    {v::char_name_hex, kWhole, kWhole, {"Hex", "Hex", "Hex", "Хекс", "赫克斯", "Hex"}},
    {v::char_name_lex, kWhole, kWhole, {"Lex", "Lex", "Lex", "Лекс", "莱克斯", "Lex"}},
    {v::char_name_ai, kWhole, kWhole,
     {"V4-NTR-3L AI", "IA V4-NTR-3L", "V4-NTR-3L AI", "ИИ V4-NTR-3L", "V4-NTR-3L AI", "V4-NTR-3L AI"}},
    {v::char_name_aegis, kWhole, kWhole, {"AEGIS", "AEGIS", "AEGIS", "ЭГИДА", "AEGIS", "AEGIS"}},
    {v::char_name_colonel, kWhole, kWhole,
     {"Colonel Hardaway", "Colonel Hardaway", "Oberst Hardaway", "Полковник Хардуэй", "哈达威上校", "Colonel Hardaway"}},
    {v::char_name_vantrel, kWhole, kWhole, {"VANTREL_01", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {v::char_name_noname, kWhole, kWhole, {"???", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {v::char_name_locked, kWhole, kWhole, {"LOCKED", "VERROUILLÉ", "GESPERRT", "ЗАКРЫТО", "未解锁", "ロック中"}},
    {v::holdtostart_pt1, kWhole, kWhole, {"Hold", "Maintenez", "Halten,", "Удерживайте", "按住", "Hold"}},
    {v::holdtostart_pt2, kWhole, kWhole,
     {"to start engine.", "pour démarrer le moteur", "um den Motor zu starten.", "чтобы запустить двигатель.",
      "启动引擎。", "エンジン起動"}},
    {v::prompt_press, kWhole, kWhole, {"[PRESS]", "[APPUYER]", "[DRÜCKEN]", "[НАЖМИТЕ]", "[按下]", "[PRESS]"}},
    {v::prompt_hold, kWhole, kWhole, {"[HOLD]", "[MAINTENIR]", "[HALTEN]", "[УДЕРЖИВАЙТЕ]", "[按住]", "[HOLD]"}},
    {v::prompt_skip, kWhole, kWhole, {"SKIP", "PASSER", "ÜBERSPRINGEN", "ПРОПУСТИТЬ", "跳过", "SKIP"}},
    {v::ttip_roll_to_evade, kWhole, kWhole,
     {"ROLL TO EVADE", "TONNEAU POUR ESQUIVER", "ROLLE ZUM AUSWEICHEN", "БОЧКА ДЛЯ УКЛОНЕНИЯ", "翻滚闪避", "ロールで回避"}},
    {v::ttip_rocket_single, kWhole, kWhole, {"ROCKET", "ROQUETTE", "RAKETE", "РАКЕТА", "火箭", "ロケット"}},
    {v::ttip_rocket_swarm, kWhole, kWhole,
     {"(HOLD)  ROCKET SWARM", "(MAINTENIR) SALVE DE ROQUETTES", "(HALTEN) RAKETENSCHWARM", "(УДЕРЖИВАТЬ) РОЙ РАКЕТ",
      "（按住）火箭齐射", "(HOLD)ロケット連射"}},
    {v::ttip_aim, kWhole, kWhole, {"AIM", "VISER", "ZIELEN", "ПРИЦЕЛ", "瞄准", "照準"}},
    {v::ttip_thrust, kWhole, kWhole, {"THRUST", "POUSSÉE", "SCHUB", "ТЯГА", "推力", "推進"}},
    {v::ttip_waypoint, kWhole, kWhole,
     {"GO  TO  WAYPOINT", "ALLER AU POINT DE PASSAGE", "ZUM WEGPUNKT", "К ТОЧКЕ МАРШРУТА", "前往航点", "ウェイポイントへ"}},
    {v::ttip_nextwaypoint, kWhole, kWhole,
     {"GO  TO  NEXT  WAYPOINT", "ALLER AU POINT SUIVANT", "ZUM NÄCHSTEN WEGPUNKT", "К СЛЕДУЮЩЕЙ ТОЧКЕ", "前往下一个航点",
      "次のウェイポイントへ"}},
    {v::ttip_afterburn, kWhole, kWhole, {"AFTERBURN", "POSTCOMBUSTION", "NACHBRENNER", "ФОРСАЖ", "加力", "アフターバーナー"}},
    {v::ttip_lastwaypoint, kWhole, kWhole,
     {"GO  TO  LAST  WAYPOINT", "ALLER AU DERNIER POINT", "ZUM LETZTEN WEGPUNKT", "К ПОСЛЕДНЕЙ ТОЧКЕ", "前往最后航点",
      "最後のウェイポイントへ"}},
    {v::ttip_roll, kWhole, kWhole, {"DODGE ROLL", "TONNEAU", "AUSWEICHROLLE", "УКЛОНЕНИЕ БОЧКОЙ", "闪避翻滚", "回避ロール"}},
    {v::ttip_shoot, kWhole, kWhole, {"SHOOT", "TIRER", "SCHIESSEN", "ОГОНЬ", "射击", "射撃"}},
    {v::ttip_destroyenemies, kWhole, kWhole,
     {"DESTROY  ENEMIES", "DÉTRUIRE LES ENNEMIS", "FEINDE ZERSTÖREN", "УНИЧТОЖИТЬ ВРАГОВ", "摧毁敌人", "敵を撃破"}},
    {v::ttip_activate_targets, kWhole, kWhole,
     {"ACTIVATE ALL TARGETS", "ACTIVER TOUTES LES CIBLES", "ALLE ZIELE AKTIVIEREN", "АКТИВИРУЙТЕ ВСЕ ЦЕЛИ", "激活所有目标",
      "全ターゲットを起動"}},
};

}  // namespace game::texts
