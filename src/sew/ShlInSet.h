#pragma once
// The nesting of a set of shells after sewing: which closed shell lies in
// which (an inner shell is a void of its outer one), the sibling chains,
// and the shell that heads the shape.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Renests the shells of the int32 list (DELETED or unreadable entries passed
// over). The candidates are the closed shells that are not UN_MODIFIED and
// the closed UN_MODIFIED shells without an inner shell that are the inner
// shell of another listed shell; the rest (open shells, and the other closed
// UN_MODIFIED shells) keep their own nesting. With two candidates or more,
// each pair is tested (JkShlInShlChk), the result accepted when the inner
// one's box lies within the outer one's grown by JgTolPoint or all vertices
// of its faces' outer loops lie inside it (ShlVtxsInShl); from feature
// version 2000 two shells on different layers (both set) are never nested.
// The result does not depend on the order of the list. Then each candidate
// is relinked (outer shells siblings, each holding its inner shells as a
// chain), the first outer shell heads its shape, and after its chain come
// the rest of the list and then the shells of the shape's former chain that
// are not listed; every relinked shell and the shape are marked modified.
// 0; 1 (logged) for a null table or list; a failing test, lookup or
// allocation returns its status before any link is written.
TARVO_DB_API int JkShlInSet(JsApplTopTable* tt, JsListObj* shells);
// True when no vertex of the outer loops of the live faces of S lies outside
// shell T (JkPt3ShlClsfy); false as soon as one does, and when a loop or a
// classification fails.
TARVO_DB_API bool ShlVtxsInShl(JsApplTopTable* tt, const JsShell* s, int t);
