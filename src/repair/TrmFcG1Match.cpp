// G1 match of trimmed faces: the classification of the edges, the working
// data hung on faces and edges, the edge samples and their targets, the
// continuity check; the refit waits for the geometry layer's fits.
#include "repair/TrmFcG1Match.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "core/JkMem.h"
#include "edit/ChkQuery.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCrvStep.h"
#include "geom/GeomEval.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/EdgGap.h"
#include "query/EdgTToPEdgT.h"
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
constexpr double kMinNormalSum = 1e-12;
constexpr int kMaxSamples = 10000;  // a curve whose derivative vanishes must still end its sampling
constexpr double kPi = 3.14159265358979323846;

enum EdgeKind { kG1 = 1, kVertexTouch = 2, kFree = 3 };

// Face data (tag 29).
struct FaceData {
  int32_t fixed;     // 1 a reference face bordering a face to change
  JsNurbSurf* srf;   // the surface cut to the face's loop box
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
  ~EdgeData() { JkCrvFree(&sub); }
};

JsPoint Scale(double k, const JsPoint& p) { return JsPoint{k * p.x, k * p.y, k * p.z}; }
JsPoint Plus(const JsPoint& a, const JsPoint& b) { return JsPoint{a.x + b.x, a.y + b.y, a.z + b.z}; }
double Len(const JsPoint& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

bool Same(const JsXRef2& a, const JsXRef2& b) { return a.a == b.a && a.b == b.b; }

struct Match {
  JsApplTopTable* tt = nullptr;
  double tol = 0;
  std::vector<JsXRef2> chg, ref, self;
  std::vector<int> all;                        // every edge, first seen first
  std::map<int, EdgeKind> kind;                // by edge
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
    for (auto& fd : faceData) JkSrfFree(&fd->srf);
  }
};

int FaceEdges(JsApplTopTable* tt, const JsXRef2& f, std::vector<int>* out) {
  JsListObj* list = nullptr;
  if (int st = JkFaceGetEdges(tt, f.a, f.b, &list)) return st;
  const auto* e = static_cast<const int32_t*>(list->data);
  out->assign(e, e + list->count);
  return JkListDel(&list);
}

// Whether any face at the vertex is a reference face.
int VertexTouchesRef(Match& m, int vertex, bool* touches) {
  *touches = false;
  JsListObj* faces = nullptr;
  JsListObj* shells = nullptr;
  int n = 0;
  if (int st = JkVtxGetFaces(m.tt, vertex, &faces, &shells, &n)) return st;
  const auto* f = static_cast<const int32_t*>(faces->data);
  const auto* s = static_cast<const int32_t*>(shells->data);
  for (int i = 0; i < n && !*touches; ++i) *touches = m.IsRef(JsXRef2{s[i], f[i]});
  JkListDel(&faces);
  JkListDel(&shells);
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
      int n = 0;
      if (int st = JkEdgGetFaces2(m.tt, e, &faces, &n)) return st;
      bool g1 = false;
      for (int i = 0; i < n; ++i) {
        if (!m.IsRef(faces[i])) continue;
        g1 = true;
        bordering.insert({faces[i].a, faces[i].b});
      }
      JkMemFree(&faces);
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
    JsNurbSurf* srf = nullptr;
    if (int st = JkFaceGetSrf(m.tt, f.b, f.a, &srf)) return st;
    auto fd = std::make_unique<FaceData>(FaceData{fixed, nullptr});
    const int st = ExtractSubSf(srf, ur, vr, &fd->srf);
    JkSrfFree(&srf);
    if (st != 0) return st;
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
  if (d.kind == kG1 && d.pe[1].a >= 0) {
    // Along two faces, as fine as the finer surface's control net.
    int size = 1;
    for (const JsXRef2& pe : d.pe) {
      const FaceData* fd = DataOfLoop(m, pe.a, nullptr);
      if (!fd || !fd->srf) continue;
      const JsNurbSurf* s = fd->srf;
      size = std::max({size, s->uk.nknots - s->uk.degree - 1, s->vk.nknots - s->vk.degree - 1});
    }
    maxStep = span / size;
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
      if (JkCurvCirKurv(&ev.deriv[0], &ev.deriv[1], &kurv) == 0) kurv = Scale(1.0 / (speed * speed), kurv);
      JsPoint to{};
      if (int st = JkKrvStepSize(&ev.pnt, &ev.deriv[0], &kurv, speed * maxStep, m.tol, &to)) return st;
      next = t + Len(Plus(to, Scale(-1.0, ev.pnt))) / speed;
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
    const bool self = fd && !fd->fixed &&
                      std::any_of(m.self.begin(), m.self.end(), [&](const JsXRef2& f) {
                        JsFace* sf = nullptr;
                        return JkFaceGet(m.tt, f.a, f.b, nullptr, &sf) == 0 && sf == fc;
                      });
    if (!fd || !(fd->fixed || self)) continue;
    any = true;
    for (size_t i = 0; i < d.t.size(); ++i) {
      JsEvalSurf e{};
      if (int st = JkSrfEvalGeom(fd->srf, d.uv[s][i].u, d.uv[s][i].v, 1, &e)) return st;
      const double sign = fc->face_dir == 1 ? 1.0 : -1.0;
      d.normals[i] = Plus(d.normals[i], Scale(sign, e.norm));
    }
  }
  if (!any) return 0;
  for (JsPoint& n : d.normals) {
    const double len = Len(n);
    if (len < kMinNormalSum) return TopoErrLog(TOPO_ERR_GEOM, "TrmFcG1MatchII: normals cancel");
    n = Scale(1.0 / len, n);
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
      if (int st = JkEdgGetCrv(m.tt, e, &crv)) return st;
      const int st = ExtractSubCurve(crv, rec->interval[0], rec->interval[1], &d->sub);
      JkCrvFree(&crv);
      if (st != 0) return st;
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

int TrmFcG1MatchII(double tol, JsApplTopTable* tt, int nChg, const JsXRef2* chgFaces, int nRef,
                   const JsXRef2* refFaces, double level) {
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
    // The refit of each face (the constrained surface fit with the smoothing
    // weight of the level) and of the vertex-touch edges (the curve fit)
    // come next; the geometry layer has neither fit yet.
    (void)G1MatchSmoothWeight(level);
    return TopoErrLog(TOPO_ERR_NOT_BUILT, "TrmFcG1MatchII: the constrained surface fit JkSrfFem");
  } catch (...) {
    return TopoErrCaught(op);
  }
}
