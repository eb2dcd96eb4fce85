// The start-up probe: the program's start as its entry makes it, ending after
// the window's first painted frame.

#include "first_paint.h"
#include "start.h"

int main(int argc, char** argv) { return RunProgram(argc, argv, EndAfterFirstPaint); }
