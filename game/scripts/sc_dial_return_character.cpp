// sc_dial_return_character(line, speaker, mood, side): the conversation
// cast: the speaker's name, voice and portrait sprites for one sheet line.
#include "game/scripts/CharacterTable.h"

namespace {

using namespace game;
using dialogue::MoodRow;
using dialogue::SpeakerRow;

constexpr MoodRow kPilot[] = {
    {{"Idle", "idle"}, 1089, 1083, 1091},         {{"Unconfident", "unconfident"}, 1079, 1083, 1091},
    {{"Angry", "angry"}, 1080, 1081, 1082},       {{"Confident", "confident"}, 1084, 1277, 1085},
    {{"Determined", "determined"}, 1086, 1083, 1091}, {{"Disappointed", "disappointed"}, 1087, 1083, 1088},
    {{"Irritated", "irritated"}, 1090, 1083, 1091}, {{"Pissed", "pissed"}, 1092, 1083, 1091},
    {{"Sceptical", "sceptical"}, 1093, 1083, 1091}, {{"Serious", "serious"}, 1094, 1083, 1091},
    {{"Surprised", "surprised"}, 1095, 1083, 1091}, {{"Scared", "scared"}, 1096, 1277, 1277}};
constexpr MoodRow kCaptain[] = {{{"Idle", "idle"}, 1104, 1102, 1105},
                                {{"Troubled", "troubled"}, 1099, 1102, 1105},
                                {{"Angry", "angry"}, 1100, 1102, 1101},
                                {{"Confused", "confused"}, 1103, 1102, 1105},
                                {{"Irritated", "irritated"}, 1106, 1102, 1107}};
constexpr MoodRow kEngineer[] = {{{"Idle", "idle"}, 1109, 1117, 1115},
                                 {{"Mad", "mad"}, 1110, 1277, 1277},
                                 {{"Smug", "smug"}, 1112, 1111, 1113},
                                 {{"Thinking", "thinking"}, 1116, 1117, 1115},
                                 {{"Irritated", "irritated"}, 1118, 1117, 1114}};
// The knight's conversation rows show one placeholder picture for all three.
constexpr MoodRow kKnight[] = {{{"Idle", "idle"}, 1089, 1089, 1089}};
constexpr MoodRow kUnknown[] = {{{"Idle", "idle"}, 1089, 1277, 1277}};
constexpr MoodRow kRival[] = {{{"Idle", "idle"}, 1127, 1124, 1128},
                              {{"Angry", "angry"}, 1121, 1122, 1123},
                              {{"End_serious", "end_serious"}, 1125, 1124, 1128},
                              {{"End_unconfident", "end_unconfident"}, 1126, 1124, 1128},
                              {{"Pissed", "pissed"}, 1129, 1124, 1130},
                              {{"Proud", "proud"}, 1131, 1277, 1128},
                              {{"Serious", "serious"}, 1132, 1124, 1128},
                              {{"Smug", "smug"}, 1133, 1124, 1128}};
constexpr MoodRow kGin[] = {{{"Idle", "idle"}, 1138, 1137, 1140},
                            {{"Angry", "angry"}, 1136, 1137, 1140},
                            {{"Knife", "knife"}, 1139, 1137, 1140}};
constexpr MoodRow kEmpty[] = {{{"Idle", "idle"}, 1277, 1277, 1277}};
constexpr MoodRow kAegis[] = {{{"Idle", "idle"}, 1134, 1277, 1135}};
constexpr MoodRow kNonameSteve[] = {{{"Idle", "idle"}, 1143, 1277, 1277}, {{"Crosshands", "crosshands"}, 1144, 1277, 1277}};
constexpr MoodRow kNonameGin[] = {{{"Idle", "idle"}, 1138, 1277, 1277}};

const SpeakerRow kSpeakers[] = {
    {{"Pilot", "pilot", "Ash", "ash"}, v::char_name_pilot, nullptr, 154, kPilot},
    {{"Captain", "captain"}, v::char_name_captain, nullptr, 153, kCaptain},
    {{"Engineer", "Lem"}, v::char_name_engineer, nullptr, 154, kEngineer},
    {{"Black Knight"}, v::char_name_blackknight, nullptr, 153, kKnight},
    {{"Vantrel01"}, v::char_name_vantrel, nullptr, 153, kKnight},
    {{"???"}, std::nullopt, "???", 34, kUnknown},
    {{"Rival", "rival", "Pierce"}, v::char_name_rival, nullptr, 154, kRival},
    {{"Gin", "gin"}, v::char_name_gin, nullptr, 154, kGin},
    {{"empty", "none", "Steve"}, std::nullopt, "", 154, kEmpty},
    {{"Aegis", "aegis"}, v::char_name_aegis, nullptr, 154, kAegis},
    {{"noname_steve"}, v::char_name_noname, nullptr, 153, kNonameSteve},
    {{"noname_gin"}, v::char_name_noname, nullptr, 154, kNonameGin},
};

}  // namespace

GAME_SCRIPT(sc_dial_return_character) {
  dialogue::ApplyCharacterTable(self, {kSpeakers, 154}, argument);
  return 0;
}
