#pragma once
// The hooks the assemblies call: the drawing sheets' views and picks, and
// the host's fetches of an alignment's inputs (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// CdSheetTravView: calls cb with each view (class 87) of the drawing's
// sheets and user; a non-zero answer of cb stops the walk and is answered.
// Null until the drawing sheets provide it: a drawing has no views to walk.
// CdSheetChnPick: the pick inside a sheet root (class 90) a component
// places, given the message (its dimension traversal is the sheet's entry of
// JgDbTargCalls.trav).
struct JsDbSheetCalls {
  int (*travView)(JsObjHandle* drawing, int (*cb)(JsObjHandle* view, void* user), void* user);
  int (*chnPick)(JsObjHandle* sheet, JsObjMsg* msg);
};
TARVO_DB_API extern JsDbSheetCalls JgDbSheetCalls;

// The host's fetches of an alignment's inputs. JkDbAlignGetMat: the n-th
// input of class cls of an evaluated input list (list, cls, n, out
// component index, out placement matrix, out geometry; each output may be
// null) -> 0, or non-zero when the input cannot be reached. JkDbInpGeomDef:
// the geometry of that input as the extra geometry of a computed alignment
// needs it (list, cls, n, out geometry). JkDbDataEvalIgnoreFail: evaluates
// a copied input list (list, 1) -> status. Filled by the host; while null
// the alignment's geometry and display draw nothing, computed extra
// geometry fails with 1, and a list is evaluated by message 39.
TARVO_DB_API extern int (*JkDbAlignGetMat)(int list, int cls, int n, int* comp, JsMat3* mat, JsAlnGeom* geom);
TARVO_DB_API extern int (*JkDbInpGeomDef)(int list, int cls, int n, JsAlnGeom* geom);
TARVO_DB_API extern int (*JkDbDataEvalIgnoreFail)(int list, int flag);
