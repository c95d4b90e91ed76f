#pragma once
// The environment of a document: the linear unit, the stored views, the 3D
// view, the surface, wire and point attributes and the drafting standard,
// kept as one text object named "jk_cad_env" (name kind 10) in the bin of
// the document's slot 3.
#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdEnvVersion = 6;
constexpr int kCdEnvTextMax = 8192;
constexpr int kCdEnvNameKind = 10;
extern TARVO_DB_API const char* const JgCdEnvName;  // "jk_cad_env"

// The current linear unit := the millimetre; 1 when the unit table lacks it.
TARVO_DB_API int CdEnvInit();
// Reads the environment of doc when it has one (a document without one keeps
// the current settings); always 0. The stored 3D view becomes view 0 of doc's
// display settings, which doc's current viewport takes over; the active
// display settings stay those that were active.
TARVO_DB_API int CdEnvLoad(JsObjDoc* doc);
// Writes the environment of doc as a new object that takes the name; the old
// object goes. "Jk.DispMode" := the current display mode. 0, or 1 when the
// text cannot be made (a name holding a comma, a text beyond 8192 bytes) or
// stored (error 12 when the name list refuses it); nothing changes then.
TARVO_DB_API int CdEnvSave(JsObjDoc* doc);
// CdEnvSave for every document; 1 at the first that fails.
TARVO_DB_API int CdEnvSaveAll();
// Replaces the bin name oldName by newName in the target data (marked
// changed first) and in the current document's view entries.
TARVO_DB_API int CdEnvUpdBinName(const char* oldName, const char* newName);
