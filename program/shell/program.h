// The program's entry on whatever PC is current: start-up, main loop, exit sequence.
#pragma once

// Runs the program to its end and returns its exit status.
int RunProgram();
