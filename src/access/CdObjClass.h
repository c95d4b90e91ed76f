#pragma once
// What kind an object is: by fixed class sets, by the class's own answer to
// a method, or by an object variable; and the critical points of curves.
#include "DbApi.h"
#include "om/OmTypes.h"

// Class sets; each 1 for a class of its set, else 0.
TARVO_DB_API int CdObjIsCurv(JsObjHandle* h);            // 54, 56-63, 106, 119 (not 117)
TARVO_DB_API int CdObjIsCrv(int cls);                    // 54, 56-63, 106, 117, 119
TARVO_DB_API int CdObjIsGeom(int cls);                   // 49, 54, 56-65, 78, 106, 119, 185
TARVO_DB_API int CdObjIsGeom2(int cls);                  // 49, 54, 56-65, 78, 86, 106, 119
TARVO_DB_API int CdObjIsPnt(int cls);                    // 64, 65, 78
TARVO_DB_API int CdObjIsComp(int cls);                   // 89, 90
TARVO_DB_API int CdObjNoLbl(int cls);                    // 77, 78
TARVO_DB_API int CdObjBelongsToBrep(int cls);            // 41, 42, 44, 46, 47, 49, 54, 56-63, 106, 117, 119
TARVO_DB_API int CdObjClassHasAssemblyCtxData(int cls);  // 89, 90, 163
// 48, 70, 72, 78, 95, 102; 88 unless JgCdVarAssy is set.
TARVO_DB_API int CdObjIsOp(int cls);
// 0, the curves of CdObjIsCrv, 64, 65, 78, 42, 43, 46, 95.
TARVO_DB_API int CdObjCanRef(int cls);
TARVO_DB_API int CdObjIsTopo(JsObjHandle* h);  // 41 to 47
TARVO_DB_API int CdObjIsTopoIdx(int index);
TARVO_DB_API int CdObjIsCurvilinear(int index);  // CdObjIsCrv, 46 or 106

// The class of the object in the bin of slot (the slot active for the
// question only); -1 when there is none.
TARVO_DB_API int CdObjClass(int slot, JsObjHandle* h);
TARVO_DB_API int CdObjClassIdx(int slot, int index);

// A history object: 48, 70, 72, 95, 102, 192 without a label and not an
// automatic backup; 88 without a label and with byte variable 61 clear.
TARVO_DB_API int CdObjIsHist(JsObjHandle* h);
TARVO_DB_API int CdObjIsHistIdx(int index);
// The active target's object; in the target bin (slot 4) for the bin form.
TARVO_DB_API int CdObjIsTarg(int index);
TARVO_DB_API int CdObjIsTarg2(JsObjBin* bin, int index);

// The class's answer (an i32 in word 2, preset 0 unless told).
TARVO_DB_API int CdObjIsLine(JsObjHandle* h);          // 75
TARVO_DB_API int CdObjIsPlane(JsObjHandle* h);         // 76
TARVO_DB_API int CdObjIsCircle(JsObjHandle* h);        // 84
TARVO_DB_API int CdObjIsArc(JsObjHandle* h);           // 85
TARVO_DB_API int CdObjIsCnLn(JsObjHandle* h);          // 100
TARVO_DB_API int CdObjDim(JsObjHandle* h);             // 54, preset 2
TARVO_DB_API int CdFiltObjPpathTestB(JsObjHandle* h);  // 83
// A null handle to CdObjHasGeom, CdObjIsRefGeom or CdObjHasDefn is a bad
// argument that reads as no, as callers test them as conditions: 0 (logged).
TARVO_DB_API int CdObjHasGeom(JsObjHandle* h);  // 67: 1 for a non-zero answer

// By variable.
// Construction geometry: after the target is activated silently (0 when it
// cannot be), a profile entity's (72) variable 9, or a curve's byte
// variable 9 while the target is a 2D sketch; else 0.
TARVO_DB_API int CdObjIsCnstrct(JsObjHandle* h);
TARVO_DB_API int CdObjIsCustom(JsObjHandle* h);   // a feature with byte variable 138 set
TARVO_DB_API int CdObjIsRefGeom(JsObjHandle* h);  // byte variable 234
TARVO_DB_API int CdObjIsDwgtbl(JsObjHandle* h);   // a group (126) whose variable 64 names a 137
// Whether the object refers to a definition: its data object, or variable
// 94, 165 or 219 not -1, or variable 51 above 0 (read in that order, up to
// the first the object lacks).
TARVO_DB_API int CdObjHasDefn(JsObjHandle* h);

// The sum of the record sizes of the object's network; -1 when the walk
// fails.
TARVO_DB_API int CdObjSize(JsObjHandle* h);

// Critical point n (method 30; point zeroed first): 0, 1 when the message
// fails, -1 past the last point.
TARVO_DB_API int CdObjPntCrit(JsObjHandle* h, int n, double point[3]);
TARVO_DB_API int CdObjPntCrit2(JsObjHandle* h, int n, double point[2]);
// id := the first critical point within tolerance of point (-1 none); a
// NURBS or interpolated curve whose second end point is also there answers
// 100000 (closed). 1 only when a message fails.
TARVO_DB_API int CdObjCritId(JsObjHandle* h, const double point[3], double tolerance, int* id);
