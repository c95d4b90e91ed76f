#pragma once
// The library's exported switches and settings that start-up resets and
// the configuration sets: those of the library as a whole and those of the
// model subsystems that keep no folder of their own for them (parts,
// assemblies). The drafting settings live in their folders and are
// included here for the includers of this header.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "settings/DbObjNames.h"  // JgCdDisableNameInc, kept here for the includers of this header
#include "settings/DbPartDispSettings.h"  // JgPickRay, JgCdRefineAll, JgCdErefTransEcho, kept here for the includers of this header
#include "settings/DbPartSettings.h"
#include "settings/DbTravSwitches.h"  // JgFtrMsgOff, kept here for the includers of this header
#include "pick/CdPickState.h"  // JgExactMatch, JgPickFlagOverride, JgAsAlnDisp, JgAsAlnDispForPick, kept here for the includers of this header
#include "sheet/CdSheetState.h"  // JgCdTextLayer, JgCdHatLayer, JgCdDrawBorder, JgDwgGridSpc, JgCdTemplates, JgDwgAutoType, JgDwgV3SectionLabel, kept here for the includers of this header
#include "annot/CdAnnotState.h"  // JgDataHasDim, kept here for the includers of this header
#include "annotobj/CdAnnotObjState.h"  // JgCdAutoScaleDim, JgVarSolveReq, JgGroup2AddToBlk2, kept here for the includers of this header
#include "part/CdCgat.h"               // JsCdCgAt, JgCdCgAt, kept here for the includers of this header
#include "drawtable/CdTMapSettings.h"  // JgTMapAng ... JgTMapTrans, kept here for the includers of this header

// Read from the configuration.
extern TARVO_DB_API int JgExactMatchAll;
extern TARVO_DB_API uint8_t JgAnimateView;
extern TARVO_DB_API uint8_t JgCdAutoRegen;
extern TARVO_DB_API uint8_t JgCdAutoShape;
extern TARVO_DB_API uint8_t JgAutoFeatureset;
extern TARVO_DB_API uint8_t JgEnableFeatureset;
extern TARVO_DB_API int JgDwgHighModDim;
extern TARVO_DB_API int JgMaxEntListFold;
extern TARVO_DB_API int JgNoPreHiOnAsmTree;
extern TARVO_DB_API int JgCdAutoSew;

// Reset at every start.
extern TARVO_DB_API int JgCadDbgGroup;
extern TARVO_DB_API int JgCadDbgLevel;
extern TARVO_DB_API int JgAddComp;
extern TARVO_DB_API int JgIgnoreTimeStamp;
extern TARVO_DB_API int JgCheckSectionTag;
extern TARVO_DB_API int JgCdHidShow;
extern TARVO_DB_API int JgCdPtnMatCnt;
extern TARVO_DB_API int JgCdNum_NoRegen;
extern TARVO_DB_API int JgFixRegenError;
extern TARVO_DB_API int JgCdPrintAlt;
extern TARVO_DB_API int JgMergeDimen;
extern TARVO_DB_API int JgMergeWire;
extern TARVO_DB_API int JgFtMrDupGeom;
extern TARVO_DB_API int JgCdErefDispPath;
extern TARVO_DB_API int JgCdBrepDispShlXShl;
extern TARVO_DB_API int JgSewExplodeDuringRedefine;
extern TARVO_DB_API int JgDwgCloseOpenProf;
extern TARVO_DB_API int JgDispOpenEnds;
extern TARVO_DB_API int JgCdSuppressDim;
extern TARVO_DB_API int JgCdPlCkFaceAssoc;
extern TARVO_DB_API int JgCdPrevStop;  // -1 none
extern TARVO_DB_API double JgTolCmpEntPnt2;
