#pragma once
// Attributes on an edge of a topology table and the pre-edge record behind
// one use of an edge: small accessors that only read or link records.
#include "DbApi.h"
#include "table/TopTable.h"
#include "table/TtAttr.h"

// Makes an attribute of owner type, subtype 0 and value word value and links
// it into the edge's attribute ring. 0; 1 when the edge cannot be read or the
// record cannot be made (nothing linked).
TARVO_DB_API int JkEdgAttrAdd(JsApplTopTable* tt, int edge, int type, int value);
// The first attribute of owner type on the edge's ring, of any subtype; null
// when there is none or the edge cannot be read.
TARVO_DB_API JsTtAttr* JkEdgAttrGet(JsApplTopTable* tt, int edge, int type);
// Unlinks attr from the edge's ring and destroys it: 0 for a null attribute
// (nothing changed); 1 when the edge cannot be read; else the destroy's
// status.
TARVO_DB_API int JkEdgAttrDel(JsApplTopTable* tt, int edge, JsTtAttr* attr);
// *pe = the pre-edge record of the edge's use at index use ({loop, pre-edge}
// of list_img, then the loop, then its pre-edge). 1 when any of the three
// list reads fails (an index out of range, a list of another element size);
// *pe is null then. The address stays valid until the loop's pre-edge list
// changes.
TARVO_DB_API int EdgGetPEdgPtr(JsApplTopTable* tt, const JsEdge* edge, int use, JsPreEdge** pe);
