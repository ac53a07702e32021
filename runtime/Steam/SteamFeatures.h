// Set-up and tear-down of the store client's features, called only by the
// client's start-up and shut-down (runtime/Steam/SteamClient.cpp).
#pragma once

void Steam_UserStats_Init();
void Steam_UserStats_Final();
// Whether the statistics arrived and a store is pending (the per-step
// store of Steam_Update).
bool Steam_StatsReceived();
bool Steam_StatsStorePending();
void Steam_ClearStatsStorePending();

void Steam_RemoteStorage_Init();
void Steam_RemoteStorage_Final();
void Steam_UGC_Init();
void Steam_UGC_Final();
