// Deep copies of intersection table records and of a whole table: every
// record gets index lists and curve arrays of its own.
#include <utility>

#include "common/JkException.h"
#include "geom/GeomCopy.h"
#include "isect/IsectTabOps.h"
#include "table/TopoErr.h"

namespace {

constexpr const char* kFile = "src/isect_tab/IsectTabCopy";
// Raise-site lines of the copies.
constexpr int kLineInit = 24;
constexpr int kLineEdgeList = 57;
constexpr int kLineEdgeCurve = 64;
constexpr int kLinePreList = 86;
constexpr int kLinePreCurve = 94;

// A record under construction, purged unless it is handed over.
template <class T, void (*Purge)(T*)>
struct Guard {
  T rec;
  bool armed = true;
  ~Guard() {
    if (armed) Purge(&rec);
  }
  T release() {
    armed = false;
    return std::exchange(rec, T{});
  }
};

// rec with its own list in *slot and, for a curve of type curveType, arrays
// of its own. The source's arrays are marked borrowed in the copy at once, so
// that a failure purges only what the copy made.
template <class T, void (*Purge)(T*)>
T DeepCopy(const T& src, JsListObj* T::*slot, int curveType, int lineList, int lineCurve) {
  Guard<T, Purge> g{src};
  g.rec.*slot = nullptr;
  const bool curve = src.geom.type == curveType;
  if (curve) g.rec.geom.crv.flags = JK_NRB_BORROWED;
  if (JkListCopy(src.*slot, &(g.rec.*slot)) != 0) throw JK::JkException(kFile, lineList);
  if (curve && JkUnlckNrbKntCP(1, &g.rec.geom.crv) != 0) throw JK::JkException(kFile, lineCurve);
  return g.release();
}

}  // namespace

JsCutEdge IsectTabCutEdgeCopy(const JsCutEdge& rec) {
  return DeepCopy<JsCutEdge, IsectTabCutEdgePurge>(rec, &JsCutEdge::list_preimg, JK_ISECT_GEOM_CURVE, kLineEdgeList,
                                                   kLineEdgeCurve);
}

JsCutPreImg IsectTabCutPreImgCopy(const JsCutPreImg& rec) {
  return DeepCopy<JsCutPreImg, IsectTabCutPreImgPurge>(rec, &JsCutPreImg::list_isect, JK_ISECT_GEOM_UVCRV, kLinePreList,
                                                       kLinePreCurve);
}

int IsectTabCopy(const JsShapeIsectTable* src, JsShapeIsectTable* dst) {
  try {
    if (!src || !dst || IsectTabInit(dst) != 0) throw JK::JkException(kFile, kLineInit);
    const YeShapeIsectWrapper from(const_cast<JsShapeIsectTable*>(src));
    YeShapeIsectWrapper to(dst);
    for (int i = 0; i < JkTtCount(src->list_cut_edge); ++i) {
      Guard<JsCutEdge, IsectTabCutEdgePurge> g{IsectTabCutEdgeCopy(from.CutEdgeAtConst(i))};
      to.CutEdgeAppend(g.rec);
      g.armed = false;
    }
    for (int i = 0; i < JkTtCount(src->list_preimg); ++i) {
      Guard<JsCutPreImg, IsectTabCutPreImgPurge> g{IsectTabCutPreImgCopy(from.CutPreImgAtConst(i))};
      to.CutPreImgAppend(g.rec);
      g.armed = false;
    }
    // The pre-images name intersection records by index: they come along.
    for (int i = 0; i < JkTtCount(src->list_isect); ++i) to.isects().append(from.IsectRecAtConst(i));
    return 0;
  } catch (...) {
    return TopoErrCaught("IsectTabCopy");
  }
}
