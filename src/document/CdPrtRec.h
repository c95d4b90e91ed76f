#pragma once
// The dump lines of a text attribute record. They sit here, where the style
// records and the dump lines are both in reach.
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdTextAt;

// Three lines: the first font name (message 1464), the character height
// (1465) and the text colour's name (1466). 0, or 1 (logged) for a null
// record.
TARVO_DB_API int CdPrtRec(JsObjMsg* ctx, const JsCdTextAt* at);
