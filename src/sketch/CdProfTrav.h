#pragma once
// Walking a 2D sketch (class 70): a message sent to every member of one or
// more of its groups, callback walks, and the queries built on them (the
// origin point, the dimensions' flags and names).
#include "DbApi.h"
#include "om/OmTypes.h"

// Each traversal checks the class (a wrong class is reported, 1), sends msg
// to every member of its groups in order (OmDocGrpMsgIdx; a group below 1 is
// skipped) and returns the first non-zero status, which stops it.
// Geometry, then references with JgSkipConstructGeom 1 while the sketch is
// not active (put back to 0 afterwards).
TARVO_DB_API int CdProfTravGeom(JsObjHandle* sketch, JsObjMsg* msg);
// Points, then references with the same construction rule; by index.
TARVO_DB_API int CdProfTravPnt(int index, JsObjMsg* msg);
// Along the nets (OmNetMsgIdx) of the points group, then the references.
TARVO_DB_API int CdProfTravPntNet(int index, JsObjMsg* msg);
TARVO_DB_API int CdProfTravRef(JsObjHandle* sketch, JsObjMsg* msg);  // references
TARVO_DB_API int CdProfTravDtm(JsObjHandle* sketch, JsObjMsg* msg);  // points, then datums
// CdProfTravGeom, then CdProfTravDtm while the target is a sketch; 1 for
// any failure.
TARVO_DB_API int CdProfChnPick(JsObjHandle* sketch, JsObjMsg* msg);
// Dimensions, then the second dimension group; 1 for any failure.
TARVO_DB_API int CdProfTravDim(JsObjHandle* sketch, JsObjMsg* msg);
TARVO_DB_API int CdProfTravCons(JsObjHandle* sketch, JsObjMsg* msg);   // constraints
TARVO_DB_API int CdProfTravText(JsObjHandle* sketch, JsObjMsg* msg);   // texts
TARVO_DB_API int CdProfTravRdTxt(JsObjHandle* sketch, JsObjMsg* msg);  // text-along-curve objects
TARVO_DB_API int CdProfTravHat(JsObjHandle* sketch, JsObjMsg* msg);    // hatches
TARVO_DB_API int CdProfTravSym(JsObjHandle* sketch, JsObjMsg* msg);    // symbols
TARVO_DB_API int CdProfTravBlk(JsObjHandle* sketch, JsObjMsg* msg);    // block references
// The equations of the sketch's equation set (CdEqnsTravEq; none: 0).
TARVO_DB_API int CdProfTravEq(JsObjHandle* sketch, JsObjMsg* msg);
TARVO_DB_API int CdProfTravTrc(JsObjHandle* sketch, JsObjMsg* msg);     // traces
TARVO_DB_API int CdProfTravTrcEdg(JsObjHandle* sketch, JsObjMsg* msg);  // along the trace group's net
// Constraints, geometry, dimensions, second dimensions, datums,
// text-along-curve objects, block references, texts.
TARVO_DB_API int CdProfTravDrag(JsObjHandle* sketch, JsObjMsg* msg);

// Callback walks: a traversal message (method 11) whose context is ctx and
// whose callback is cb, sent by one of the traversals above (trav).
using JfCdProfTrav = int (*)(JsObjHandle* sketch, JsObjMsg* msg);
TARVO_DB_API int CdProfTravCb(JsObjHandle* sketch, JfCdProfTrav trav, JfOmTravCb cb, void* ctx);

// *out := -1, then the first 2D point of the points group carrying the
// string attribute 71 "auto_origin". 0 after the class check.
TARVO_DB_API int CdProfGetOriginPntIdx(JsObjHandle* sketch, int* out);
// 1 when a dimension of the sketch adds its value to a variable, else 0.
TARVO_DB_API int CdProfDimAddToVar(JsObjHandle* sketch);
// 1 when a dimension reads non-zero for variable 181, else 0.
TARVO_DB_API int CdProfDimModified(JsObjHandle* sketch);
// 1 when a dimension is named name, 0 when none is, -1 when the walk fails.
TARVO_DB_API int CdProfEqIsDim(JsObjHandle* sketch, const char* name);

// Tells the text-along-curve objects that the curve *curve changed (its
// index negated when it was deleted; CdRdTxtRegenFromCurve along the
// group's net); 0 without such objects, 1 for any failure.
TARVO_DB_API int CdProfUpdateRdtext(JsObjHandle* sketch, int* curve);

// The part's tag deletion callback: clears the tags of the datums and the
// geometry that have a forward object; other classes are skipped; 0.
TARVO_DB_API int CdProfDelTagCb(JsObjHandle* sketch);
