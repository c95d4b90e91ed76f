#pragma once
// Switches and state of the object access layer that start-up resets.
#include "DbApi.h"
#include "core/JsGeom.h"

extern TARVO_DB_API int JgActiveStateTravOnly;
// The application's own feature version (objects above it were made by a
// newer application).
extern TARVO_DB_API int JgCadVersion;
extern TARVO_DB_API int JgCdAutoExtPnt;
extern TARVO_DB_API int JgCdCont;  // -1 none
extern TARVO_DB_API int JgCdDisableSetView;
extern TARVO_DB_API double JgCdDtmScale;  // size of datum glyphs
extern TARVO_DB_API int JgCdPnt3_NoRegen;
extern TARVO_DB_API int JgCdRegenIsActive;
extern TARVO_DB_API int JgCdRollbackIsActive;
extern TARVO_DB_API int JgCdUndoIsActive;  // an undo step is being replayed
extern TARVO_DB_API int JgCdTmpMatIgnore;
extern TARVO_DB_API int JgCdVarAssy;
extern TARVO_DB_API double JgCdViewExtent;  // view extent of a new target
extern TARVO_DB_API int JgCdWiNumDyn;
extern TARVO_DB_API int JgCdWiPntExtended;
extern TARVO_DB_API int JgCompIndex;  // -1 none
extern TARVO_DB_API int JgDataModified;
extern TARVO_DB_API int JgEvalPartialInputEn;
extern TARVO_DB_API int JgIgnoreAssemblyOwnData;
extern TARVO_DB_API int JgJkTmpFrmNam;    // -1 none
extern TARVO_DB_API int JgJkTmpFrmSetup;  // -1 none
extern TARVO_DB_API int JgLocalCoordIdx;  // -1 none
extern TARVO_DB_API JsMat3 JgLocalCoordMat;
extern TARVO_DB_API int JgReuseZero;
// A macro QA run is being aborted.
extern TARVO_DB_API int JgMacQaIsAborting;
