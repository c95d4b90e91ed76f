#pragma once
// The records of the intersection table of two shapes (cut edges, their cut
// pre-images, the intersection records where a pre-image meets a boundary or
// another pre-image), the typed wrappers over it and over a topology table,
// and the mate of a pre-edge.
#include <cstddef>
#include <cstdint>
#include <map>

#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"
#include "table/YeListWrapper.h"

// geom.type of a cut edge or a cut pre-image.
enum : int32_t {
  JK_ISECT_GEOM_POINT = 0,  // a 3D point (cut edge)
  JK_ISECT_GEOM_CURVE = 1,  // a 3D curve (cut edge), owned unless borrowed
  JK_ISECT_GEOM_UVPNT = 2,  // a (u, v) point (pre-image)
  JK_ISECT_GEOM_UVCRV = 3,  // a (u, v) curve (pre-image), owned unless borrowed
};

// A cut edge: a 3D intersection curve or point of the two shapes.
struct JsCutEdge {
  JsIsectGeom geom;        // the 3D curve (type 1) or point (type 0); sub 1 where face splitting made it
  double t_range[2];       // start and end parameter (0.0 and 1.0 for a point)
  JsPoint end_pnt[2];      // 3D start and end point (both the point for a point cut edge)
  JsListObj* list_preimg;  // int32 indices of its pre-images in the table's list_preimg, owned
  int32_t edg_indx;        // topology edge it runs along on the first face (the uv split's new edge), -1 none
  int32_t edg_indx2;       // topology edge it runs along on the other face, -1 none
  int32_t isect_type;      // kind word of the intersection it was made from (1: a coincident stretch)
  int32_t multi_coin;      // set where it runs along several coincident pre-edges
  int32_t vtx_indx[2];     // topology vertices at its start and end, -1 none
  int32_t spare_indx[4];   // kept -1 by every writer
  int32_t spare_flag;      // kept 0
  int32_t spare_indx2;     // kept -1
  int32_t coin_cut_edge;   // cut edge of the source table it overlaps, -1 none
  int32_t apart_block;     // non-zero: never "apart along a boundary"
  int32_t degen;           // 1: made from a point whose pre-image on the first face is a curve
  int32_t join_edge[2];    // cut edge joined at its start and at its end (itself when closed), -1 none
};

// A cut pre-image: the image of a cut edge in one face's (u, v) space.
struct JsCutPreImg {
  JsIsectGeom geom;           // the (u, v) curve (type 3) or point (type 2); sub 1: no refinement description
  double t_range[2];          // parameters of the curve's ends
  JsPoint2 end_uv[2];         // (u, v) at the start and at the end
  JsXRef2 face;               // {shell, face} it lies on
  int32_t end_isect[2];       // intersection records at the start and the end, -1 none
  int32_t more_isect_cnt[2];  // further records at the start and the end (at most 5 each)
  int32_t more_isect[2][5];   // those records
  int32_t on_pedge;           // boundary pre-edges it lies on (0 to 2)
  JsXRef2 pedge[2];           // those pre-edges, {loop, pre-edge}
  int32_t same_dir;           // 1: runs with its cut edge; any other value: against it
  int32_t spare_flag1;        // kept 1
  int32_t loc;                // location after classification (1 IN, 3 ON), -1 not classified
  int32_t spare_flag2;        // kept 1
  int32_t cut_edge_indx;      // its cut edge, -1 none
  JsListObj* list_isect;      // int32 indices of its intersection records in the table's list_isect, owned
  int32_t on_bound;           // 1: it lies on its face's boundary
  int32_t join_preimg[2];     // pre-image joined at its cut edge's start and end, -1 none
};

// True when both fields of the two references are equal (a null reference
// equals nothing).
TARVO_DB_API bool JkXRefEqual(const JsXRef2* a, const JsXRef2* b);

// An intersection record: a pre-image meeting a boundary pre-edge or
// another pre-image.
struct JsCutUvIsect {
  double t;             // parameter on the pre-image preimg_indx
  double s;             // parameter on the other object
  JsPoint2 uv;          // (u, v) of the point on the face surface
  JsPoint pnt;          // the surface at uv
  int32_t preimg_indx;  // the pre-image it lies on, -1 none
  JsXRef2 xref;         // a boundary pre-edge {loop, pre-edge}, or {-1, other pre-image}
  int32_t overlap;      // non-zero: an end of a coincident stretch
  int32_t no_proj;      // non-zero: map the parameter linearly, without projection
  int32_t located;      // set once classification has located it
  int32_t single;       // non-zero: a single crossing even when overlap is set
  int32_t src_isect;    // record a derived self-intersection record was made from, -1 none
};
static_assert(offsetof(JsCutUvIsect, uv) == 16 && offsetof(JsCutUvIsect, pnt) == 32 &&
                  offsetof(JsCutUvIsect, preimg_indx) == 56 && offsetof(JsCutUvIsect, xref) == 60 &&
                  offsetof(JsCutUvIsect, overlap) == 68 && offsetof(JsCutUvIsect, src_isect) == 84 &&
                  sizeof(JsCutUvIsect) == 88,
              "JsCutUvIsect is seven doubles and eight int32");
using JsUvIsect = JsCutUvIsect;

// The intersection table: three lists (kind 3) of the records above.
struct JsShapeIsectTable {
  JsListObj* list_cut_edge;  // JsCutEdge
  JsListObj* list_preimg;    // JsCutPreImg
  JsListObj* list_isect;     // JsCutUvIsect
};

// Typed access to an intersection table's lists. It owns nothing; the table
// outlives it. Accessors throw JK::JkException: the typed list's
// ("tools/inc/YeListWrapper") for a missing list or element, and
// "src/isect_tab/YeShapeIsectWrapper" 15 (read-only form 23) when entry j of
// a cut edge's pre-image list cannot be read.
class TARVO_DB_API YeShapeIsectWrapper {
 public:
  explicit YeShapeIsectWrapper(JsShapeIsectTable* table);

  JsShapeIsectTable* RawIT() { return m_table; }
  const JsShapeIsectTable* RawIT() const { return m_table; }
  JsShapeIsectTable* raw() const { return m_table; }

  YeListWrapper<JsCutEdge> cutEdges() const { return m_cutEdges; }
  YeListWrapper<JsCutPreImg> preImgs() const { return m_preImgs; }
  YeListWrapper<JsCutUvIsect> isects() const { return m_isects; }

  JsCutEdge& CutEdgeAt(int i) { return m_cutEdges.at(i); }
  const JsCutEdge& CutEdgeAtConst(int i) const { return m_cutEdges.get(i); }
  JsCutPreImg& CutPreImgAt(int i) { return m_preImgs.at(i); }
  const JsCutPreImg& CutPreImgAtConst(int i) const { return m_preImgs.get(i); }
  JsCutUvIsect& IsectRecAt(int i) { return m_isects.at(i); }
  const JsCutUvIsect& IsectRecAtConst(int i) const { return m_isects.get(i); }

  // Appends a copy of the record; its index.
  int CutEdgeAppend(const JsCutEdge& rec);
  int CutPreImgAppend(const JsCutPreImg& rec);

  // Entry i of an int list of a record (list_preimg, list_isect).
  static int32_t& IntListAt(JsListObj* list, int i);
  // The list itself (throws the typed list's line 234 when absent).
  static JsListObj* IntListRaw(JsListObj* list);
  // An iterator of the list at index i.
  static YeListWrapper<int32_t>::iterator IntListIter(JsListObj* list, int i);

  // The pre-image named by entry j of cut edge k's list_preimg.
  JsCutPreImg& CutPreEdge(int k, int j);
  const JsCutPreImg& CutPreEdge(int k, int j) const;

  // Adding (IsectTabAdd.cpp). Each throws JK::JkException with the file
  // "src/isect_tab/YeShapeIsectWrapper" and a line; what was appended before
  // a failure stays in the lists, records under construction are purged.
  //
  // Appends pre0 (and pre1), each with cut_edge_indx the index the cut edge
  // takes, then edge with their indices appended to its list_preimg (made
  // when missing: lines 233-235, the one pre-image form 271-272). The
  // caller's records are re-initialised (CutPreImgInit, CutEdgeInit): their
  // purge frees nothing the table now owns.
  void AddIsect(JsCutEdge& edge, JsCutPreImg& pre);
  void AddIsect(JsCutEdge& edge, JsCutPreImg& pre0, JsCutPreImg& pre1);
  // The cut edge and two pre-images of a general intersection record, its
  // geometries moved out of g (their slots left empty). A 3D point whose
  // side 0 is no uv curve, or a 3D result of another type, adds nothing.
  // Lines 155 (curve end points), 183 and 187 (a side's end points).
  void AddIsect(const JsXRef2 faces[2], JsGenIsect* g);
  // The stretches where an edge of one face lies on the other face's surface
  // (CSiMarchCoin), each added as a cut edge of kind 1 (ConvertCoinCSi).
  // Edges keyed in skip are left out; an edge of several pre-edges is taken
  // with allEdges, or by feature version (below 1800 never, 1800-1899
  // always, from 1900 when smooth). Lines 56 (an edge list entry), 72 (the
  // marching), 86 (no pre-edge of the edge on the face), 91 (a record).
  void AddCoinFaceIsect(JsApplTopTable* tt, double tol, const std::map<int, int>& skip, const JsXRef2 faces[2],
                        bool allEdges);

 private:
  JsShapeIsectTable* m_table;
  YeListWrapper<JsCutEdge> m_cutEdges;
  YeListWrapper<JsCutPreImg> m_preImgs;
  YeListWrapper<JsCutUvIsect> m_isects;
};

// Typed access to the lists of a topology table. It owns nothing.
class TARVO_DB_API YeTopTable {
 public:
  explicit YeTopTable(JsApplTopTable* tt);

  JsApplTopTable* RawTt() { return m_tt; }
  const JsApplTopTable* RawTt() const { return m_tt; }

  YeListWrapper<JsShape> shapes;
  YeListWrapper<JsShell> shells;
  YeListWrapper<JsLoop> loops;
  YeListWrapper<JsEdge> edges;
  YeListWrapper<JsVertex> vertices;
  YeListWrapper<JsLocGeomDat> geoms;
  YeListWrapper<JsDbIdx> dbIdxs;

 private:
  JsApplTopTable* m_tt;
};

// The cut pre-image at index i; throws JK::JkException of the typed list
// ("tools/inc/YeListWrapper" 191) when it does not exist.
TARVO_DB_API const JsCutPreImg& CutPreImgAtConst(const YeListWrapper<JsCutPreImg>& list, int i);

// Status of JkPEdgGetMate when the edge has not exactly two uses.
constexpr int JK_PEDG_NO_MATE = 2;
// The other use {loop, pre-edge} of the pre-edge's edge when the edge has
// exactly two uses: written to *mate, 0; when both uses are the pre-edge
// itself *mate is left as it was, 0. Any other number of uses: *mate (when
// given) {-1, -1} and JK_PEDG_NO_MATE. mate may be null unless a mate must
// be written (then 1, logged). 1 (logged) for a null table, a loop without a
// pre-edge list or an edge without a use list; the list's status when the
// loop, pre-edge or edge cannot be read.
TARVO_DB_API int JkPEdgGetMate(JsApplTopTable* tt, int loop, int preEdge, JsXRef2* mate);
