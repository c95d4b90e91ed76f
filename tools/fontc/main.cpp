// tarvo-fontc: the font compiler tool. Compiles, extracts, optimises and
// verifies stroke fonts and converts outline fonts into them, as the
// options of its command line say; answers 0, or 2 when an operation
// failed.
#include "font/FontTool.h"

int main(int argc, char** argv) { return fnMain(argc, argv); }
