// The key points of the Cop3 object (messages 28 and 30), its box (73) and
// the in-place transform (77): each a walk of the stream bounded by the
// values of the record.
#include "curve/CdCop3Msg.h"

#include <cmath>
#include <cstring>

#include "access/CdXform.h"
#include "access/CdXformGet.h"
#include "curve/CdCop3MsgInt.h"
#include "common/DbMsg.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "pick/CdPickRec.h"

using namespace Halvern::Tarvo::Db::Cop3MsgInt;

namespace {

constexpr int kUndoXform = -3;

// The numbers an item takes in the key-point numbering.
int Numbers(const Item& it) {
  switch (it.kind) {
    case kCop3Line: return 2;
    case kCop3Pline:
    case kCop3PntSet:
    case kCop3ClrPntSet:
    case kCop3MrkPntSet: return Ival(it.v[0]);
    case kCop3Arc: return 3;
    case 4:
    case 7:
    case 8:
    case 9:
    case kCop3Pen:
    case kCop3Mesh: return 0;
    default: return it.kind == kCop3Circle || it.kind == kCop3Circle2 || it.kind >= kCop3Probe ? 1 : 0;
  }
}

// The key points by number: f(number, point) for each number that gives a
// point (line ends, polyline and point-set points, marker positions).
template <class F>
void Numbered(const float* s, int n, F&& f) {
  int no = 0;
  Walk(s, n, [&](const Item& it) {
    const float* v = it.v;
    int first = -1;  // values before the item's points
    switch (it.kind) {
      case kCop3Line: first = 0; break;
      case kCop3Pline:
      case kCop3PntSet: first = 7; break;
      case kCop3ClrPntSet: first = 9; break;
      case kCop3MrkPntSet: first = 10; break;
      case kCop3Marker: first = 3; break;
      default: break;
    }
    const int k = Numbers(it);
    if (first >= 0)
      for (int i = 0; i < k; ++i) f(no + i, v + first + 3 * i);
    no += k;
    return 0;
  });
}

int CritPnt(JsObjHandle* h, JsObjMsg* msg) {
  auto* number = reinterpret_cast<int*>(msg->arg1);
  auto* out = reinterpret_cast<double*>(msg->arg2);
  if (!number || !out) return DbErrLog(kDbErrNullArg, "CdCop3 method 30");
  int n = 0;
  const float* s = Values(h, &n);
  const int want = *number;
  bool found = false;
  Numbered(s, n, [&](int no, const float* p) {
    if (no != want) return;
    for (int k = 0; k < 3; ++k) out[k] = p[k];
    found = true;
  });
  if (!found) *number = -1;
  return 0;
}

// The last item with an answer wins: its point, number and the depth word.
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdCop3 method 28");
  int n = 0;
  const float* s = Values(h, &n);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  int no = 0;
  Walk(s, n, [&](const Item& it) {
    const float* v = it.v;
    float best[3] = {0, 0, 0};
    int k = kDiNoPoint;
    switch (it.kind) {
      case kCop3Line: k = diInqClosestPoint(rec->devPnt, v, 3, 0, 2, best); break;
      case kCop3Pline:
      case kCop3PntSet: k = diInqClosestPt3Z(rec->devPnt, v + 7, Ival(v[0]), best); break;
      case kCop3ClrPntSet: k = diInqClosestPt3Z(rec->devPnt, v + 9, Ival(v[0]), best); break;
      case kCop3MrkPntSet: k = diInqClosestPt3Z(rec->devPnt, v + 10, Ival(v[0]), best); break;
      case kCop3Marker:
        k = 0;
        std::memcpy(best, v + 3, sizeof best);
        break;
      default: break;
    }
    if (k != kDiNoPoint) {
      for (int d = 0; d < 3; ++d) rec->pnt[d] = best[d];
      rec->pntSet = 1;
      rec->snap[0] = static_cast<float>(no + k);
      rec->snap[1] = static_cast<float>(rec->ftrDepth);
      if (pv && pv->curView) rec->snapView = *pv->curView;
    }
    no += Numbers(it);
    return 0;
  });
  return 0;
}

int BndBox(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "CdCop3 method 73");
  int n = 0;
  const float* s = Values(h, &n);
  auto grow = [&](double x, double y, double z) {
    box[0] = std::fmin(box[0], x);
    box[1] = std::fmax(box[1], x);
    box[2] = std::fmin(box[2], y);
    box[3] = std::fmax(box[3], y);
    box[4] = std::fmin(box[4], z);
    box[5] = std::fmax(box[5], z);
  };
  return Walk(s, n, [&](const Item& it) {
    const float* v = it.v;
    switch (it.kind) {
      case kCop3Line:
        grow(v[0], v[1], v[2]);
        grow(v[3], v[4], v[5]);
        break;
      case kCop3Circle:
      case kCop3Circle2:
      case kCop3Arc: {
        // The extreme points of the circle in its frame; an arc's bound by
        // its whole circle's sampled span.
        const double r = v[12];
        const double a0 = it.kind == kCop3Arc ? v[13] : 0.0;
        double a1 = it.kind == kCop3Arc ? v[14] : 2.0 * M_PI;
        if (a1 < a0) a1 += 2.0 * M_PI;
        const int steps = 64;
        for (int k = 0; k <= steps; ++k) {
          const double a = a0 + (a1 - a0) * k / steps;
          const double c = std::cos(a) * r, sn = std::sin(a) * r;
          grow(v[9] + c * v[0] + sn * v[3], v[10] + c * v[1] + sn * v[4], v[11] + c * v[2] + sn * v[5]);
        }
        break;
      }
      case kCop3Pline:
      case kCop3PntSet:
        grow(v[1], v[2], v[3]);
        grow(v[4], v[5], v[6]);
        break;
      case kCop3ClrPntSet:
        grow(v[3], v[4], v[5]);
        grow(v[6], v[7], v[8]);
        break;
      case kCop3MrkPntSet:
        grow(v[4], v[5], v[6]);
        grow(v[7], v[8], v[9]);
        break;
      default: break;
    }
    return 0;
  });
}

// The box of count float points into six values at box (min x, y, z, max).
void BoxOf(float* box, const float* pts, int count) {
  for (int d = 0; d < 3; ++d) {
    box[d] = 1e30f;
    box[3 + d] = -1e30f;
  }
  for (int k = 0; k < count; ++k)
    for (int d = 0; d < 3; ++d) {
      box[d] = std::fmin(box[d], pts[3 * k + d]);
      box[3 + d] = std::fmax(box[3 + d], pts[3 * k + d]);
    }
}

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdCop3 method 77");
  {
    int n = 0;
    const float* s = Values(h, &n);
    if (Walk(s, n, [](const Item&) { return 0; }) != 0)
      return DbErrLog(kDbErrBadArg, "CdCop3 method 77: stream not well formed");
  }
  if (OmDocObjTouch(JgOm, ActiveBin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
  int n = 0;
  auto* s = const_cast<float*>(Values(h, &n));
  auto pnt = [&](float* p) { CdXformPntF(mat, p); };
  auto pnts = [&](float* p, int count) {
    for (int k = 0; k < count; ++k) pnt(p + 3 * k);
  };
  auto dir = [&](float* p) {
    double d[3] = {p[0], p[1], p[2]};
    CdXformDir(mat, d);
    for (int k = 0; k < 3; ++k) p[k] = static_cast<float>(d[k]);
  };
  // A frame's origin moves, its axes turn and are made unit again; the
  // radius takes the scale.
  auto frame = [&](float* f, float* radius) {
    double scale = 1.0;
    for (int a = 0; a < 3; ++a) {
      double d[3] = {f[3 * a], f[3 * a + 1], f[3 * a + 2]};
      CdXformDir(mat, d);
      const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      if (a == 0 && len > 0.0) scale = len;
      for (int k = 0; k < 3; ++k) f[3 * a + k] = static_cast<float>(len > 0.0 ? d[k] / len : d[k]);
    }
    pnt(f + 9);
    if (radius) *radius = static_cast<float>(*radius * scale);
  };
  Walk(s, n, [&](const Item& it) {
    float* v = const_cast<float*>(it.v);
    switch (it.kind) {
      case kCop3Line: pnts(v, 2); break;
      case kCop3Pline:
      case kCop3PntSet: {
        const int k = Ival(v[0]);
        pnts(v + 7, k);
        BoxOf(v + 1, v + 7, k);
        break;
      }
      case kCop3ClrPntSet: {
        const int k = Ival(v[0]);
        pnts(v + 9, k);
        BoxOf(v + 3, v + 9, k);
        break;
      }
      case kCop3MrkPntSet: {
        const int k = Ival(v[0]);
        pnts(v + 10, k);
        BoxOf(v + 4, v + 10, k);
        break;
      }
      case kCop3Marker: pnt(v + 3); break;
      case kCop3Arrow: pnts(v, 2); break;
      case kCop3Text: pnt(v); break;
      case kCop3SysLbl:
        pnt(v);
        dir(v + 3);
        dir(v + 6);
        break;
      case kCop3Probe:
        for (int k = 0; k < Ival(v[0]); ++k) dir(v + 1 + 3 * k);
        break;
      case kCop3Circle:
      case kCop3Circle2:
      case kCop3Arc: frame(v, v + 12); break;
      case kCop3Curve: {
        const int a = Ival(v[1]), b = Ival(v[2]);
        float* ctrl = v + 10 + 4 * a;
        for (int k = 0; k < b; ++k) pnt(ctrl + 4 * k);
        float box[6] = {1e30f, 1e30f, 1e30f, -1e30f, -1e30f, -1e30f};
        for (int k = 0; k < b; ++k)
          for (int d = 0; d < 3; ++d) {
            box[d] = std::fmin(box[d], ctrl[4 * k + d]);
            box[3 + d] = std::fmax(box[3 + d], ctrl[4 * k + d]);
          }
        std::memcpy(v + 4, box, sizeof box);
        break;
      }
      case kCop3Mesh: {
        const int k = Ival(v[4]);
        pnts(v + 5, k);
        for (int i = 0; i < k; ++i) dir(v + 5 + 3 * k + 3 * i);
        break;
      }
      default: break;
    }
    return 0;
  });
  if (JgOm && JgOm->undoOn) {
    OmDocXnAddOp(JgOm, ActiveBin(), h->idx, kUndoXform);
    if (OmObjHQRBackup) OmObjHQRBackup(h, kUndoXform);
  }
  return 0;
}

}  // namespace

int CdCop3SnapPnt(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Snap>(h, msg); }
int CdCop3CritPnt(JsObjHandle* h, JsObjMsg* msg) { return Guarded<CritPnt>(h, msg); }
int CdCop3BndBox(JsObjHandle* h, JsObjMsg* msg) { return Guarded<BndBox>(h, msg); }
int CdCop3Xform(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Xform>(h, msg); }
