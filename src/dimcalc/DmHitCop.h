#pragma once
// The hit test of an evaluated dimension: each element drawn alone into a
// temporary display object and asked the display layer's pick, in a fixed
// order of the lists, the first hit translated into the dimension's item.
#include "DbApi.h"
#include "dimcalc/DmCopious.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

struct JsObjMsg;
struct JsPickRec;

// The pick test of one element of a kind (1 to 8, DmPickTran.h): its
// records appended to the work stream (text bundles in text mode 0), drawn
// as a temporary display object in the document's first bin and sent the
// pick message (the caller's message, its method 25 for the call); 99999
// is a hit. The stream, the message and the active bin are put back and
// the object deleted. On a hit the nearest point on the element and its
// parameter (a polyline's: the segment and the fraction along it; a
// critical point's: its index word); others the pick record's point and
// a parameter clamped to [0, 1]. 1 on a hit; 0 for none, an element that
// is not visible, or a failure (nothing changed).
TARVO_DB_API int dmHitCopElem(JsObjMsg* msg, void* elem, int kind, JsDmCopBuf* work, double point[2], float* param);

// Tests the element lists of an output record in the order critical
// points, text bundles (with the info's type current and the attributes
// as JgCdDimAttr), terminators, polylines, circles, lines, arcs and lines
// 2, with kind filter -1 (all) or 1 to 8 (that list), in every group (0) or
// the group *group. The first hit gives the element kind (a critical
// point's own code), its group and its index within the group, then is
// translated into the item (dmPickCopiousTran, direction 1). The pick
// aperture, the current type and JgCdDimAttr are put back. 1 for a hit,
// its results written; 0 for none, a failed translation or a null
// argument (the results then untouched).
TARVO_DB_API int dmHitCopious(JsObjMsg* msg, JsDimOut* out, JsDimInfo* info, JsDimAttr* attr, int filter, int* kind,
                              int* group, int* index, int* hit, double point[2], float* param);
