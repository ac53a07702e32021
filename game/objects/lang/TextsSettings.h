// Texts of the pause layer: page titles and the row labels of the pause
// menu, the settings menu and the game and keyboard settings pages.
#pragma once

#include "game/objects/lang/TextTable.h"

namespace game::texts {

inline const Text kSettingsTexts[] = {
    // Page titles, pause_title[page].
    {v::pause_title, 0, kWhole, {"PAUSED", "PAUSE", "PAUSE", "ПАУЗА", "暂停", "ポーズ"}},
    {v::pause_title, 1, kWhole, {"SETTINGS", "OPTIONS", "EINSTELLUNGEN", "НАСТРОЙКИ", "设置", "設定"}},
    {v::pause_title, 2, kWhole, {"GAME SETTINGS", "OPTIONS DE JEU", "SPIEL", "ИГРА", "游戏设置", "ゲーム設定"}},
    {v::pause_title, 3, kWhole, {"KEYBOARD SETTINGS", "CLAVIER", "TASTATUR", "КЛАВИАТУРА", "键盘设置", "キーボード設定"}},
    {v::pause_title, 4, kWhole, {"CONTROLLER SETTINGS", "MANETTE", "CONTROLLER", "ГЕЙМПАД", "手柄设置", "コントローラー設定"}},
    {v::pause_title, 5, kWhole, {"VIDEO SETTINGS", "VIDÉO", "GRAFIK", "ВИДЕО", "画面设置", "ビデオ設定"}},
    {v::pause_title, 6, kWhole, {"AUDIO SETTINGS", "SON", "AUDIO", "ЗВУК", "音频设置", "オーディオ設定"}},
    {v::pause_title, 7, kWhole, {"ACCESSIBILITY", "ACCESSIBILITÉ", "BARRIEREFREIHEIT", "ДОСТУПНОСТЬ", "辅助功能", "アクセシビリティ"}},
    // Page 0, the pause menu; written with one index, read as [0, j].
    {v::pause_button, 0, kWhole, {"RESUME GAME", "REPRENDRE", "WEITERSPIELEN", "ПРОДОЛЖИТЬ", "继续游戏", "ゲームに戻る"}},
    {v::pause_button, 1, kWhole, {"SETTINGS", "OPTIONS", "EINSTELLUNGEN", "НАСТРОЙКИ", "设置", "設定"}},
    {v::pause_button, 2, kWhole, {"RESTART", "RECOMMENCER", "NEUSTART", "ЗАНОВО", "重新开始", "リスタート"}},
    {v::pause_button, 3, kWhole, {"ABANDON MISSION", "ABANDONNER", "MISSION ABBRECHEN", "ПОКИНУТЬ МИССИЮ", "放弃任务", "任務を放棄"}},
    // Page 1, the settings menu.
    {v::pause_button, 1, 0, {"GAME", "JEU", "SPIEL", "ИГРА", "游戏", "ゲーム"}},
    {v::pause_button, 1, 1, {"KEYBOARD", "CLAVIER", "TASTATUR", "КЛАВИАТУРА", "键盘", "キーボード"}},
    {v::pause_button, 1, 2, {"CONTROLLER", "MANETTE", "CONTROLLER", "ГЕЙМПАД", "手柄", "コントローラー"}},
    {v::pause_button, 1, 3, {"VIDEO", "VIDÉO", "GRAFIK", "ВИДЕО", "画面", "ビデオ"}},
    {v::pause_button, 1, 4, {"AUDIO", "SON", "AUDIO", "ЗВУК", "音频", "オーディオ"}},
    {v::pause_button, 1, 5, {"ACCESSIBILITY", "ACCESSIBILITÉ", "BARRIEREFREIHEIT", "ДОСТУПНОСТЬ", "辅助功能", "アクセシビリティ"}},
    {v::pause_button, 1, 6, {"BACK", "RETOUR", "ZURÜCK", "НАЗАД", "返回", "戻る"}},
    // Page 2, game settings.
    {v::pause_button, 2, 0, {"LANGUAGE", "LANGUE", "SPRACHE", "ЯЗЫК", "语言", "言語"}},
    {v::pause_button, 2, 1, {"TEXT SPEED", "VITESSE DU TEXTE", "TEXTTEMPO", "СКОРОСТЬ ТЕКСТА", "文字速度", "テキスト速度"}},
    {v::pause_button, 2, 2, {"CAMERA SHAKE", "TREMBLEMENT", "KAMERAWACKELN", "ТРЯСКА КАМЕРЫ", "镜头震动", "画面の揺れ"}},
    {v::pause_button, 2, 3, {"RANK DISPLAY", "AFFICHAGE DU RANG", "RANGANZEIGE", "ПОКАЗ РАНГА", "评级显示", "ランク表示"}},
    {v::pause_button, 2, 4, {"BACK", "RETOUR", "ZURÜCK", "НАЗАД", "返回", "戻る"}},
    {v::pause_button, 2, 5, {"CAMERA ROTATION", "ROTATION CAMÉRA", "KAMERADREHUNG", "ВРАЩЕНИЕ КАМЕРЫ", "镜头旋转", "カメラ回転"}},
    // Page 3, keyboard settings; entry 2 is borrowed by the intro's tips.
    {v::pause_button, 3, 0, {"KEYBOARD LAYOUT", "DISPOSITION", "TASTENBELEGUNG", "РАСКЛАДКА", "键盘布局", "キー配列"}},
    {v::pause_button, 3, 1, {"BANK TYPE", "TYPE DE VIRAGE", "KURVENSTEUERUNG", "ТИП КРЕНА", "转向方式", "旋回タイプ"}},
    {v::pause_button, 3, 2, {"TOGGLE", "BASCULE", "UMSCHALTEN", "ПЕРЕКЛЮЧЕНИЕ", "切换", "切り替え"}},
    {v::pause_button, 3, 3, {"THRUST", "POUSSÉE", "SCHUB", "ТЯГА", "推进", "推力"}},
    {v::pause_button, 3, 4, {"AFTERBURN", "POSTCOMBUSTION", "NACHBRENNER", "ФОРСАЖ", "加力", "アフターバーナー"}},
    {v::pause_button, 3, 5, {"BANK LEFT", "VIRAGE GAUCHE", "LINKS KURVEN", "КРЕН ВЛЕВО", "左转", "左旋回"}},
    {v::pause_button, 3, 6, {"BANK RIGHT", "VIRAGE DROITE", "RECHTS KURVEN", "КРЕН ВПРАВО", "右转", "右旋回"}},
    {v::pause_button, 3, 7, {"MINIGUN", "MITRAILLEUSE", "MINIGUN", "ПУЛЕМЁТ", "机枪", "ミニガン"}},
    {v::pause_button, 3, 8, {"SPECIAL WEAPON", "ARME SPÉCIALE", "SPEZIALWAFFE", "СПЕЦОРУЖИЕ", "特殊武器", "特殊兵装"}},
    {v::pause_button, 3, 9, {"DODGE ROLL", "TONNEAU", "AUSWEICHROLLE", "БОЧКА", "闪避翻滚", "回避ロール"}},
    {v::pause_button, 3, 10, {"RESET TO DEFAULT", "PAR DÉFAUT", "STANDARD WIEDERHERSTELLEN", "ПО УМОЛЧАНИЮ", "恢复默认", "初期設定に戻す"}},
    {v::pause_button, 3, 11, {"BACK", "RETOUR", "ZURÜCK", "НАЗАД", "返回", "戻る"}},
};

}  // namespace game::texts
