// Texts of the pause layer: page titles and the row labels of the pause
// menu, the settings menu and the six settings pages, by page and entry.
// Labels that read alike in English are separate texts: a language may
// word them apart (the two SPECIAL WEAPON rows, the RESET rows).
#pragma once

#include "game/objects/lang/TextTable.h"

namespace game::texts {

inline const Text kSettingsTexts[] = {
    // Page titles, pause_title[page].
    {v::pause_title, 0, kWhole, {"PAUSED", "PAUSE", "PAUSE", "ПАУЗА", "暂停", "PAUSED"}},
    {v::pause_title, 1, kWhole, {"SETTINGS", "OPTIONS", "EINSTELLUNGEN", "НАСТРОЙКИ", "设置", "SETTINGS"}},
    {v::pause_title, 2, kWhole,
     {"GAME SETTINGS", "OPTIONS DE JEU", "SPIELEINSTELLUNGEN", "НАСТРОЙКИ ИГРЫ", "游戏设置", "ゲーム設定"}},
    {v::pause_title, 3, kWhole,
     {"KEYBOARD SETTINGS", "OPTIONS CLAVIER", "TASTATUREINSTELLUNGEN", "НАСТРОЙКИ КЛАВИАТУРЫ", "键盘设置", "キーボード設定"}},
    {v::pause_title, 4, kWhole,
     {"CONTROLLER SETTINGS", "OPTIONS MANETTE", "CONTROLLER-EINSTELLUNGEN", "НАСТРОЙКИ ГЕЙМПАДА", "手柄设置", "ゲームパッド設定"}},
    {v::pause_title, 5, kWhole,
     {"VIDEO SETTINGS", "OPTIONS VIDÉO", "GRAFIKEINSTELLUNGEN", "НАСТРОЙКИ ВИДЕО", "画面设置", "ビデオ設定"}},
    {v::pause_title, 6, kWhole,
     {"AUDIO SETTINGS", "OPTIONS AUDIO", "AUDIOEINSTELLUNGEN", "НАСТРОЙКИ ЗВУКА", "音频设置", "オーディオ設定"}},
    {v::pause_title, 7, kWhole,
     {"ACCESSIBILITY", "ACCESSIBILITÉ", "BARRIEREFREIHEIT", "ДОСТУПНОСТЬ", "辅助功能", "ACCESSIBILITY"}},
    // Page 0, the pause menu; written with one index, read as [0, j].
    {v::pause_button, 0, kWhole, {"RESUME GAME", "REPRENDRE", "WEITERSPIELEN", "ПРОДОЛЖИТЬ", "继续游戏", "RESUME GAME"}},
    {v::pause_button, 1, kWhole, {"SETTINGS", "OPTIONS", "EINSTELLUNGEN", "НАСТРОЙКИ", "设置", "SETTINGS"}},
    {v::pause_button, 2, kWhole, {"RESTART", "RECOMMENCER", "NEUSTART", "ЗАНОВО", "重新开始", "RESTART"}},
    {v::pause_button, 3, kWhole,
     {"ABANDON MISSION", "ABANDONNER LA MISSION", "MISSION ABBRECHEN", "ПОКИНУТЬ МИССИЮ", "放弃任务", "ABANDON MISSION"}},
    // Page 1, the settings menu; Japanese leaves its BACK to English.
    {v::pause_button, 1, 0, {"GAME", "JEU", "SPIEL", "ИГРА", "游戏", "GAME"}},
    {v::pause_button, 1, 1, {"KEYBOARD", "CLAVIER", "TASTATUR", "КЛАВИАТУРА", "键盘", "KEYBOARD"}},
    {v::pause_button, 1, 2, {"CONTROLLER", "MANETTE", "CONTROLLER", "ГЕЙМПАД", "手柄", "GAMEPAD"}},
    {v::pause_button, 1, 3, {"VIDEO", "VIDÉO", "GRAFIK", "ВИДЕО", "画面", "VIDEO"}},
    {v::pause_button, 1, 4, {"AUDIO", "SON", "AUDIO", "ЗВУК", "音频", "AUDIO"}},
    {v::pause_button, 1, 5,
     {"ACCESSIBILITY", "ACCESSIBILITÉ", "BARRIEREFREIHEIT", "ДОСТУПНОСТЬ", "辅助功能", "ACCESSIBILITY"}},
    {v::pause_button, 1, 6, {"BACK", "RETOUR", "ZURÜCK", "НАЗАД", "返回", nullptr}},
    // Page 2, game settings.
    {v::pause_button, 2, 0, {"LANGUAGE", "LANGUE", "SPRACHE", "ЯЗЫК", "语言", "言語"}},
    {v::pause_button, 2, 1,
     {"TEXT SPEED", "VITESSE DU TEXTE", "TEXTGESCHWINDIGKEIT", "СКОРОСТЬ ТЕКСТА", "文字速度", "テキスト速度"}},
    {v::pause_button, 2, 2, {"CAMERA SHAKE", "TREMBLEMENT CAMÉRA", "KAMERAWACKELN", "ТРЯСКА КАМЕРЫ", "镜头震动", "画面の揺れ"}},
    {v::pause_button, 2, 3, {"RANK DISPLAY", "AFFICHAGE DU RANG", "RANGANZEIGE", "ПОКАЗ РАНГА", "评级显示", "ランク表示"}},
    {v::pause_button, 2, 4, {"BACK", "RETOUR", "ZURÜCK", "НАЗАД", "返回", "BACK"}},
    {v::pause_button, 2, 5,
     {"CAMERA ROTATION", "ROTATION CAMÉRA", "KAMERADREHUNG", "ВРАЩЕНИЕ КАМЕРЫ", "镜头旋转", "カメラ回転"}},
    // Page 3, keyboard settings; entry 2 is borrowed by the intro's tips.
    {v::pause_button, 3, 0, {"KEYBOARD LAYOUT", "DISPOSITION CLAVIER", "TASTATURLAYOUT", "РАСКЛАДКА", "键盘布局", "キー配列"}},
    {v::pause_button, 3, 1, {"BANK TYPE", "TYPE DE VIRAGE", "KURVENSTEUERUNG", "ТИП КРЕНА", "转向方式", "旋回タイプ"}},
    {v::pause_button, 3, 2, {"TOGGLE", "BASCULE", "UMSCHALTEN", "ПЕРЕКЛЮЧЕНИЕ", "切换", "切り替え"}},
    {v::pause_button, 3, 3, {"THRUST", "POUSSÉE", "SCHUB", "ТЯГА", "推进", "推進"}},
    {v::pause_button, 3, 4, {"AFTERBURN", "POSTCOMBUSTION", "NACHBRENNER", "ФОРСАЖ", "加力", "アフターバーナー"}},
    {v::pause_button, 3, 5, {"BANK LEFT", "VIRAGE À GAUCHE", "LINKSKURVE", "КРЕН ВЛЕВО", "左转", "左旋回"}},
    {v::pause_button, 3, 6, {"BANK RIGHT", "VIRAGE À DROITE", "RECHTSKURVE", "КРЕН ВПРАВО", "右转", "右旋回"}},
    {v::pause_button, 3, 7, {"MINIGUN", "MITRAILLEUSE", "MINIGUN", "ПУЛЕМЁТ", "机枪", "ミニガン"}},
    {v::pause_button, 3, 8, {"SPECIAL WEAPON", "ARME SPÉCIALE", "SPEZIALWAFFE", "СПЕЦОРУЖИЕ", "特殊武器", "特殊兵装"}},
    {v::pause_button, 3, 9, {"DODGE ROLL", "TONNEAU", "AUSWEICHROLLE", "БОЧКА", "闪避翻滚", "回避ロール"}},
    {v::pause_button, 3, 10,
     {"RESET TO DEFAULT", "PAR DÉFAUT", "AUF STANDARDEINSTELLUNGEN ZURÜCKSETZEN", "СБРОСИТЬ НАСТРОЙКИ", "恢复默认",
      "初期設定に戻す"}},
    {v::pause_button, 3, 11, {"BACK", "RETOUR", "ZURÜCK", "НАЗАД", "返回", "BACK"}},
    // Page 4, controller settings; it has no entry 4.
    {v::pause_button, 4, 0, {"VIBRATION", "VIBRATION", "VIBRATION", "ВИБРАЦИЯ", "振动", "振動"}},
    {v::pause_button, 4, 1, {"BANK TYPE", "TYPE DE VIRAGE", "KURVENSTEUERUNG", "ТИП КРЕНА", "转向方式", "旋回タイプ"}},
    {v::pause_button, 4, 2, {"DEAD ZONE", "ZONE MORTE", "TOTZONE", "МЁРТВАЯ ЗОНА", "摇杆死区", "デッドゾーン"}},
    {v::pause_button, 4, 3, {"INVERT Y", "INVERSER Y", "Y INVERTIEREN", "ИНВЕРСИЯ Y", "反转Y轴", "Y軸反転"}},
    {v::pause_button, 4, 5, {"THRUST", "POUSSÉE", "SCHUB", "ТЯГА", "推进", "推進"}},
    {v::pause_button, 4, 6, {"AFTERBURN", "POSTCOMBUSTION", "NACHBRENNER", "ФОРСАЖ", "加力", "アフターバーナー"}},
    {v::pause_button, 4, 7, {"MINIGUN", "MITRAILLEUSE", "MINIGUN", "ПУЛЕМЁТ", "机枪", "ミニガン"}},
    {v::pause_button, 4, 8,
     {"SPECIAL WEAPON", "UTILISER ARME", "WAFFE EINSETZEN", "ПРИМЕНИТЬ ОРУЖИЕ", "使用武器", "兵装を使用"}},
    {v::pause_button, 4, 9, {"DODGE ROLL", "TONNEAU", "AUSWEICHROLLE", "БОЧКА", "闪避翻滚", "回避ロール"}},
    {v::pause_button, 4, 10,
     {"RESET TO DEFAULT", "PAR DÉFAUT", "AUF STANDARDEINSTELLUNGEN ZURÜCKSETZEN", "СБРОСИТЬ НАСТРОЙКИ", "恢复默认",
      "初期設定に戻す"}},
    {v::pause_button, 4, 11, {"BACK", "RETOUR", "ZURÜCK", "НАЗАД", "返回", "BACK"}},
    // Page 5, video settings.
    {v::pause_button, 5, 0, {"FULLSCREEN", "PLEIN ÉCRAN", "VOLLBILD", "ПОЛНЫЙ ЭКРАН", "全屏", "フルスクリーン"}},
    {v::pause_button, 5, 1, {"VSYNC", "SYNCHRO VERTICALE", "VSYNC", "ВЕРТ. СИНХРОНИЗАЦИЯ", "垂直同步", "垂直同期"}},
    {v::pause_button, 5, 2, {"EFFECTS", "EFFETS", "EFFEKTE", "ЭФФЕКТЫ", "特效", "エフェクト"}},
    {v::pause_button, 5, 3, {"HD SCALING", "MISE À L'ÉCHELLE HD", "HD-SKALIERUNG", "HD-МАСШТАБ", "高清缩放", "HDスケーリング"}},
    {v::pause_button, 5, 4, {"BACK", "RETOUR", "ZURÜCK", "НАЗАД", "返回", "BACK"}},
    // Page 6, audio settings.
    {v::pause_button, 6, 0,
     {"SFX VOLUME", "VOLUME DES EFFETS", "EFFEKTLAUTSTÄRKE", "ГРОМКОСТЬ ЭФФЕКТОВ", "音效音量", "効果音の音量"}},
    {v::pause_button, 6, 1,
     {"MUSIC VOLUME", "VOLUME DE LA MUSIQUE", "MUSIKLAUTSTÄRKE", "ГРОМКОСТЬ МУЗЫКИ", "音乐音量", "音楽の音量"}},
    {v::pause_button, 6, 2, {"BACK", "RETOUR", "ZURÜCK", "НАЗАД", "返回", "BACK"}},
    // Page 7, accessibility; the UI row is the one German label in
    // ordinary case.
    {v::pause_button, 7, 0, {"INVINCIBILITY", "INVINCIBILITÉ", "UNVERWUNDBARKEIT", "НЕУЯЗВИМОСТЬ", "无敌", "無敵"}},
    {v::pause_button, 7, 1, {"EVADE WINDOW", "FENÊTRE D'ESQUIVE", "AUSWEICHFENSTER", "ОКНО УКЛОНЕНИЯ", "闪避窗口", "回避猶予"}},
    {v::pause_button, 7, 2,
     {"MINIGUN TOGGLE", "MITRAILLEUSE EN CONTINU", "MINIGUN UMSCHALTEN", "ПУЛЕМЁТ БЕЗ УДЕРЖАНИЯ", "机枪切换", "ミニガン切り替え"}},
    {v::pause_button, 7, 3,
     {"THRUST TOGGLE", "POUSSÉE EN CONTINU", "SCHUB UMSCHALTEN", "ТЯГА БЕЗ УДЕРЖАНИЯ", "推进切换", "推進切り替え"}},
    {v::pause_button, 7, 4,
     {"AFTERBURN TOGGLE", "POSTCOMBUSTION EN CONTINU", "NACHBRENNER UMSCHALTEN", "ФОРСАЖ БЕЗ УДЕРЖАНИЯ", "加力切换",
      "アフターバーナー切り替え"}},
    {v::pause_button, 7, 5,
     {"STROBE EFFECTS", "EFFETS STROBOSCOPIQUES", "STROBOSKOPEFFEKTE", "СТРОБОСКОПИЧЕСКИЕ ЭФФЕКТЫ", "频闪效果", "点滅エフェクト"}},
    {v::pause_button, 7, 6, {"UI", "IU", "Benutzeroberfläche", "ИНТЕРФЕЙС", "界面", "UI"}},
    {v::pause_button, 7, 7,
     {"RESET TO DEFAULT", "PAR DÉFAUT", "AUF STANDARD ZURÜCKSETZEN", "ПО УМОЛЧАНИЮ", "恢复默认", "初期設定に戻す"}},
    {v::pause_button, 7, 8, {"BACK", "RETOUR", "ZURÜCK", "НАЗАД", "返回", "BACK"}},
};

}  // namespace game::texts
