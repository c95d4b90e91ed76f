#pragma once
// Sheet objects and the drawing views they belong to: the owning view of an
// object, its association with a view, the label kind of a view text, the
// partner view a detail view lost, and the line kinds of the association
// table against those of the view attributes.
#include "DbApi.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"

constexpr int kCdV3ErrNoRefDetail = 558;   // a detail view without its referenced view
constexpr int kCdV3ErrNoRefDetDep = 557;   // a dependent detail view without it
constexpr int kCdV3ErrNoRefSection = 556;  // a section view without it
constexpr int kCdV3ErrNoRefSectDep = 555;  // a section view on its base view without it

// *view := the drawing view that owns the object ({-1, 0, 0} none): the
// first drawing view on the pick path when one is given; else the owner of
// the view reference the object came from (a reference of another class:
// none, 0; a reference whose owner is no drawing view: none, 1); else for
// texts and 2D lines with a label kind the view of the active drawing
// whose label group holds it. 1 when the target is no sheet or the views
// cannot be listed.
TARVO_DB_API int CdV3ObjGetView3(int obj, const JsPickPath* path, JsObjHandle* view);
// *flag := 1 when the object is in the view's first, else second group of
// associated objects; 1 on a failed read.
TARVO_DB_API int CdV3ObjIsAssoc(JsObjHandle* view, int obj, int* flag);
// 0 when the object is geometry a drawing view generated and did not take
// into its associated groups; 1 otherwise (also on a failed step).
TARVO_DB_API int CdV3ChkNotViewObj(int obj, const JsPickPath* path);
// *kind := 1, 2, 3 for a text of the view's label group whose label kind
// (id kind 5) is 0, 1, 3; 0 outside the group or for another kind. 1 for
// another class, a failed group or kind read.
TARVO_DB_API int CdV3LblType(JsObjHandle* view, int obj, int* kind);
// *out := the referenced view of a view of type 18 to 27, 35 or 36 (-1
// none); a detail view (19, 21) without one takes the partner view of the
// other detail type with the same base, boundary kind and data, origin and
// scale (stored as its reference). With strict set a view other than 18,
// 26, 36 needs an existing referenced view: else its error (558, 557, 556,
// 555) and 1. 1 on a failed read or write.
TARVO_DB_API int CdV3GetAssocVuIdx(int view, int strict, int* out);
// Association kind -> attribute kind: 1, 2, 3 -> 0, 1, 2; 4 -> 9; 5 -> 6;
// 6, 7 -> 5; 8 -> 8; 9 -> 10; 14 -> 13; else -1.
TARVO_DB_API int CdV3MapLnTypAssoc2Attr(int kind);
// Attribute kind -> association kind: 0, 1, 2 -> 1, 2, 3; 9 -> 4; 8 -> 8;
// 10 -> 9; else -1.
TARVO_DB_API int CdV3MapLnTypAttr2Assoc(int kind);

// The pick filters of a sheet (1 the object passes, 0 it is refused): the
// label texts of a view are refused as free objects; the view-label texts
// of label kind 1, resp. 2, alone pass.
TARVO_DB_API int CdFiltViewObjOnSheet(int obj, const JsPickPath* path);
TARVO_DB_API int CdFiltObjPpathMode1(int obj, const JsPickPath* path);
TARVO_DB_API int CdFiltObjPpathMode2(int obj, const JsPickPath* path);
