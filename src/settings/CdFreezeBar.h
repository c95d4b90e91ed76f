#pragma once
// The freeze bar of the target part's history: the marker entity above which
// features are frozen. The bar found last and the set of history members
// before it live in the current document's public block (YeDbPubVars).
#include "DbApi.h"

// 1 when object index of the active bin is a freeze bar: a history backup
// entity whose byte variable 272 is set and byte variable 89 is 0; a failed
// read answers 0.
// A failure reads as no: the answer is fixed as yes/no.
TARVO_DB_API int CdFtrIsFrz(int index);
// CdFtrIsFrz in the target's bin, the active slot restored.
TARVO_DB_API int CdFtrIsFrzBar(int index);
// The current and the old bar of a part target; -1 for any other target.
TARVO_DB_API int CdGetCurFrzFtrBarIdx();
TARVO_DB_API int CdGetOldFrzFtrBarIdx();
// The history member before the old bar of a part target; -1 when the
// target is no part, there is no old bar or nothing precedes it.
TARVO_DB_API int CdGetFrzBarPreFtrIdx();
// Finds the bar in the part's first group (variable 85), then its replay
// group, and fills the frozen set with the members before it. 0 after a
// scan (also when no member is a bar: bar -1, set empty) and without a
// target; 1 when the part has no bar; a failed read's status.
TARVO_DB_API int CdUpdFrzFtrSet();
