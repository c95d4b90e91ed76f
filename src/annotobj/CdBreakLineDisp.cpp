// The break line's drawn form and its critical point: each chain of curves
// becomes a float command list, and the point used for snapping and
// highlighting is found by casting lines across the chains.
#include "annotobj/CdBreakLineDisp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "access/CdObjLink.h"
#include "annotobj/AnnotObjMsg.h"
#include "annotobj/CdBreakLine.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "curve/CdWire.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "display/CdColorAdjust.h"
#include "display/CdDispAttr.h"
#include "display/CdDispVisible.h"
#include "display/CdObjDisp.h"
#include "drawtable/CdDispTol.h"
#include "drawview/CdV3BrkClip.h"
#include "entity/CdPointMsg.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomLength.h"
#include "geom/GeomMake.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdLayer.h"
#include "pick/CdPickRec.h"

using namespace Halvern::Tarvo::Db::PointMsg;
namespace AnnotMsg = Halvern::Tarvo::Db::AnnotMsg;

namespace {

using R = JsCdBreakLine;

// Float commands of the list.
constexpr float kCmdLine = 2;
constexpr float kCmdPoly = 3;
constexpr float kCmdTol = 11;
constexpr float kCmdAttr = 12;
constexpr float kCmdLayer = 14;
constexpr int32_t kBoxModeGroup = -6;  // the box request of a group crossing
constexpr double kTiny = 1e-12;        // a direction at most this long is none

R* Of(JsObjHandle* h) {
  if (!h || OmBinObjClassErr(ActiveBin(), h, kCdClsBreakLine) != 0 || !h->obj || !h->obj->record ||
      h->obj->size < static_cast<int>(sizeof(R)))
    return nullptr;
  return reinterpret_cast<R*>(h->obj->record);
}

int GroupOf(const R& r, int group) {
  switch (group) {
    case kCdBrkLnChain1: return r.grp1;
    case kCdBrkLnChain2: return r.grp2;
    case kCdBrkLnMiddle: return r.grp3;
    default: return -1;
  }
}

// One member read as drawable geometry: a 2D line's two points or a NURBS
// curve's polyline; empty for anything else.
struct Piece {
  std::vector<double> pts;  // x, y pairs
  bool line = false;        // a 2D line (else a polyline)
};

int ReadPiece(int member, double tol, Piece* out) {
  out->pts.clear();
  out->line = false;
  JsObjWire w{};
  JsObjHandle mh{member, nullptr, 0};
  if (int st = CdObjGetWire(&mh, &w)) return st;
  if (w.cls == kCdClsLine2) {
    out->pts.assign(w.v, w.v + 4);
    out->line = true;
  } else if (w.cls == kCdClsNurbCurve) {
    int dim = 0, n = 0;
    double* pts = nullptr;
    if (JkCrvAproxPoly(tol, &w.crv, &dim, &n, &pts) != 0) return 0;  // no polyline: nothing drawn
    for (int i = 0; i < n && dim >= 2; ++i) {
      out->pts.push_back(pts[i * dim]);
      out->pts.push_back(pts[i * dim + 1]);
    }
    JkMemFree(&pts);
  }
  return 0;
}

bool Normalize(const double in[2], double out[2]) {
  const double len = std::hypot(in[0], in[1]);
  if (!(len > kTiny) || !std::isfinite(len)) return false;
  out[0] = in[0] / len, out[1] = in[1] / len;
  return true;
}

// The first place where segment p-q meets the test curve, into x.
int SegHit(const double* p, const double* q, const JsNurbCurv* test, bool* hit, double* x) {
  int n = 0;
  double* t = nullptr;
  const int st = CdV3BrkLnGetIsectPts(p, q, test, &n, &t);
  if (st == 0 && n > 0 && t) {
    const double first = *std::min_element(t, t + n);
    x[0] = p[0] + first * (q[0] - p[0]), x[1] = p[1] + first * (q[1] - p[1]);
    *hit = true;
  }
  JkMemFree(&t);
  return st;
}

// The first place along the curve where it meets the test curve, into x.
int CrvHit(const JsNurbCurv* crv, const JsNurbCurv* test, bool* hit, double* x) {
  int n = 0;
  double* t = nullptr;
  const JsNurbCurv* others[1] = {test};
  int st = CdV3CrvIsectPrms(crv, JgTolPoint, 0, 1, others, &n, &t);
  JsPoint p{};
  if (st == 0 && n > 0 && t && (st = JkCrvEvalPnt(crv, t[0], &p)) == 0) {
    x[0] = p.x, x[1] = p.y;
    *hit = true;
  }
  JkMemFree(&t);
  return st;
}

// ---- display and pick ------------------------------------------------------

constexpr double kNoTolerance = 1e20;  // a display object built with no recorded tolerance
constexpr int kBigDisplay = 100000;    // display records of this size are kept as they are
constexpr int kPickHitCode = 99999;    // a display object's answer to a pick that reaches it
constexpr uint8_t kMarkKind = 3;       // the marker shape of the critical point
constexpr uint8_t kMarkSize = 1;       // its size

bool LayerShown(uint8_t layer) {
  int frozen = 0, visible = 0;
  return CdLayerFrozenVisible(layer, kCdLyrFvRead, &frozen, &visible) == 0 && visible;
}

// The tolerance the two display objects were built with: 1e20 while either
// is still a placeholder or neither records one.
double BuiltTolerance(int d1, int d2) {
  JsObjHandle a{d1, nullptr, 0}, b{d2, nullptr, 0};
  if (OmUpdHandle(&a) != 0 || OmUpdHandle(&b) != 0 || !a.obj || !b.obj) return kNoTolerance;
  if (a.obj->classId == kOmClassNull || b.obj->classId == kOmClassNull) return kNoTolerance;
  double t = kNoTolerance;
  if (CdCop2StreamScan(&a, &t) == 0) return t;
  if (CdCop2StreamScan(&b, &t) == 0) return t;
  return kNoTolerance;
}

int RecordSize(int d) {
  JsObjHandle o{d, nullptr, 0};
  return OmUpdHandle(&o) == 0 && o.obj ? o.obj->size : 0;
}

// Both chains' display objects made again when the tolerance they were built
// with is too coarse for the view, unless both are already large. A chain
// whose list cannot be built is reported and keeps its display object.
void Rebuild(JsObjHandle* h) {
  const R r = *Of(h);
  if (r.disp1 < 1 || r.disp2 < 1) return;
  if (!CdDispSizeExceeds(BuiltTolerance(r.disp1, r.disp2))) return;
  if (RecordSize(r.disp1) >= kBigDisplay && RecordSize(r.disp2) >= kBigDisplay) return;
  const int disps[2] = {r.disp1, r.disp2};
  for (int chain : {int{kCdBrkLnChain1}, int{kCdBrkLnChain2}}) {
    int n = 0;
    float* floats = nullptr;
    if (CdBreakLineDispList(h, chain, &n, &floats) != 0) {
      DbErrLog(kDbErrInternal, "break-line display (class 182)");
      continue;
    }
    CdCop2CreateDuringDisplay(disps[chain], 1, &n, &floats);
    JkMemFree(&floats);
    OmUpdHandle(h);
  }
}

int DrawDisp(JsObjHandle* h, void*, YeDispPubVars*) {
  Rebuild(h);
  if (OmUpdHandle(h) != 0) return 0;
  const R r = *Of(h);
  // The highlight word is raised while the chains draw.
  const uint8_t hilite = JgCdHiAt[0].flag;
  JgCdHiAt[0].flag = 1;
  for (int d : {r.disp1, r.disp2}) {
    JsObjHandle o{d, nullptr, 0};
    if (d >= 1) CdObjDisp(&o, 0);
  }
  JgCdHiAt[0].flag = hilite;
  return 0;
}

// The pick through the first display object, then the second; a hit when
// either leaves the decision to the traversal.
int PickDisp(JsObjHandle* h, void* ctx, YeDispPubVars*) {
  const R r = *Of(h);
  auto* msg = static_cast<JsObjMsg*>(ctx);
  if (r.disp1 >= 1 && OmDocObjMsgIdx(JgOm, ActiveBin(), r.disp1, msg) == kPickHitCode) return 1;
  return r.disp2 >= 1 && OmDocObjMsgIdx(JgOm, ActiveBin(), r.disp2, msg) == kPickHitCode;
}

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R* rec = Of(h);
  if (!rec) return 1;
  const R r = *rec;
  if (!LayerShown(r.layer)) return 0;
  return AnnotMsg::AnnotDraw(h, msg, {r.wire.last, r.wire, r.layer, DrawDisp, nullptr});
}

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  const R* rec = Of(h);
  if (!rec) return 1;
  const R r = *rec;
  if (!LayerShown(r.layer)) return 0;
  return AnnotMsg::AnnotPick(h, msg, {kCdClsBreakLine, r.wire.last, r.layer, 0, nullptr, PickDisp, msg});
}

// The tests every pick of a break line makes first: its layer shown, its
// blank state pickable, class 182 in the pick's class table.
bool Pickable(const R& r, const JsPickRec* rec) {
  const uint8_t* table = rec->classTables ? rec->classTables[AnnotMsg::kAnnotPickTable] : nullptr;
  return LayerShown(r.layer) && !AnnotMsg::AnnotPickSkips(r.wire.last) && table && table[kCdClsBreakLine];
}

// The snap's answer: its value, the pick depth and the display's current view.
void SnapTaken(JsPickRec* rec, float value) {
  rec->snap[0] = value;
  rec->snap[1] = static_cast<float>(rec->path.count);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv && pv->curView) rec->snapView = *pv->curView;
}

// Message 28: the pick sent to the first display object, then the second;
// the first to take it gives -1 (the first chain) or -2 (the second).
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
  if (!rec) return DbErrLog(kDbErrNullArg, "break line method 28");
  const R* p = Of(h);
  if (!p) return 1;
  const R r = *p;
  if (!Pickable(r, rec)) return 0;
  const uint32_t method = msg->method;
  msg->method = kOmMethodPick;
  const auto hit = [&](int d) { return d >= 1 && OmDocObjMsgIdx(JgOm, ActiveBin(), d, msg) == kPickHitCode; };
  const float value = hit(r.disp1) ? -1.0F : hit(r.disp2) ? -2.0F : 0.0F;
  msg->method = method;
  if (value != 0.0F) SnapTaken(rec, value);
  return 0;
}

// Messages 92 and 102: the critical point is the key point; the snap's
// value is the display's closest-point answer for it.
int SnapCrit(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
  if (!rec) return DbErrLog(kDbErrNullArg, "break line methods 92 and 102");
  const R* p = Of(h);
  if (!p) return 1;
  if (!Pickable(*p, rec)) return 0;
  double crit[2];
  if (const int st = CdBreakLineCritPnt(h, crit)) return st;
  double best[2];
  SnapTaken(rec, static_cast<float>(diInqClosestPoint(rec->devPnt, crit, 2, 0, 1, best)));
  return 0;
}

}  // namespace

void CdBreakLineDispSetup() {
  OmMethodSet(kCdClsBreakLine, kOmMethodDisp, Draw);
  OmMethodSet(kCdClsBreakLine, kOmMethodDispEdges, Draw);
  OmMethodSet(kCdClsBreakLine, kOmMethodPick, Pick);
  OmMethodSet(kCdClsBreakLine, kOmMethodSnap, Snap);
  OmMethodSet(kCdClsBreakLine, kOmMethodSnapEnd2, SnapCrit);
  OmMethodSet(kCdClsBreakLine, kOmMethodSnapMid, SnapCrit);
}

int CdBreakLineDispList(JsObjHandle* h, int group, int* count, float** floats) {
  if (!count || !floats) return DbErrLog(kDbErrNullArg, "CdBreakLineDispList");
  const R* rec = Of(h);
  if (!rec) return 1;
  const R r = *rec;
  if (group < kCdBrkLnChain1 || group > kCdBrkLnMiddle) return 1;
  const int grp = GroupOf(r, group);
  std::vector<int> members;
  if (NonHeadMembers(grp, &members) != 0 || members.empty()) return 1;
  const double tol = CdTolCrvDsp();
  const auto f = [](double v) { return static_cast<float>(v); };
  std::vector<float> out = {
      0, kCmdTol, f(tol), kCmdLayer, f(r.layer), kCmdAttr, f(r.wire.color), f(r.wire.lineType), f(r.wire.width)};
  int commands = 3;
  bool haveEnd = false;
  double end[2] = {0, 0};
  Piece piece;
  for (const int m : members) {
    if (ReadPiece(m, tol, &piece) != 0) continue;  // an unreadable member draws nothing
    const size_t n = piece.pts.size() / 2;
    if (n == 0) continue;
    if (group == kCdBrkLnMiddle && haveEnd) {
      out.insert(out.end(), {kCmdLine, static_cast<float>(end[0]), static_cast<float>(end[1]),
                             static_cast<float>(piece.pts[0]), static_cast<float>(piece.pts[1])});
      ++commands;
    }
    if (piece.line) {
      out.push_back(kCmdLine);
    } else {
      out.push_back(kCmdPoly);
      out.push_back(static_cast<float>(n));
    }
    for (double v : piece.pts) out.push_back(static_cast<float>(v));
    ++commands;
    end[0] = piece.pts[2 * n - 2], end[1] = piece.pts[2 * n - 1];
    haveEnd = true;
  }
  out[0] = static_cast<float>(commands);
  float* buf = nullptr;
  if (JkMemAlloc(out.size() * sizeof(float), &buf) != 0 || !buf) return 1;
  std::memcpy(buf, out.data(), out.size() * sizeof(float));
  *count = static_cast<int>(out.size());
  *floats = buf;
  return 0;
}

int CdBreakLineGrpCross(int group, const double* base, const double dir[2], int* found, double point[2]) {
  if (!dir || !found || !point) return DbErrLog(kDbErrNullArg, "CdBreakLineGrpCross");
  *found = 0;
  std::vector<int> members;
  if (int st = NonHeadMembers(group, &members)) return st;
  double box[6];  // the members answer a 3D box; x and y lead as in a 2D one
  JkBndBoxInit(3, box);
  int32_t mode = kBoxModeGroup;
  for (const int m : members) {
    JsObjMsg msg{};
    msg.method = kOmMethodBox;
    msg.arg1 = reinterpret_cast<uintptr_t>(box);
    msg.arg5 = reinterpret_cast<uintptr_t>(&mode);
    msg.depth = 250;
    msg.end = -1;
    JsObjHandle mh{m, nullptr, 0};
    OmDocObjMsg(JgOm, ActiveBin(), &mh, &msg);
  }
  if (!JkBndBoxModified(2, box)) return 1;
  const double centre[2] = {(box[0] + box[1]) / 2, (box[2] + box[3]) / 2};
  const double b[2] = {base ? base[0] : centre[0], base ? base[1] : centre[1]};
  point[0] = b[0], point[1] = b[1];
  double u[2];
  if (!Normalize(dir, u)) return 1;
  const double corners[2][2] = {{box[0], box[2]}, {box[1], box[3]}};
  const double half = 10 * (JkBndBoxDistPnt(2, box, b) + JkPntDist2Pnt(2, corners[0], corners[1]));
  const double a0[2] = {b[0] - half * u[0], b[1] - half * u[1]};
  const double a1[2] = {b[0] + half * u[0], b[1] + half * u[1]};
  const double ends[6] = {a0[0], a0[1], 0.0, a1[0], a1[1], 0.0};
  JsNurbCurv* test = nullptr;
  if (int st = JkNrbMkCrv(1, 2, ends, JgTolPoint, &test)) return st;
  bool haveEnd = false;
  double end[2] = {0, 0};
  int st = 0;
  for (const int m : members) {
    JsObjWire w{};
    JsObjHandle mh{m, nullptr, 0};
    if ((st = CdObjGetWire(&mh, &w)) != 0) break;
    double pts[4];
    if (w.cls != kCdClsLine2 && w.cls != kCdClsNurbCurve) continue;
    if (CdWireEndPnt(&w, 2, pts) != 0) continue;  // no end points: passed over
    bool hit = false;
    if (haveEnd && !JkPntSame(2, end, pts, JgTolPoint)) {
      if ((st = SegHit(end, pts, test, &hit, point)) != 0) break;
    }
    if (!hit && w.cls == kCdClsLine2 && (st = SegHit(&w.v[0], &w.v[2], test, &hit, point)) != 0) break;
    if (!hit && w.cls == kCdClsNurbCurve && (st = CrvHit(&w.crv, test, &hit, point)) != 0) break;
    if (hit) {
      *found = 1;
      break;
    }
    end[0] = pts[2], end[1] = pts[3];
    haveEnd = true;
  }
  JkCrvFree(&test);
  return st;
}

int CdBreakLineCritPnt(JsObjHandle* h, double point[2]) {
  if (!point) return DbErrLog(kDbErrNullArg, "CdBreakLineCritPnt");
  const R* rec = Of(h);
  if (!rec) return 1;
  const R r = *rec;
  double n[2];
  const double perp[2] = {-r.dir[1], r.dir[0]};
  if (!Normalize(perp, n)) return 1;
  double a[2], b[2];
  int foundA = 0, foundB = 0;
  if (CdBreakLineGrpCross(r.grp1, nullptr, n, &foundA, a) != 0 || !foundA) return 1;
  if (CdBreakLineGrpCross(r.grp2, nullptr, n, &foundB, b) != 0 || !foundB) return 1;
  const double m[2] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2};
  const double ab[2] = {b[0] - a[0], b[1] - a[1]};
  double u[2];
  // A and B the same point give no direction of their own: the perpendicular
  // alone is tried.
  const double* dirs[2] = {Normalize(ab, u) ? u : n, n};
  for (const double* d : dirs) {
    int found = 0;
    double q[2];
    if (CdBreakLineGrpCross(r.grp3, m, d, &found, q) == 0 && found) {
      point[0] = q[0], point[1] = q[1];
      return 0;
    }
  }
  point[0] = m[0], point[1] = m[1];
  return 0;
}

int CdBreakLineHiCritPnt(JsObjHandle* h) {
  const R* rec = Of(h);
  if (!rec) return 1;
  const R r = *rec;
  if (!LayerShown(r.layer) || diDispSkip(h, static_cast<int8_t>(r.wire.last))) return 0;
  double p[2];
  if (int st = CdBreakLineCritPnt(h, p)) return st;
  DiMarker2Rec m{};
  m.rgb[0] = 255;
  const DiWireAttr& cur = JgActiveWireAt;
  const uint32_t reference = cur.rgb[0] | cur.rgb[1] << 8 | static_cast<uint32_t>(cur.rgb[2]) << 16;
  CdColorAdjust(reference, &m.rgb[0], &m.rgb[1], &m.rgb[2]);
  m.kind = kMarkKind;
  m.width = kMarkSize;
  m.x = static_cast<float>(p[0]);
  m.y = static_cast<float>(p[1]);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  return pv && pv->fn.marker2 ? pv->fn.marker2(&m) : 0;
}
