// Gap lines between the pre-edge curves of a face's loops and of one loop.
#include "query/GapLines.h"

#include <cmath>
#include <map>
#include <utility>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "handles/JkTopoHndl.h"

namespace {

[[noreturn]] void Fail(int line) { throw JK::JkException(kGapLineFile, line); }

// The lines made so far, released unless handed to the caller.
struct Lines {
  std::vector<JsGeomEnt> ents;
  bool kept = false;
  ~Lines() {
    if (kept) return;
    for (JsGeomEnt& e : ents) JkGeomEntPurge(&e);
  }
};

// The pre-edge's end (end 1) or start (end 0) in loop direction.
double LoopEnd(const double interval[2], int loopDir, int end) {
  const bool upper = (loopDir == 1) == (end == 1);
  return upper ? interval[1] : interval[0];
}

// The (u, v) of the entity's curve at t through its refinement.
bool EvalAt(const JsGeomEnt& ent, double t, const JsTol2* tol2, const JsNurbSurf* srf, JsPoint* uv) {
  JsRefineCtx ctx{const_cast<JsNurbSurf*>(srf), tol2 ? tol2->tol : 0.0};
  JsEvalCurv ev{};
  if (JkCvEvalRefine(&ent, t, 0, &ctx, 100.0, &ev) != 0) return false;
  *uv = ev.pnt;
  return true;
}

bool Apart(const JsPoint& p, const JsPoint& q) { return !(std::fabs(p.x - q.x) < 1e-9 && std::fabs(p.y - q.y) < 1e-9); }

JsGeomEnt LineEnt(JsNurbCurv* line, const JsNurbSurf* srf, int pe, int loop) {
  JsGeomEnt g{};
  g.kind = JK_ENT_CURVE;
  g.crv = line;
  g.srf = const_cast<JsNurbSurf*>(srf);
  g.ref = nullptr;
  g.id = pe;
  g.id2 = loop;
  return g;
}

}  // namespace

std::vector<JsGeomEnt> FaceGetVtxEnts(const JsApplTopTable* tt, const JsTol2* tol2, const JsNurbSurf* srf, int count,
                                      const JsGeomEnt* ents) {
  Lines out;
  if (count <= 0 || !ents) return {};
  std::map<std::pair<int, int>, int> byKey;
  for (int i = 0; i < count; ++i) byKey[{ents[i].id2, ents[i].id}] = i;
  for (int i = 0; i < count; ++i) {
    const JsGeomEnt& cur = ents[i];
    const JcTtPEHndl pe(tt, JsXRef2{cur.id2, cur.id});
    const JcTtPEHndl nx = pe.next();
    if (nx.ent() == -1) continue;
    JsPoint p{}, q{};
    if (!EvalAt(cur, LoopEnd(pe.bounds(), pe.loopDir(), 1), tol2, srf, &p)) Fail(690);
    const auto it = byKey.find({cur.id2, nx.ent()});
    if (it == byKey.end()) continue;
    if (!EvalAt(ents[it->second], LoopEnd(nx.bounds(), nx.loopDir(), 0), tol2, srf, &q)) Fail(696);
    if (!Apart(p, q)) continue;
    JsNurbCurv* line = nullptr;
    if (MakeLine(&p, &q, 2, &line) != 0 || !line) Fail(702);
    out.ents.push_back(LineEnt(line, srf, cur.id, cur.id2));
  }
  out.kept = true;
  return std::move(out.ents);
}

std::vector<JsGeomEnt> LoopGetVtxEnts(const JsApplTopTable* tt, const JsTol2* tol2, const JsNurbSurf* srf, int count,
                                      const JsGeomEnt* ents) {
  Lines out;
  if (count <= 0 || !ents) return {};
  const int loop = ents[0].id2;
  JsLoop* lp = nullptr;
  if (!tt || JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || !lp) Fail(754);
  // One slot per pre-edge index up to the largest; an index the loop does
  // not have (negative or past its list) is refused before anything is sized.
  int largest = -1;
  for (int i = 0; i < count; ++i) {
    if (ents[i].id < 0 || ents[i].id >= JkTtCount(lp->list_uvcv)) Fail(758);
    if (ents[i].id > largest) largest = ents[i].id;
  }
  std::vector<int> slot(static_cast<size_t>(largest) + 1, -1);
  for (int i = 0; i < count; ++i) slot[static_cast<size_t>(ents[i].id)] = i;
  for (int i = 0; i < count; ++i) {
    const JsGeomEnt& cur = ents[i];
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, cur.id, &pe) != 0 || !pe) Fail(758);
    if (pe->next == -1) continue;
    JsPreEdge* nx = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, pe->next, &nx) != 0 || !nx) Fail(763);
    JsPoint p{}, q{};
    if (!EvalAt(cur, LoopEnd(pe->interval, pe->loop_dir, 1), tol2, srf, &p)) Fail(768);
    if (pe->next < 0 || pe->next > largest || slot[static_cast<size_t>(pe->next)] < 0) continue;
    if (!EvalAt(ents[slot[static_cast<size_t>(pe->next)]], LoopEnd(nx->interval, nx->loop_dir, 0), tol2, srf, &q))
      Fail(773);
    if (!Apart(p, q)) continue;
    JsNurbCurv* line = nullptr;
    if (MakeLine(&p, &q, 2, &line) != 0 || !line) Fail(779);
    out.ents.push_back(LineEnt(line, srf, cur.id, loop));
    if (JgFtrVersion >= 2110) {
      double du = 0.0, dv = 0.0;
      const JsPoint2 at{p.x, p.y};
      if (!tol2 || JkTol2Get(tol2, &at, &du, &dv) != 0) Fail(788);
      // The box of a straight line is the box of its two ends.
      if (std::fabs(q.x - p.x) < du * 0.001 && std::fabs(q.y - p.y) < dv * 0.001) {
        JkGeomEntPurge(&out.ents.back());
        out.ents.pop_back();
      }
    }
  }
  out.kept = true;
  return std::move(out.ents);
}
