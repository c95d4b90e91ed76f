#pragma once
// STL files: a facet list written as a binary STL file, and a facet list read
// back from a binary or a fixed-layout ASCII STL file.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "DbApi.h"
#include "core/JkList.h"

// A facet: three vertices, then the unit normal. The element of the facet
// lists of table facetting, STL files, facet repair and mass properties.
struct JsStlFacet {
  double v[3][3];  // vertices 1, 2, 3 (x, y, z each)
  double n[3];     // the normal
};
static_assert(sizeof(JsStlFacet) == 96 && offsetof(JsStlFacet, n) == 72, "JsStlFacet layout");

// A facet set handed between callers: a first word kept for its owner, the
// facet count and the facets.
struct JsStlFacetSet {
  int32_t first;       // not read here
  int32_t count;       // facets
  JsStlFacet* facets;  // count facets
};
static_assert(offsetof(JsStlFacetSet, count) == 4 && offsetof(JsStlFacetSet, facets) == 8, "JsStlFacetSet layout");

// The binary form: an 80-byte header, a 32-bit facet count, 50 bytes per
// facet (normal, three vertices as 32-bit floats, a 2-byte attribute count).
enum : int {
  kStlHeaderBytes = 80,
  kStlFacetsOffset = 84,
  kStlFacetBytes = 50,
};
// Forms of STLReadFromFile.
enum : int {
  kStlBinary = 0,
  kStlAscii = 1,
};

// STLprintHdr with the list's count, then STLprintFacets without a box; the
// status of the first that fails.
TARVO_DB_API int STLprint(FILE* f, JsListObj* list);
// Writes at the current position the header "Stereolithography File (<the
// company name>)", cut to 80 bytes and padded with zero bytes, then the count
// at offset 80. 0; 1 (logged) for a null stream, a negative count or a write
// that fails.
TARVO_DB_API int STLprintHdr(FILE* f, int count);
// Writes each facet of the list (96-byte JsStlFacet elements) at the current
// position: normal, vertices, two zero bytes. box (may be null: six doubles
// x min, x max, y min, y max, z min, z max, set by the caller) is widened by
// every vertex written. 0, also for an empty list; 1 (logged) for a null
// stream or list, a list of another element size, or a write that fails
// (what was written stays in the stream).
TARVO_DB_API int STLprintFacets(FILE* f, JsListObj* list, double* box = nullptr);
// Sets the count at offset 80 to the facets the file holds, (length - 84) / 50,
// for a writer that appended facets in several calls. 0; 1 (logged) for a
// null stream, a file shorter than its header or a seek or write that fails.
TARVO_DB_API int STLprintNumFacet(FILE* f);
// Reads the file at path in the form (kStlBinary, kStlAscii) into a new
// facet list handed to *out (cleared first; the caller deletes it with
// JkListDel). 0 with the list; 1 (logged) when the path or out is null, the
// file cannot be opened, a binary file is shorter than its header or than
// the facets its count names (84 + 50 count bytes), or an ASCII "facet
// normal" or "vertex" line lacks one of its three numbers; a list failure's
// status. Every failure hands over no list. 0 with no list when reading
// stops for an escape, or (logged) for a form other than the two.
TARVO_DB_API int STLReadFromFile(int form, const char* path, JsListObj** out);
