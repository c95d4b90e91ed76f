#pragma once
// The prompt options of an input field: the kind and options text the
// application gives for a record's field, the versioned form of that text,
// and whether a field accepts edges as curves.
#include "DbApi.h"

// The options text of field `field` of record (a negative record: -record
// in the active bin; else in slot 0, restored): *kind := application
// function 94's answer for (record name, field) when it is provided (0
// otherwise); when kind is not -1 and function 95 gives an options text, the
// text is copied as InOptionsCpy does and the result is 0; otherwise 1.
TARVO_DB_API int CdDataInqFldOpt(int record, int field, char* text, int size, int* kind);
// Copies the part of a versioned options text that fits the document into
// out (size bytes): "[version][newer][older]common" gives newer + common from
// that feature version on, older + common below it; a source without a
// version of 1 or more and a second bracket is copied whole. 0, or 1 when
// the text was cut to size.
TARVO_DB_API int InOptionsCpy(char* out, const char* source, int size);
// 1 when the field's options accept edges as curves (kind 5 with "hi_ent",
// or kind 6; "/VICURV/", or a "filter=UiFi<name>" of the curve filters),
// else 0.
TARVO_DB_API int CdDataEdgeCrv(int record, int field);
