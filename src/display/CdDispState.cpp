// Display state reset by start-up.
#include "display/CdDispState.h"

// Defines the display state that other drawing code shares as globals, with its start values; -1
// stands for no light, object or animation.
JsCdGridRec JgCdGrid;
JsCdLite JgCdLite;
double JgLiteDir[3];
double JgLitePos[3];
double JgLiteTarg[3];
int JgLiteDefaultType = 0;
int JgLiteEchoOn = 0;
int JgLiteAmbIdx = -1;
int JgLiteEyeIdx = -1;
JsPickPath JgCdCompRenderPpath;
int JgActiveAnim = -1;
float JgCdFrameScale = 0.0f;
int JgAutoRefacet = 0;
int JgCdFacePick = 0;
int JgCdFtrMirror = 0;
int JgCdMatEchoIdx = -1;
int JgCdErefDisp = 0;
int JgDisplayingThisIdx = -1;
