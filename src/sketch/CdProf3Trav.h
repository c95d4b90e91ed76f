#pragma once
// Walking a 3D sketch (class 192): a message sent to the members of its
// groups, the deletion of the dimensions and constraints that refer to an
// object, the dimensions' modified test and the part-update callback.
#include "DbApi.h"
#include "om/OmTypes.h"

// Each traversal checks the class (a wrong class is reported, 1), sends msg
// to every member of its groups in order (OmDocGrpMsgIdx; a group below 1 is
// skipped) and returns the first non-zero status, which stops it.
TARVO_DB_API int CdProf3TravDim(JsObjHandle* sketch, JsObjMsg* msg);   // dimensions
TARVO_DB_API int CdProf3TravCons(JsObjHandle* sketch, JsObjMsg* msg);  // 3D constraints
TARVO_DB_API int CdProf3TravDtm(JsObjHandle* sketch, JsObjMsg* msg);   // points, then datums
TARVO_DB_API int CdProf3TravPln(JsObjHandle* sketch, JsObjMsg* msg);   // planes
TARVO_DB_API int CdProf3TravRef(JsObjHandle* sketch, JsObjMsg* msg);   // reference curves
// Geometry, then reference curves with JgSkipConstructGeom 1 while the
// sketch is not active (put back to 0 afterwards, on every path).
TARVO_DB_API int CdProf3TravGeom(JsObjHandle* sketch, JsObjMsg* msg);
// Points, then reference curves with the same construction rule.
TARVO_DB_API int CdProf3TravPnt(JsObjHandle* sketch, JsObjMsg* msg);
// Constraints, geometry, datums, dimensions; 1 on the first failure.
TARVO_DB_API int CdProf3TravDrag(JsObjHandle* sketch, JsObjMsg* msg);

// Deletes, with their dependency nets (OmDocNetDel), every dimension (class
// 77) whose label holds the positive word index before its terminating 0
// and every 3D constraint (class 193) one of whose four entities is index.
// 1 (logged) for an index below 0, 1 for a wrong class; the first failing
// deletion stops the loop with 1 (the objects deleted before it stay
// deleted).
TARVO_DB_API int CdProf3DelRelDimAndCns(JsObjHandle* sketch, int index);
// 1 when a dimension of the sketch reads non-zero for variable 181, else 0
// (also 0 for a wrong class).
TARVO_DB_API int CdProf3DimModified(JsObjHandle* sketch);
// The part-update callback: nothing while the key-item chain is below 0;
// without per-configuration suppression the sketch is touched and the
// chain's net deleted (OmDocNetDelIdx, the field -1); otherwise a chain
// above 0 is handed to CdPartKeyItemsUpd. 0, or the failing call's status.
TARVO_DB_API int CdProf3PartUpdCb(JsObjHandle* sketch);
