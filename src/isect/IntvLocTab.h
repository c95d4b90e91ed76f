#pragma once
// The interval location table of one cut edge, the work table of the older
// segment classification: the points at which the cut edge is split (its
// ends and every intersection record of its pre-images) as rows, once along
// the 3D cut curve and once along each pre-image, with the location of the
// interval that starts at each.
#include <cstdint>
#include <cstdio>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

// One row of the 3D cut curve.
struct JsIntvLocRow {
  JsPoint pnt;            // point on the cut edge
  double t;               // its parameter on the cut curve
  int32_t loc;            // JeIntvLoc of the interval to next, from the pre-images classified so far
  int32_t loc_new;        // the location being combined while one pre-image is classified
  int32_t prev;           // neighbour of lower t, -1 none
  int32_t next;           // neighbour of higher t, -1 none
  int32_t on_edge[2];     // topology edges an ON interval runs along, -1 none
  int32_t coin_cut_edge;  // source cut edge an overlap with starts here, -1 none
};

// One row of one pre-image (row i stands for the point of 3D row i).
struct JsIntvLocUvRow {
  JsPoint uv;     // (u, v, 0) in the face's surface parameters
  double t;       // parameter on the pre-image's uv curve
  int32_t loc;    // JeIntvLoc of the pre-image interval to next
  int32_t next;   // next row along this pre-image, -1 none (also: not on its list)
  int32_t isect;  // intersection record located here, -1 none
  int32_t match;  // records of this pre-image snapped here: 0, 1 or 2
  int32_t pole;   // 1: a record here lies on a degenerate (pole) boundary edge
};

// The part of one pre-image.
struct JsIntvLocPreImg {
  JsIntvLocUvRow* rows;  // n_rows rows, owned
  int32_t* isect;        // copy of the pre-image's list_isect, owned
  int32_t n_isect;       // entries of isect
  int32_t pre_img_indx;  // the pre-image in the source table's list_preimg
};

// The table of one cut edge, owned by the caller (IsectTabSgDataFree).
struct JsIntvLocTab {
  const JsNurbCurv* crv;     // the cut edge's 3D curve (not owned), null for a point cut edge
  JsIntvLocRow* rows;        // n_rows 3D rows, owned
  JsIntvLocPreImg* pre_img;  // one per entry of the cut edge's list_preimg, owned
  int32_t n_pre_img;         // entries of pre_img
  int32_t n_used;            // rows in use (0 and 1 always; new rows at n_used)
  int32_t n_rows;            // rows allocated: the pre-images' records (self-intersections twice) plus 2
};

// Builds the table of cut edge cutEdge of source: 0 with no rows for a cut
// edge without pre-images or with a pre-image that is no uv curve; 1 (the
// table freed) for a cut edge that is neither a curve nor a point; a core
// list or memory status (the table freed), out of memory in the C++
// library too (logged).
TARVO_DB_API int IsectTabSgDataMk(JsShapeIsectTable* source, int cutEdge, JsIntvLocTab* table);
// Locates record k of pre-image entry j in the table (k at or above 0 at
// its parameter on that pre-image; -(k + 1) asks for record k at its s, the
// second place of a self-intersection), storing the records it places into
// result at their own indices. 0 located, stored or ignored; 1 the cut edge
// cannot be classified (a record too far from the row it snaps to); another
// status a failed list access.
TARVO_DB_API int IsectTabSgAddIsect(JsApplTopTable* tt, JsShapeIsectTable* source, JsIntvLocTab* table, int j, int k,
                                    double tol, JsShapeIsectTable* result);
// *accepted 1 when a vertex of the edge of r's boundary pre-edge, of a
// tolerance at least tol, covers the gap (|gap| at most twice the vertex
// tolerance, r's point within twice of the vertex).
TARVO_DB_API int IsectTabSgVtxTolChk(JsApplTopTable* tt, const JsCutUvIsect* r, const JsPoint* gap, double tol,
                                     int* accepted);
// Writes rec's t, s, uv, pnt, no_proj, located, single and src_isect into
// result's record at index, keeping its preimg_indx, xref and overlap.
TARVO_DB_API int IsectTabSgIsectStore(JsShapeIsectTable* result, int index, const JsCutUvIsect* rec);
// Frees what the table owns (safe on a table never filled).
TARVO_DB_API void IsectTabSgDataFree(JsIntvLocTab* table);
// The dump ("INTERVAL LOCATION TABLE: ..."); a null stream or table writes
// nothing. 0.
TARVO_DB_API int IsectTabSgDataPrint(std::FILE* out, const JsIntvLocTab* table);
