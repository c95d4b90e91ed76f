// The insertion of split edges with tolerance: the slit of a split edge,
// its connection at each end (pre-edges at the vertex, corner choice, loop
// merge and splice), the self-closing of a closed curve that touches
// nothing, and the order and reopening of fresh seam slits.
#include <memory>
#include <new>

#include "common/DbFtrVersion.h"
#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "edit/EntMkGeom.h"
#include "geom/GeomEval.h"
#include "geom/GeomParTol.h"
#include "handles/JkTopoHndl.h"
#include "query/LocGeomCnt.h"
#include "split/EdgSetPEdgDir.h"
#include "split/FaceConGraphCorner.h"
#include "split/FaceConGraphInsert.h"
#include "split/FaceConGraphPEdgs.h"
#include "split/PEdgSeamSide.h"
#include "table/TopoInit.h"
#include "table/TtRecFlags.h"
#include "table/TtUtil.h"

namespace {

[[noreturn]] void Raise(int line) { throw JK::JkException(JK_FCG_FILE, line); }

// The record at i of a list of T, null when it cannot be read.
template <class T>
T* Find(JsListObj* list, int i) {
  return static_cast<T*>(JkTtHndlFind(list, static_cast<int>(sizeof(T)), i));
}
JsPreEdge* PEdg(JsApplTopTable* tt, JsXRef2 r) {
  return JkFcgRec<JsPreEdge>(JkFcgRec<JsLoop>(tt->tbl_loop, r.a)->list_uvcv, r.b);
}

// The stored surface or curve of a geometry record (not a copy), null when
// it cannot be read or is of another type.
const JsNurbSurf* StoredSrf(JsApplTopTable* tt, int geom) {
  const JsLocGeomDat* g = Find<JsLocGeomDat>(tt->list_geom, geom);
  return g && g->geom_ent.kind == JK_TTGEOM_SURF ? static_cast<const JsNurbSurf*>(g->geom_ent.blk) : nullptr;
}
const JsNurbCurv* StoredCrv(JsApplTopTable* tt, int geom) {
  const JsLocGeomDat* g = Find<JsLocGeomDat>(tt->list_geom, geom);
  return g && g->geom_ent.kind == JK_TTGEOM_CURVE ? g->geom_ent.crv : nullptr;
}
// The stored surface of the face a loop belongs to, null when it cannot be
// read.
const JsNurbSurf* LoopSrf(JsApplTopTable* tt, int loop) {
  const JsLoop* lp = Find<JsLoop>(tt->tbl_loop, loop);
  JsFace* fc = nullptr;
  if (!lp || JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &fc) != 0 || !fc) return nullptr;
  return StoredSrf(tt, fc->surf);
}

// Lists deleted on every path.
struct OwnedList {
  JsListObj* list = nullptr;
  ~OwnedList() { JkListDel(&list); }
};

// Such a seam was made during the current work: it has no database index yet and no pre-edge
// refers to it.
bool FreshSeam(const JsEdge* e) { return e->type == JK_EDG_SEAM && e->db_idx == -1 && JkTtCount(e->list_img) == 0; }

}  // namespace

// Builds the split edge's slit in the given loop: one open pre-edge for a degenerate edge,
// otherwise two that follow each other, out along the edge and back. A status other than 0 can
// leave pre-edges already made in the loop.
int SplitEdgMkPEdgs(JsApplTopTable* tt, int loop, int edge, int exact, int twoCurve, const JsNurbCurv* uv1,
                    const JsNurbCurv* uv2) {
  const JsEdge* e = tt ? Find<JsEdge>(tt->tbl_edge, edge) : nullptr;
  if (!e || !Find<JsLoop>(tt->tbl_loop, loop)) return 1;
  const int type = e->type;
  const bool closed = e->vertices[0] == e->vertices[1];
  int p0 = -1, p1 = -1;
  if (const int st = JkPEdgMk(tt, loop, uv1, edge, &p0); st != 0) return st;
  // Looked up anew on each use, because the second JkPEdgMk adds to the same list and a kept
  // pointer might no longer hold.
  auto pe = [&](int i) { return Find<JsPreEdge>(Find<JsLoop>(tt->tbl_loop, loop)->list_uvcv, i); };
  pe(p0)->loop_dir = 1;
  JkPEdgSetExact2(pe(p0), exact);
  if (type == JK_EDG_DEGEN) {
    pe(p0)->loop_dir = PEdgSeamSide(LoopSrf(tt, loop), uv1);
    pe(p0)->next = -1;
    return 0;
  }
  // Without a second curve the pre-edge is made bare and takes over the first one's curve further
  // down.
  if (const int st = JkPEdgMk(tt, loop, twoCurve ? uv2 : nullptr, edge, &p1); st != 0) return st;
  pe(p1)->loop_dir = -1;
  JkPEdgSetExact2(pe(p1), exact);
  pe(p0)->next = p1;
  pe(p1)->next = p0;
  if (twoCurve) {
    pe(p0)->edge_dir = pe(p1)->edge_dir = 1;
    // On a seam the two sides have curves of their own, so the side each curve lies on replaces
    // the +1 and -1 set above.
    pe(p0)->loop_dir = PEdgSeamSide(LoopSrf(tt, loop), uv1);
    pe(p1)->loop_dir = PEdgSeamSide(LoopSrf(tt, loop), uv2);
    return 0;
  }
  // The second pre-edge runs on the first one's curve.
  pe(p1)->uvcv = pe(p0)->uvcv;
  pe(p1)->interval[0] = pe(p0)->interval[0];
  pe(p1)->interval[1] = pe(p0)->interval[1];
  // Two pre-edges now name one geometry record, so its count goes up by one to match; an index
  // below 0 names no record.
  if (pe(p0)->uvcv >= 0)
    if (const int st = JkLocGeomCntAdd(1, pe(p0)->uvcv, tt); st != 0) return st;
  // A closed edge has the same vertex at both ends, so its vertices cannot tell the direction, and
  // JkEdgSetPEdgDir works it out instead.
  if (!closed) {
    pe(p0)->edge_dir = pe(p1)->edge_dir = 1;
    return 0;
  }
  return JkEdgSetPEdgDir(edge, tt);
}

void ClosedSplitCurveSelfLoops(JsApplTopTable* tt, int edge, int end, int seam, const JsXRef2 own[4]) {
  if (!tt || !own) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  const JsEdge* e = JkFcgRec<JsEdge>(tt->tbl_edge, edge);
  // Acts at end 0 alone, since both ends of a closed edge are the same vertex and one pass links
  // everything.
  if (e->vertices[0] != e->vertices[1] || seam != 0 || end != 0 || own[0].a < 0) return;
  const JsNurbCurv* uv = StoredCrv(tt, PEdg(tt, own[0])->uvcv);
  if (!uv || uv->kv.closed != 1) return;
  for (int i = 0; i < 4; ++i) {
    // Slots of own that were not filled hold a negative loop index.
    if (own[i].a < 0) continue;
    JsPreEdge* p = PEdg(tt, own[i]);
    // Each pre-edge becomes its own successor, which turns the slit's one cycle of two into two
    // closed cycles of one.
    p->next = own[i].b;
    JkTtTouch(p);
  }
}

// Works in a fixed order: the uv point and tolerances at the vertex, the pre-edges meeting there,
// the choice of a corner, the loop merge, and the splice last. The splice must follow the merge
// because both pre-edges it links have to be in one loop, next being an index within the loop.
void SplitEdgConnectAtVtx(JsApplTopTable* tt, int splitMode, JsXRef2 face, double tol, int end, int cntBefore,
                          int* curLoop, int firstLoop, int edge, const JsNurbCurv* uv1, const JsNurbCurv* uv2,
                          const void* companion, int twoCurve, int widen) {
  if (!tt || !curLoop) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  const JsEdge* e = JkFcgRec<JsEdge>(tt->tbl_edge, edge);
  const int degenerate = e->type == JK_EDG_DEGEN ? 1 : 0;
  const int vtx = e->vertices[end & 1];
  const JsVertex* v = Find<JsVertex>(tt->tbl_vrtx, vtx);
  if (!v || v->mod == JK_TT_DELETED) Raise(JK_FCG_LINE_INS_VTX);

  JsEvalCurv ev{};
  if (!uv1 || JkCrvEvalGeom(uv1, end == 0 ? uv1->kv.t0 : uv1->kv.t1, 0, -1, &ev) != 0) Raise(JK_FCG_LINE_INS_EVAL);
  const JsPoint2 p{ev.pnt.x, ev.pnt.y};
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, face.a, face.b, nullptr, &fc) != 0 || !fc) Raise(JK_FCG_LINE_INS_SRF);
  const JsNurbSurf* srf = StoredSrf(tt, fc->surf);
  if (!srf) Raise(JK_FCG_LINE_INS_SRF);

  if (widen && FtrFrom(kFtrV1810) && (splitMode != 0 || FtrBefore(kFtrV1900)))
    tol = VtxFaceGapTol(tt, vtx, face, srf, tol);
  double du = 0.0, dv = 0.0;
  if (JkSrfGetUVTol(srf, &p, tol, &du, &dv) != 0) Raise(JK_FCG_LINE_INS_UVTOL);
  int poleSide = JK_POLE_NONE, seam = 0;
  // Takes du and dv by address and may change them, so it has to run before the candidates are
  // collected with them.
  VtxFindPoleSide(tt, vtx, face, srf, p, &du, &dv, &poleSide, &seam);

  OwnedList cands, flags;
  if (JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 10, 10, 0, &cands.list) != 0 ||
      ttutil::IntListMk(10, 10, &flags.list) != 0)
    Raise(JK_FCG_LINE_INS_LISTS);
  JsCornerPEdgs found{};
  if (VtxCollectCornerPEdgs(tt, splitMode, face, p, du, dv, poleSide, degenerate, seam, twoCurve, widen, edge, end,
                            cntBefore, cands.list, flags.list, &found) != 0)
    Raise(JK_FCG_LINE_INS_COLLECT);
  if (found.isolated) {
    ClosedSplitCurveSelfLoops(tt, edge, end, seam, found.own);
    return;
  }
  // A slit that is not degenerate is spliced through both its pre-edges, so one alone is refused
  // before anything is merged.
  if (!degenerate && found.nOwn < 2) Raise(JK_FCG_LINE_INS_NO_OWN);

  const int n = JkTtCount(cands.list);
  auto cand = [&](int i) {
    const JsXRef2* r = Find<JsXRef2>(cands.list, i);
    if (!r) Raise(JK_FCG_LINE_INS_COLLECT);
    return *r;
  };
  bool sameEdge = false;
  if (JgTopoOpenLoops && n == 2) sameEdge = PEdg(tt, cand(0))->edg_indx == PEdg(tt, cand(1))->edg_indx;

  JsXRef2 arriving{-1, -1}, departing{-1, -1};
  int chosen = -1;
  // Too few candidates for a real choice: one is an open end, and two are taken as a corner in
  // list order, the end flag settling their roles in CornerSplice. With none, cand(0) raises. When
  // open loops are allowed, two candidates on different edges may be two separate chain ends, so
  // they go through the full choice.
  if (n < 3 && (!JgTopoOpenLoops || n < 2 || sameEdge)) {
    arriving = cand(0);
    if (n >= 2) departing = cand(1);
    chosen = 0;
  } else {
    const int exactCurve = poleSide != JK_POLE_NONE ? 1 : 0;
    auto classify = [&] {
      return CornerChooseByClassify(tt, face, tol, end, exactCurve, edge, cands.list, flags.list, uv1, uv2, companion,
                                    twoCurve, found.own[0], &chosen, &arriving, &departing);
    };
    int st = 1;
    // Other split modes and versions below 1900 go straight to the classifier.
    if (splitMode == 0 && FtrFrom(kFtrV1900)) {
      try {
        st = CornerChooseByCircle(tt, face, tol, end, exactCurve, edge, cands.list, flags.list, uv1, found.own[0],
                                  &chosen, &arriving, &departing);
      } catch (const std::bad_alloc&) {
        throw;  // out of memory is no indecision: the graph fails
      } catch (...) {
        // The circle could not decide: the classifier decides instead.
        chosen = -1;
        // Cleared so that nothing the circle method had set before it threw is taken for the
        // classifier's answer.
        arriving = departing = JsXRef2{-1, -1};
        st = classify();
      }
    } else {
      st = classify();
    }
    if (st != 0 || arriving.a < 0) {
      if (FtrBefore(kFtrV1365) && !JgTopoOpenLoops) Raise(JK_FCG_LINE_INS_CHOICE);
      return;  // this end stays open
    }
  }

  // The merge moves one loop's pre-edges into the other, so the four references held here must be
  // renamed before use. If the slit in loop 4 is merged into loop 1, own[0] then names loop 1 and
  // *curLoop becomes 1 for the next end. When both are already one loop the map is empty and
  // nothing changes.
  const JkPEdgMergeMap map = LoopMergeInto(tt, firstLoop, arriving.a, *curLoop);
  JsXRef2 own[2] = {found.own[0], found.own[1]};
  PEdgRefRemap(map, &arriving);
  PEdgRefRemap(map, &departing);
  PEdgRefRemap(map, &own[0]);
  PEdgRefRemap(map, &own[1]);
  *curLoop = own[0].a;
  if (departing.a >= 0) {
    CornerSplice(tt, vtx, end, arriving, departing, own[0], own[1], flags.list, chosen);
    return;
  }
  // The end flag of the candidate the open end arrives at.
  const int32_t* f = Find<int32_t>(flags.list, chosen >= 0 && chosen < n ? chosen : 0);
  // The flags run parallel to the candidates, which the merge does not renumber, so chosen still
  // fits.
  if (!f) Raise(JK_FCG_LINE_INS_COLLECT);
  OpenEndSplice(tt, vtx, end, arriving, own, *f, degenerate, twoCurve);
}

// Puts the fresh seams first and keeps the order within both groups: plain A, seam B, plain C,
// seam D becomes B, D, A, C.
void SplitEdgOrder(JsApplTopTable* tt, JsListObj** pairs) {
  if (!tt || !pairs) Raise(JK_FCG_LINE_INS_ORDER);
  OwnedList out;
  if (JkListMk(2, static_cast<int>(sizeof(JsSplitEdgPair)), 5, 5, 0, &out.list) != 0) Raise(JK_FCG_LINE_INS_ORDER);
  const int n = JkTtCount(*pairs);
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < n; ++i) {
      const JsSplitEdgPair* sp = Find<JsSplitEdgPair>(*pairs, i);
      if (!sp) Raise(JK_FCG_LINE_INS_ORDER);
      if (FreshSeam(JkFcgRec<JsEdge>(tt->tbl_edge, sp->edge)) != (pass == 0)) continue;
      if (JkTtSet(out.list, JkTtCount(out.list), sp) != 0) Raise(JK_FCG_LINE_INS_ORDER);
    }
  // The old list goes only once the new one is complete, so a throw above leaves *pairs as it was.
  // Clearing out.list then hands the new list to the caller.
  JkListDel(pairs);
  *pairs = out.list;
  out.list = nullptr;
}

// Cuts a seam slit open where its two pre-edges still follow each other directly, that is, at an
// end where no splice has led the walk elsewhere.
void SplitEdgOpenSlits(JsApplTopTable* tt, const JsListObj* pairs) {
  if (!tt) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  // The list functions take a non-const list; it is only read here.
  JsListObj* list = const_cast<JsListObj*>(pairs);
  for (int i = 0; i < JkTtCount(list); ++i) {
    const JsSplitEdgPair* sp = Find<JsSplitEdgPair>(list, i);
    if (!sp) Raise(JK_FCG_LINE_INS_ORDER);
    const JsEdge* e = JkFcgRec<JsEdge>(tt->tbl_edge, sp->edge);
    if (e->mod == JK_TT_DELETED || e->type != JK_EDG_SEAM || JkTtCount(e->list_img) != 2) continue;
    const JsXRef2 r0 = *JkFcgRec<JsXRef2>(e->list_img, 0), r1 = *JkFcgRec<JsXRef2>(e->list_img, 1);
    // next is an index within one loop, so comparing it with the other pre-edge's index has a
    // meaning only when both share the loop.
    if (r0.a != r1.a) continue;
    JsPreEdge* p0 = PEdg(tt, r0);
    if (p0->next == r1.b) {
      p0->next = -1;
      JkTtTouch(p0);
    }
    // The two links belong to opposite ends of the slit and are tested apart, so a slit spliced at
    // one end loses just the turn at the other.
    JsPreEdge* p1 = PEdg(tt, r1);
    if (p1->next == r0.b) {
      p1->next = -1;
      JkTtTouch(p1);
    }
  }
}
