#pragma once
// The edges two faces share.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Appends to *list (int32 edge indices; made with size 10, growth 10 when
// null) every edge of both faces, once each in ascending order; a face and
// itself (same shell and index) share their seam edges. From feature version
// 2310 a face without a first loop adds nothing. 1 for null arguments or a
// list of another element size; else a failing access's status.
TARVO_DB_API int JkFacsGtShdEdgs(JsApplTopTable* tt, const JsXRef2* face1, const JsXRef2* face2, JsListObj** list);
