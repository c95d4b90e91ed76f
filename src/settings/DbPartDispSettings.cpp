// The switches of a part's face, edge and reference display and picking.
#include "settings/DbPartDispSettings.h"

int JgPickRay = 0;
int JgCdRefineAll = 0;
int JgCdErefTransEcho = 0;
int YgCdFaceSkipCheckBack = 0;
int YgCdFaceSkipHi = 0;
int JgQuickPickIdx = 0;
double JgVBOPartEdgeTolFac = 1.0;
double JgInqRetTol = 0.0;
int JgCdActOpenShellFlag = 0;
int JgCdTransShell = 0;
int JgCdCompRender = 0;
