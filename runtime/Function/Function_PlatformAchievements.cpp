// Achievement and leaderboard built-ins of the device-independent service.
// This platform has no such service: the hooks behind the built-ins do
// nothing, so the built-ins check their arguments and answer fixed results.
// The achievement cache (runtime/Extension/AchievementCache.h) holds what a
// platform with a service would post.
#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Extension/AchievementCache.h"
#include "runtime/Function/PlatformBuiltinTable.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

// The posting built-ins take a name and a number; false after reporting
// the error (not fatal).
bool PostArgumentsValid(int32_t argc, const ScriptValue* args) {
  if (argc != 2) {
    ReportRuntimeError("Illegal argument count", false);
    return false;
  }
  if (args[0].Kind() != KIND_STRING || !ValueIsNumber(args[1])) {
    ReportRuntimeError("Illegal argument type", false);
    return false;
  }
  return true;
}

// achievement_post, achievement_increment, achievement_post_score: the
// platform's post hook runs only while its service is available, which it
// never is here.
PLATFORM_BUILTIN(F_AchievementPost) {
  AssignValueReal(result, 0.0);
  PostArgumentsValid(argc, args);
}

PLATFORM_BUILTIN(F_AchievementAvailable) { AssignValueReal(result, AchievementsAvailable() ? 1.0 : 0.0); }

PLATFORM_BUILTIN(F_AchievementEvent) {
  OutputConsole->Output("Calling F_Kivo_AchievementEvent\n");
  AssignValueReal(result, 0.0);
}

// Built-ins whose hook is empty here and that give no result.
PLATFORM_BUILTIN(F_PlatformHookOnly) {}

// Built-ins whose hook is empty here and whose result is 0.
PLATFORM_BUILTIN(F_PlatformAnswerZero) { AssignValueReal(result, 0.0); }

PLATFORM_BUILTIN(F_OpenFeintAcceptChallenge) { AssignValueString(result, ""); }

constexpr PlatformBuiltin kAchievementBuiltins[] = {
    {"achievement_available", F_AchievementAvailable, 0},
    {"achievement_post", F_AchievementPost, 2},
    {"achievement_increment", F_AchievementPost, 2},
    {"achievement_post_score", F_AchievementPost, 2},
    {"achievement_event", F_AchievementEvent, 1},
    {"achievement_login", F_PlatformHookOnly, 0},
    {"achievement_logout", F_PlatformHookOnly, 0},
    {"achievement_login_status", F_PlatformAnswerZero, 0},
    {"achievement_reset", F_PlatformHookOnly, 0},
    {"achievement_show_achievements", F_PlatformHookOnly, 0},
    {"achievement_show_leaderboards", F_PlatformHookOnly, 0},
    {"achievement_load_friends", F_PlatformHookOnly, 0},
    {"achievement_get_challenges", F_PlatformHookOnly, 0},
    {"achievement_load_progress", F_PlatformAnswerZero, 0},
    {"achievement_load_leaderboard", F_PlatformAnswerZero, 4},
    {"achievement_get_info", F_PlatformAnswerZero, 1},
    {"achievement_get_pic", F_PlatformHookOnly, 1},
    {"achievement_send_challenge", F_PlatformAnswerZero, 5},
    {"achievement_show_challenge_notifications", F_PlatformHookOnly, 3},
    {"achievement_show", F_PlatformHookOnly, 2},
    {"achievement_map_achievement", F_PlatformHookOnly, 2},
    {"achievement_map_leaderboard", F_PlatformHookOnly, 3},
};

// The older names, each sharing the handler of its newer name.
constexpr PlatformBuiltin kOpenFeintBuiltins[] = {
    {"openfeint_start", F_PlatformHookOnly, 0},
    {"openfeint_send_challenge", F_PlatformHookOnly, 3},
    {"openfeint_send_invite", F_PlatformHookOnly, 1},
    {"openfeint_send_social", F_PlatformHookOnly, 3},
    {"openfeint_set_url", F_PlatformHookOnly, 1},
    {"openfeint_accept_challenge", F_OpenFeintAcceptChallenge, 0},
    {"openfeint_send_result", F_PlatformHookOnly, 2},
    {"Kivo_AchievementsAvailable", F_AchievementAvailable, 0},
    {"Kivo_PostAchievement", F_AchievementPost, 2},
    {"Kivo_PostScore", F_AchievementPost, 2},
    {"Kivo_LoginAchievements", F_PlatformHookOnly, 0},
    {"Kivo_LogoutAchievements", F_PlatformHookOnly, 0},
    {"Kivo_OF_IsOnline", F_PlatformAnswerZero, 0},
    {"Kivo_OF_StartDashboard", F_PlatformHookOnly, 0},
    {"Kivo_OF_AddAchievement", F_PlatformHookOnly, 2},
    {"Kivo_OF_AddLeaderboard", F_PlatformHookOnly, 3},
    {"Kivo_OF_SendChallenge", F_PlatformHookOnly, 3},
    {"Kivo_OF_SendInvite", F_PlatformHookOnly, 1},
    {"Kivo_OF_SendSocial", F_PlatformHookOnly, 3},
    {"Kivo_OF_SetURL", F_PlatformHookOnly, 1},
    {"Kivo_OF_AcceptChallenge", F_OpenFeintAcceptChallenge, 0},
    {"Kivo_OF_SendChallengeResult", F_PlatformHookOnly, 2},
};

}  // namespace

std::span<const PlatformBuiltin> AchievementBuiltins() { return kAchievementBuiltins; }
std::span<const PlatformBuiltin> OpenFeintBuiltins() { return kOpenFeintBuiltins; }
