#pragma once
// The texture-map settings a new texture map starts from: its placement,
// size, transparency and repeat switch. Library start-up sets them.
#include "DbApi.h"

extern TARVO_DB_API double JgTMapAng;  // placement angle in degrees (0 after start-up)
extern TARVO_DB_API int JgTMapLocTyp;  // placement location kind (0 after start-up)
extern TARVO_DB_API int JgTMapRepeat;  // the image repeats over the face (1 after start-up)
extern TARVO_DB_API int JgTMapTyp;     // placement kind (1 after start-up)
extern TARVO_DB_API double JgTMapHgt;  // image height (20 after start-up)
extern TARVO_DB_API double JgTMapWid;  // image width (20 after start-up)
extern TARVO_DB_API int JgTMapTrans;   // transparency as a percentage (100 after start-up)
