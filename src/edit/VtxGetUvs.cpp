// The uv images of a vertex on a face, from the pre-edges of its edges that
// lie on the face: the seam sides, the pole's fan or the single image.
#include "edit/VtxGetUvs.h"

#include <algorithm>
#include <cmath>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "edit/EdgRepair.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "query/GeomLoad.h"

namespace {

[[noreturn]] void Raise(int line) { throw JK::JkException(kJkVtxGetUvsSrc, line); }

template <class T>
T* Get(JsListObj* list, int i) {
  T* p = nullptr;
  if (JkTtGetPtr(list, i, &p) != 0) Raise(__LINE__);
  return p;
}

// A pre-edge's uv curve, released with the holder.
struct Uv {
  JsNurbCurv* crv = nullptr;
  Uv(JsApplTopTable* tt, const JsXRef2& pe) {
    if (JkPEdgGetCrv2d(tt, pe.b, pe.a, &crv) != 0 || !crv) Raise(__LINE__);
  }
  ~Uv() { JkCrvFree(&crv); }
  Uv(const Uv&) = delete;
  Uv& operator=(const Uv&) = delete;
};

JsPoint2 EndPnt(const JsNurbCurv* crv, int end) {
  JsPoint2 p{};
  if (JkCrvEvalEndPnt(crv, end, &p) != 0) Raise(__LINE__);
  return p;
}

// Whether the two pre-edges' curves run apart (a seam) in the box of the
// first one's loop.
bool SeamPair(JsApplTopTable* tt, const JsXRef2& a, const JsXRef2& b) {
  const Uv ca(tt, a), cb(tt, b);
  const JsLoop* lp = Get<JsLoop>(tt->tbl_loop, a.a);
  const JsNurbCurv* const curves[2] = {ca.crv, cb.crv};
  int answer = JK_SEAM_NONE;
  if (JkUvsChkSeamSpur(curves, lp->box, &answer) != 0) Raise(__LINE__);
  return answer == JK_SEAM_SEAM;
}

// The uv point of the pre-edge at the vertex: its curve taken in edge
// direction, at its end when vtx is the edge's end vertex, else its start.
JsPoint2 PntAtVtx(JsApplTopTable* tt, const JsXRef2& pe, int vtx) {
  const JsPreEdge* pr = Get<JsPreEdge>(Get<JsLoop>(tt->tbl_loop, pe.a)->list_uvcv, pe.b);
  const JsEdge* e = Get<JsEdge>(tt->tbl_edge, pr->edg_indx);
  const int atEnd = e->vertices[1] == vtx ? 1 : 0;
  const int end = pr->edge_dir >= 0 ? atEnd : 1 - atEnd;
  const Uv c(tt, pe);
  return EndPnt(c.crv, end);
}

// A pre-image of one edge on the face.
struct Use {
  JsXRef2 ref;
  int edge;
};

}  // namespace

std::vector<JsPoint2> JkVtxGetUvs(JsApplTopTable* tt, int vtx, const JsXRef2& face) {
  if (!tt) Raise(__LINE__);
  const JsVertex* v = Get<JsVertex>(tt->tbl_vrtx, vtx);
  std::vector<int> vedges;
  for (int i = 0; i < JkTtCount(v->edges); ++i) {
    int32_t e = -1;
    if (JkListGet(v->edges, i, &e) != 0) Raise(__LINE__);
    vedges.push_back(e);
  }
  std::vector<Use> uses;
  std::vector<int> seams;
  int degen = -1;
  bool many = false;
  for (int ei : vedges) {
    const JsEdge* e = Get<JsEdge>(tt->tbl_edge, ei);
    if (e->mod == JK_TT_DELETED) continue;
    const int nImg = JkTtCount(e->list_img);
    std::vector<JsXRef2> here;
    for (int k = 0; k < nImg; ++k) {
      JsXRef2 r{};
      if (JkListGet(e->list_img, k, &r) != 0) Raise(__LINE__);
      const JsLoop* lp = Get<JsLoop>(tt->tbl_loop, r.a);
      if (lp->mod == JK_TT_DELETED || lp->face_indx != face) continue;
      if (Get<JsPreEdge>(lp->list_uvcv, r.b)->mod == JK_TT_DELETED) continue;
      here.push_back(r);
      uses.push_back({r, ei});
    }
    if (nImg > 2) many = true;
    if (here.empty()) continue;
    if (e->type == JK_EDG_SEAM) {
      bool seam = nImg < 3 || JgFtrVersion < 2000;
      for (size_t a = 0; !seam && a < here.size(); ++a)
        for (size_t b = a + 1; !seam && b < here.size(); ++b) seam = SeamPair(tt, here[a], here[b]);
      if (seam) seams.push_back(ei);
    } else if (e->type == JK_EDG_DEGEN) {
      degen = ei;
    }
  }
  if (uses.empty()) return {};
  if (seams.empty() && degen < 0 && uses.size() >= 2 && many) {
    for (size_t i = 0; seams.empty() && i < uses.size(); ++i) {
      if (JkTtCount(Get<JsEdge>(tt->tbl_edge, uses[i].edge)->list_img) <= 2) continue;
      for (size_t j = i + 1; j < uses.size(); ++j) {
        if (uses[j].edge != uses[i].edge || !SeamPair(tt, uses[i].ref, uses[j].ref)) continue;
        seams.push_back(uses[i].edge);
        break;
      }
    }
  }
  std::vector<JsPoint2> out;
  if (degen >= 0) {
    // The pole: the fan of pre-edges leaving it round the degenerate edge's loop.
    int loop = -1;
    for (const Use& u : uses)
      if (u.edge == degen) loop = u.ref.a;
    const JsLoop* lp = Get<JsLoop>(tt->tbl_loop, loop);
    const int n = JkTtCount(lp->list_uvcv);
    for (int i = 0; i < n; ++i) {
      const JsPreEdge* pr = Get<JsPreEdge>(lp->list_uvcv, i);
      if (pr->mod == JK_TT_DELETED || pr->next < 0) continue;
      const JsEdge* e = Get<JsEdge>(tt->tbl_edge, pr->edg_indx);
      const int start = pr->edge_dir * pr->loop_dir == 1 ? e->vertices[0] : e->vertices[1];
      if (start != vtx) continue;
      const Uv c(tt, {loop, i});
      out.push_back(EndPnt(c.crv, pr->loop_dir >= 0 ? 0 : 1));
      lp = Get<JsLoop>(tt->tbl_loop, loop);
    }
    return out;
  }
  if (seams.empty()) return {PntAtVtx(tt, uses.back().ref, vtx)};
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, face.a, face.b, nullptr, &fc) != 0 || !fc) Raise(__LINE__);
  const JsLoop* first = Get<JsLoop>(tt->tbl_loop, fc->lp_indx);
  const double tu = std::max(0.1 * (first->box[1] - first->box[0]), 1e-9);
  const double tv = std::max(0.1 * (first->box[3] - first->box[2]), 1e-9);
  for (int s : seams) {
    for (const Use& u : uses) {
      if (u.edge != s) continue;
      const JsPoint2 p = PntAtVtx(tt, u.ref, vtx);
      const bool near = std::any_of(out.begin(), out.end(), [&](const JsPoint2& q) {
        return std::fabs(q.u - p.u) < tu && std::fabs(q.v - p.v) < tv;
      });
      if (!near) out.push_back(p);
    }
  }
  return out;
}
