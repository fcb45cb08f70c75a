// talmirex-sample: shows the four fonts on the emulated 640 x 480 screen.

#include "SampleProgram.h"

int main(int argc, char* argv[]) { talmirex::sample::RunSampleProgram(argc, argv); }
