// sc_dial_return_character_inmission(line, speaker, mood, side): the radio
// cast: the speaker's name, voice and portrait sprites for one sheet line.
#include "game/scripts/CharacterTable.h"

namespace {

using namespace game;
using dialogue::MoodRow;
using dialogue::SpeakerRow;

constexpr MoodRow kPilot[] = {{{"Idle", "idle"}, 1173, 1166, 1171},         {{"Confused", "confused"}, 1167, 1166, 1171},
                              {{"Grin", "grin"}, 1168, 1166, 1169},         {{"Irritated", "irritated"}, 1170, 1166, 1171},
                              {{"Serious", "serious"}, 1172, 1166, 1171}};
constexpr MoodRow kCaptain[] = {{{"Idle", "idle"}, 1156, 1157, 1158},
                                {{"Angry", "angry"}, 1174, 1157, 1158},
                                {{"Surprised", "surprised"}, 1175, 1157, 1158}};
constexpr MoodRow kEngineer[] = {{{"Idle", "idle"}, 1213, 1212, 1214}, {{"Thinking", "thinking"}, 1215, 1212, 1214}};
constexpr MoodRow kSteve[] = {{{"Idle", "idle"}, 1189, 1186, 1190},
                              {{"Grin", "grin"}, 1187, 1186, 1188},
                              {{"Scared", "scared"}, 1210, 1277, 1211}};
// The lower-case lockdown keys carry two d's in the sheets that use them.
constexpr MoodRow kRival[] = {{{"Idle", "idle"}, 1182, 1181, 1185},
                              {{"Angry", "angry"}, 1180, 1181, 1185},
                              {{"Lockdown", "lockddown"}, 1183, 1277, 1184},
                              {{"Lockdown_normal", "lockddown_normal"}, 1183, 1277, 1185}};
constexpr MoodRow kHex[] = {{{"Idle", "idle"}, 1164, 1163, 1165}, {{"Angry", "angry"}, 1162, 1163, 1165}};
constexpr MoodRow kLex[] = {{{"Idle", "idle"}, 1160, 1159, 1161}};
// The generic radio voice: one speaker whose moods pick the crew it speaks for.
constexpr MoodRow kPeter[] = {
    {{"pilot_idle"}, 1194, 1192, 1193},    {{"pilot_proud"}, 1195, 1192, 1197},   {{"pilot_scared"}, 1196, 1192, 1193},
    {{"pilot_yelling"}, 1204, 1277, 1203}, {{"sailor_idle"}, 1199, 1192, 1193},   {{"sailor_angry"}, 1198, 1192, 1193},
    {{"sailor_scared"}, 1200, 1192, 1193}, {{"sailor_yelling"}, 1205, 1277, 1203}, {{"tank_idle"}, 1202, 1192, 1193},
    {{"tank_angry"}, 1201, 1192, 1193},    {{"tank_scared"}, 1191, 1192, 1193},   {{"tank_yelling"}, 1191, 1277, 1203}};
constexpr MoodRow kGin[] = {{{"Idle", "idle"}, 1179, 1177, 1176}};
constexpr MoodRow kGinShadows[] = {{{"Idle", "idle"}, 1178, 1277, 1277}};
constexpr MoodRow kAegis[] = {{{"Idle", "idle"}, 1207, 1208, 1209}};
constexpr MoodRow kAi[] = {{{"Idle", "idle"}, 1217, 1216, 1218}};
constexpr MoodRow kBlackKnight[] = {{{"Idle", "idle"}, 1219, 1220, 1277}};
constexpr MoodRow kEmpty[] = {{{"Idle", "idle"}, 1277, 1277, 1277}};

const SpeakerRow kSpeakers[] = {
    {{"Pilot", "pilot", "Ash"}, v::char_name_pilot, nullptr, 34, kPilot},
    {{"Captain", "captain"}, v::char_name_captain, nullptr, 34, kCaptain},
    {{"Engineer", "Lem"}, v::char_name_engineer, nullptr, 34, kEngineer},
    {{"Steve", "steve"}, v::char_name_steve, nullptr, 153, kSteve},
    {{"Pierce", "pierce", "Rival", "rival"}, v::char_name_rival, nullptr, 34, kRival},
    {{"Hex"}, v::char_name_hex, nullptr, 34, kHex},
    {{"Lex", "lex"}, v::char_name_lex, nullptr, 34, kLex},
    {{"Peter", "peter", "Baby", "baby"}, v::char_name_peter, nullptr, 34, kPeter},
    {{"Gin", "gin"}, v::char_name_gin, nullptr, 34, kGin},
    {{"Gin_shadows", "gin_shadows"}, std::nullopt, "???", 34, kGinShadows},
    {{"Aegis", "aegis"}, v::char_name_aegis, nullptr, 153, kAegis},
    {{"AI", "Ai", "ai"}, v::char_name_ai, nullptr, 153, kAi},
    {{"Black Knight", "BK"}, v::char_name_vantrel, nullptr, 155, kBlackKnight},
    {{"empty", "none"}, std::nullopt, "", 1277, kEmpty},
};

}  // namespace

GAME_SCRIPT(sc_dial_return_character_inmission) {
  dialogue::ApplyCharacterTable(self, {kSpeakers, 34}, argument);
  return 0;
}
