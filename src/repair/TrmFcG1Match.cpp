// G1 match of trimmed faces: the classification of the edges, the working
// data hung on faces and edges, the edge samples and their targets, the
// constrained refit of the faces, the split-off and rebuilt vertex-touch
// edges, the continuity check.
#include "repair/TrmFcG1Match.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "common/DbVec3.h"
#include "core/JkListOwner.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "edit/ChkQuery.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCrvStep.h"
#include "geom/GeomFem.h"
#include "geom/GeomEval.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/EdgGap.h"
#include "query/EdgTToPEdgT.h"
#include "query/FaceLim.h"
#include "query/GeomAssign.h"
#include "sew/ShlSplit.h"
#include "table/EdgFaceList.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"

namespace {

constexpr int kFaceTag = 29;
constexpr int kEdgeTag = 28;
constexpr int kCheckSamples = 50;
constexpr double kCheckFactor = 20.0;
constexpr double kMaxStepFrac = 0.45;
constexpr int kSamplesPerCp = 2;  // G1 samples per control point of the finer surface
constexpr double kMinNormalSum = 1e-12;
constexpr int kMaxSamples = 10000;  // a curve whose derivative vanishes must still end its sampling
using dbvec::kPi;
constexpr double kPosWeight = 100000.0;  // a position on the boundary
constexpr double kNormalWeight = 10.0;   // a target normal along a G1 edge
constexpr double kFairWeights[4] = {1, 0, 0, 1};

enum EdgeKind { kG1 = 1, kVertexTouch = 2, kFree = 3 };

// Face data (tag 29).
struct FaceData {
  int32_t fixed = 0;          // 1 a reference face bordering a face to change
  JsNurbSurf* srf = nullptr;  // the surface cut to the face's loop box
  JsXRef2 face{-1, -1};       // {shell, face}
  JsNurbSurf* fit = nullptr;  // the refitted surface, once made
  FaceData(int32_t f, const JsXRef2& fc) : fixed(f), face(fc) {}
  FaceData(const FaceData&) = delete;
  FaceData& operator=(const FaceData&) = delete;
  ~FaceData() {
    JkSrfFree(&srf);
    JkSrfFree(&fit);
  }
};
// Edge data (tag 28).
struct EdgeData {
  int kind = kFree;
  JsXRef2 pe[2] = {{-1, -1}, {-1, -1}};  // {loop, pre-edge} of the faces with data
  JsNurbCurv* sub = nullptr;             // the edge curve cut to its domain
  std::vector<double> t;                 // sample parameters
  std::vector<JsPoint> pts;              // target points
  std::vector<JsPoint2> uv[2];           // per slot
  std::vector<JsPoint> normals;          // G1 edges
  EdgeData() = default;
  EdgeData(const EdgeData& o)
      : kind(o.kind), pe{o.pe[0], o.pe[1]}, t(o.t), pts(o.pts), uv{o.uv[0], o.uv[1]}, normals(o.normals) {
    sub = o.sub ? JkCrvCpy(o.sub) : nullptr;
    if (o.sub && !sub) throw std::bad_alloc();
  }
  EdgeData& operator=(const EdgeData&) = delete;
  ~EdgeData() { JkCrvFree(&sub); }
  // Only the pre-edge slot s kept, as the first.
  void KeepSlot(int s) {
    pe[0] = pe[s];
    uv[0] = uv[s];
    pe[1] = JsXRef2{-1, -1};
    uv[1].clear();
  }
};

using dbvec::Add;
using dbvec::Len;
using dbvec::Mul;

bool Same(const JsXRef2& a, const JsXRef2& b) { return a.a == b.a && a.b == b.b; }

struct Match {
  JsApplTopTable* tt = nullptr;
  double tol = 0;
  std::vector<JsXRef2> chg, ref, self;
  std::vector<int> all;          // every edge, first seen first
  std::map<int, EdgeKind> kind;  // by edge
  std::map<std::pair<int, int>, JsAppData> savedFaces;
  std::map<int, JsAppData> savedEdges;
  std::vector<std::unique_ptr<FaceData>> faceData;
  std::vector<std::unique_ptr<EdgeData>> edgeData;

  bool IsRef(const JsXRef2& f) const {
    return std::any_of(ref.begin(), ref.end(), [&](const JsXRef2& r) { return Same(r, f); });
  }
  void Add(int edge, EdgeKind k) {
    if (kind.emplace(edge, k).second) all.push_back(edge);
  }
  ~Match() {
    // The faces' and edges' own application data back as they were.
    for (auto& [key, app] : savedFaces) {
      JsFace* fc = nullptr;
      if (JkFaceGet(tt, key.first, key.second, nullptr, &fc) == 0) fc->app = app;
    }
    for (auto& [edge, app] : savedEdges) {
      JsEdge* e = nullptr;
      if (JkTtGetPtr(tt->tbl_edge, edge, &e) == 0) e->app = app;
    }
  }
};

int FaceEdges(JsApplTopTable* tt, const JsXRef2& f, std::vector<int>* out) {
  JsListObj* list = nullptr;
  JkListOwnerFree del(&list);
  if (int st = JkFaceGetEdges(tt, f.a, f.b, &list)) return st;
  const auto* e = static_cast<const int32_t*>(list->data);
  out->assign(e, e + list->count);
  return 0;
}

// Whether any face at the vertex is a reference face.
int VertexTouchesRef(Match& m, int vertex, bool* touches) {
  *touches = false;
  JsListObj* faces = nullptr;
  JsListObj* shells = nullptr;
  JkListOwnerFree delFaces(&faces), delShells(&shells);
  int n = 0;
  if (int st = JkVtxGetFaces(m.tt, vertex, &faces, &shells, &n)) return st;
  const auto* f = static_cast<const int32_t*>(faces->data);
  const auto* s = static_cast<const int32_t*>(shells->data);
  for (int i = 0; i < n && !*touches; ++i) *touches = m.IsRef(JsXRef2{s[i], f[i]});
  return 0;
}

// Steps 1 and 2: the kinds of the edges, the self-matched faces.
int G1MatchClassify(Match& m) {
  std::set<std::pair<int, int>> bordering;
  for (const JsXRef2& f : m.chg) {
    std::vector<int> edges;
    if (int st = FaceEdges(m.tt, f, &edges)) return st;
    bool connected = false;
    for (int e : edges) {
      JsEdge* rec = nullptr;
      if (int st = JkTtGetPtr(m.tt->tbl_edge, e, &rec)) return st;
      if (rec->vertices[0] == rec->vertices[1]) continue;
      const int v0 = rec->vertices[0], v1 = rec->vertices[1];
      JsXRef2* faces = nullptr;
      JkScopeExit del([&] { JkMemFree(&faces); });
      int n = 0;
      if (int st = JkEdgGetFaces2(m.tt, e, &faces, &n)) return st;
      bool g1 = false;
      for (int i = 0; i < n; ++i) {
        if (!m.IsRef(faces[i])) continue;
        g1 = true;
        bordering.insert({faces[i].a, faces[i].b});
      }
      if (g1) {
        connected = true;
        m.Add(e, kG1);
        continue;
      }
      bool touch = false;
      for (int v : {v0, v1}) {
        bool t = false;
        if (int st = VertexTouchesRef(m, v, &t)) return st;
        touch = touch || t;
      }
      m.Add(e, touch ? kVertexTouch : kFree);
    }
    if (!connected) return kG1NotConnected;
  }
  for (const JsXRef2& r : m.ref) {
    if (!bordering.count({r.a, r.b})) m.self.push_back(r);
  }
  for (const JsXRef2& f : m.self) {
    std::vector<int> edges;
    if (int st = FaceEdges(m.tt, f, &edges)) return st;
    bool seam = false;
    for (int e : edges) {
      JsEdge* rec = nullptr;
      if (int st = JkTtGetPtr(m.tt->tbl_edge, e, &rec)) return st;
      seam = seam || rec->type == JK_EDG_SEAM;
      m.Add(e, rec->type == JK_EDG_SEAM ? kG1 : kVertexTouch);
    }
    if (edges.empty() || !seam) return kG1NoSeam;
  }
  return 0;
}

// Steps 3 and 4: the faces live, their data saved and replaced.
int G1MatchFaceData(Match& m) {
  std::vector<std::pair<JsXRef2, int>> faces;
  for (const JsXRef2& f : m.chg) faces.push_back({f, 0});
  std::set<std::pair<int, int>> selfSet;
  for (const JsXRef2& f : m.self) selfSet.insert({f.a, f.b});
  for (const JsXRef2& f : m.ref) faces.push_back({f, selfSet.count({f.a, f.b}) ? 0 : 1});
  for (const auto& [f, fixed] : faces) {
    JsShell* shl = nullptr;
    JsFace* fc = nullptr;
    if (int st = JkFaceGet(m.tt, f.a, f.b, &shl, &fc)) return st;
    if (shl->mod == JK_TT_DELETED || fc->mod == JK_TT_DELETED) {
      return TopoErrLog(TOPO_ERR_BAD_ARG, "TrmFcG1MatchII: a DELETED face");
    }
    m.savedFaces.emplace(std::make_pair(f.a, f.b), fc->app);
    fc->app = JsAppData{-1, nullptr};
  }
  for (const auto& [f, fixed] : faces) {
    JsFace* fc = nullptr;
    if (int st = JkFaceGet(m.tt, f.a, f.b, nullptr, &fc)) return st;
    if (fc->app.kind == kFaceTag) continue;  // given twice
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(m.tt->tbl_loop, fc->lp_indx, &lp)) return st;
    const double ur[2] = {lp->box[0], lp->box[1]}, vr[2] = {lp->box[2], lp->box[3]};
    auto fd = std::make_unique<FaceData>(fixed, f);
    JsNurbSurf* srf = nullptr;
    JkScopeExit del([&] { JkSrfFree(&srf); });
    if (int st = JkFaceGetSrf(m.tt, f.b, f.a, &srf)) return st;
    if (int st = ExtractSubSf(srf, ur, vr, &fd->srf)) return st;
    fc->app = JsAppData{kFaceTag, fd.get()};
    m.faceData.push_back(std::move(fd));
  }
  return 0;
}

const FaceData* DataOfLoop(Match& m, int loop, const JsFace** face) {
  JsLoop* lp = nullptr;
  JsFace* fc = nullptr;
  if (JkTtGetPtr(m.tt->tbl_loop, loop, &lp) != 0) return nullptr;
  if (JkFaceGet(m.tt, lp->face_indx.a, lp->face_indx.b, nullptr, &fc) != 0) return nullptr;
  if (face) *face = fc;
  return fc->app.kind == kFaceTag ? static_cast<const FaceData*>(fc->app.data) : nullptr;
}

// Step 6: the samples of an edge along its sub-curve, then their uv points
// on each attached pre-edge.
int G1MatchSampleEdge(Match& m, int edge, const JsEdge& rec, EdgeData& d) {
  const double t0 = rec.interval[0], t1 = rec.interval[1], span = t1 - t0;
  double maxStep = kMaxStepFrac * span;
  {
    // As fine as the finer surface's control net as the refit will work on
    // it: two samples per control point of its larger direction, so that
    // the normals and positions hold between the samples too and a rebuilt
    // edge follows its face.
    int size = 1;
    for (const JsXRef2& pe : d.pe) {
      const FaceData* fd = DataOfLoop(m, pe.a, nullptr);
      if (!fd || !fd->srf) continue;
      const JsNurbSurf* s = fd->srf;
      size = std::max({size, s->uk.nknots - s->uk.degree - 1, s->vk.nknots - s->vk.degree - 1, JK_SRF_FEM_MIN_CPS});
    }
    maxStep = std::min(maxStep, span / (kSamplesPerCp * size));
  }
  double t = t0;
  for (int k = 0; k < kMaxSamples; ++k) {
    d.t.push_back(t);
    if (t >= t1) break;
    JsEvalCurv ev{};
    if (int st = JkCrvEvalGeom(d.sub, t, 2, 1, &ev)) return st;
    const double speed = Len(ev.deriv[0]);
    double next = t + maxStep;
    if (speed > 0.0) {
      JsPoint kurv{0, 0, 0};
      if (JkCurvCirKurv(&ev.deriv[0], &ev.deriv[1], &kurv) == 0) kurv = Mul(1.0 / (speed * speed), kurv);
      JsPoint to{};
      if (int st = JkKrvStepSize(&ev.pnt, &ev.deriv[0], &kurv, speed * maxStep, m.tol, &to)) return st;
      next = t + Len(Add(to, Mul(-1.0, ev.pnt))) / speed;
    }
    t = std::min(next, t1);
  }
  for (int s = 0; s < 2; ++s) {
    if (d.pe[s].a < 0) continue;
    for (double ti : d.t) {
      double ps = 0, uv[3] = {0, 0, 0};  // u, v and a third coordinate
      if (int st = JkEdgTToPEdgT(m.tt, edge, ti, d.pe[s].b, d.pe[s].a, &ps)) return st;
      if (int st = JkPEdgEvalPt2D(m.tt, d.pe[s].b, d.pe[s].a, ps, 0, uv, nullptr, nullptr)) return st;
      d.uv[s].push_back(JsPoint2{uv[0], uv[1]});
    }
  }
  return 0;
}

// Step 7: the target points, and on a G1 edge the normals of its fixed or
// self-matched faces.
int G1MatchEdgeTargets(Match& m, EdgeData& d) {
  for (double ti : d.t) {
    JsEvalCurv ev{};
    if (int st = JkCrvEvalGeom(d.sub, ti, 0, 1, &ev)) return st;
    d.pts.push_back(ev.pnt);
  }
  if (d.kind != kG1) return 0;
  d.normals.assign(d.t.size(), JsPoint{0, 0, 0});
  bool any = false;
  for (int s = 0; s < 2; ++s) {
    if (d.pe[s].a < 0) continue;
    const JsFace* fc = nullptr;
    const FaceData* fd = DataOfLoop(m, d.pe[s].a, &fc);
    const bool self = fd && !fd->fixed && std::any_of(m.self.begin(), m.self.end(), [&](const JsXRef2& f) {
                        JsFace* sf = nullptr;
                        return JkFaceGet(m.tt, f.a, f.b, nullptr, &sf) == 0 && sf == fc;
                      });
    if (!fd || !(fd->fixed || self)) continue;
    any = true;
    for (size_t i = 0; i < d.t.size(); ++i) {
      JsEvalSurf e{};
      if (int st = JkSrfEvalGeom(fd->srf, d.uv[s][i].u, d.uv[s][i].v, 1, &e)) return st;
      const double sign = fc->face_dir == 1 ? 1.0 : -1.0;
      d.normals[i] = Add(d.normals[i], Mul(sign, e.norm));
    }
  }
  if (!any) {
    d.normals.clear();
    return 0;
  }
  for (JsPoint& n : d.normals) {
    const double len = Len(n);
    if (len < kMinNormalSum) return TopoErrLog(TOPO_ERR_GEOM, "TrmFcG1MatchII: normals cancel");
    n = Mul(1.0 / len, n);
  }
  return 0;
}

// Step 5 with 6 and 7: the data of every edge of the match.
int G1MatchEdgeData(Match& m) {
  for (int e : m.all) {
    JsEdge* rec = nullptr;
    if (int st = JkTtGetPtr(m.tt->tbl_edge, e, &rec)) return st;
    m.savedEdges.emplace(e, rec->app);
    rec->app = JsAppData{-1, nullptr};
  }
  for (int pass : {kG1, kVertexTouch, kFree}) {
    for (int e : m.all) {
      if (m.kind[e] != pass) continue;
      JsEdge* rec = nullptr;
      if (int st = JkTtGetPtr(m.tt->tbl_edge, e, &rec)) return st;
      auto d = std::make_unique<EdgeData>();
      d->kind = pass;
      int slots = 0;
      for (int i = 0; i < JkTtCount(rec->list_img); ++i) {
        JsXRef2 img{};
        if (int st = JkListGet(rec->list_img, i, &img)) return st;
        if (!DataOfLoop(m, img.a, nullptr)) continue;
        if (slots == 2) return TopoErrLog(TOPO_ERR_BAD_ARG, "TrmFcG1MatchII: an edge of more than two faces");
        d->pe[slots++] = img;
      }
      JsNurbCurv* crv = nullptr;
      JkScopeExit del([&] { JkCrvFree(&crv); });
      if (int st = JkEdgGetCrv(m.tt, e, &crv)) return st;
      if (int st = ExtractSubCurve(crv, rec->interval[0], rec->interval[1], &d->sub)) return st;
      JsEdge fresh = *rec;
      if (int s = G1MatchSampleEdge(m, e, fresh, *d)) return s;
      if (int s = G1MatchEdgeTargets(m, *d)) return s;
      if (int s = JkTtGetPtr(m.tt->tbl_edge, e, &rec)) return s;
      rec->app = JsAppData{kEdgeTag, d.get()};
      m.edgeData.push_back(std::move(d));
    }
  }
  return 0;
}

EdgeData* DataOfEdge(Match& m, int edge) {
  JsEdge* rec = nullptr;
  if (JkTtGetPtr(m.tt->tbl_edge, edge, &rec) != 0) return nullptr;
  return rec->app.kind == kEdgeTag ? static_cast<EdgeData*>(rec->app.data) : nullptr;
}

int SlotOf(const EdgeData& d, const JsXRef2& img) {
  for (int s = 0; s < 2; ++s)
    if (Same(d.pe[s], img)) return s;
  return -1;
}

// Step 8: the face's surface fitted to the positions along its edges of
// kinds 1 and 3 and the target normals along its G1 edges, then given to the
// face, whose box follows it.
int G1MatchFaceConstraints(Match& m, FaceData& fd, double w) {
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(m.tt, fd.face.a, fd.face.b, nullptr, &fc)) return st;
  const int faceDir = fc->face_dir;
  std::vector<JsSrfFemCons> cons;
  for (int l = 0; l < JkTtCount(m.tt->tbl_loop); ++l) {
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(m.tt->tbl_loop, l, &lp)) return st;
    if (lp->mod == JK_TT_DELETED || !Same(lp->face_indx, fd.face)) continue;
    for (int p = 0; p < JkTtCount(lp->list_uvcv); ++p) {
      JsPreEdge* pe = nullptr;
      if (int st = JkTtGetPtr(lp->list_uvcv, p, &pe)) return st;
      if (pe->mod == JK_TT_DELETED) continue;
      const EdgeData* d = DataOfEdge(m, pe->edg_indx);
      const int s = d && d->kind != kVertexTouch ? SlotOf(*d, JsXRef2{l, p}) : -1;
      if (s < 0) continue;
      const size_t n = d->t.size();
      const size_t end = pe->edge_dir * pe->loop_dir * faceDir == 1 ? 0 : n - 1;
      for (size_t i = 0; i < n; ++i) {
        const JsPoint2& uv = d->uv[s][i];
        const JsPoint& q = d->pts[i];
        cons.push_back(
            JsSrfFemCons{i == end ? JK_FEM_POS_END : JK_FEM_POS, -1, 1, 1, uv.u, kPosWeight, uv.v, 0.0, q.x, q.y, q.z});
        if (d->kind != kG1 || d->normals.empty()) continue;
        const JsPoint& nrm = d->normals[i];
        cons.push_back(JsSrfFemCons{JK_FEM_NORMAL, -1, 1, 1, uv.u, kNormalWeight, uv.v, 0.0, nrm.x, nrm.y, nrm.z});
      }
    }
  }
  if (cons.empty()) return 0;
  if (int st = JkSrfFem(fd.srf, static_cast<int>(cons.size()), cons.data(), kFairWeights, w, w, JK_SRF_FEM_DEFORM,
                        &fd.fit)) {
    return st;
  }
  // The table takes over the arrays of what it is given: a copy, so that the
  // fit stays for the edges rebuilt from it.
  JsNurbSurf* give = JkSrfCpy(fd.fit);
  JkScopeExit del([&] { JkSrfFree(&give); });
  if (!give) return TopoErrLog(TOPO_ERR_NO_MEMORY, "TrmFcG1MatchII: the refitted surface");
  void* owner = nullptr;
  if (int st = JkTopTabSetGeom(m.tt, JK_SETGEOM_FACE, &fd.face, &owner, give)) return st;
  double box[6];
  if (int s = JkFaceGetLim(m.tt, &fd.face, 0, box, nullptr)) return s;
  if (int s = JkFaceGet(m.tt, fd.face.a, fd.face.b, nullptr, &fc)) return s;
  std::copy(box, box + 6, fc->box);
  JkFaceMarkMod(fc, 1);
  return 0;
}

// Step 9: a vertex-touch edge between two faces is split off, so that each
// of its faces rebuilds an edge of its own. The new edge is the one the
// split moves the second pre-image to; each edge keeps the samples of its
// own pre-image (an edge whose face has no data drops out of the list).
int G1MatchSplitOff(Match& m, std::vector<int>& touch) {
  const size_t n0 = touch.size();
  for (size_t k = 0; k < n0; ++k) {
    const int e = touch[k];
    JsEdge* rec = nullptr;
    if (int st = JkTtGetPtr(m.tt->tbl_edge, e, &rec)) return st;
    if (JkTtCount(rec->list_img) != 2) continue;  // one face, several, or none: nothing to split off
    JsXRef2 img[2];
    for (int i = 0; i < 2; ++i)
      if (int st = JkListGet(rec->list_img, i, &img[i])) return st;
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(m.tt->tbl_loop, img[0].a, &lp)) return st;
    if (int st = ShlSpltAtEdge(m.tt, lp->face_indx.a, e)) return st;
    if (int st = JkTtGetPtr(m.tt->tbl_loop, img[1].a, &lp)) return st;
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, img[1].b, &pe)) return st;
    const int ne = pe->edg_indx;
    if (ne == e) continue;  // not split (a DELETED shell or edge)
    EdgeData* d = DataOfEdge(m, e);
    JsEdge* nrec = nullptr;
    if (!d || JkTtGetPtr(m.tt->tbl_edge, ne, &nrec) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "TrmFcG1MatchII: split");
    m.savedEdges.emplace(ne, JsAppData{0, nullptr});  // made here: no data of its own once the match ends
    nrec->app = JsAppData{-1, nullptr};
    const int sOld = SlotOf(*d, img[0]), sNew = SlotOf(*d, img[1]);
    if (sNew >= 0) {
      auto nd = std::make_unique<EdgeData>(*d);
      nd->KeepSlot(sNew);
      nrec->app = JsAppData{kEdgeTag, nd.get()};
      m.edgeData.push_back(std::move(nd));
    }
    if (sOld >= 0) {
      d->KeepSlot(sOld);
      if (sNew >= 0) touch.push_back(ne);
    } else {
      if (int st = JkTtGetPtr(m.tt->tbl_edge, e, &rec)) return st;
      rec->app = JsAppData{-1, nullptr};
      touch[k] = ne;
    }
  }
  return 0;
}

// Step 10: a vertex-touch edge's curve fitted through its first face's new
// surface at the samples of its pre-edge; the edge takes the curve and its
// interval.
int G1MatchRebuildEdge(Match& m, int edge, double w) {
  const EdgeData* d = DataOfEdge(m, edge);
  if (!d || d->kind != kVertexTouch || d->pe[0].a < 0) return 0;
  const FaceData* fd = DataOfLoop(m, d->pe[0].a, nullptr);
  if (!fd || !fd->fit) return 0;  // a face that was not refitted keeps its edges
  const size_t n = d->t.size();
  std::vector<JsCrvFemCons> cons;
  for (size_t i = 0; i < n; ++i) {
    JsEvalSurf ev{};
    if (int st = JkSrfEvalGeom(fd->fit, d->uv[0][i].u, d->uv[0][i].v, 0, &ev)) return st;
    const int type = i == 0 || i + 1 == n ? JK_FEM_POS_END : JK_FEM_POS;
    cons.push_back(JsCrvFemCons{type, 0, 1, 0, d->t[i], kPosWeight, ev.pnt.x, ev.pnt.y, ev.pnt.z});
  }
  JsNurbCurv* crv = nullptr;
  JkScopeExit del([&] { JkCrvFree(&crv); });
  if (int st = JkCrvFem(d->sub, static_cast<int>(n), cons.data(), w, &crv)) return st;
  crv->kind = JK_CRV_FREE;
  const JsXRef2 ref{-1, edge};
  return JkTopTabSetGeom(m.tt, JK_SETGEOM_EDGE, &ref, nullptr, crv);
}

}  // namespace

double G1MatchSmoothWeight(double level) {
  const double q = (level - 1.0) / 4.0;
  return q * q * q * q / 500.0;
}

int G1MatchCheck(JsApplTopTable* tt, const std::vector<int>& g1Edges) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "G1MatchCheck");
  const double limitDeg = kCheckFactor * std::acos(1.0 - JgTolAngCos) * 180.0 / kPi;
  for (int e : g1Edges) {
    JsEdgContErr res{};
    const int st = EdgEvalContErr(tt, e, kCheckSamples, &res);
    const double angle = res.maxAngle;
    JkMemFree(&res.samples);
    if (st != 0) return st;
    if (angle > limitDeg) return kG1NotTangent;
  }
  return 0;
}

int TrmFcG1MatchII(double tol, JsApplTopTable* tt, int nChg, const JsXRef2* chgFaces, int nRef, const JsXRef2* refFaces,
                   double level) {
  const char* op = "TrmFcG1MatchII";
  if (!tt || nChg < 0 || nRef < 0 || (nChg > 0 && !chgFaces) || (nRef > 0 && !refFaces)) {
    return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  }
  try {
    Match m;
    m.tt = tt;
    m.tol = tol;
    m.chg.assign(chgFaces, chgFaces + nChg);
    m.ref.assign(refFaces, refFaces + nRef);
    if (int st = G1MatchClassify(m)) return st;
    if (int st = G1MatchFaceData(m)) return st;
    if (int st = G1MatchEdgeData(m)) return st;
    // The faces to change and the self-matched faces are refitted.
    const double w = G1MatchSmoothWeight(level);
    for (auto& fd : m.faceData) {
      if (fd->fixed) continue;
      if (int st = G1MatchFaceConstraints(m, *fd, w)) return st;
    }
    std::vector<int> touch, g1;
    for (int e : m.all) {
      if (m.kind[e] == kVertexTouch) touch.push_back(e);
      if (m.kind[e] == kG1) g1.push_back(e);
    }
    if (int st = G1MatchSplitOff(m, touch)) return st;
    for (int e : touch) {
      if (int st = G1MatchRebuildEdge(m, e, w)) return st;
    }
    return G1MatchCheck(tt, g1);
  } catch (...) {
    return TopoErrCaught(op);
  }
}
