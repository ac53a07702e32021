// The process entry of the runner.
#include "runtime/Main/Startup.h"

int main(int argc, char** argv) { return RunnerMain(argc, argv); }
