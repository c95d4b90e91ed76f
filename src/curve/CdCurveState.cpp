// Switches and state of the curve, geometry and point objects.
#include "curve/CdCurveState.h"

int JgCdConstruct = 0;
int JgCdPtnPtnCode = 0;
JsMat3 JgCdPtnPtnMat;
JsMat3 JgCdPtnMat;
int JgCdWireLayer = -1;
int JgCdPntLayer = -1;
double JgCdPnt3Ref[3];
