// Face inversion: new faces on the other side of a loop. Every curve and
// surface copy, the trim loop handed to the face maker and the working
// arrays are released on every path.
#include "repair/FaceInvert.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/LoopLinks.h"
#include "edit/SrfToFace.h"
#include "edit/TrmFaceUnq.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsoLine.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "query/FaceLim.h"
#include "query/GeomSlot.h"
#include "query/LoopInner.h"
#include "query/QueryHooks.h"
#include "repair/CrvRecEdit.h"
#include "repair/FaceUtil.h"
#include "sew/ShlCopy.h"
#include "table/GeomLoad.h"
#include "table/LoopLim.h"
#include "table/TopTabLife.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

constexpr int kVerFirstShape = 1900;  // from: new shells go into the first shape
constexpr int kVerTightBox = 1300;    // from: the box is the loop's tight box

// The parameter box [ua, ub] x [va, vb].
struct Box {
  double ua, ub, va, vb;
  JsPoint2 Corner(int c) const {
    switch (c & 3) {
      case 0: return {ua, va};
      case 1: return {ub, va};
      case 2: return {ub, vb};
      default: return {ua, vb};
    }
  }
};

// A curve record array for a trim loop, each curve with arrays of its own.
struct TrimCurves {
  std::vector<JsNurbCurv> crvs;
  ~TrimCurves() {
    for (JsNurbCurv& c : crvs) JkCrvPurge(&c);
  }
  int Add(const JsNurbCurv* c) {
    JsNurbCurv rec{};
    rec.app.kind = -1;
    if (int st = CrvCpyToRec(c, &rec)) return st;
    crvs.push_back(rec);
    return 0;
  }
};

// One pre-edge of the loop: its reference, its uv curve (a copy over its
// range), its ends in loop order and its boundary code.
struct PEdgInfo {
  JsXRef2 ref{-1, -1};
  JsNurbCurv* crv = nullptr;
  int loopDir = 1;
  JsPoint2 start{}, end{};
  int code = JK_FINV_INSIDE;
};

struct Inverter {
  JsApplTopTable* tt;
  double tol;
  int* labels;
  JsXRef2 face;
  JsNurbSurf* srf = nullptr;
  std::vector<PEdgInfo> pes;
  std::vector<JsXRef2> out;

  ~Inverter() {
    for (PEdgInfo& p : pes) JkCrvFree(&p.crv);
    JkSrfFree(&srf);
  }

  int NewShell(int* shell) {
    int shape = -1;
    if (JgFtrVersion >= kVerFirstShape) {
      if (int st = JkFirstShp(tt, &shape)) return st;
    } else if (int st = JkShapeMk(tt, &shape)) {
      return st;
    }
    if (int st = JkShlMk(tt, 3, 1, shape, shell)) return st;
    JsShell* shl = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, *shell, &shl) != 0) return 1;
    shl->open_flag = 1;
    return 0;
  }

  // The source face's label (null when it has none).
  const int* SourceLabel() {
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, face.a, face.b, nullptr, &fc) != 0) return nullptr;
    return fc->label;
  }

  int Label(int shell, int newFace) {
    if (JkDbLblFaceNew(tt, shell, newFace, SourceLabel(), labels) != 0) return 1;
    if (labels) ++*labels;
    return JkShlSetBndBox(tt, shell);
  }

  int ShapeOf(int shell, int* shape) {
    // The shape whose tree holds the shell: the first shape or the newest.
    if (JgFtrVersion >= kVerFirstShape) return JkFirstShp(tt, shape);
    *shape = JkTtCount(tt->tbl_shape) - 1;
    (void)shell;
    return 0;
  }

  // One face: a copy of the face record on a copy of its surface whose loop
  // is the given loop copied and reversed; with outer, as the hole of the
  // surface's default boundary.
  int OneFace(int loop, bool outer) {
    int shell = -1, nf = -1, shape = -1;
    if (int st = NewShell(&shell)) return st;
    if (int st = ShapeOf(shell, &shape)) return st;
    if (int st = JkFaceDup(tt, &face, shell, &nf)) return st;
    int g = -1;
    if (int st = JkTopTabAddGeom(tt, JK_ADDGEOM_SURF, srf, -1, nullptr, &g)) return st;
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, shell, nf, nullptr, &fc) != 0) return 1;
    fc->surf = g;
    // The copy's marks go with it: each inversion of the loop makes edges
    // and vertices of its own.
    int nl = -1;
    if (LoopCpy(loop, 0, shape, shell, nf, tt, &nl, tt) != 0 || nl < 0) return 1;
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, nl, &lp) != 0) return 1;
    lp->lp_nxt = -1;
    lp->lp_in = -1;
    if (int st = JkLoopRvrsDir(tt, nl)) return st;
    const JsXRef2 ref{shell, nf};
    if (outer) {
      int ol = -1;
      if (JkDefPrfToLoop(tol, tt, shape, &ref, srf, &ol) != 0) return 1;
      JsLoop* o = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, ol, &o) != 0) return 1;
      o->lp_in = nl;
    } else {
      if (JkFaceGet(tt, shell, nf, nullptr, &fc) != 0) return 1;
      fc->lp_indx = nl;
    }
    if (int st = Label(shell, nf)) return st;
    out.push_back(ref);
    return 0;
  }

  int ReadPEdgs(int loop) {
    int n = 0;
    JsXRef2* refs = nullptr;
    if (int st = JkLoopGetPEdgs(JK_LPPE_XREFS, tt, loop, &n, reinterpret_cast<void**>(&refs))) return st;
    pes.resize(static_cast<size_t>(n));
    int st = 0;
    for (int i = 0; i < n && st == 0; ++i) {
      PEdgInfo& p = pes[static_cast<size_t>(i)];
      p.ref = refs[i];
      void* parent = nullptr;
      if (JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &p.ref, &parent, reinterpret_cast<void**>(&p.crv)) != 0 || !p.crv) {
        st = 1;
        break;
      }
      JsLoop* lp = nullptr;
      JsPreEdge* pe = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, p.ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, p.ref.b, &pe) != 0) {
        st = 1;
        break;
      }
      p.loopDir = pe->loop_dir;
      JsPoint2 a{}, b{};
      if (JkCrvEvalEndPnt(p.crv, 0, &a) != 0 || JkCrvEvalEndPnt(p.crv, 1, &b) != 0) st = 1;
      p.start = p.loopDir == 1 ? a : b;
      p.end = p.loopDir == 1 ? b : a;
    }
    JkMemFree(&refs);
    return st;
  }

  int OnBoundary(const Box& b, const JsPoint2& p, bool* on) {
    double du = 0, dv = 0;
    if (int st = JkSrfGetUVTol(srf, &p, tol, &du, &dv)) return st;
    *on = std::fabs(p.u - b.ua) < du || std::fabs(p.u - b.ub) < du || std::fabs(p.v - b.va) < dv ||
          std::fabs(p.v - b.vb) < dv;
    return 0;
  }

  int Code(const Box& b, PEdgInfo* p) {
    int iso = JK_ISO_NONE;
    double val = 0, valTol = 0;
    if (int st = CrvIsUvIsoLine(tol, p->crv, srf, &iso, &val, &valTol)) return st;
    if ((iso == JK_ISO_V && (std::fabs(val - b.va) <= valTol || std::fabs(val - b.vb) <= valTol)) ||
        (iso == JK_ISO_U && (std::fabs(val - b.ua) <= valTol || std::fabs(val - b.ub) <= valTol))) {
      p->code = JK_FINV_ALONG;
      return 0;
    }
    bool s = false, e = false;
    if (int st = OnBoundary(b, p->start, &s)) return st;
    if (int st = OnBoundary(b, p->end, &e)) return st;
    p->code = s ? (e ? JK_FINV_BOTH : JK_FINV_START) : (e ? JK_FINV_END : JK_FINV_INSIDE);
    return 0;
  }

  // The side of B a boundary point lies on; at a corner, the side ending
  // there (atEnd, for a run's end) or starting there.
  int Side(const Box& b, const JsPoint2& p, bool atEnd, int* side) {
    double du = 0, dv = 0;
    if (int st = JkSrfGetUVTol(srf, &p, tol, &du, &dv)) return st;
    for (int c = 0; c < 4; ++c) {
      const JsPoint2 q = b.Corner(c);
      if (std::fabs(p.u - q.u) < du && std::fabs(p.v - q.v) < dv) {
        *side = atEnd ? c : (c + 1) % 4;
        return 0;
      }
    }
    if (std::fabs(p.u - b.ua) < du)
      *side = 0;
    else if (std::fabs(p.v - b.va) < dv)
      *side = 1;
    else if (std::fabs(p.u - b.ub) < du)
      *side = 2;
    else
      *side = 3;
    return 0;
  }

  // A trimmed face from the run (pre-edge positions in loop order).
  int RunFace(const Box& b, const std::vector<int>& run) {
    const JsPoint2 p = pes[static_cast<size_t>(run.back())].end, q = pes[static_cast<size_t>(run.front())].start;
    int sp = 0, sq = 0;
    if (int st = Side(b, p, true, &sp)) return st;
    if (int st = Side(b, q, false, &sq)) return st;
    int segs = 0;
    if (sp > sq) {
      segs = sp - sq + 1;
    } else if (sp < sq) {
      segs = sp - sq + 5;
    } else {
      // Along side 0 v falls, along 1 u rises, along 2 v rises, along 3 u falls.
      const double along[4] = {q.v - p.v, p.u - q.u, p.v - q.v, q.u - p.u};
      segs = along[sp] > 0 ? 1 : 5;
    }
    TrimCurves trim;
    JsPoint2 from = q;
    for (int k = 0; k < segs; ++k) {
      const JsPoint2 to = k + 1 < segs ? b.Corner(sq + k) : p;
      JsNurbCurv* line = nullptr;
      if (MakeLine(&from.u, &to.u, 2, &line) != 0 || !line) return 1;
      const int st = trim.Add(line);
      JkCrvFree(&line);
      if (st) return st;
      from = to;
    }
    for (auto it = run.rbegin(); it != run.rend(); ++it) {
      const PEdgInfo& pe = pes[static_cast<size_t>(*it)];
      JsNurbCurv* c = JkCrvCpy(pe.crv);
      if (!c) return 1;
      int st = pe.loopDir == 1 ? JkCrvRvrsDir(c) : 0;
      if (st == 0) st = trim.Add(c);
      JkCrvFree(&c);
      if (st) return st;
    }
    int shell = -1;
    if (int st = NewShell(&shell)) return st;
    JsTrmBndNode node{static_cast<int32_t>(trim.crvs.size()), -1, -1, trim.crvs.data()};
    const int32_t ntrim = srf->ntrim;
    JsTrmBndNode* saved = srf->trim;
    srf->ntrim = 1;
    srf->trim = &node;
    int nf = -1;
    // The maker without its duplicate search: the source face lies on this
    // surface, so every inverse would count as its duplicate.
    const int st = TrmFaceMkUnqWkr(tol, tt, shell, srf, 0, -1, 1, &nf);
    srf->ntrim = ntrim;
    srf->trim = saved;
    if (st != 0 || nf < 0) return 1;
    if (int s2 = Label(shell, nf)) return s2;
    out.push_back({shell, nf});
    return 0;
  }

  int Run(int loop, int peFilter, int boxFlag) {
    int hole = 0;
    if (JkLoopIsHole(tt, loop, &hole) != 0) return 1;
    if (JkFaceGetSrf(tt, face.b, face.a, &srf) != 0 || !srf) return 1;
    if (int st = ReadPEdgs(loop)) return st;
    if (hole) return OneFace(loop, false);
    Box b{};
    if (boxFlag == 1) {
      b = {srf->uk.knots[srf->uk.degree], srf->uk.knots[srf->uk.nknots - srf->uk.degree - 1],
           srf->vk.knots[srf->vk.degree], srf->vk.knots[srf->vk.nknots - srf->vk.degree - 1]};
    } else {
      double box[4] = {0, 0, 0, 0};
      if (JgFtrVersion < kVerTightBox || JkLoopGtTiteBox(tt, loop, 0, box) != 0) {
        JsLoop* lp = nullptr;
        if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
        std::memcpy(box, lp->box, sizeof box);
      }
      b = {box[0], box[1], box[2], box[3]};
    }
    bool allAlong = true, allInside = true;
    for (PEdgInfo& p : pes) {
      if (int st = Code(b, &p)) return st;
      allAlong = allAlong && p.code == JK_FINV_ALONG;
      allInside = allInside && p.code == JK_FINV_INSIDE;
    }
    if (allAlong) return 0;
    if (allInside) return OneFace(loop, true);
    const int n = static_cast<int>(pes.size());
    auto starts = [&](int i) {
      const int c = pes[static_cast<size_t>(i)].code;
      return c == JK_FINV_START || c == JK_FINV_BOTH;
    };
    int s0 = 0;
    while (s0 < n && !starts(s0)) ++s0;
    if (s0 == n) s0 = 0;
    std::vector<std::vector<int>> runs;
    for (int k = 0; k < n;) {
      const int i = (s0 + k) % n;
      if (!starts(i)) {
        ++k;
        continue;
      }
      std::vector<int> run{i};
      ++k;
      // A run ends before the next pre-edge that starts on the boundary or
      // runs along it.
      while (k < n) {
        const int j = (s0 + k) % n;
        const int c = pes[static_cast<size_t>(j)].code;
        if (c == JK_FINV_START || c == JK_FINV_BOTH || c == JK_FINV_ALONG) break;
        run.push_back(j);
        ++k;
      }
      runs.push_back(run);
    }
    for (const std::vector<int>& run : runs) {
      bool wanted = peFilter == -1;
      for (int i : run) wanted = wanted || pes[static_cast<size_t>(i)].ref.b == peFilter;
      if (!wanted) {
        out.push_back({-1, -1});
        continue;
      }
      if (int st = RunFace(b, run)) return st;
    }
    return 0;
  }
};

}  // namespace

int JkFaceInvert(int* labels, double tol, JsApplTopTable* tt, const JsXRef2* face, int loop, int peFilter,
                 int /*unused*/, int boxFlag, int* count, JsXRef2** faces) {
  const char* op = "JkFaceInvert";
  if (count) *count = 0;
  if (faces) *faces = nullptr;
  if (!tt || !face || !count || !faces) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (!JkDbLblFaceNew) return TopoErrLog(TOPO_ERR_NO_HOOK, "JkFaceInvert: JkDbLblFaceNew");
  try {
    Inverter inv{tt, tol, labels, *face, nullptr, {}, {}};
    if (inv.Run(loop, peFilter, boxFlag) != 0) return 1;
    if (inv.out.empty()) return 0;
    JsXRef2* arr = nullptr;
    if (JkMemAlloc(inv.out.size() * sizeof(JsXRef2), &arr) != 0) return 1;
    std::memcpy(arr, inv.out.data(), inv.out.size() * sizeof(JsXRef2));
    *faces = arr;
    *count = static_cast<int>(inv.out.size());
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
