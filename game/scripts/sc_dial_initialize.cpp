// sc_dial_initialize(): turns global.dialogue_queue into the conversation's
// sheet, backdrop and next room and goes to the conversation room. Numbers
// without a conversation change nothing.
#include <optional>

#include "game/lang/Game.h"

namespace {

using namespace game;

constexpr int kConversationRoom = 10;
constexpr int kLateConversationRoom = 7;
constexpr int kDemoEndRoom = 14;
constexpr int kNoRoom = -1;

struct Conversation {
  int number;
  const char* sheet;  // nullptr: chosen by the conversation's own rule
  const char* backdrop;  // nullptr: the number -1, no 3D scene
  int nextRoom;
  int room;  // kNoRoom: stays in the current room
};

constexpr const char* kControlRoom = "_3d_control_room.dat";
constexpr const char* kAegisRoom = "aegis_room.dat";

// In the order the numbers are tested.
constexpr Conversation kConversations[] = {
    {0, "Dialogue/meet_engineer.csv", kControlRoom, 1, kConversationRoom},
    {1, "Dialogue/arrowhead_post_mission.csv", kControlRoom, 1, kConversationRoom},
    {2, nullptr, kControlRoom, 1, kConversationRoom},
    {3, "Dialogue/serpent.csv", kControlRoom, 1, kConversationRoom},
    {4, "Dialogue/hangar_intro.csv", "_3d_hangar.dat", 2, kConversationRoom},
    {5, "Dialogue/duel_lose.csv", kControlRoom, 1, kConversationRoom},
    {6, "Dialogue/duel_win.csv", kControlRoom, 1, kConversationRoom},
    {7, "Dialogue/hacking_and_reinforcements_post_mission.csv", kControlRoom, 1, kConversationRoom},
    {8, "Dialogue/sub_post_mission.csv", kControlRoom, 1, kConversationRoom},
    {12, "Dialogue/twin_jets_post_mission.csv", kControlRoom, 1, kConversationRoom},
    {9, "Dialogue/opening_cinematic_alt.csv", kControlRoom, 16, kConversationRoom},
    {10, "Dialogue/hoverdrive_overworld.csv", nullptr, -1, kNoRoom},
    {16, "Dialogue/swarm_hunt_domination_and_babysitter_post_mission.csv", kAegisRoom, 1, kConversationRoom},
    {17, "Dialogue/equal_force_post_mission.csv", kAegisRoom, 1, kConversationRoom},
    {18, "Dialogue/airshow_pre_mission.csv", kAegisRoom, 37, kConversationRoom},
    {19, "Dialogue/airshow_post_mission_dialogue.csv", kControlRoom, 1, kConversationRoom},
    {20, "Dialogue/armada_post_mission.csv", kControlRoom, 1, kConversationRoom},
    {21, "Dialogue/core_post_mission.csv", kControlRoom, 1, kConversationRoom},
    {22, "Dialogue/crab_post_mission.csv", kControlRoom, 1, kConversationRoom},
    {23, "Dialogue/survival_pre_mission.csv", kControlRoom, 40, kConversationRoom},
    {24, "Dialogue/survival_post_mission.csv", kControlRoom, 1, kConversationRoom},
    {25, "Dialogue/ginstory/gin_story_post_mission.csv", kControlRoom, 1, kConversationRoom},
    {26, "Dialogue/space_elevator_pre_mission.csv", kControlRoom, 36, kConversationRoom},
    {27, "Dialogue/black_knight_pre_mission.csv", kControlRoom, 64, kConversationRoom},
    {28, "Dialogue/black_knight_pre_mission_newgameplus.csv", kControlRoom, 64, kConversationRoom},
    {29, "Dialogue/black_knight_post_mission_if_hacked.csv", kControlRoom, 1, kLateConversationRoom},
    {30, "Dialogue/race_the_nuke_post_mission.csv", kControlRoom, 1, kConversationRoom},
    {31, "Dialogue/true_final_boss_post_mission.csv", kControlRoom, 1, kConversationRoom},
};

// The carrier's drive conversation depends on whether the carrier flies yet.
Value DriveSheet() {
  return global[v::s_carrier_airborne][global[v::current_mode_played]] == 1 ? Value("Dialogue/thr_kn_drive.csv")
                                                                           : Value("Dialogue/thr_kn_drive_nodrive.csv");
}

}  // namespace

GAME_SCRIPT(sc_dial_initialize) {
  for (const Conversation& entry : kConversations) {
    if (global[v::dialogue_queue] != entry.number) continue;
    line(2); global[v::dialogue_type] = 0;
    line(3); global[v::dialogue_sheet] = entry.sheet != nullptr ? Value(entry.sheet) : DriveSheet();
    line(4); global[v::dialogue_next_room] = entry.nextRoom;
    line(5); global[v::dialogue_background] = entry.backdrop != nullptr ? Value(entry.backdrop) : Value(-1);
    line(6); if (entry.number == 0) global[v::loadout_unlocked] = 1;
    line(7); if (entry.number == 3) global[v::s_carrier_airborne][global[v::current_mode_played]] = 1;
    line(8); if (entry.room != kNoRoom) room_goto(entry.room);
    // The room change happens after this step: the demo ends after this one.
    line(9); if (entry.number == 8 && global[v::sys_demolock]) global[v::dialogue_next_room] = kDemoEndRoom;
    break;
  }
  return 0;
}
