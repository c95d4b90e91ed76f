// The out-of-line members of the typed entity handles: the probes, the
// members that fetch geometry or walk lists.
#include "handles/JkTopoHndl.h"

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomLength.h"
#include "geom/GeomKnots.h"
#include "geom/GeomTol.h"
#include "table/EdgRadSort.h"
#include "table/PEdgDir.h"
#include "table/TtGeom.h"
#include "table/TtRecFlags.h"
#include "table/YeListWrapper.h"

// Implements the handle members that need geometry or have to search a list. Each one reaches its
// record through the table on every call and hands the real work to a table or geometry routine;
// failures mostly become exceptions carrying the line of the access kind. Curves and surfaces
// arrive as copies the receiver must release: raw pointers for edges and faces, a self-releasing
// JcTtCrvPtr for pre-edges. Absence, such as an empty child list or an index past the end, is
// answered with a {-1, -1} handle instead of a throw.
void JkTopoHndlThrow(int file, int line) {
  throw JK::JkException(file == 0 ? "topo/inc/JkTopoHndl" : "src/handles/JkTtEntHandle", line);
}

// Only the position is tested, not the state, so a DELETED record is still found; callers that
// care must look at mod.
void* JkTtHndlFind(JsListObj* list, int elemSize, int i) {
  if (!list || list->elemSize != elemSize || i < 0 || i >= list->count) return nullptr;
  void* p = nullptr;
  return JkListGetPtr(list, i, &p) == 0 ? p : nullptr;
}

void JkPurger::operator()(JsNurbCurv* crv) const { JkCrvFree(crv); }

namespace {

// The lowest position of a live record in a child list, -1 when none; each
// record is read through the list wrapper (its element-size test and its
// throws).
template <class Rec>
int FirstLive(JsListObj* list) {
  if (!list) return -1;
  YeListWrapper<Rec> w(list);
  for (int i = 0; i < list->count; ++i)
    if (w.at(i).mod != JK_TT_DELETED) return i;
  return -1;
}

}  // namespace

JcTtPEHndl JcTtLpHndl::firstPE() const {
  const int i = FirstLive<JsPreEdge>(entPtr()->list_uvcv);
  return {Tt(), i < 0 ? JsXRef2{-1, -1} : JsXRef2{ent(), i}};
}

JcTtFcHndl JcTtShlHndl::firstFc() const {
  const int i = FirstLive<JsFace>(entPtr()->list_face);
  return {Tt(), i < 0 ? JsXRef2{-1, -1} : JsXRef2{ent(), i}};
}

JcTtPEHndl JcTtEdgHndl::pe(int i) const {
  JsListObj* img = entPtr()->list_img;
  // Past the end is an answer, below zero an error: with two pre-images, pe(2) gives {-1, -1}
  // while pe(-1) throws.
  if (!img || i >= img->count) return {Tt(), JsXRef2{-1, -1}};
  JsXRef2 r{};
  if (i < 0 || img->elemSize != static_cast<int>(sizeof(JsXRef2)) || JkListGet(img, i, &r) != 0)
    JkTopoHndlThrow(1, JK_HNDL_LINE_EDG_PE);
  return {Tt(), r};
}

JsNurbCurv* JcTtEdgHndl::crv() const {
  const JsXRef2 ref{-1, ent()};
  void* out = nullptr;
  if (JkTopTabGetGeom(Tt(), JK_TTG_EDGE_CRV, &ref, nullptr, &out) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_EDG_CRV);
  return static_cast<JsNurbCurv*>(out);
}

void JcTtEdgHndl::radialSort() const {
  if (JkEdgRadSort(Tt(), ent(), JgTolPoint) != 0) JkTopoHndlThrow(0, JK_HNDL_LINE_RADIAL_SORT);
}

void JcTtEdgHndl::bndBox(double box[6]) const {
  JsNurbCurv* c = crv();
  for (int k = 0; k < 6; ++k) box[k] = c->box[k];
  JkCrvFree(&c);
}

double JcTtEdgHndl::arcLen() const {
  const double* range = bounds();
  const double t0 = range[0], t1 = range[1];
  JsNurbCurv* c = crv();
  double len = 0.0;
  // A failed measurement counts as 0.0, so a sum over many edges goes on; a curve that cannot be
  // fetched still throws from crv().
  if (JkCrvArcLen(c, t0, t1, &len) != 0) len = 0.0;
  JkCrvFree(&c);
  return len;
}

JsEvalCurv JcTtEdgHndl::eval(double t, int n) const {
  JsEvalCurv ev{};
  JsNurbCurv* c = crv();
  const int st = JkCrvEvalGeom(c, t, n, -1, &ev);
  // Released before the status is tested, as the throw would otherwise leak the raw copy.
  JkCrvFree(&c);
  if (st != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_EDG_EVAL);
  return ev;
}

void JcTtSrfHndl::uvBounds(double box[4]) const {
  JsNurbSurf* s = nullptr;
  if (JkTTGeomTblSurfaceGet(Tt(), ent(), &s) != 0 || !s) JkTopoHndlThrow(1, JK_HNDL_LINE_SRF_UV);
  const JsKnotVec* kv[2] = {&s->uk, &s->vk};
  for (int d = 0; d < 2; ++d) {
    // For degree 2 and knots 0, 1, ... 7 (nknots 8) the range is knots[2] = 2 to knots[5] = 5.
    box[2 * d] = kv[d]->knots[kv[d]->degree];
    box[2 * d + 1] = kv[d]->knots[kv[d]->nknots - kv[d]->degree - 1];
  }
  JkSrfFree(&s);
}

JcTtEdgHndl JcTtVtxHndl::edg(int i) const {
  JsListObj* edges = entPtr()->edges;
  if (!edges || i >= edges->count) return {Tt(), JsXRef2{-1, -1}};
  int e = -1;
  if (i < 0 || edges->elemSize != 4 || JkListGet(edges, i, &e) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_VTX_EDG);
  return {Tt(), e};
}

JsNurbSurf* JcTtFcHndl::srf(bool trimmed) const {
  const JsXRef2 ref = xref();
  void* out = nullptr;
  if (JkTopTabGetGeom(Tt(), trimmed ? JK_TTG_FACE_TRM : JK_TTG_FACE_SRF, &ref, nullptr, &out) != 0)
    JkTopoHndlThrow(1, JK_HNDL_LINE_FC_SRF);
  return static_cast<JsNurbSurf*>(out);
}

// Pre-edges link forward only, so this follows next until it leads back here. In the chain 0, 1,
// 2, 0 the search from 0 passes 1 and stops at 2. The step limit ends a chain that cycles without
// returning to this pre-edge.
JcTtPEHndl JcTtPEHndl::prev() const {
  const int n = lp().nPE();
  JcTtPEHndl cand = *this;
  for (int k = 0;; ++k) {
    const JsPreEdge* rec = cand.entPtrNE();
    if (!rec) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
    if (rec->next == -1 || rec->next == ent()) return cand;
    if (k + 1 > n) JkTopoHndlThrow(1, JK_HNDL_LINE_PE_PREV);
    cand = JcTtPEHndl(Tt(), JsXRef2{base(), rec->next});
  }
}

int JcTtPEHndl::edgeDir() const {
  const JsPreEdge* rec = entPtr();
  if (rec->edge_dir == 0 && JgFtrVersion >= 2000) {
    JkPEdgSetEdgDir(Tt(), ent(), base());
    // Fetched again to read the direction just stored; it may still be 0, as the call reports
    // nothing here.
    rec = entPtr();
  }
  return rec->edge_dir;
}

int JcTtPEHndl::exact() const { return JkPEdgGetExact(Tt(), base(), ent()); }

// Reads the stored edge_dir without working it out, so an unknown direction (0) makes the product
// 0 and the answer false.
bool JcTtPEHndl::ccwIn() const {
  const JsPreEdge* rec = entPtr();
  return rec->edge_dir * lp().fc().dir() * rec->loop_dir == -1;
}

// The loop's chain is followed as stored for face_dir 1 and backwards otherwise; the backward step
// costs a walk of the loop.
JcTtPEHndl JcTtPEHndl::nextOnFace() const { return lp().fc().dir() == 1 ? next() : prev(); }
JcTtPEHndl JcTtPEHndl::prevOnFace() const { return lp().fc().dir() == 1 ? prev() : next(); }

JcTtCrvPtr JcTtPEHndl::crv() const {
  const JsXRef2 ref = xref();
  void* out = nullptr;
  if (JkTopTabGetGeom(Tt(), JK_TTG_PEDGE_CRV, &ref, nullptr, &out) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_PE_CRV);
  return JcTtCrvPtr(static_cast<JsNurbCurv*>(out));
}

JcTtCrvPtr JcTtPEHndl::edgDirCrv() const {
  JcTtCrvPtr c = crv();
  // The reversal changes only this copy, and the smart pointer frees it if the throw is taken.
  if (edgeDir() == -1 && JkCrvRvrsDir(c.get()) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_PE_EDGDIR);
  return c;
}

JcTtPEHndl JcTtPEHndl::radialNext() const {
  const JcTtEdgHndl e = edg();
  const int n = e.nPE();
  int i = 0;
  while (i < n && e.pe(i) != *this) ++i;
  if (i == n) return {Tt(), JsXRef2{-1, -1}};
  // Wraps round: of three pre-images, position 2 leads to 0, and a sole pre-image leads to itself.
  return e.pe(i + 1 == n ? 0 : i + 1);
}

JcTtCrvPtr JcTtPEHndl::loopDirCrv() const {
  JcTtCrvPtr c = crv();
  if (entPtr()->loop_dir == -1 && JkCrvRvrsDir(c.get()) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_PE_LOOPDIR);
  return c;
}

// Derivatives follow the curve as stored, not the edge or loop direction.
JsEvalCurv JcTtPEHndl::eval(double t, int n) const {
  JsEvalCurv ev{};
  JcTtCrvPtr c = crv();
  if (JkCrvEvalGeom(c.get(), t, n, -1, &ev) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_PE_EVAL);
  return ev;
}
