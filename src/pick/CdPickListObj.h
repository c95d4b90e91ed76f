#pragma once
// Whether the object being drawn is to be drawn highlighted: it is on the
// document's pick list under the current pick path.
#include "DbApi.h"

// 0 at once when the display names no highlighted object or names this very
// object, or when neither the highlight level (JgCdActHighLightLvl) is
// above 0 nor the document's pick list holds anything; otherwise 1 when the
// pick list holds the current pick path (JgPickStd) followed by index, else
// 0. The document's list is read through JgDbPickListCalls (empty while
// unset).
TARVO_DB_API int CdPickListRecordObj(int index);
// 1 when the document's pick list holds the current pick path (JgPickStd)
// followed by index (such objects are drawn by the highlight pass, not the
// normal one), else 0; 0 while the list is not installed.
// A failure (logged) reads as no: the answer is fixed as yes/no.
TARVO_DB_API int CdPickListHasObj(int index);
