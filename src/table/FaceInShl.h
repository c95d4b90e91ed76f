#pragma once
// Whether a face lies in a shell, in the shells nested inside it or in the
// shells after it.
#include "DbApi.h"
#include "table/TopTable.h"

// 1 when the face {shell, position} lies in the start shell or, with inner,
// in a shell nested inside a shell visited (depth first, the inner chain
// before the next sibling), or, with following, in a shell along the start
// shell's shl_nxt chain; else 0. 0 for a negative start, a failed fetch or
// a shell tree that reaches more shells than the table holds (logged).
TARVO_DB_API int JkFaceIsInShl(JsApplTopTable* tt, const JsXRef2* face, int start, int inner, int following);
