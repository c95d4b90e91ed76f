// Recognition of a face whose surface is a primitive and its rebuild on the
// exact surface: orientation kept, pre-edge curves made again (degenerate
// pre-edges as straight pieces between their neighbours), boxes updated and
// the loops healed against the new parameter bounds.
#include "repair/FacePrimFix.h"

#include <cmath>
#include <memory>
#include <vector>

#include "common/DbFtrVersion.h"
#include "common/DbVec3.h"
#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPrimTest.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "query/EntAcc.h"
#include "query/FaceLim.h"
#include "query/GeomAssign.h"
#include "repair/FacePrimPEdg.h"
#include "repair/FacePrimSrf.h"
#include "repair/HealLpOutOfBound.h"
#include "sew/PEdgEdits.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {
constexpr const char* kSrc = "src\\repair\\JkFacePrimFix";
constexpr int kLineNoSurface = 49;
constexpr double kSeamTol = 1e-7;   // a pre-edge box this close to a range end lies on it
constexpr double kMinPiece = 1e-9;  // shortest straight piece a degenerate pre-edge gets
constexpr int kVersionNoClosedPlane = kFtrV2300;
// Minimum above maximum in both u and v, so the first curve box merged in replaces it. The order
// is umin, umax, vmin, vmax, as in the boxes SeamCode reads.
constexpr double kEmptyBox[4] = {1e20, -1e20, 1e20, -1e20};

struct CrvDel {
  void operator()(JsNurbCurv* c) const { JkCrvFree(c); }
};
struct SrfDel {
  void operator()(JsNurbSurf* s) const { JkSrfFree(s); }
};

using CrvPtr = std::unique_ptr<JsNurbCurv, CrvDel>;
using SrfPtr = std::unique_ptr<JsNurbSurf, SrfDel>;

// A kind listed here is only a claim. Rebuild and Recognise leave a face alone only when
// JkSrfTypeChk also confirms the claim within the tolerance.
bool IsAnalyticKind(int kind) {
  switch (kind) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 22:
    case 29:
    case 30:
    case 31: return true;
    default: return false;
  }
}

// The new surface turned so that its u and v run as the old surface's at
// the old parameter box's centre.
int Orient(const JsNurbSurf* old, SrfPtr& made) {
  JsEvalSurf eo{}, en{};
  // The centre of the old knot ranges is evaluated, its point is projected onto the new surface,
  // and the first derivatives at the two places are compared. Only the signs matter: su = (1,0,0)
  // against (-2,0,0) gives a dot product of -2 and so ru = 1, while a product of 0 leaves the
  // direction as it is.
  const double u = 0.5 * (old->uk.t0 + old->uk.t1), v = 0.5 * (old->vk.t0 + old->vk.t1);
  if (JkSrfEvalGeom(old, u, v, 1, 1, 1, 1, &eo) != 0) return 1;
  JsPoint2 uv{};
  JsPoint foot{};
  double d = 0;
  if (DistPntSrf(&eo.pnt, made.get(), 0, &uv, &foot, &d) != 0) return 1;
  if (JkSrfEvalGeom(made.get(), uv.u, uv.v, 1, 1, 1, 1, &en) != 0) return 1;
  const int ru = dbvec::Dot(eo.su, en.su) < 0.0 ? 1 : 0, rv = dbvec::Dot(eo.sv, en.sv) < 0.0 ? 1 : 0;
  if (!ru && !rv) return 0;
  JsNurbSurf* turned = nullptr;
  if (JkSrfUvChange(made.get(), 0, ru, rv, &turned) != 0) return 1;
  // Frees the unturned surface and keeps the turned one, so the caller's pointer holds the
  // oriented surface from here on.
  made.reset(turned);
  return 0;
}

// Where the pre-edge's current curve lies against the old surface's ranges.
int SeamCode(JsApplTopTable* tt, const JsXRef2& r, const JsPreEdge& pe, const JsNurbSurf* old, const JsNurbSurf* made,
             int* code) {
  *code = JK_PRIMSEAM_NONE;
  // A side code matters only where the new surface closes on itself, as there one place has two
  // parameter values. With no closed direction the code stays JK_PRIMSEAM_NONE and no curve is
  // fetched.
  if (!made->uk.closed && !made->vk.closed) return 0;
  JsNurbCurv* raw = nullptr;
  if (JkPEdgGetCrv2d(tt, r.b, r.a, &raw) != 0 || !raw) return 1;
  CrvPtr crv(raw);
  JsNurbCurv* cut = nullptr;
  // Only the part inside the pre-edge's interval counts. The stored curve may run past it, and its
  // whole box would then hide that the used part lies on a side.
  if (ExtractSubCurve(crv.get(), pe.interval[0], pe.interval[1], &cut) != 0 || !cut) return 1;
  CrvPtr c(cut);
  const double umin = c->box[0], umax = c->box[1], vmin = c->box[2], vmax = c->box[3];
  if (made->uk.closed) {
    // The curve's largest u at the low end means the whole curve lies there. With an old u range
    // of 0 to 4, a box from 0 to 0 gives ULOW, 4 to 4 gives UHIGH if the old surface is closed in
    // u and UCONST if not, and 2 to 2 gives UCONST.
    if (std::fabs(umax - old->uk.t0) < kSeamTol) *code = JK_PRIMSEAM_ULOW;
    if (old->uk.closed && std::fabs(umin - old->uk.t1) < kSeamTol)
      *code = JK_PRIMSEAM_UHIGH;
    else if (*code == JK_PRIMSEAM_NONE && umax - umin < kSeamTol)
      *code = JK_PRIMSEAM_UCONST;
  }
  // When both directions are closed, v is judged second: VLOW and VHIGH replace a code found for
  // u, while VCONST is given only if u left none.
  if (made->vk.closed) {
    if (std::fabs(vmax - old->vk.t0) < kSeamTol) *code = JK_PRIMSEAM_VLOW;
    if (old->vk.closed && std::fabs(vmin - old->vk.t1) < kSeamTol)
      *code = JK_PRIMSEAM_VHIGH;
    else if (*code == JK_PRIMSEAM_NONE && vmax - vmin < kSeamTol)
      *code = JK_PRIMSEAM_VCONST;
  }
  return 0;
}

// One slot per pre-edge of the face, with ref.a the loop and ref.b the pre-edge in it. Rebuild
// fills the slots without touching the table and Apply then writes them; a slot whose uv is still
// null by then has its pre-edge removed from the loop.
struct Slot {
  JsXRef2 ref{-1, -1};
  CrvPtr uv;    // the new uv curve, null for none
  CrvPtr edge;  // the new curve of its edge, null for none
  bool degen = false;
  int edgeIdx = -1;
};

// The position of {loop, pre-edge} in the slots, -1 when it is not there.
int PosOf(const std::vector<Slot>& s, int loop, int pe) {
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].ref.a == loop && s[i].ref.b == pe) return static_cast<int>(i);
  return -1;
}

// The end of a slot's new uv curve where the loop leaves it (atEnd) or
// enters it.
bool LoopEnd(JsApplTopTable* tt, const Slot& s, bool atEnd, JsPoint2* p) {
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (!s.uv || JkTtGetPtr(tt->tbl_loop, s.ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, s.ref.b, &pe) != 0)
    return false;
  // A pre-edge with loop_dir 1 is left at its curve's end 1 and entered at end 0; with another
  // loop_dir the two swap. So loop_dir 1 with atEnd false gives 0, and another loop_dir with atEnd
  // true also gives 0.
  const int end = (pe->loop_dir == 1) == atEnd ? 1 : 0;
  return JkCrvEvalEndPnt(s.uv.get(), end, p) == 0;
}

// The straight pieces of the degenerate pre-edges between their live
// neighbours. Slots of pre-edges that get none stay empty.
int DegenPieces(JsApplTopTable* tt, std::vector<Slot>& slots) {
  std::vector<int> degen;
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].degen) degen.push_back(static_cast<int>(i));
  if (degen.empty()) return 0;
  // With no other pre-edge there is no curve end to span a piece from, so the rebuild stops before
  // anything is written.
  if (degen.size() == slots.size()) return 1;
  const int nd = static_cast<int>(degen.size());
  // The predecessor of each degenerate pre-edge in its loop.
  std::vector<int> pred(slots.size(), -1), succ(slots.size(), -1);
  for (int d : degen) {
    for (size_t j = 0; j < slots.size(); ++j) {
      if (static_cast<int>(j) == d || slots[j].ref.a != slots[static_cast<size_t>(d)].ref.a) continue;
      JsLoop* lp = nullptr;
      JsPreEdge* pe = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, slots[j].ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, slots[j].ref.b, &pe) != 0)
        return 1;
      if (pe->next == slots[static_cast<size_t>(d)].ref.b) {
        pred[static_cast<size_t>(d)] = static_cast<int>(j);
        break;
      }
    }
    // One missing predecessor gives up the pieces for the whole face, not just for this loop. This
    // is not an error: every degenerate slot stays empty and Apply removes those pre-edges.
    if (pred[static_cast<size_t>(d)] < 0) return 0;  // no pieces: every degenerate pre-edge goes
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, slots[i].ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, slots[i].ref.b, &pe) != 0)
      return 1;
    succ[i] = PosOf(slots, slots[i].ref.a, pe->next);
  }
  std::vector<CrvPtr> pieces(slots.size());
  for (int d : degen) {
    // m counts the degenerate pre-edges before d in its unbroken run and k the length of the run.
    // For A, d1, d2, B, d1 gets m = 0 and k = 2, and d2 gets m = 1 and k = 2; p ends at A and s at
    // B for both.
    int m = 0, k = 1, p = pred[static_cast<size_t>(d)];
    while (p >= 0 && slots[static_cast<size_t>(p)].degen && k <= nd) {
      ++m;
      ++k;
      p = pred[static_cast<size_t>(p)];
    }
    int s = succ[static_cast<size_t>(d)];
    while (s >= 0 && slots[static_cast<size_t>(s)].degen && k <= nd) {
      ++k;
      s = succ[static_cast<size_t>(s)];
    }
    // The walks stop once k passes the number of degenerate pre-edges, which happens when a loop
    // holds nothing else and the links go round. A broken link shows as p or s below 0.
    if (k > nd || p < 0 || s < 0) return 1;
    JsPoint2 P{}, Q{};
    if (!LoopEnd(tt, slots[static_cast<size_t>(p)], true, &P) || !LoopEnd(tt, slots[static_cast<size_t>(s)], false, &Q))
      return 1;
    // Each member of a run gets an equal share of the line from P to Q. With P = (0,0), Q = (4,0)
    // and k = 2, m = 0 gives (0,0) to (2,0) and m = 1 gives (2,0) to (4,0), so neighbouring pieces
    // meet.
    const double f0 = static_cast<double>(m) / k, f1 = static_cast<double>(m + 1) / k;
    const double a[2] = {P.u + f0 * (Q.u - P.u), P.v + f0 * (Q.v - P.v)};
    const double b[2] = {P.u + f1 * (Q.u - P.u), P.v + f1 * (Q.v - P.v)};
    // A share this short gets no piece. Its slot stays empty and the pre-edge is dropped, as when
    // P and Q coincide.
    if (std::hypot(b[0] - a[0], b[1] - a[1]) < kMinPiece) continue;
    JsNurbCurv* l = nullptr;
    if (MakeLine(a, b, 2, &l) != 0) return 1;
    pieces[static_cast<size_t>(d)].reset(l);
  }
  // Moved in only after every piece has been made, so a failure above leaves the slots as they
  // were.
  for (int d : degen) slots[static_cast<size_t>(d)].uv = std::move(pieces[static_cast<size_t>(d)]);
  return 0;
}

// Writes the new curves (step by step; a failure leaves what was written).
int Apply(JsApplTopTable* tt, std::vector<Slot>& slots) {
  for (Slot& s : slots) {
    if (!s.uv) {
      if (int st = JkRmPEdgFromLp(tt, s.ref.b, s.ref.a, 1)) return st;
    } else {
      void* owner = nullptr;
      // The range is read before the curve is passed on. The new curve is used over its whole
      // length, so its knot range becomes the pre-edge's interval; the old interval belongs to the
      // replaced curve.
      const double t0 = s.uv->kv.t0, t1 = s.uv->kv.t1;
      if (int st = JkTopTabSetGeom(tt, JK_SETGEOM_PREEDGE, &s.ref, &owner, s.uv.get())) return st;
      // The records are looked up after JkTopTabSetGeom, since that call edits the table.
      JsLoop* lp = nullptr;
      JsPreEdge* pe = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, s.ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, s.ref.b, &pe) != 0) return 1;
      JkTtTouch(pe);
      pe->interval[0] = t0;
      pe->interval[1] = t1;
    }
    // Checked apart from uv, as a slot may have a new uv curve and no new edge curve. If two slots
    // name the same edge, as on a seam, the later slot's curve is the one that stays.
    if (s.edge) {
      const JsXRef2 er{-1, s.edgeIdx};
      const double t0 = s.edge->kv.t0, t1 = s.edge->kv.t1;
      if (int st = JkTopTabSetGeom(tt, JK_SETGEOM_EDGE, &er, nullptr, s.edge.get())) return st;
      JsEdge* e = nullptr;
      if (JkTtGetPtr(tt->tbl_edge, s.edgeIdx, &e) != 0) return 1;
      JkTtTouch(e);
      e->interval[0] = t0;
      e->interval[1] = t1;
    }
  }
  return 0;
}

// The box of a live loop made again from its pre-edges' curves.
int LoopBox(JsApplTopTable* tt, int loop) {
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  if (lp->mod == JK_TT_DELETED) return 0;
  double box[4] = {kEmptyBox[0], kEmptyBox[1], kEmptyBox[2], kEmptyBox[3]};
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, i, &pe) != 0) return 1;
    if (pe->mod == JK_TT_DELETED) continue;
    JsNurbCurv* raw = nullptr;
    // A pre-edge without a readable curve is passed over and does not fail the loop. If no
    // pre-edge adds a box, the loop is left with the inverted empty one.
    if (JkPEdgGetCrv2d(tt, i, loop, &raw) != 0 || !raw) continue;
    CrvPtr c(raw);
    if (int st = JkBndBoxMrg(2, box, c->box, box)) return st;
  }
  // Looked up again after the curve fetches, so that the box is written through a current pointer.
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  for (int k = 0; k < 4; ++k) lp->box[k] = box[k];
  JkTtTouch(lp);
  return 0;
}

int Rebuild(JsApplTopTable* tt, int shell, int face, int kind) {
  if (kind < 0) return 0;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0 || !fc || JkFaceGetMod(fc) == JK_TT_DELETED) return 1;
  // The default branch of the switch below builds a torus, so any other kind must be turned away
  // here. A new kind needs both an entry here and its own case.
  if (kind != JK_PRIM_KIND_PLANE && kind != JK_PRIM_KIND_SPHERE && kind != JK_PRIM_KIND_CONE &&
      kind != JK_PRIM_KIND_CYLINDER && kind != JK_PRIM_KIND_TORUS)
    return 1;
  JsNurbSurf* rawOld = nullptr;
  if (JkFaceGetSrf(tt, face, shell, &rawOld) != 0 || !rawOld) return 1;
  SrfPtr old(rawOld);
  // Uses JgTolPoint and not the caller's tolerance, which Rebuild does not receive. The answer is
  // 0, the same as after a rebuild.
  if (IsAnalyticKind(old->kind) && JkSrfTypeChk(JgTolPoint, old.get())) return 0;
  {
    JsTol2 tol2{};
    const double ur[2] = {old->uk.t0, old->uk.t1}, vr[2] = {old->vk.t0, old->vk.t1};
    if (JkTol2Mk(JgTolPoint, old.get(), ur, vr, 2, &tol2) != 0) return 1;
    int bow = 0;
    double a = 0, b = 0;
    const int st = JkSrfIsBowtie(old.get(), &tol2, &bow, &a, &b);
    // The tolerance object is released before the results are tested, so both ways out of the
    // block free it.
    JkTol2Del(&tol2);
    if (st != 0 || bow == 1) return 1;
  }
  // The builders change the kind word: they work on a copy.
  SrfPtr work(JkSrfCpyNoLoops(old.get()));
  if (!work) return 1;
  JsNurbSurf* rawNew = nullptr;
  int st = 1;
  switch (kind) {
    case JK_PRIM_KIND_PLANE:
      // Returning here leaves the table unchanged; before that feature version a closed surface
      // still goes to the plane builder.
      if (FtrFrom(kVersionNoClosedPlane) && (old->uk.closed || old->vk.closed)) return 1;
      st = JkFacePrimPlane(work.get(), &rawNew);
      break;
    case JK_PRIM_KIND_SPHERE: st = JkFacePrimSphere(work.get(), &rawNew); break;
    case JK_PRIM_KIND_CONE: st = JkFacePrimCylCone(work.get(), 0, &rawNew); break;
    case JK_PRIM_KIND_CYLINDER: st = JkFacePrimCylCone(work.get(), 1, &rawNew); break;
    default: st = JkFacePrimTorus(work.get(), &rawNew); break;
  }
  if (st != 0 || !rawNew) return 1;
  SrfPtr made(rawNew);
  // The turn has to come before any curve is made: the uv curves are computed in the parameters of
  // made, and turning it later would leave them running the wrong way.
  if (Orient(old.get(), made) != 0) return 1;
  made->dir = old->dir;

  JsListObj* rawList = nullptr;
  if (JkFaceGetPEdgs(tt, shell, face, &rawList) != 0 || !rawList) return 1;
  ttutil::ListPtr list(rawList);
  const int n = JkTtCount(list.get());
  if (n == 0) return 1;
  // Every slot is filled before the first write, so a failure in this loop leaves the table
  // unchanged.
  std::vector<Slot> slots(static_cast<size_t>(n));
  std::vector<int> loops;
  for (int i = 0; i < n; ++i) {
    Slot& s = slots[static_cast<size_t>(i)];
    if (JkListGet(list.get(), i, &s.ref) != 0) return 1;
    // The query functions take the pre-edge first and the loop second, the reverse of the order in
    // ref.
    if (JkPEdgGetEdg(tt, s.ref.b, s.ref.a, &s.edgeIdx) != 0) return 1;
    JsEdge* e = nullptr;
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, s.edgeIdx, &e) != 0 || JkTtGetPtr(tt->tbl_loop, s.ref.a, &lp) != 0 ||
        JkTtGetPtr(lp->list_uvcv, s.ref.b, &pe) != 0)
      return 1;
    if (e->type == JK_EDG_DEGEN) {
      s.degen = true;
      // Skips the curve making and also the loop list below, so loops holds only those with at
      // least one pre-edge that is not degenerate.
      continue;
    }
    int code = JK_PRIMSEAM_NONE;
    if (SeamCode(tt, s.ref, *pe, old.get(), made.get(), &code) != 0) return 1;
    JsNurbCurv *uv = nullptr, *ec = nullptr;
    if (JkFacePrimPEdgCrvs(tt, &s.ref, code, made.get(), &uv, &ec) != 0) return 1;
    s.uv.reset(uv);
    s.edge.reset(ec);
    bool seen = false;
    // Keeps each loop once, so that its box is made and its healing run a single time however many
    // pre-edges it has.
    for (int l : loops) seen = seen || l == s.ref.a;
    if (!seen) loops.push_back(s.ref.a);
  }
  if (DegenPieces(tt, slots) != 0) return 1;

  // From here on what is written stays written.
  if (Apply(tt, slots) != 0) return 1;
  // Must follow Apply, because LoopBox reads the curves back from the table.
  for (int l : loops)
    if (LoopBox(tt, l) != 0) return 1;
  // Copied out before made is passed to JkTopTabSetGeom, so the face box below does not depend on
  // the surface after that call.
  double box[6];
  for (int k = 0; k < 6; ++k) box[k] = made->box[k];
  const JsXRef2 fr{shell, face};
  void* owner = nullptr;
  if (JkTopTabSetGeom(tt, JK_SETGEOM_FACE, &fr, &owner, made.get()) != 0) return 1;
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0 || !fc) return 1;
  for (int k = 0; k < 6; ++k) fc->box[k] = box[k];
  JkFaceSetMod(fc, JK_TT_MODIFIED);
  // Healing comes after the face has its new surface, whose parameter bounds it works against. Its
  // status is not looked at, so it does not change the result.
  for (int l : loops) JkHealLpOutOfBound(tt, l, JgTolPoint, nullptr);
  return JkShlSetBndBox(tt, shell) == 0 ? 0 : 1;
}

int Recognise(JsApplTopTable* tt, int shell, int face, double tol, int filter) {
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0 || !fc) return 0;
  if (JkFaceGetMod(fc) == JK_TT_DELETED) return 0;
  JsNurbSurf* raw = nullptr;
  // JkFacePrimFix turns this exception into JK_FACEPRIMFIX_NO_SURFACE, which sets this case apart
  // from the plain 0 of a face that cannot be read.
  if (JkFaceGetSrf(tt, face, shell, &raw) != 0 || !raw) throw JK::JkException(kSrc, kLineNoSurface);
  SrfPtr srf(raw);
  if (IsAnalyticKind(srf->kind) && JkSrfTypeChk(tol, srf.get())) return 0;
  int kind = -1;
  bool stop = false;
  if (filter == JK_PRIM_FILTER_ALL || filter == JK_PRIM_FILTER_PLANE) {
    // stop is left false, so with the filter 0 the later tests still run. A surface that passes
    // both as a plane and as a cylinder ends as JK_PRIM_KIND_CYLINDER.
    if (JkChkLSPlane(tol, srf.get()) == 0 && srf->planar == 1) kind = JK_PRIM_KIND_PLANE;
  }
  if (filter == JK_PRIM_FILTER_ALL || filter == JK_PRIM_FILTER_CYLINDER || filter == JK_PRIM_FILTER_CONE) {
    int r = 0;
    if (JkSrfIsCylOrConeGeom(tol, srf.get(), &r) == 0 && r != 0) {
      // Any nonzero r ends the search, even one that is neither 1 nor 2. kind then keeps its
      // earlier value, the plane or -1, and the sphere and torus tests are skipped.
      stop = true;
      if (r == 1)
        kind = JK_PRIM_KIND_CYLINDER;
      else if (r == 2)
        kind = JK_PRIM_KIND_CONE;
    }
  }
  if (!stop && (filter == JK_PRIM_FILTER_ALL || filter == JK_PRIM_FILTER_SPHERE)) {
    int r = 0;
    if (JkSrfIsSphereGeom(tol, srf.get(), &r) == 0 && r == 1) {
      kind = JK_PRIM_KIND_SPHERE;
      stop = true;
    }
  }
  if (!stop && (filter == JK_PRIM_FILTER_ALL || filter == JK_PRIM_FILTER_TORUS)) {
    int r = 0;
    if (JkSrfIsTorusGeom(tol, srf.get(), &r) == 0 && r == 1) kind = JK_PRIM_KIND_TORUS;
  }
  if (kind < 0) return 0;
  // The meaning flips here: JkFacePrimFix2 returns 0 on success, while this function returns 1 for
  // it and 0 for a failure.
  return JkFacePrimFix2(tt, shell, face, kind) == 0 ? 1 : 0;
}
}  // namespace

int JkFacePrimFix(JsApplTopTable* tt, int shell, int face, double tol, int kindFilter) {
  try {
    return Recognise(tt, shell, face, tol, kindFilter);
  } catch (const JK::JkException&) {
    TopoErrCaught("JkFacePrimFix");
    return JK_FACEPRIMFIX_NO_SURFACE;
  } catch (...) {
    TopoErrCaught("JkFacePrimFix");
    return 0;
  }
}

int JkFacePrimFix2(JsApplTopTable* tt, int shell, int face, int kind) {
  try {
    return Rebuild(tt, shell, face, kind);
  } catch (...) {
    return TopoErrCaught("JkFacePrimFix2");
  }
}
