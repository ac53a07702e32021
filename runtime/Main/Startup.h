// Process start-up of the runner: command line, first initialisation, stages.
#pragma once

// Runs the runner with the process's command line and answers its exit code.
int RunnerMain(int argc, char** argv);
