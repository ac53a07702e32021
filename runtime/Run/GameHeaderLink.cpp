// The compiled game's link tables: its variable names before the chunks are
// read, and every link entry's id or index once they are.
#include <cstring>

#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Run/GameDataState.h"
#include "runtime/Support/Console.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/Variable/VariableAccess.h"
#include "runtime/Variable/VariableNames.h"

namespace {

GameCodeLinkFiller gameCodeLinkFiller = nullptr;

// The variable id of a link name: the built-in variable first, else the
// game's global or instance variable of that name. -1 when nothing carries
// the name.
int32_t FindLinkedVariable(const char* name) {
  const int32_t builtin = FindBuiltinVariable(name);
  if (builtin >= 0) return builtin;
  return FindVariableIdOfKind(name, SCOPE_BUILTIN, 0);
}

void FillVariableLinks(VariableSlotEntry* entries) {
  for (VariableSlotEntry* entry = entries; entry != nullptr && entry->name != nullptr; ++entry) {
    int32_t id = FindLinkedVariable(entry->name);
    if (id < 0) {
      // Nothing carries the name: it becomes a variable of its own, as a
      // name met in byte code would.
      OutputConsole->Output("Unable to find variable %s\n", entry->name);
      id = FindVariableIdByName(entry->name);
    }
    entry->id = id;
  }
}

void FillFunctionLinks(BuiltinFunctionLink* entries) {
  for (BuiltinFunctionLink* entry = entries; entry != nullptr && entry->name != nullptr; ++entry) {
    int index = -1;
    if (!FindFunctionIndex(entry->name, &index)) {
      OutputConsole->Output("Unable to find function %s\n", entry->name);
    }
    entry->index = index;
  }
}

}  // namespace

void SetUpCompiledVariables(GameCodeLink* link) {
  if (link == nullptr || GlobalScope != nullptr) return;
  int32_t globals = GlobalVariableCount();
  int32_t instances = InstanceVariableCount();
  if (link->globalVariableCount > 0) globals = link->globalVariableCount;
  if (link->instanceVariableCount > 0) instances = link->instanceVariableCount;
  InitVariableNameTables(globals, instances, 0);

  VariableSlotEntry* entries = link->variables;
  for (int32_t i = 0; entries != nullptr && entries[i].name != nullptr; ++i) {
    VariableSlotEntry& entry = entries[i];
    if (i < instances) FindVariableIdOfKind(entry.name, SCOPE_SELF, i);
    if (i < globals) FindVariableIdOfKind(entry.name, SCOPE_GLOBAL, i);
    if (entry.id == -1) entry.id = FindBuiltinVariable(entry.name);
  }
}

void FillLinkTables(GameCodeLink* link) {
  if (link == nullptr) return;
  FillVariableLinks(link->variables);
  FillFunctionLinks(link->functions);
}

void SetGameCodeLinkFiller(GameCodeLinkFiller filler) { gameCodeLinkFiller = filler; }

GameCodeLinkFiller GetGameCodeLinkFiller() { return gameCodeLinkFiller; }
