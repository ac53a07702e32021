// Registration of every built-in family at start-up.
#include "runtime/Main/FunctionFamilies.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runtime/Code/BuiltinFunctions.h"

namespace {

// Two families registering one name would leave the later handler
// unreachable (lookup takes the first record): each name must come once.
TEST(FunctionFamiliesTest, EveryBuiltinNameIsRegisteredOnce) {
  FreeBuiltinFunctions();
  InitTSLFunctions();
  std::map<std::string, int> seen;
  for (int i = 0; i < BuiltinFunctionCount(); ++i) ++seen[BuiltinFunctionAt(i).name];
  for (const auto& [name, times] : seen) EXPECT_EQ(times, 1) << name;
  FreeBuiltinFunctions();
}

}  // namespace
