#pragma once
// The configured settings a new part takes (the start-up configuration
// reads them; the part object copies them into a new part's record).
#include <cstdint>

#include "DbApi.h"
#include "access/CdIo.h"

// The automatic merging of new geometry: as configured ("Jk.AutoMerge", 1
// unless the key says no), and as currently switched.
extern TARVO_DB_API int JgCdAutoMergeInit;
extern TARVO_DB_API int JgCdAutoMerge;
// Name of the default layer ("Layer0000" until the configuration names one).
extern TARVO_DB_API char JgCdLayer0[32];
// Proximity tolerance ("Jk.ProxTol", from 0.0001 to 10; else the point
// tolerance).
extern TARVO_DB_API double JgCdInitTol;

// Non-zero while an exploded view is shown: components are placed by their
// explosion matrix.
extern TARVO_DB_API int JgCdDispExplode;
// The explosion step the exploded view shows: a component is placed by its
// explosion matrix while its own step is 1 to this one.
extern TARVO_DB_API int JgCdExplodeLevel;

// The application's defaults of a new part's one-byte settings, which the
// host sets (all 0 until it does).
struct JsCdPartDft {
  uint8_t dispFlags[3];  // display flags
  int8_t dispLevel;      // display visibility byte
  uint8_t setting54;     // one-byte setting of code 54
  uint8_t setting264;    // one-byte setting of code 264
  uint8_t notRoot;       // 0 a root part, 1 not a root part
  uint8_t lblMethod;     // the default topological-label method
};
extern TARVO_DB_API JsCdPartDft JgCdPartDft;

// The display's current background (the host keeps it current), which new
// parts and parts upgraded from revisions below 10 take.
extern TARVO_DB_API JsIoRec288 JgCdDispBg;
// A copy of the display's current background into *bg; 1 for a null
// record (logged).
TARVO_DB_API int JkDispBgGet(JsIoRec288* bg);
