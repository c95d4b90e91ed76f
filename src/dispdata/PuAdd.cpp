// Quick annotation primitives: lines, 2D lines, NURBS curves, triangles,
// arrows with a label and text annotations made in the target and drawn.
#include "dispdata/PuAdd.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "access/CdObjMsg.h"
#include "access/CdTargMsg.h"
#include "access/CdTargPred.h"
#include "access/CdTargSet.h"
#include "access/UndoOffScope.h"
#include "common/DbMsg.h"
#include "common/JsAttr.h"
#include "core/JkMem.h"
#include "curve/CdGeom.h"
#include "curve/CdLine2.h"
#include "curve/CdLine3.h"
#include "curve/CdNcurv.h"
#include "dimeval/JsDimAttr.h"
#include "dispdata/DispDataHooks.h"
#include "dispdata/PuInt.h"
#include "font/FontTextBuf.h"
#include "display/CdDraw.h"
#include "geom/GeomXform.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "text/CdTxt.h"

using Halvern::Tarvo::Db::UndoOffScope;

namespace {

constexpr int kGeomCurve = 1;         // CdGeomCreate's kind of a NURBS curve
constexpr double kDirMin = 1e-12;     // a shorter direction is none
constexpr double kHeadFrac = 0.1;     // the head's size, of the arrow's length
constexpr double kHeadBase = 0.7;     // where the head's lines start along the shaft
constexpr double kAuxFar = 100.0;     // the auxiliary points' distance from the origin
constexpr float kTextWidth = 0.005f;  // the text attribute's two sizes (mode 0)
constexpr float kTextWidthMode = 0.01f;

// Model mode 3 and undo recording off for the call, put back on every way out.
class PuFrame {
 public:
  PuFrame() : mode_(JgModelMode) { JgModelMode = kPuModelMode; }
  ~PuFrame() { JgModelMode = mode_; }
  PuFrame(const PuFrame&) = delete;
  PuFrame& operator=(const PuFrame&) = delete;

 private:
  int mode_;
  UndoOffScope undo_;
};

void Clear(JsObjHandle* out) {
  if (out) *out = JsObjHandle{-1, nullptr, 0};
}

// The object made at idx joins the target and is drawn; out names it while
// it lives (a draw that fails leaves it made).
int Place(int idx, JsObjHandle* out) {
  const int st = Halvern::Tarvo::Db::PuAddToTargetAndDraw(idx);
  JsObjHandle h{idx, nullptr, 0};
  if (out && OmUpdHandle(&h) == 0) *out = JsObjHandle{idx, nullptr, 0};
  return st;
}

int Line3(const double pts[6], const JsWireAt& at, JsObjHandle* out) {
  int idx = -1;
  if (const int st = CdLine3Create(pts, &at, &idx); st != 0) return st;
  return Place(idx, out);
}

JsWireAt AnnoAt(const int* colour) {
  const int c = colour ? *colour : JgCdAnnoDimClr;
  return JsWireAt{static_cast<uint8_t>(c), 0, 1, 0};
}

// The text annotation: its outline laid out at the height (below 0:
// kPuLabelHeight), measured and shown by an annotation object of the mode
// at pos; the outline is freed in every case.
int TextAnno(const char* text, const double pos[3], float height, const int* colour, int mode) {
  const JsWireAt at = AnnoAt(colour);
  if (height < 0) height = kPuLabelHeight;
  const float w = mode != 0 ? kTextWidthMode : kTextWidth;
  JsFnTextAttr textAt{};
  CdTxtAtInit(height, w, w, &textAt);
  float* outline = nullptr;
  struct Free {
    float** p;
    ~Free() {
      if (*p) JkMemFree(p);
    }
  } free{&outline};
  if (const int st = CdTxtCreateCopData(&textAt, text, 0, &outline); st != 0) return st;
  int size = 0;  // a text of blanks has no buffer: no words
  if (outline)
    if (const int st = fnTextBufWords(outline, &size); st != 0) return st;
  if (const int st = CdTargActivate(); st != 0) return st;
  if (!JgCdPuCalls.annoCreate) return DbErrLog(kDbErrNoService, "PuAddAnno: CdAnnoCreate");
  int idx = -1;
  if (const int st = JgCdPuCalls.annoCreate(pos, &textAt, mode, &at, size, outline, &idx); st != 0) return st;
  return Place(idx, nullptr);
}

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void Cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

// v scaled to length size; false for a vector without a length.
bool ScaleTo(double v[3], double size) {
  const double n = std::sqrt(Dot(v, v));
  if (!(n > 0) || !std::isfinite(n)) return false;
  for (int k = 0; k < 3; ++k) v[k] *= size / n;
  return true;
}

// The auxiliary vector of the head: of p->(100, 0, 0), p->(0, 100, 0) and
// p->(0, 0, 100) the one whose dot product with d is the smallest in size
// (the earlier on a tie), leaving out those along d (a zero one among
// them), which would give the head no width; a vector across d when all
// three are along it.
void Auxiliary(const double p[3], const double d[3], double aux[3]) {
  double best = 0;
  bool found = false;
  const double dn = std::sqrt(Dot(d, d));
  for (int k = 0; k < 3; ++k) {
    double c[3] = {-p[0], -p[1], -p[2]};
    c[k] += kAuxFar;
    double x[3];
    Cross(c, d, x);
    if (!(std::sqrt(Dot(x, x)) > kDirMin * std::sqrt(Dot(c, c)) * dn)) continue;
    const double m = std::fabs(Dot(c, d));
    if (!found || m < best) {
      best = m;
      std::memcpy(aux, c, sizeof c);
      found = true;
    }
  }
  if (!found) JkV3PerpUnit(d, aux);
}

int Arrow(const double p[3], const double d[3], double len, const JsWireAt& at, double tip[3]) {
  for (int k = 0; k < 3; ++k) tip[k] = p[k] + len * d[k];
  const double head = len * std::sqrt(Dot(d, d)) * kHeadFrac;
  double aux[3] = {};
  Auxiliary(p, d, aux);
  double u[3], v[3], base[3];
  Cross(d, aux, u);
  if (!ScaleTo(u, head)) return DbErrLog(kDbErrBadArg, "PuAddAnno: no head across the direction");
  Cross(u, d, v);
  if (!ScaleTo(v, head)) return DbErrLog(kDbErrBadArg, "PuAddAnno: no head across the direction");
  for (int k = 0; k < 3; ++k) base[k] = p[k] + kHeadBase * (tip[k] - p[k]);
  double line[6] = {p[0], p[1], p[2], tip[0], tip[1], tip[2]};
  if (const int st = Line3(line, at, nullptr); st != 0) return st;
  const double* across[2] = {u, v};
  for (const double* w : across) {
    for (int sign : {1, -1}) {
      for (int k = 0; k < 3; ++k) line[k] = base[k] + sign * w[k];
      if (const int st = Line3(line, at, nullptr); st != 0) return st;
    }
  }
  return 0;
}

}  // namespace

namespace Halvern::Tarvo::Db {

int PuAddToTargetAndDraw(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (const int st = CdTargAddTo(&h, -1); st != 0) {
    // The class's own delete, so that what the object owns goes with it (a
    // curve's data and display objects).
    JsObjHandle gone{index, nullptr, 0};
    JsObjMsg del;
    ObjMsgMake(&del, kOmMethodDelete, nullptr, nullptr);
    if (ObjMsgSend(&gone, &del) != 0) OmDocObjDel(JgOm, JgOm ? JgOm->activeBin : nullptr, &gone);
    return st;
  }
  return CdDraw(&h);
}

}  // namespace Halvern::Tarvo::Db

int PuAddLine(const double pts[6], uint8_t colour, uint8_t lineType, uint8_t width, JsObjHandle* out) {
  Clear(out);
  if (!pts) return DbErrLog(kDbErrNullArg, "PuAddLine");
  try {
    PuFrame frame;
    if (const int st = CdTargActivate(); st != 0) return st;
    return Line3(pts, JsWireAt{colour, lineType, width, 0}, out);
  } catch (...) {
    return DbErrCaught("PuAddLine");
  }
}

int PuAdd2DLine(const double pts[4], uint8_t colour, uint8_t lineType, uint8_t width, JsObjHandle* out) {
  Clear(out);
  if (!pts) return DbErrLog(kDbErrNullArg, "PuAdd2DLine");
  try {
    PuFrame frame;
    if (const int st = CdTargActivate(); st != 0) return st;
    const JsWireAt at{colour, lineType, width, 0};
    int idx = -1;
    if (const int st = CdLine2Create(pts, &at, 0, &idx); st != 0) return st;
    return Place(idx, out);
  } catch (...) {
    return DbErrCaught("PuAdd2DLine");
  }
}

int PuAddNrbCrv(const JsNurbCurv* curve, uint8_t colour, uint8_t lineType, uint8_t width, JsObjHandle* out) {
  Clear(out);
  if (!curve) return DbErrLog(kDbErrNullArg, "PuAddNrbCrv");
  try {
    PuFrame frame;
    if (const int st = CdTargAct(); st != 0) return st;
    const JsWireAt at{colour, lineType, width, 0};
    int idx = -1;
    if (CdGeomCreate(kGeomCurve, curve, &at, &idx) != 0) {
      idx = -1;
      if (const int st = CdNcurvCreate(curve, &at, &idx); st != 0) return st;
    }
    return Place(idx, out);
  } catch (...) {
    return DbErrCaught("PuAddNrbCrv");
  }
}

int PuAddNrbCrvTmp(const JsNurbCurv* curve, uint8_t colour, uint8_t lineType, uint8_t width) {
  return PuAddNrbCrv(curve, colour, lineType, width, nullptr);
}

int PuAddTriangle(const double pts[9], uint8_t colour, uint8_t lineType, uint8_t width) {
  if (!pts) return DbErrLog(kDbErrNullArg, "PuAddTriangle");
  for (int k = 0; k < 3; ++k) {
    const double* a = pts + 3 * k;
    const double* b = pts + 3 * ((k + 1) % 3);
    const double side[6] = {a[0], a[1], a[2], b[0], b[1], b[2]};
    if (const int st = PuAddLine(side, colour, lineType, width, nullptr); st != 0) return st;
  }
  return 0;
}

int PuAddText(const char* text, const double pos[3], double height, const int* colour) {
  if (!text || !pos) return DbErrLog(kDbErrNullArg, "PuAddText");
  try {
    if (JgRemoteDebugger && JgRemoteDebugger[0] && JgRemoteDebugger[0](nullptr, 0) != 0 &&
        JgRemoteDebugger[kDbgSlotAnno]) {
      // The slot's own type, through the generic function pointer type.
      const auto generic = reinterpret_cast<void (*)()>(JgRemoteDebugger[kDbgSlotAnno]);
      const auto slot = reinterpret_cast<JfDbgAnnoSlot>(generic);
      if (slot(text, pos, height, colour) == 0) return 0;
    }
    return PuAddAnno(pos, nullptr, nullptr, 0, text, static_cast<float>(height), colour, 0);
  } catch (...) {
    return DbErrCaught("PuAddText");
  }
}

int PuAddAnno(const double point[3], const double* direction, const double* textPos, double length, const char* text,
              float height, const int* colour, int reserved) {
  (void)reserved;
  if (!point) return DbErrLog(kDbErrNullArg, "PuAddAnno");
  try {
    PuFrame frame;
    const bool atStart = length < 0;
    length = std::fabs(length);
    double tip[3] = {point[0], point[1], point[2]};
    const bool arrow = direction && length > 0 && std::sqrt(Dot(direction, direction)) > kDirMin;
    if (arrow) {
      if (const int st = CdTargActivate(); st != 0) return st;
      if (const int st = Arrow(point, direction, length, AnnoAt(colour), tip); st != 0) return st;
    }
    const double* at = textPos ? textPos : (arrow && !atStart ? tip : point);
    return TextAnno(text ? text : "", at, height, colour, 0);
  } catch (...) {
    return DbErrCaught("PuAddAnno");
  }
}
