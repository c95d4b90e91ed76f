#pragma once
// Start-up and settings of the tessellation module.
#include <cstdint>

#include "DbApi.h"

// Settings the host may read and write between calls.
extern TARVO_DB_API int JgApplTriMethod;         // 0 divide and conquer, else incremental insertion (1)
extern TARVO_DB_API int JgApplStlVerify;         // check facet sets for unmatched triangles
extern TARVO_DB_API int JgApplStockLoad;         // stock-loading mode
extern TARVO_DB_API int JgApplIndicateVerifyOn;  // 1: progress per face / per facet
extern TARVO_DB_API int JgApplStlFix;            // repair facet sets, with messages
extern TARVO_DB_API int JgFacetUseQuad;          // hand the facet list out unrepaired
extern TARVO_DB_API int JgStlPrtNum;             // STL-per-part mode: number of parts
extern TARVO_DB_API int JgCrtStlPrt;             // STL-per-part mode: current part
extern TARVO_DB_API double JgFacetFaceTolFrac;   // fraction of a face's facet tolerance (1.0)

// Loads "Tess.ALERT" (1 when it fails, nothing else done), then resets the
// settings and reads the configuration; 0. Arguments ignored.
TARVO_DB_API int JkTessInit(int a, int b);
// The alert base (0 before start-up) and the message base (always 0: the
// module loads no message file).
TARVO_DB_API int JkTessErrID();
TARVO_DB_API int JkTessMsgID();
// JgFacetFaceTolFrac from "Jk.FacetFaceTolFrac" (taken within 0.01..100,
// else 1.0); the integer settings are left alone; 0, or 1 when the
// configuration could not be read (out of memory; logged by the core).
TARVO_DB_API int JkTessCfgInit();
// The eight integer settings back to their start values; 0.
TARVO_DB_API int JkTessGlobalRepeat();
