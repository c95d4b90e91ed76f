#pragma once
// A cache of face surfaces prepared for editing: one private copy of each
// face's surface with its tolerance record (and, once asked for, the face's
// boundary profile), kept per shell.
#include "DbApi.h"
#include "geom/GeomParTol.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Status of JkAugFcGetSrf when the surface could not be cut to one piece.
constexpr int JK_AUGSRF_NO_PIECE = 3;

// The cached surface of face {shell, face} (the cache keeps it: do not
// release it). cache: a list indexed by shell (keyed, or an array whose
// missing positions are filled with null) of per-shell keyed lists of
// JsAugSrf records by face position, made on demand. A face not cached yet
// gets a private, editable copy of its surface; for feature versions 530 to
// 2199 a blend face whose first loop has a database index has the copy cut
// to that loop's uv box, and when no single piece can be cut nothing is
// cached and the status is JK_AUGSRF_NO_PIECE. 1 on a bad argument or a
// failed fetch.
TARVO_DB_API int JkAugFcGetSrf(JsApplTopTable* tt, int shell, int face, JsListObj* cache, JsNurbSurf** srf);
// The cached record of face {shell, face} (its surface, tolerance record and
// profile; the cache keeps it), null when the face is not cached or the
// cache cannot be read.
TARVO_DB_API JsAugSrf* JkAugFcCached(JsListObj* cache, int shell, int face);
// Releases every cached surface and record, the per-shell lists and the
// cache itself, and clears the pointer (null allowed).
TARVO_DB_API int JkAugFcCacheDel(JsListObj** cache);
