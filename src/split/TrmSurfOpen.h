#pragma once
// A trimmed surface closed in u or v cut into open pieces, each a trimmed
// surface of its own, along iso curves through a temporary topology table.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"

// *result := null first. For a surface closed in u (uk.closed) or v, a
// face on it in a temporary table is split along the iso curve of constant
// u at the middle of its range (a knot within 0.1 of the range from the
// middle taken instead), then each piece in v likewise (or the face in v
// when it is closed in v only), and each piece's trimmed surface becomes a
// new surface in *result (a list of JsNurbSurf*, the caller's: JkSrfFree
// each, then JkListDel). *result stays null for a surface closed in
// neither direction or when no piece was made. 0, or 1 (logged) for a null
// argument or any failure (every list released, *result null).
TARVO_DB_API int JkTrmSurfOpen(const JsNurbSurf* trmSrf, double tol, JsListObj** result);
