#pragma once
// Facetting a topology table for output: every face prepared, the points
// along shared edges matched, each face triangulated into one facet list
// (or one copy per face), checked and repaired as a facet set when asked.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"
#include "tess/StlFile.h"

// A per-face value the caller gives (48 bytes).
struct JsFacetFaceVal {
  int32_t key;       // the face's database index; the record's place in the per-face list
  int32_t noInner;   // the face's no-inner-loops flag, passed to its preparation and release
  uint8_t rest[40];  // the caller's
};
static_assert(sizeof(JsFacetFaceVal) == 48, "the per-face value record is 48 bytes");

// The facets of one face, the element of the range list (at the face's
// index within its shell).
struct JsFacetRange {
  JsStlFacet* facets;  // a copy of the face's facets (JkMemAlloc, the caller's; null when none)
  int32_t first;       // index of its first facet in the table's facet order
  int32_t last;        // index of its last facet (first - 1 when none)
  int32_t count;       // its facets
};

// Statuses of JkFacetTopTab besides 0, 1 and a list's, an allocation's or a
// callback's.
enum : int {
  kFacetTopDivision = 101,    // a face could not be divided at isolines (Tess alert 5)
  kFacetTopPreEdges = 103,    // a face's loops gave no crossing nodes (Tess alert 3)
  kFacetTopFaceFailed = 105,  // some face could not be triangulated (Tess alert 4 each)
};
// Below this many facets a stock-loading run repairs its facet set.
constexpr int kFacetStockRepairMax = 10000;

// Facets every face of the table at *tol (the small tolerance *tol * 1e-7)
// that is not DELETED, in a shell that is not DELETED. With perFace, only
// faces whose database index keys one of the nPerFace values take part,
// with its no-inner flag. Pass 1 prepares each face (a face whose loops give
// no boundary nodes is warned about, Tess alert 64, and left out), the
// boundaries along shared edges are matched, pass 2 puts the loops'
// crossings on the isolines, the boundaries are matched again, and pass 3
// triangulates each face of the shells that show (all of them with
// allShells; else neither blanked nor hidden by JkDbInqShellVis): a face
// that fails is warned about (Tess alert 4, "WARNING: bad loop on surface")
// and contributes nothing. With facets given, *facets receives the list of
// 96-byte facets, checked and repaired as JgApplStockLoad, JgApplStlFix and
// JgApplStlVerify ask unless JgFacetUseQuad is set; otherwise *ranges (when
// given) receives the list of JsFacetRange records, whose copies the caller
// frees. Escape polling and progress through the core library.
// 0; 1 for a null tolerance or table, a table without shells, a negative
// key, no output address, an escape, or a shell or face that cannot be
// fetched; kFacetTop* (105 once any face failed: the lists are handed out
// with the other faces' facets); the status of a list, an allocation, the
// edge matching or the visibility callback. On every path every face
// prepared is released (FaceRep, pre-edge events, loops as they were) and
// no list leaks; the edges keep the polylines made for them (EdgRep).
TARVO_DB_API int JkFacetTopTab(const double* tol, JsApplTopTable* tt, int perFace, int nPerFace,
                               const JsFacetFaceVal* values, JsListObj** facets, JsListObj** ranges, int allShells);
