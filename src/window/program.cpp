// Velkaro: thread run-outs and undercuts for the drawing board.

#include "start.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
