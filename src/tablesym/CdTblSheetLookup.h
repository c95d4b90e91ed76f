#pragma once
// Two sheet-wide lookups of the table code: the next free label number of
// a table reference on the active sheet, and whether an annotation belongs
// to a drawing view's object groups (the sheet's pick filter lets through
// only those that are not bound to the view).
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdTblVarLblKind = 209;   // a table's label kind (one byte)
constexpr int kCdV3VarGrpFirst = 117;   // a view's first object group
constexpr int kCdV3VarGrpSecond = 173;  // a view's second object group
constexpr int kCdV3GrpModeId = 5;       // the id kind that holds a member's mode

// The context of the label scan, word 1 of its message 11.
struct JsCdTblLblScan {
  int32_t kind;  // the label kind looked for
  int32_t next;  // the running number: one more than the highest seen, 1 at first
};

// *next := 1, then, when the active target is a sheet, the walk of its
// tables in bin slot 4 (the caller's slot and bin put back): *next one more
// than the highest label number of the references of the tables of the
// kind. 1 when the target is no sheet; the walk's failure (*next 1).
TARVO_DB_API int CdTblNextLblInSheet(int kind, int* next);
// The step at a table (class 144; other objects 0): one of another kind is
// passed over, one of the kind has its references walked with the same
// request (message 11, word 1 a JsCdTblLblScan). The status of the kind's
// read or of the walk.
TARVO_DB_API int CdTblLblKindScan(JsObjHandle* table, JsObjMsg* request);
// The step at a table reference (class 150; other objects 0): the running
// number becomes the reference's number + 1 when it is not above it. The
// number's read failure; 1 (logged) for a number that has no successor.
TARVO_DB_API int CdTblLblMaxScan(JsObjHandle* ref, JsObjMsg* request);

// Whether the object *obj is among the view's object groups: a member of
// the first group of mode 0 sets *flag with result 0, of mode 1 with
// result 1; a member of the second group sets *flag with result 1. Not a
// view (class 87): 0 and *flag 0. A group that cannot be read or listed, or
// a mode that cannot be read: 1 (*flag as found so far). flag may be null.
TARVO_DB_API int CdV3ObjInViewGrp(JsObjHandle* view, const int* obj, int* flag);
