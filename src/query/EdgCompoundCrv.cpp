// The compound curve of one open edge, built from its only pre-edge; a scope
// guard releases the partly filled record when a step throws.
#include "query/EdgCompoundCrv.h"

#include "common/JkException.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "handles/JkTopoHndl.h"
#include "table/TopoErr.h"

namespace JK::topo::Edge {
namespace {

// Owns the record until it is handed to the caller.
class CcGuard {
 public:
  CcGuard() : cc_{} {}
  ~CcGuard() { JkCompoundCrvPurge(&cc_); }
  CcGuard(const CcGuard&) = delete;
  CcGuard& operator=(const CcGuard&) = delete;
  JsCompoundCrv& rec() { return cc_; }
  // Hands over all words and leaves the guard's copy zeroed.
  JsCompoundCrv release() {
    JsCompoundCrv out = cc_;
    cc_ = JsCompoundCrv{};
    return out;
  }

 private:
  JsCompoundCrv cc_;
};

}  // namespace

JsCompoundCrv CompoundCrv(JsApplTopTable* tt, int edge) {
  JcTtEdgHndl edg(tt, JsXRef2{-1, edge});
  if (edg.nPE() != 1) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "Edge::CompoundCrv::Edges must be open");
    throw JK::JkException(kJkCompoundCrvFile, JK_CCRV_LINE_NOT_OPEN);
  }
  const JcTtPEHndl pe = edg.pe(0);
  return CompoundCrv(tt, JsXRef2{pe.base(), pe.ent()});
}

JsCompoundCrv CompoundCrv(JsApplTopTable* tt, JsXRef2 preEdge) {
  const JcTtPEHndl pe(tt, preEdge);
  const JcTtEdgHndl edg = pe.edg();
  CcGuard guard;
  JsCompoundCrv& cc = guard.rec();

  if (JkMemAlloc(sizeof(int32_t), &cc.idx) != 0) throw JK::JkException(kJkCompoundCrvFile, JK_CCRV_LINE_IDX);
  cc.idx[0] = edg.dbIdx();

  if (JkMemAlloc(2 * sizeof(JsGeomEnt), &cc.ents) != 0) throw JK::JkException(kJkCompoundCrvFile, JK_CCRV_LINE_ENTS);
  JkMemZero(cc.ents, 2 * sizeof(JsGeomEnt));
  // The end entry first, so that a purge after a later failure stops there.
  cc.ents[0].kind = JK_ENT_END;
  cc.ents[1].kind = JK_ENT_END;

  JsGeomEnt& ent = cc.ents[0];
  const JcTtFcHndl fc = pe.lp().fc();
  ent.kind = JK_ENT_UVCURVE;
  ent.crv = pe.crv().release();
  ent.srf = fc.srf(false);
  ent.ref = nullptr;
  ent.id = edg.ent();
  ent.id2 = fc.ent();
  ent.srf->dir = pe.loopDir() == -1 ? 0 : 1;

  cc.crv3d = edg.crv();
  cc.nseg = 1;

  // The direction of the pre-edge asked for, not of the edge's first one:
  // the curve must run along the edge as seen from the given face.
  if (pe.edgeDir() == -1) {
    if (JkCrvRvrsDir(ent.crv) != 0) throw JK::JkException(kJkCompoundCrvFile, JK_CCRV_LINE_REVERSE);
    ent.srf->dir = ent.srf->dir ? 0 : 1;
  }
  return guard.release();
}

}  // namespace JK::topo::Edge
