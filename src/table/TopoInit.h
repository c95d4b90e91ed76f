#pragma once
// Start-up and shut-down of the topology module: its message files, its
// exported settings and the four unit-square template curves.
#include <cstdio>

#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"

// Loads "Topo.ALERT" and "Topo.MSG" (1 when either fails), then runs
// JkTopoGlobal. Arguments unused (pass 0).
TARVO_DB_API int JkTopoInit(int a, int b);
// Resets the check's error set; 0.
TARVO_DB_API int JkTopoExit();
// The module's message and error number bases (0 before start-up).
TARVO_DB_API int JkTopoMsgID();
TARVO_DB_API int JkTopoErrID();
// Builds the template curves, clears the once-only settings and runs
// JkTopoGlobalRepeat; arguments ignored; 0.
TARVO_DB_API int JkTopoGlobal(int a, int b);
// Sets the per-run settings and resets the check's error set; 0.
TARVO_DB_API int JkTopoGlobalRepeat();

// The 2D lines of the unit parameter square, order 2 with knots {0, 0, 1, 1}
// on [0, 1]; their arrays are constant and never freed.
TARVO_DB_API extern JsNurbCurv Jg2DCrv00to10;  // (0,0) -> (1,0)
TARVO_DB_API extern JsNurbCurv Jg2DCrv10to11;  // (1,0) -> (1,1)
TARVO_DB_API extern JsNurbCurv Jg2DCrv11to01;  // (1,1) -> (0,1)
TARVO_DB_API extern JsNurbCurv Jg2DCrv01to00;  // (0,1) -> (0,0)

// Settings of the topology module (set each run unless marked once).
TARVO_DB_API extern FILE* JgTopoDbgFileDesc;
TARVO_DB_API extern int JgTopoDbgGroup;
TARVO_DB_API extern int JgTopoDbgLevel;
TARVO_DB_API extern int JgTopoFcCpyPosCode;
TARVO_DB_API extern int JgTopoSurfacesSet;
TARVO_DB_API extern int JgFcExtendKeepPrimType;
TARVO_DB_API extern int JgTopoFcMrgLbl;
TARVO_DB_API extern int JgGatherXlatorIds;
TARVO_DB_API extern int JgCurrXlatorId;
// The pattern instance a table is being made for (-1 none); the library's
// global reset sets it.
TARVO_DB_API extern int JgCdPtnIndex;
// The position code of the pattern instance being made (0 none); the
// library's global reset clears it.
TARVO_DB_API extern int JgCdPtnCode;
TARVO_DB_API extern char JgCurrXlatorName[10];
TARVO_DB_API extern int JgTopoOpenLoops;
TARVO_DB_API extern int JgFcExtPcntGtMax;
TARVO_DB_API extern int JgFcExtPcntLtMin;
TARVO_DB_API extern int JgFcExtendMeth;
TARVO_DB_API extern int JgApplPosCode;
TARVO_DB_API extern int JgNoOldLpFcSplit;        // once
TARVO_DB_API extern JsListObj* JgTopoSplitList;  // once: {edge, new edge} pairs when it exists
TARVO_DB_API extern int JgplzXlatorPair;         // once
