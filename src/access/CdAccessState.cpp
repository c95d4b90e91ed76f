// Switches and state of the object access layer.
#include "access/CdAccessState.h"

#include "core/JkGlobals.h"

// Process-wide switches and state held as plain globals without locks, so a write from one place
// is seen by the whole layer; the indexes and selectors that start at -1 use it for none, since 0
// could be a real value.
int JgActiveStateTravOnly = 0;
int JgCadVersion = kJkFtrVersionCurrent;
int JgCdAutoExtPnt = 0;
int JgCdCont = -1;
int JgCdDisableSetView = 0;
double JgCdDtmScale = 0.0;
int JgCdPnt3_NoRegen = 0;
int JgCdRegenIsActive = 0;
int JgCdRollbackIsActive = 0;
int JgCdUndoIsActive = 0;
int JgCdTmpMatIgnore = 0;
int JgCdVarAssy = 0;
double JgCdViewExtent = 0.0;
int JgCdWiNumDyn = 0;
int JgCdWiPntExtended = 0;
int JgCompIndex = -1;
int JgDataModified = 0;
int JgEvalPartialInputEn = 0;
int JgIgnoreAssemblyOwnData = 0;
int JgJkTmpFrmNam = -1;
int JgJkTmpFrmSetup = -1;
int JgLocalCoordIdx = -1;
JsMat3 JgLocalCoordMat;
int JgReuseZero = 0;
int JgMacQaIsAborting = 0;
