// Typed access to an intersection table and to a topology table's lists,
// and pre-edge mates.
#include "isect/IsectTab.h"

#include "common/JkException.h"
#include "table/TopoErr.h"

namespace {

// Gives typed access to the lists of an intersection table and a topology table, and finds the
// other use of an edge. The wrappers read the list pointers from their table once, at
// construction, so a list pointer replaced in the table later is not seen by an existing wrapper.
// Wrapper methods report failure by throwing, while JkPEdgGetMate returns the first failing
// status, so callers need to handle both styles.
constexpr const char* kWrapperFile = "src/isect_tab/YeShapeIsectWrapper";
constexpr int kLineCutPreEdge = 15;
constexpr int kLineCutPreEdgeConst = 23;

}  // namespace

bool JkXRefEqual(const JsXRef2* a, const JsXRef2* b) { return a && b && a->a == b->a && a->b == b->b; }

YeShapeIsectWrapper::YeShapeIsectWrapper(JsShapeIsectTable* table)
    : m_table(table),
      m_cutEdges(table ? table->list_cut_edge : nullptr),
      m_preImgs(table ? table->list_preimg : nullptr),
      m_isects(table ? table->list_isect : nullptr) {}

int YeShapeIsectWrapper::CutEdgeAppend(const JsCutEdge& rec) {
  m_cutEdges.append(rec);
  return m_cutEdges.size() - 1;
}

// The index holds because append adds at the end; a pre-image's index must be known before a cut
// edge's list_preimg can name it.
int YeShapeIsectWrapper::CutPreImgAppend(const JsCutPreImg& rec) {
  m_preImgs.append(rec);
  return m_preImgs.size() - 1;
}

int32_t& YeShapeIsectWrapper::IntListAt(JsListObj* list, int i) { return YeListWrapper<int32_t>(list).at(i); }

JsListObj* YeShapeIsectWrapper::IntListRaw(JsListObj* list) {
  if (!list) YeListWrapperThrow(YE_LW_LINE_ITR_NULL);
  return list;
}

YeListWrapper<int32_t>::iterator YeShapeIsectWrapper::IntListIter(JsListObj* list, int i) {
  return YeListWrapper<int32_t>(list).itrAt(i);
}

// Two lookups: with list_preimg holding 4 and 7, j = 1 reads pi = 7 and yields the table's
// pre-image 7. An unreadable entry throws here, an entry naming no pre-image throws from the typed
// list.
JsCutPreImg& YeShapeIsectWrapper::CutPreEdge(int k, int j) {
  int32_t pi = -1;
  if (JkListGet(CutEdgeAt(k).list_preimg, j, &pi) != 0) throw JK::JkException(kWrapperFile, kLineCutPreEdge);
  return CutPreImgAt(pi);
}

const JsCutPreImg& YeShapeIsectWrapper::CutPreEdge(int k, int j) const {
  int32_t pi = -1;
  if (JkListGet(CutEdgeAtConst(k).list_preimg, j, &pi) != 0) throw JK::JkException(kWrapperFile, kLineCutPreEdgeConst);
  return CutPreImgAtConst(pi);
}

YeTopTable::YeTopTable(JsApplTopTable* tt)
    : shapes(tt ? tt->tbl_shape : nullptr),
      shells(tt ? tt->tbl_shell : nullptr),
      loops(tt ? tt->tbl_loop : nullptr),
      edges(tt ? tt->tbl_edge : nullptr),
      vertices(tt ? tt->tbl_vrtx : nullptr),
      geoms(tt ? tt->list_geom : nullptr),
      dbIdxs(tt ? tt->list_idxs : nullptr),
      m_tt(tt) {}

const JsCutPreImg& CutPreImgAtConst(const YeListWrapper<JsCutPreImg>& list, int i) { return list.get(i); }

// Walks from loop to pre-edge to edge, then picks from the edge's uses. A failing step returns
// before *mate is written.
int JkPEdgGetMate(JsApplTopTable* tt, int loop, int preEdge, JsXRef2* mate) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetMate");
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  if (!lp->list_uvcv) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetMate: loop without pre-edges");
  JsPreEdge* pe = nullptr;
  if (int st = JkTtGetPtr(lp->list_uvcv, preEdge, &pe)) return st;
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e)) return st;
  if (!e->list_img) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetMate: edge without uses");
  if (JkTtCount(e->list_img) != 2) {
    if (mate) *mate = {-1, -1};
    return JK_PEDG_NO_MATE;
  }
  // With uses {2, 0} and {5, 3}, asking for loop 2, pre-edge 0 skips the first and writes {5, 3}.
  const JsXRef2 self{loop, preEdge};
  for (int i = 0; i < 2; ++i) {
    JsXRef2 img{};
    if (int st = JkListGet(e->list_img, i, &img)) return st;
    if (img == self) continue;
    if (!mate) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetMate: no output for the mate");
    *mate = img;
    return 0;
  }
  // Reached when both uses equal self. The status is 0 as for a found mate, so a caller can tell
  // the two apart only by presetting *mate.
  return 0;
}
