// The texture-map settings; library start-up gives them their start values.
#include "drawtable/CdTMapSettings.h"

double JgTMapAng = 0.0;
int JgTMapLocTyp = 0;
int JgTMapRepeat = 0;
int JgTMapTyp = 0;
double JgTMapHgt = 0.0;
double JgTMapWid = 0.0;
int JgTMapTrans = 0;
