// The arguments of the script that runs now, as the built-in variables
// argument, argument0 .. argument15 and argument_count read them. The
// interpreter and the script executor set both around each script they run
// and restore the caller's afterwards; compiled scripts receive their
// arguments directly and leave them alone.
#pragma once

#include <cstdint>

struct ScriptValue;

extern int32_t CurrentArgumentCount;
// The first of CurrentArgumentCount values; null while no script runs.
extern ScriptValue* CurrentArguments;

// Sets both for one script run and puts the caller's back when it ends.
class ScriptArgumentsScope {
 public:
  ScriptArgumentsScope(int32_t count, ScriptValue* arguments)
      : savedCount_(CurrentArgumentCount), savedArguments_(CurrentArguments) {
    CurrentArgumentCount = count;
    CurrentArguments = arguments;
  }
  ~ScriptArgumentsScope() {
    CurrentArgumentCount = savedCount_;
    CurrentArguments = savedArguments_;
  }
  ScriptArgumentsScope(const ScriptArgumentsScope&) = delete;
  ScriptArgumentsScope& operator=(const ScriptArgumentsScope&) = delete;

 private:
  int32_t savedCount_;
  ScriptValue* savedArguments_;
};
