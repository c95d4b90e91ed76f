// The section chain of a blend ring, the pairing of coincident ring vertices
// and the test for an edge lying on an adjacent edge.
#include "query/LoopBlend.h"

#include <algorithm>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "query/LocGeomCnt.h"
#include "query/LoopFaceQry.h"
#include "table/TopoErr.h"

namespace {

// One edge of the ring while the chain is built; owns its curve copies.
struct BlndRec {
  int state = 0;     // 0 free, 1 used, -1 closed edge
  int reversed = 0;  // the chain runs the edge backwards
  int supFlip = 0;   // support orientation flag
  int shell = -1;    // shell of the first use's face, -1 without use
  int next = -1;
  int edge = -1;
  JsNurbCurv* crv = nullptr;
  JsNurbCurv* uv = nullptr;
  JsNurbSurf* srf = nullptr;
  int vtx[2] = {-1, -1};
  double pnt[2][3] = {};
};

void FreeRecs(std::vector<BlndRec>& recs) {
  for (BlndRec& r : recs) {
    JkCrvFree(&r.crv);
    JkCrvFree(&r.uv);
    JkSrfFree(&r.srf);
  }
}

bool EndsMeet(double tol, const BlndRec& a, int ea, const BlndRec& b, int eb) {
  if (a.vtx[ea] >= 0 && a.vtx[ea] == b.vtx[eb]) return true;
  return JkPntSame(3, a.pnt[ea], b.pnt[eb], tol) != 0;
}

// The section record of one edge: curve copies, ends and support orientation.
int RecInit(double tol, JsApplTopTable* tt, int edge, int faceFlag, BlndRec* r) {
  r->edge = edge;
  JsEdge* e = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &e);
  if (st != 0) return st;
  if ((st = JkEdgGetCrv(tt, edge, &r->crv)) != 0) return st;
  if (!r->crv) return 1;
  for (int k = 0; k < 2; ++k) {
    r->vtx[k] = e->vertices[k];
    if ((st = JkVtxGetCoords(tt, e->vertices[k], r->pnt[k])) != 0) return st;
  }
  if (r->vtx[0] == r->vtx[1] || JkPntSame(3, r->pnt[0], r->pnt[1], tol)) r->state = -1;
  if (JkTtCount(e->list_img) == 0) return 0;
  JsXRef2 use{};
  if ((st = JkListGet(e->list_img, 0, &use)) != 0) return st;
  JsLoop* lp = nullptr;
  if ((st = JkTtGetPtr(tt->tbl_loop, use.a, &lp)) != 0) return st;
  JsPreEdge* pe = nullptr;
  if ((st = JkTtGetPtr(lp->list_uvcv, use.b, &pe)) != 0) return st;
  JsFace* fc = nullptr;
  if ((st = JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &fc)) != 0) return st;
  if (!fc) return 1;
  r->shell = lp->face_indx.a;
  if (faceFlag >= 1) {
    if ((st = JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, &r->srf)) != 0) return st;
    if ((st = JkPEdgGetCrv2d(tt, use.b, use.a, &r->uv)) != 0) return st;
    if (!r->srf || !r->uv) return 1;
  }
  if (fc->face_dir * pe->loop_dir < 0) {
    if (r->uv && (st = JkCrvRvrsDir(r->uv)) != 0) return st;
    r->supFlip = 1;
  }
  int edgeDir = 0;
  if ((st = JkPEdgGetEdgDir(tt, use.b, use.a, &edgeDir)) != 0) return st;
  if (edgeDir < 0) r->supFlip ^= 1;
  return 0;
}

// Orders the records into one ring; the order is written to chain.
int MakeChain(double tol, std::vector<BlndRec>& recs, std::vector<int>* chain) {
  const int n = static_cast<int>(recs.size());
  int cur = 0;
  for (int i = 0; i < n; ++i) {
    if (recs[i].shell >= 0 && recs[i].state == 0) {
      cur = i;
      break;
    }
  }
  const BlndRec start = recs[cur];
  int endRec = cur, endSide = 1;  // the running end E: record and which end
  chain->push_back(cur);
  for (int steps = 0;; ++steps) {
    if (steps > n) return 1;
    recs[cur].state = 1;
    const BlndRec& e = recs[endRec];
    int nxt = -1;
    for (int i = 0; i < n && nxt < 0; ++i)
      if (recs[i].state == -1 && EndsMeet(tol, recs[i], 0, e, endSide)) nxt = i;
    if (nxt >= 0) {
      // A closed edge returns to E: the running end stays where it is.
      recs[cur].next = nxt;
      cur = nxt;
      chain->push_back(cur);
      continue;
    }
    if (EndsMeet(tol, e, endSide, start, 0)) break;
    for (int i = 0; i < n && nxt < 0; ++i) {
      if (recs[i].state != 0) continue;
      if (EndsMeet(tol, recs[i], 0, e, endSide)) {
        nxt = i;
        endSide = 1;
      } else if (EndsMeet(tol, recs[i], 1, e, endSide)) {
        nxt = i;
        endSide = 0;
        recs[i].reversed ^= 1;
        recs[i].supFlip ^= 1;
      }
    }
    if (nxt < 0) return 1;
    recs[cur].next = nxt;
    cur = nxt;
    endRec = nxt;
    chain->push_back(cur);
  }
  recs[cur].next = chain->front();
  for (const BlndRec& r : recs)
    if (r.state != 1) return 1;
  return 0;
}

// Moves record r's copies into section s.
int BuildSect(const BlndRec& rIn, BlndRec* r, int faceFlag, JsLpBlndSect* s) {
  int st = JkMemAlloc(sizeof(JsLpBlndSup), &s->sup);
  if (st != 0 || !s->sup) return st ? st : 1;
  for (JsGeomEnt& h : s->sup->half) h = JsGeomEnt{JK_ENT_END, {nullptr}, nullptr, nullptr, -1, -1};
  if ((st = JkMemAlloc(sizeof(int32_t), &s->edge)) != 0 || !s->edge) return st ? st : 1;
  *s->edge = rIn.edge;
  s->crv = r->crv;
  r->crv = nullptr;
  if (rIn.reversed && (st = JkCrvRvrsDir(s->crv)) != 0) return st;
  if (faceFlag >= 1) {
    s->faceFlag = faceFlag;
    if (r->uv && r->srf) {
      JsGeomEnt& h = s->sup->half[0];
      h.kind = JK_ENT_UVCURVE;
      h.crv = r->uv;
      h.srf = r->srf;
      r->uv = nullptr;
      r->srf = nullptr;
      if (rIn.supFlip) {
        if ((st = JkCrvRvrsDir(h.crv)) != 0) return st;
        h.srf->dir = h.srf->dir ? 0 : 1;
      }
    }
  }
  return 0;
}

}  // namespace

int JkLpBlndFree(JsLpBlndDesc* desc) {
  if (!desc) return 0;
  for (int i = 0; desc->sect && i < desc->count; ++i) {
    JsLpBlndSect& s = desc->sect[i];
    JkCrvFree(&s.crv);
    for (int k = 0; s.sup && k <= s.lastSup; ++k)
      for (JsGeomEnt& h : s.sup[k].half) JkGeomEntPurge(&h);
    JkMemFree(&s.sup);
    JkMemFree(&s.edge);
  }
  JkMemFree(&desc->sect);
  JkMemFree(&desc->refPnt);
  *desc = JsLpBlndDesc{};
  return 0;
}

int JkLpBlndInit(double tol, JsApplTopTable* tt, JsListObj* edges, int faceFlag, int* intOut, JsLpBlndDesc* desc) {
  const char* op = "JkLpBlndInit";
  std::vector<BlndRec> recs;
  JsLpBlndDesc out{};
  try {
    if (!tt || !edges || !intOut || !desc) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    const int n = JkTtCount(edges);
    if (n < 1) return 1;
    recs.resize(static_cast<size_t>(n));
    int st = 0;
    for (int i = 0; i < n && st == 0; ++i) {
      int edge = -1;
      st = JkListGet(edges, i, &edge);
      if (st == 0) st = RecInit(tol, tt, edge, faceFlag, &recs[static_cast<size_t>(i)]);
    }
    std::vector<int> chain;
    if (st == 0) st = MakeChain(tol, recs, &chain);
    const int count = static_cast<int>(chain.size());
    const size_t slots = static_cast<size_t>(std::max(count, 4));
    if (st == 0 && (st = JkMemAlloc(slots * sizeof(JsLpBlndSect), &out.sect)) == 0 && out.sect) {
      JkMemZero(out.sect, slots * sizeof(JsLpBlndSect));
      for (int i = 0; i < count && st == 0; ++i) {
        BlndRec& r = recs[static_cast<size_t>(chain[static_cast<size_t>(i)])];
        out.count = i + 1;
        st = BuildSect(r, &r, faceFlag, &out.sect[i]);
      }
    } else if (st == 0) {
      st = 1;
    }
    if (st == 0 && ((st = JkMemAlloc(3 * sizeof(double), &out.refPnt)) != 0 || !out.refPnt)) st = st ? st : 1;
    FreeRecs(recs);
    if (st != 0) {
      JkLpBlndFree(&out);
      return st;
    }
    for (int k = 0; k < 3; ++k) out.refPnt[k] = 1e20;
    out.scale = 1.0;
    out.count = count;
    *intOut = -1;
    *desc = out;
    return 0;
  } catch (...) {
    FreeRecs(recs);
    JkLpBlndFree(&out);
    return DbErrCaught(op);
  }
}

int EdgBlndVtxChk(double tol, JsApplTopTable* tt, int count, int* vtx) {
  const char* op = "EdgBlndVtxChk";
  try {
    if (!tt || (!vtx && count > 0)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    std::vector<int> single;  // positions whose index no other position shares
    for (int i = 0; i < count; ++i)
      if (std::count(vtx, vtx + count, vtx[i]) == 1) single.push_back(i);
    for (size_t a = 0; a < single.size(); ++a) {
      const int i = single[a];
      if (i < 0) continue;
      JsVertex* va = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_vrtx, vtx[i], &va)) return st;
      for (size_t b = a + 1; b < single.size(); ++b) {
        const int j = single[b];
        if (j < 0) continue;
        JsVertex* vb = nullptr;
        if (int st = JkTtGetPtr(tt->tbl_vrtx, vtx[j], &vb)) return st;
        if (!JkVtxSame(tol, va, vb)) continue;
        vtx[j] = vtx[i];
        single[b] = -1;
        break;
      }
    }
    return 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}

int CkCoincAdjEdg(JsApplTopTable* tt, double tol, int edge, int* coincEdge) {
  const char* op = "CkCoincAdjEdg";
  JsNurbCurv* crv = nullptr;
  JsNurbCurv* other = nullptr;
  int* adj = nullptr;
  auto done = [&](int st) {
    JkCrvFree(&crv);
    JkCrvFree(&other);
    JkMemFree(&adj);
    return st;
  };
  try {
    if (!tt || !coincEdge) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    *coincEdge = -1;
    JsEdge* e = nullptr;
    int st = JkTtGetPtr(tt->tbl_edge, edge, &e);
    if (st != 0) return st;
    if ((st = JkEdgGetCrv(tt, edge, &crv)) != 0 || !crv) return done(st ? st : 1);
    double t0 = e->interval[0], t1 = e->interval[1];
    if (!(t1 > t0)) {
      t0 = crv->kv.t0;
      t1 = crv->kv.t1;
    }
    JsPoint mid{};
    if ((st = JkCrvEvalPnt(crv, 0.5 * (t0 + t1), &mid)) != 0) return done(st);
    for (int k = 0; k < 2; ++k) {
      JsVertex* v = nullptr;
      if (JkTtGetPtr(tt->tbl_vrtx, e->vertices[k], &v) != 0 || !v->edges) continue;
      int n = 0;
      JkMemFree(&adj);
      if ((st = JkVtxGetEdgs(v->edges, &n, &adj)) != 0) return done(st);
      for (int i = 0; i < n; ++i) {
        JsEdge* oe = nullptr;
        if (adj[i] == edge || JkTtGetPtr(tt->tbl_edge, adj[i], &oe) != 0 || oe->mod == JK_TT_DELETED) continue;
        JkCrvFree(&other);
        if (JkEdgGetCrv(tt, adj[i], &other) != 0 || !other) continue;
        double t = 0.0, d = 0.0;
        JsPoint foot{};
        if (DistPntCrv(&mid, other, &t, &foot, &d) == 0 && d < tol) {
          *coincEdge = adj[i];
          return done(0);
        }
      }
    }
    return done(0);
  } catch (...) {
    done(0);
    return DbErrCaught(op);
  }
}
