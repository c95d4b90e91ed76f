#pragma once
// Finding styles and standards by name, one operation per type code, and the
// table of those operations by type code.
#include <map>

#include "DbApi.h"
#include "style/CdStyMgr.h"

// A type's find-by-name operation: the id of the style (standard) of that
// type whose name equals name byte for byte (case matters) and whose state
// flags hold every bit of mask (any flags for mask 0), in slot order; 0 when
// none, for a null name and for a name longer than a name field holds. Free
// slots are passed over, so a free slot that keeps an old name hides nothing.
using CdStyExistsFn = int (*)(const char* name, int mask, YsStdStyMgr& mgr);

// Type code (1 to 35) to its find-by-name operation, built when the library
// is loaded.
extern TARVO_DB_API const std::map<int, CdStyExistsFn> YgStyExistsMap;
// The operation of a type code, null for a code outside 1 to 35.
TARVO_DB_API CdStyExistsFn CdStyExistsOf(int type);

TARVO_DB_API int CdStandardExists(const char* name, int mask, YsStdStyMgr& mgr);     // 1
TARVO_DB_API int CdLabelStyExists(const char* name, int mask, YsStdStyMgr& mgr);     // 2
TARVO_DB_API int CdBlnStyExists(const char* name, int mask, YsStdStyMgr& mgr);       // 3
TARVO_DB_API int CdDtmFStyExists(const char* name, int mask, YsStdStyMgr& mgr);      // 4
TARVO_DB_API int CdDtmTStyExists(const char* name, int mask, YsStdStyMgr& mgr);      // 5
TARVO_DB_API int CdFCSStyExists(const char* name, int mask, YsStdStyMgr& mgr);       // 6
TARVO_DB_API int CdCLCMStyExists(const char* name, int mask, YsStdStyMgr& mgr);      // 7
TARVO_DB_API int CdLnrStyExists(const char* name, int mask, YsStdStyMgr& mgr);       // 8
TARVO_DB_API int CdAngStyExists(const char* name, int mask, YsStdStyMgr& mgr);       // 9
TARVO_DB_API int CdDiaRadStyExists(const char* name, int mask, YsStdStyMgr& mgr);    // 10
TARVO_DB_API int CdArcStyExists(const char* name, int mask, YsStdStyMgr& mgr);       // 11
TARVO_DB_API int CdChmfStyExists(const char* name, int mask, YsStdStyMgr& mgr);      // 12
TARVO_DB_API int CdHLCallStyExists(const char* name, int mask, YsStdStyMgr& mgr);    // 13
TARVO_DB_API int CdOrdStyExists(const char* name, int mask, YsStdStyMgr& mgr);       // 14
TARVO_DB_API int CdTblUsrStyExists(const char* name, int mask, YsStdStyMgr& mgr);    // 15
TARVO_DB_API int CdTblBomStyExists(const char* name, int mask, YsStdStyMgr& mgr);    // 16
TARVO_DB_API int CdTblHoleStyExists(const char* name, int mask, YsStdStyMgr& mgr);   // 17
TARVO_DB_API int CdTblEdmStyExists(const char* name, int mask, YsStdStyMgr& mgr);    // 18
TARVO_DB_API int CdTblWdSegStyExists(const char* name, int mask, YsStdStyMgr& mgr);  // 19
TARVO_DB_API int CdTblWeldStyExists(const char* name, int mask, YsStdStyMgr& mgr);   // 20
TARVO_DB_API int CdBasVuStyExists(const char* name, int mask, YsStdStyMgr& mgr);     // 21
TARVO_DB_API int CdPrjVuStyExists(const char* name, int mask, YsStdStyMgr& mgr);     // 22
TARVO_DB_API int CdAuxVuStyExists(const char* name, int mask, YsStdStyMgr& mgr);     // 23
TARVO_DB_API int CdSecVuStyExists(const char* name, int mask, YsStdStyMgr& mgr);     // 24
TARVO_DB_API int CdDetVuStyExists(const char* name, int mask, YsStdStyMgr& mgr);     // 25
TARVO_DB_API int CdBrkVuStyExists(const char* name, int mask, YsStdStyMgr& mgr);     // 26
TARVO_DB_API int CdWeldStyExists(const char* name, int mask, YsStdStyMgr& mgr);      // 27
TARVO_DB_API int CdCatplStyExists(const char* name, int mask, YsStdStyMgr& mgr);     // 28
TARVO_DB_API int CdEndTtStyExists(const char* name, int mask, YsStdStyMgr& mgr);     // 29
TARVO_DB_API int CdSurFStyExists(const char* name, int mask, YsStdStyMgr& mgr);      // 30
TARVO_DB_API int CdIntSecStyExists(const char* name, int mask, YsStdStyMgr& mgr);    // 31
TARVO_DB_API int CdTextStyExists(const char* name, int mask, YsStdStyMgr& mgr);      // 32
TARVO_DB_API int CdHatStyExists(const char* name, int mask, YsStdStyMgr& mgr);       // 33
TARVO_DB_API int CdPointStyExists(const char* name, int mask, YsStdStyMgr& mgr);     // 34
TARVO_DB_API int CdLineStyExists(const char* name, int mask, YsStdStyMgr& mgr);      // 35
