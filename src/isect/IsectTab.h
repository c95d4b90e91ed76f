#pragma once
// The records of the intersection table of two shapes that the topology
// queries read: cut edges, their cut pre-images and uv intersection records,
// the typed wrapper over the table, and the mate of a pre-edge.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"
#include "table/YeListWrapper.h"

// A cut pre-image: the image of a cut edge on one face of the table.
struct JsCutPreImg {
  int32_t state;        // 2: no refinement description is made for the other pre-image
  int32_t noRefine;     // non-zero: the pre-image gets no refinement description
  JsNurbCurv uvcv;      // its curve in the face's (u, v) space, owned by the record
  double interval[2];   // its parameter interval
  JsXRef2 face;         // {shell, face}
  int32_t sense;        // +1 / -1 against the cut edge
  int32_t cutEdge;      // index of its cut edge
  int32_t kind;         // how the pre-image was made (3: a uv line handed in), 0 unset
  JsPoint ends[2];      // its start and end points in (u, v)
};

// A cut edge: where the two shapes' faces meet.
struct JsCutEdge {
  int32_t edges[2];     // the edge indices of the pair (-1 none)
  int32_t use3d;        // non-zero: pre-images are refined against the 3D curve
  JsNurbCurv crv;       // the 3D curve, owned by the record
  double interval[2];   // its parameter interval
  JsListObj* preImgs;   // int32 indices of its cut pre-images, owned
  int32_t force3d;      // non-zero: the 3D curve is always the reference
  int32_t kind;         // how the cut edge was made (1: a curve handed in), 0 unset
  JsPoint ends[2];      // its start and end points
  int32_t edge;         // the edge made for it, -1 none yet
  int32_t vtx[2];       // the vertices at its start and end, -1 none yet
};

// A uv intersection record: two curve parameters, a uv point, a 3D point,
// three index fields, four words and a final field.
struct JsUvIsect {
  double par[2];      // the parameters on the two curves
  double uv[2];       // the point in the surface's (u, v) space
  double pnt[3];      // the point in space
  int32_t idx[3];     // index fields, -1 when made
  int32_t words[4];   // 0 when made; no code here reads them
  int32_t last;       // final field, -1 when made
};
static_assert(sizeof(JsUvIsect) == 88, "JsUvIsect is seven doubles and eight int32");

// The intersection table: lists of JsCutEdge, JsCutPreImg and JsUvIsect.
struct JsShapeIsectTable {
  JsListObj* cutEdges;
  JsListObj* cutPreImgs;
  JsListObj* uvIsects;
};

// The table with typed access to its pre-image list.
class YeShapeIsectWrapper {
 public:
  explicit YeShapeIsectWrapper(JsShapeIsectTable* table) : m_table(table) {}
  JsShapeIsectTable* raw() const { return m_table; }
  YeListWrapper<JsCutPreImg> preImgs() const { return YeListWrapper<JsCutPreImg>(m_table ? m_table->cutPreImgs : nullptr); }

 private:
  JsShapeIsectTable* m_table;
};

// The cut pre-image at index i; throws JK::JkException of the typed list
// ("tools/inc/YeListWrapper") when it does not exist.
TARVO_DB_API const JsCutPreImg& CutPreImgAtConst(const YeListWrapper<JsCutPreImg>& list, int i);

// The other pre-edge {loop, pre-edge} of the pre-edge's edge: the first entry
// of the edge's list_img that is not the pre-edge itself ({-1, -1} when there
// is none). 1 when a record cannot be fetched.
TARVO_DB_API int JkPEdgGetMate(JsApplTopTable* tt, int loop, int preEdge, JsXRef2* mate);
