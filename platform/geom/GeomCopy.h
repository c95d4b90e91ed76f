#pragma once
// Copies and releases of geometry records. Releases honour the ownership
// flags: arrays marked borrowed (bit 0) are never freed.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// New deep copies owned by the caller (flags 0, one block), or null. The
// application data is carried as a borrowed pointer.
TARVO_GEOM_API JsNurbCurv* JkCrvCpy(const JsNurbCurv* crv);
TARVO_GEOM_API JsNurbSurf* JkSrfCpy(const JsNurbSurf* srf);
// A copy without the trim boundary.
TARVO_GEOM_API JsNurbSurf* JkSrfCpyNoLoops(const JsNurbSurf* srf);

// Make a record own its knot and control-point arrays (kind 1 curve, 2
// surface) so that it can be edited; a record that owns them already is left
// as it is.
TARVO_GEOM_API int JkUnlckNrbKntCP(int kind, void* geom);
TARVO_GEOM_API int JkUnlckNrbKntCP(int kind, JsNurbCurv* crv);
TARVO_GEOM_API int JkUnlckNrbKntCP(int kind, JsNurbSurf* srf);

// Contents only: arrays (when owned), trim boundary; the record is cleared.
TARVO_GEOM_API int JkCrvPurge(JsNurbCurv* crv);
TARVO_GEOM_API int JkSrfPurge(JsNurbSurf* srf);
// Contents and the record (allocated with JkMemAlloc); null allowed. The
// pointer form also clears the caller's pointer.
TARVO_GEOM_API int JkCrvFree(JsNurbCurv* crv);
TARVO_GEOM_API int JkCrvFree(JsNurbCurv** crv);
TARVO_GEOM_API int JkSrfFree(JsNurbSurf* srf);
TARVO_GEOM_API int JkSrfFree(JsNurbSurf** srf);

// An entity by its kind: 1 and 10 free the curve, 2 the surface, 3 both,
// 15 the block; every kind but -1000 also releases its refinement. The entity
// is left as {-1000, null, null, null, -1, -1}.
TARVO_GEOM_API int JkGeomEntPurge(JsGeomEnt* ent);
// The copies a refinement holds (the record itself stays).
TARVO_GEOM_API int JkRefineGeomPurge(JsRefineGeom* ref);
// An entity's refinement: its copies and the record; ent->ref is cleared.
TARVO_GEOM_API int JkRefineGeomPurge(JsGeomEnt* ent);
// The geometry of an intersection record (curves of type 1 and 3 in the
// sides and the result); the side entities are the caller's. Zeroes it.
TARVO_GEOM_API int JkGenIsectPurge(JsGenIsect* rec);
// Purge count records and free the table.
TARVO_GEOM_API int FreeGenIsecTbl(int count, JsGenIsect* tbl);
// Everything a compound curve owns; the record is zeroed.
TARVO_GEOM_API int JkCompoundCrvPurge(JsCompoundCrv* cc);
// Every compound curve of a profile and its array; the record is zeroed.
TARVO_GEOM_API int CcdProfPurge(JsCcdProfile* prf);
