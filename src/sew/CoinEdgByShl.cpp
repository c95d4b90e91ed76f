// The per-shell pass of sewing: edge and shell records, the sewing of a
// shell to itself, the partner search with the fold test, the common edges
// of two shells and their merge.
#include "sew/CoinEdgByShl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "core/JkGlobals.h"
#include "edit/EdgMerge.h"
#include "geom/GeomBox.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "query/FacePtOn.h"
#include "sew/CoinEdgMerge2.h"
#include "sew/CoinEdgSplit2.h"
#include "sew/SewUtil.h"
#include "sew/ShlMerge.h"
#include "table/TopoErr.h"

using namespace sewutil;

namespace {

// Sews the open boundary edges of a topology table in two stages, using one record per edge,
// grouped by shell. JkCoinEdgByShl collects the records and SewOne pairs edges inside each shell.
// For an edge still open, FindMate then picks a partner shell, CommonEdgs lists the edges both
// shells share and MrgShls joins the shells along them. The state they share is Ctx: f_stat tells
// which records are still free, and the optional map finds a record by its edge. Edges are matched
// by vertex index before their curves are compared, so coincident ends must already be one vertex.
constexpr int kXlatorFrom = 1900;  // the translator mode of the single-shell sew
constexpr int kMapFrom = 2300;     // the edge map of the partner search
// An edge record's f_stat is one of these or, from 0 up, the index of its partner in the same
// shell. That index is set in SewOne and is not adjusted when records move to another shell, so
// later it only says that the edge is sewn.
constexpr int kOpen = -1, kMarked = -2, kMatched = -3;
constexpr int kShlOpen = -1, kShlDone = -2;

int TraceOn = 0;  // developer traces, off

struct ShlRec {
  JsCoinShl head{};
  std::vector<JsCoinShlEdg> edges;
};

struct Ctx {
  JsApplTopTable* tt;
  double tol;
  int exactMode;
  std::vector<ShlRec> shells;
  bool useMap = false;
  std::map<int, JsXRef2> map;  // edge -> {shell record, edge record}
};

// Direction does not matter: ends 4,7 match both 4,7 and 7,4. Different curves between the same
// two vertices pass as well, so callers go on to compare the curves with JkEdgsSame.
bool SameEnds(const JsCoinShlEdg& a, const JsCoinShlEdg& b) {
  return (a.vtx[0] == b.vtx[0] && a.vtx[1] == b.vtx[1]) || (a.vtx[0] == b.vtx[1] && a.vtx[1] == b.vtx[0]);
}

bool Xlator() { return JgFtrVersion >= kXlatorFrom && JgCdXlatorActive; }

int Merge(Ctx& c, int keep, int gone) {
  // The exactness step runs only after a successful merge; a failed merge returns its status at
  // once.
  if (const int st = JkEdgMerge(c.tol, c.tt, keep, gone); st != 0) return st;
  return SewSetEdgExact(c.tt, c.exactMode, keep, gone);
}

// The face direction, edge direction and loop direction of an edge record's
// pre-edge, multiplied.
int DirProduct(JsApplTopTable* tt, const JsCoinShlEdg& r, int* prod) {
  // SewOne compares the combined products with -1, which relies on each of the three directions
  // being 1 or -1.
  JsPreEdge* pe = PEdgAt(tt, r.lp, r.pedg);
  JsLoop* lp = LoopAt(tt, r.lp);
  if (!pe || !lp) return 1;
  JsShell* sh = ShellAt(tt, lp->face_indx.a);
  JsFace* fc = nullptr;
  if (!sh || JkTtGetPtr(sh->list_face, lp->face_indx.b, &fc) != 0) return 1;
  *prod = fc->face_dir * pe->edge_dir * pe->loop_dir;
  return 0;
}

// +1 when two closed curves start off the same way (tangents at their
// starts), -1 otherwise.
int ClosedSense(JsApplTopTable* tt, int a, int b, int* sense) {
  CrvPtr ca, cb;
  if (const int st = EdgeCrv(tt, a, &ca); st != 0) return st;
  if (const int st = EdgeCrv(tt, b, &cb); st != 0) return st;
  JsEdge* ea = EdgeAt(tt, a);
  JsEdge* eb = EdgeAt(tt, b);
  JsEvalCurv da{}, db{};
  if (JkCrvEvalGeom(ca.get(), ea->interval[0], 1, 0, &da) != 0 ||
      JkCrvEvalGeom(cb.get(), eb->interval[0], 1, 0, &db) != 0)
    return 1;
  // Only the sign is used, so the tangents need no normalising. Perpendicular tangents give 0 and
  // count as opposite.
  const double d = da.deriv[0].x * db.deriv[0].x + da.deriv[0].y * db.deriv[0].y + da.deriv[0].z * db.deriv[0].z;
  *sense = d > 0 ? 1 : -1;
  return 0;
}

int SewOne(Ctx& c, ShlRec& r) {
  std::vector<JsCoinShlEdg>& e = r.edges;
  const int n = static_cast<int>(e.size());
  struct Cand {
    int i, j;
    double dev;
  };
  std::vector<Cand> cands;
  const bool xl = Xlator();
  for (int i = 0; i + 1 < n; ++i) {
    if (e[static_cast<size_t>(i)].f_stat != kOpen) continue;
    for (int j = i + 1; j < n; ++j) {
      JsCoinShlEdg& a = e[static_cast<size_t>(i)];
      JsCoinShlEdg& b = e[static_cast<size_t>(j)];
      if (b.f_stat != kOpen || !SameEnds(a, b)) continue;
      int same = 0;
      if (const int st = JkEdgsSame(c.tt, c.tol, a.edg, b.edg, &same); st != 0) return st;
      if (!same) continue;
      // Outside translator mode the first matching edge wins: it is merged at once and later
      // candidates for edge i are not compared. In translator mode nothing is merged in this loop;
      // all matching pairs are gathered first, so that the closest can be taken before the others.
      if (!xl) {
        if (const int st = Merge(c, a.edg, b.edg); st != 0) return st;
        a.f_stat = j;
        b.f_stat = i;
        break;
      }
      JsEdge* ea = EdgeAt(c.tt, a.edg);
      JsEdge* eb = EdgeAt(c.tt, b.edg);
      if (!ea || !eb) return 1;
      const bool sameStart = a.vtx[0] == b.vtx[0];
      // The large start value puts a pair at the end of the order if its deviation is not filled
      // in.
      double dev = 1e20;
      // When b runs the other way its interval is passed end first, so that both edges are
      // followed from the same vertex. For ends 4,7 and 7,4 with b on [0, 1], b is passed as 1 to
      // 0.
      EdgPairDev(c.tt, a.edg, ea->interval[0], ea->interval[1], b.edg, sameStart ? eb->interval[0] : eb->interval[1],
                 sameStart ? eb->interval[1] : eb->interval[0], &dev);
      cands.push_back({i, j, dev});
    }
  }
  if (xl) {
    // The stable sort keeps the order of discovery for pairs of equal deviation, so the result is
    // repeatable.
    std::stable_sort(cands.begin(), cands.end(), [](const Cand& x, const Cand& y) { return x.dev < y.dev; });
    // The first walk takes only pairs whose faces run along the shared edge in opposite
    // directions, as neighbours on a consistently oriented shell do. The second takes what is left
    // whatever its direction. A record used by an earlier pair is no longer open and is skipped.
    for (int walk = 0; walk < 2; ++walk) {
      for (const Cand& k : cands) {
        JsCoinShlEdg& a = e[static_cast<size_t>(k.i)];
        JsCoinShlEdg& b = e[static_cast<size_t>(k.j)];
        if (a.f_stat != kOpen || b.f_stat != kOpen) continue;
        if (walk == 0) {
          int sign = a.vtx[0] == b.vtx[0] ? 1 : -1;
          // A closed edge has one vertex at both ends, so its vertices cannot tell the direction
          // and the start tangents decide. If they cannot be evaluated, the pair waits for the
          // second walk.
          if (a.vtx[0] == a.vtx[1] && ClosedSense(c.tt, a.edg, b.edg, &sign) != 0) continue;
          int pa = 0, pb = 0;
          if (DirProduct(c.tt, a, &pa) != 0 || DirProduct(c.tt, b, &pb) != 0) continue;
          // Example: with both products 1, edges that start at the same vertex give 1 * 1 * 1 = 1
          // and are put off; if b is reversed, sign is -1, the result is -1 and the pair is
          // merged.
          if (pa * pb * sign != -1) continue;
        }
        if (const int st = Merge(c, a.edg, b.edg); st != 0) return st;
        a.f_stat = k.j;
        b.f_stat = k.i;
      }
    }
  }
  // With no open record left the shell is done, and the partner search neither starts from it nor
  // offers it as a candidate.
  if (std::none_of(e.begin(), e.end(), [](const JsCoinShlEdg& x) { return x.f_stat == kOpen; }))
    r.head.f_stat = kShlDone;
  return 0;
}

// The common edges of shell records a and b: {i in a, j in b}.
int CommonEdgs(Ctx& c, int a, int b, std::vector<JsXRef2>* pairs) {
  pairs->clear();
  std::vector<JsCoinShlEdg>& ea = c.shells[static_cast<size_t>(a)].edges;
  std::vector<JsCoinShlEdg>& eb = c.shells[static_cast<size_t>(b)].edges;
  // Paired records are marked for the time of the search so that no edge of b is used twice. An
  // error leaves the loops through st instead of returning, so the marks are still taken off
  // below.
  int st = 0;
  for (size_t i = 0; st == 0 && i < ea.size(); ++i) {
    if (ea[i].f_stat != kOpen) continue;
    for (size_t j = 0; j < eb.size(); ++j) {
      if (eb[j].f_stat != kOpen || !SameEnds(ea[i], eb[j])) continue;
      int same = 0;
      if ((st = JkEdgsSame(c.tt, c.tol, ea[i].edg, eb[j].edg, &same)) != 0) break;
      if (!same) continue;
      pairs->push_back({static_cast<int>(i), static_cast<int>(j)});
      ea[i].f_stat = kMarked;
      eb[j].f_stat = kMarked;
      break;
    }
  }
  // The marks go back to open because this is only a query: FindMate calls it for several
  // candidate shells, and the records must be free for the next one.
  for (auto* v : {&ea, &eb})
    for (JsCoinShlEdg& r : *v)
      if (r.f_stat == kMarked) r.f_stat = kOpen;
  return st;
}

// Whether the faces of two edge records would fold onto each other.
int FoldTest(Ctx& c, const JsCoinShlEdg& ra, const JsCoinShlEdg& rb, bool* fold) {
  *fold = false;
  // The faces fold when they are nearly parallel at the shared edge and a point on the first face
  // also lies on the second face's surface within tol. The cheaper normal test comes first and
  // settles most sharp corners.
  JsApplTopTable* tt = c.tt;
  JsLoop* la = LoopAt(tt, ra.lp);
  JsLoop* lb = LoopAt(tt, rb.lp);
  if (!la || !lb) return 1;
  const JsXRef2 fa = la->face_indx, fb = lb->face_indx;
  const JsXRef2 pa{ra.lp, ra.pedg}, pb{rb.lp, rb.pedg};
  JsNurbCurv* ua = nullptr;
  JsNurbCurv* ub = nullptr;
  JsNurbSurf* sa = nullptr;
  JsNurbSurf* sb = nullptr;
  int st = JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &pa, nullptr, reinterpret_cast<void**>(&ua));
  CrvPtr UA(ua);
  if (st == 0) st = JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &pb, nullptr, reinterpret_cast<void**>(&ub));
  CrvPtr UB(ub);
  if (st == 0) st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &fa, nullptr, reinterpret_cast<void**>(&sa));
  SrfPtr SA(sa);
  if (st == 0) st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &fb, nullptr, reinterpret_cast<void**>(&sb));
  SrfPtr SB(sb);
  if (st != 0) return st;
  JsEvalCurv uvA{};
  if ((st = JkCrvEvalGeom(UA.get(), (UA->kv.t0 + UA->kv.t1) / 2, 0, 0, &uvA)) != 0) return st;
  JsEvalSurf pA{};
  if ((st = JkSrfEvalGeom(SA.get(), uvA.pnt.x, uvA.pnt.y, 1, &pA)) != 0) return st;
  JsGeomEnt on{};
  on.kind = JK_ENT_UVCURVE;
  on.crv = UB.get();
  on.srf = SB.get();
  on.id = on.id2 = -1;
  double t = 0.0;
  JsPoint foot{};
  // The two boundary curves may be parametrised differently, so the same middle parameter need not
  // be the same place. Projecting the point of ra onto rb's edge lets the normals be compared at
  // one spot.
  if ((st = JkPntProjCurv(&pA.pnt, &on, (UB->kv.t0 + UB->kv.t1) / 2, c.tol, &t, &foot)) != 0) return st;
  JsEvalCurv uvB{};
  if ((st = JkCrvEvalGeom(UB.get(), t, 0, 0, &uvB)) != 0) return st;
  JsEvalSurf pB{};
  if ((st = JkSrfEvalGeom(SB.get(), uvB.pnt.x, uvB.pnt.y, 1, &pB)) != 0) return st;
  const double dot = pA.norm.x * pB.norm.x + pA.norm.y * pB.norm.y + pA.norm.z * pB.norm.z;
  // A cosine of 0.995 is an angle of about 5.7 degrees; a wider angle is no fold. The absolute
  // value makes opposite normals count as parallel, so face orientation plays no part.
  if (std::fabs(dot) < 0.995) return 0;
  double uv[2] = {0, 0};
  if ((st = FaceGetPtOnFace(tt, fa.a, fa.b, uv, nullptr)) != 0) return st;
  JsEvalSurf in{};
  if ((st = JkSrfEvalGeom(SA.get(), uv[0], uv[1], 0, &in)) != 0) return st;
  JsPoint2 fuv{};
  double d = 0.0;
  if ((st = DistPntSrf(&in.pnt, SB.get(), 0, &fuv, &foot, &d)) != 0) return st;
  *fold = d < c.tol;
  return 0;
}

// The partner shell record of edge record k of shell record s, -1 none.
int FindMate(Ctx& c, int s, int k, int* partner) {
  *partner = -1;
  const JsCoinShlEdg q = c.shells[static_cast<size_t>(s)].edges[static_cast<size_t>(k)];
  // Candidates that fold onto q's face are kept apart from the good ones. They are not chosen as
  // partners, but their presence turns off the search for folding pairs below.
  std::vector<JsXRef2> good, folds;  // {shell record, edge record}
  auto test = [&](int sp, int ep) -> int {
    const JsCoinShlEdg& r = c.shells[static_cast<size_t>(sp)].edges[static_cast<size_t>(ep)];
    int same = 0;
    if (const int st = JkEdgsSame(c.tt, c.tol, q.edg, r.edg, &same); st != 0) return st;
    if (!same) return 0;
    bool fold = false;
    if (const int st = FoldTest(c, q, r, &fold); st != 0) return st;
    (fold ? folds : good).push_back({sp, ep});
    return 0;
  };
  // Without the map every other unfinished shell is scanned and gives at most one candidate, its
  // first open edge that matches q.
  if (!c.useMap) {
    for (int sp = 0; sp < static_cast<int>(c.shells.size()); ++sp) {
      if (sp == s || c.shells[static_cast<size_t>(sp)].head.f_stat == kShlDone) continue;
      const std::vector<JsCoinShlEdg>& es = c.shells[static_cast<size_t>(sp)].edges;
      for (int ep = 0; ep < static_cast<int>(es.size()); ++ep) {
        if (es[static_cast<size_t>(ep)].f_stat != kOpen || !SameEnds(q, es[static_cast<size_t>(ep)])) continue;
        int same = 0;
        if (const int st = JkEdgsSame(c.tt, c.tol, q.edg, es[static_cast<size_t>(ep)].edg, &same); st != 0) return st;
        if (!same) continue;
        if (const int st = test(sp, ep); st != 0) return st;
        break;
      }
    }
  } else {
    // A matching edge must share q's start vertex, so only the edges at that vertex are looked up.
    // Entries of edges merged since the map was built are still there and are rejected by their
    // f_stat.
    JsVertex* v = VtxAt(c.tt, q.vtx[0]);
    if (!v) return 1;
    std::vector<int> at;
    if (ReadInts(v->edges, &at) != 0) return 1;
    for (const int g : at) {
      if (g == q.edg) continue;
      auto it = c.map.find(g);
      if (it == c.map.end() || it->second.a == s) continue;
      const JsCoinShlEdg& r = c.shells[static_cast<size_t>(it->second.a)].edges[static_cast<size_t>(it->second.b)];
      if (r.f_stat != kOpen || !SameEnds(q, r)) continue;
      if (const int st = test(it->second.a, it->second.b); st != 0) return st;
    }
    // Sorting by shell record gives the candidates the shell order of the full scan, which matters
    // because ties below go to the earlier one.
    auto byShell = [](const JsXRef2& x, const JsXRef2& y) { return x.a < y.a; };
    std::stable_sort(good.begin(), good.end(), byShell);
    std::stable_sort(folds.begin(), folds.end(), byShell);
  }
  std::vector<JsXRef2> cands = good;
  // If two good candidates fold onto each other, the choice is narrowed to the first such pair,
  // and the count of common edges decides between them.
  if (folds.empty()) {
    bool found = false;
    for (size_t i = 0; i < good.size() && !found; ++i)
      for (size_t j = i + 1; j < good.size() && !found; ++j) {
        bool fold = false;
        const JsCoinShlEdg& ri = c.shells[static_cast<size_t>(good[i].a)].edges[static_cast<size_t>(good[i].b)];
        const JsCoinShlEdg& rj = c.shells[static_cast<size_t>(good[j].a)].edges[static_cast<size_t>(good[j].b)];
        if (const int st = FoldTest(c, ri, rj, &fold); st != 0) return st;
        if (fold) {
          cands = {good[i], good[j]};
          found = true;
        }
      }
  }
  if (cands.size() == 1) {
    *partner = cands[0].a;
    return 0;
  }
  // The shell with the most common edges wins; on a tie, the one whose joint box with s has the
  // smaller sphere. Example: counts 3, 3, 1 with radii 12, 9, 2 choose the second. With no
  // candidates the partner stays -1.
  int bestCount = 0;
  double bestRad = 0.0;
  for (const JsXRef2& cand : cands) {
    std::vector<JsXRef2> pairs;
    if (const int st = CommonEdgs(c, s, cand.a, &pairs); st != 0) return st;
    const int n = static_cast<int>(pairs.size());
    if (n == 0) continue;
    double box[6], ctr[3], rad = 0.0;
    JkBndBoxMrg(3, c.shells[static_cast<size_t>(s)].head.box, c.shells[static_cast<size_t>(cand.a)].head.box, box);
    // A box without a sphere gets a huge radius, so it loses ties but can still win by its count.
    if (JkBndBoxMkSph(3, box, ctr, &rad) != 0) rad = 1e300;
    if (n > bestCount || (n == bestCount && rad < bestRad)) {
      *partner = cand.a;
      bestCount = n;
      bestRad = rad;
    }
  }
  return 0;
}

// Merges shell record b into a along the pairs.
int MrgShls(Ctx& c, const std::vector<JsXRef2>& pairs, int a, int b) {
  // The two records must differ, since b's edge list is emptied at the end; FindMate keeps to this
  // by skipping s itself. These references stay valid because c.shells does not grow here.
  ShlRec& A = c.shells[static_cast<size_t>(a)];
  ShlRec& B = c.shells[static_cast<size_t>(b)];
  for (const JsXRef2& p : pairs) {
    JsCoinShlEdg& ea = A.edges[static_cast<size_t>(p.a)];
    JsCoinShlEdg& eb = B.edges[static_cast<size_t>(p.b)];
    if (const int st = Merge(c, ea.edg, eb.edg); st != 0) return st;
    ea.f_stat = kMatched;
    eb.f_stat = kMatched;
  }
  // The size is taken before appending: if a has 5 records, record 2 of b lands at 7, and that is
  // what the map receives.
  const int base = static_cast<int>(A.edges.size());
  for (size_t j = 0; j < B.edges.size(); ++j) {
    A.edges.push_back(B.edges[j]);
    // Each moved record is found through the map at its new place.
    auto it = c.map.find(B.edges[j].edg);
    if (it != c.map.end()) it->second = JsXRef2{a, base + static_cast<int>(j)};
  }
  // Emptying the list keeps the moved records from being counted twice in the final total, and the
  // done state keeps later searches away from b.
  B.edges.clear();
  JkBndBoxMrg(3, A.head.box, B.head.box, A.head.box);
  B.head.f_stat = kShlDone;
  if (std::none_of(A.edges.begin(), A.edges.end(), [](const JsCoinShlEdg& x) { return x.f_stat == kOpen; }))
    A.head.f_stat = kShlDone;
  ListGuard pl;
  if (JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 2, 1, 0, &pl.list) != 0) return 1;
  const JsXRef2 sp{A.head.shl, B.head.shl};
  if (JkListSet(pl.list, 0, &sp) != 0) return 1;
  return JkShlMerge(c.tt, pl.list, 1, nullptr);
}

void Prt(const ShlRec& r, bool onlyOpen) {
  if (!TraceOn) return;
  std::printf("Shell[%d]:  numOpen=%d, fStat=", r.head.shl, static_cast<int>(r.edges.size()));
  if (r.head.f_stat == kShlOpen)
    std::printf("Open Edgs.\n");
  else if (r.head.f_stat == kShlDone)
    std::printf("All Merged.\n");
  else
    std::printf("%d Unknown Type.\n", r.head.f_stat);
  for (const JsCoinShlEdg& e : r.edges) {
    // This leaves out records sewn within their own shell; records matched to another shell carry
    // -3 and are still listed.
    if (onlyOpen && e.f_stat >= 0) continue;
    std::printf(" . Edg[%d]: vtxs=<%d, %d>, fStat=", e.edg, e.vtx[0], e.vtx[1]);
    if (e.f_stat == kOpen)
      std::printf("Open.\n");
    else if (e.f_stat == kMarked)
      std::printf("Checked.\n");
    else if (e.f_stat == kMatched)
      std::printf("Matched.\n");
    else
      std::printf("%d Shell Match.\n", e.f_stat);
  }
}

}  // namespace

// The return value is a status; the verdict is in *same, which is cleared first so that it reads 0
// when a curve cannot be fetched.
int JkEdgsSame(JsApplTopTable* tt, double tol, int a, int b, int* same) {
  if (!tt || !same) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgsSame");
  *same = 0;
  CrvPtr ca, cb;
  if (const int st = EdgeCrv(tt, a, &ca); st != 0) return st;
  if (const int st = EdgeCrv(tt, b, &cb); st != 0) return st;
  double dev = 0.0;
  return JkCrvSame(ca.get(), nullptr, cb.get(), nullptr, 3, tol, 0, same, &dev);
}

// openCount is written only when the pass runs to its end. The early returns of 0, for fewer than
// two usable edges or a lone shell outside translator mode, leave the caller's value as it was.
int JkCoinEdgByShl(JsApplTopTable* tt, JsListObj* edges, double tol, int exactMode, int* openCount) {
  if (!tt || !openCount) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkCoinEdgByShl");
  try {
    std::vector<int> walk;
    if (EdgeWalk(tt, edges, &walk) != 0) return 1;
    if (walk.size() < 2) return 0;
    std::vector<JsCoinShlEdg> recs;
    for (const int e : walk) {
      JsEdge* r = EdgeAt(tt, e);
      if (!r) return 1;
      // An edge with two or more images is already shared, and deleted or degenerate edges cannot
      // be sewn, so none of them gets a record.
      if (r->mod == JK_TT_DELETED || r->type == JK_EDG_DEGEN || JkTtCount(r->list_img) >= 2) continue;
      JsXRef2 img{};
      if (JkListGet(r->list_img, 0, &img) != 0) return 1;
      JsLoop* lp = LoopAt(tt, img.a);
      if (!lp) return 1;
      recs.push_back({kOpen, e, img.a, img.b, lp->face_indx.a, {r->vertices[0], r->vertices[1]}});
    }
    if (recs.size() < 2) return 0;
    if (TraceOn) {
      std::printf("\n *************************** \n");
      std::printf("JkCoinEdgByShl: at start numEdgs=%d.\n", static_cast<int>(recs.size()));
    }
    Ctx c{tt, tol, exactMode, {}, false, {}};
    for (const JsCoinShlEdg& r : recs) {
      auto it = std::find_if(c.shells.begin(), c.shells.end(), [&](const ShlRec& s) { return s.head.shl == r.shl; });
      if (it == c.shells.end()) {
        ShlRec s;
        s.head.f_stat = kShlOpen;
        s.head.shl = r.shl;
        JsShell* sh = ShellAt(tt, r.shl);
        if (!sh) return 1;
        std::copy(sh->box, sh->box + 6, s.head.box);
        c.shells.push_back(s);
        it = c.shells.end() - 1;
      }
      it->edges.push_back(r);
    }
    // A lone shell can only be sewn to itself, which is done for it in translator mode alone.
    if (c.shells.size() < 2 && !Xlator()) return 0;
    for (ShlRec& s : c.shells)
      if (const int st = SewOne(c, s); st != 0) return st;
    if (TraceOn) std::printf("\n After single shell sew. \n");
    for (const ShlRec& s : c.shells) Prt(s, true);
    // The map is filled after the single-shell stage, so it holds only edges that are still open.
    c.useMap = JgFtrVersion >= kMapFrom;
    if (c.useMap) {
      for (int s = 0; s < static_cast<int>(c.shells.size()); ++s) {
        if (c.shells[static_cast<size_t>(s)].head.f_stat == kShlDone) continue;
        const std::vector<JsCoinShlEdg>& es = c.shells[static_cast<size_t>(s)].edges;
        for (int k = 0; k < static_cast<int>(es.size()); ++k)
          if (es[static_cast<size_t>(k)].f_stat == kOpen) c.map[es[static_cast<size_t>(k)].edg] = JsXRef2{s, k};
      }
    }
    for (int s = 0; s < static_cast<int>(c.shells.size()); ++s) {
      if (c.shells[static_cast<size_t>(s)].head.f_stat == kShlDone) continue;
      // The size is read again on each turn because a merge appends the partner's records to this
      // shell. If shell 0 absorbs shell 1, the same loop reaches the edges of shell 1 and can go
      // on to find shell 2 through them.
      for (int k = 0; k < static_cast<int>(c.shells[static_cast<size_t>(s)].edges.size()); ++k) {
        if (c.shells[static_cast<size_t>(s)].edges[static_cast<size_t>(k)].f_stat != kOpen) continue;
        int p = -1;
        if (const int st = FindMate(c, s, k, &p); st != 0) return st;
        // Without a partner the edge stays open and is counted at the end; this is not an error.
        if (p < 0) continue;
        std::vector<JsXRef2> pairs;
        if (const int st = CommonEdgs(c, s, p, &pairs); st != 0) return st;
        if (pairs.empty()) continue;  // the edge stays open; the pass goes on
        if (TraceOn)
          std::printf("Merge shell[%d] with shell[%d] along %d edges.\n", c.shells[static_cast<size_t>(s)].head.shl,
                      c.shells[static_cast<size_t>(p)].head.shl, static_cast<int>(pairs.size()));
        if (const int st = MrgShls(c, pairs, s, p); st != 0) return st;
      }
    }
    if (TraceOn) std::printf("\n After multi shell sew. \n");
    int open = 0;
    for (const ShlRec& s : c.shells) {
      Prt(s, true);
      open += static_cast<int>(
          std::count_if(s.edges.begin(), s.edges.end(), [](const JsCoinShlEdg& e) { return e.f_stat == kOpen; }));
    }
    *openCount = open;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkCoinEdgByShl");
  }
}
