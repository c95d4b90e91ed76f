// The message handlers of the Cop2 object: the dump, drawing and picking
// with the extent test, the index check, snapping, limits and box, the
// in-place transform and the vertex-buffer set; and their registration.
#include "curve/CdCop2.h"

#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "access/CdErr.h"
#include "access/CdXform.h"
#include "curve/CdCop2Int.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "disp/DispCop.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispVbo.h"
#include "disp/DispView.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispAttr.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "geom/GeomXform.h"
#include "om/OmClass.h"
#include "om/OmEncode.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "pick/CdPickRec.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Cop2Int;

namespace {

constexpr int kMsgClassName = 141;
constexpr int kMsgPen = 2;
constexpr int kMsgCentre = 75, kMsgRadius = 60, kMsgStart = 76, kMsgEnd = 77;
constexpr int kUndoXform = -3;
// A picture under this many pixels is not drawn.
constexpr double kMinPixels = 5.0;

// The label of a kind in the dump, 0 when it is not dumped that way.
int KindLabel(int kind) {
  // Dump prints the pen, colour, extent and image kinds in its own way, so they end at 0 here; a
  // new kind headed through KindLabel needs a case of its own.
  switch (kind) {
    case kCop2Point: return 144;
    case kCop2Line: return 142;
    case kCop2Pline: return 145;
    case kCop2PlineSet: return 143;
    case kCop2Circle:
    case kCop2Circle20:
    case kCop2Circle22: return 147;
    case kCop2Arc: return 148;
    case kCop2Area: return 137;
    default: return 0;
  }
}

// Dump lines through the dump context.
void Line(JsObjMsg* msg, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Line(JsObjMsg* msg, const char* fmt, ...) {
  char text[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  CdPrtLine(msg, text);
}
void Points(JsObjMsg* msg, const float* p, int n) {
  for (int k = 0; k < n; ++k) Line(msg, "   (%g,%g)\n", p[2 * k], p[2 * k + 1]);
}
void Heading(JsObjMsg* msg, int label) { Line(msg, "   [%s]\n", Label(label)); }

// The class line comes first, then the commands, and last the inherited handlers, whose answer is
// returned. A corrupt stream does not stop this: the commands before the break are already printed
// when the error is reported.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  const Stream s = Of(h);
  const int st = Walk(s.v, s.n, [&](int kind, const float* o, int len) {
    switch (kind) {
      case kCop2Point:
        Heading(msg, KindLabel(kind));
        Points(msg, o, 1);
        break;
      case kCop2Line:
        Heading(msg, KindLabel(kind));
        Points(msg, o, 2);
        break;
      case kCop2Pline:
        Heading(msg, KindLabel(kind));
        Points(msg, o + 1, Count(o[0]));
        break;
      case kCop2PlineSet: {
        Heading(msg, KindLabel(kind));
        EachPline(o, len, [&](const float* p, int n) {
          Heading(msg, 146);
          Points(msg, p, n);
          return 0;
        });
        break;
      }
      case kCop2Arc:
        Heading(msg, KindLabel(kind));
        Line(msg, "   %s=(%g,%g), %s=%g\n", Label(kMsgCentre), o[0], o[1], Label(kMsgRadius), o[2]);
        Line(msg, "   %s=%g, %s=%g\n", Label(kMsgStart), o[3], Label(kMsgEnd), o[4]);
        break;
      case kCop2Pen:
        Heading(msg, kMsgPen);
        Line(msg, "   (%d,%d,%d)\n", static_cast<int>(o[0]), static_cast<int>(o[1]), static_cast<int>(o[2]));
        break;
      case kCop2Color: Line(msg, "   [%s %d]\n", Label(kMsgPen), static_cast<int>(o[0])); break;
      case kCop2Extent: Points(msg, o, 2); break;
      case kCop2Area:
        Heading(msg, KindLabel(kind));
        Points(msg, o + 2, Count(o[1]));
        break;
      case kCop2Image: {
        const int n = Count(o[0]);
        char name[128];
        ImageName(o, name);
        Line(msg, "   [image]\n");
        Line(msg, "   %s\n", name);
        // Four floats follow the n characters of the name, the corner and then the size. With n =
        // 3 the corner is o[4] and o[5], and the size printed here is o[6] and o[7].
        Line(msg, "   %g,%g\n", o[1 + n + 2], o[1 + n + 3]);
        break;
      }
      default:
        if (IsCircle(kind)) {
          Heading(msg, KindLabel(kind));
          Line(msg, "   %s=(%g,%g), %s=%g\n", Label(kMsgCentre), o[0], o[1], Label(kMsgRadius), o[2]);
        }
        break;
    }
    return 0;
  });
  if (st != 0) CdErrClassAndIdx(kCdCop2ErrCorrupt, h);
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// The extent test of drawing and picking: true when the picture is too
// small or off the view.
bool Culled(const Stream& s) {
  // The test needs automatic hiding on and the extent as the first command. The seven floats are
  // then the count, the kind, the lower corner, the upper corner and the size compared below.
  if (!JgAutoHide || s.n < 7 || KindOf(s.v[1]) != kCop2Extent) return false;
  const float* e = s.v + 2;
  const double scale = diCurVuScale();
  // The view scale turns the pixel limit into drawing units: at a scale of 2 it is 5 / 2 = 2.5, so
  // a picture with e[4] of 2 is culled and one of 3 goes on to the box check. A scale of 0 or less
  // skips the test and so the division.
  if (scale > 0.0 && kMinPixels / scale > e[4]) return true;
  const float lo[2] = {e[0], e[1]}, hi[2] = {e[2], e[3]};
  return diBox2Check(lo, hi) == 1;
}

DiWireAttr DrawPen() {
  // A copy is changed, so blacking the colour during highlighting leaves the shared JgCdHiAt entry
  // alone. Disp and Pick both take their pen here.
  DiWireAttr pen = JgCdHiAt[0];
  if (diDispIsHilite()) pen.rgb[0] = pen.rgb[1] = pen.rgb[2] = 0;
  return pen;
}

int Disp(JsObjHandle* h, JsObjMsg*) {
  const Stream s = Of(h);
  if (s.n < 1 || Culled(s)) return 0;
  const DiWireAttr pen = DrawPen();
  diDrawCop2(&pen, s.n, s.v);
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(kMsgClassName));
  return 0;
}

// Message 14: a command count that is negative, or commands running past
// the record, are reported (281) and counted; outside the corruption-only
// check the stream becomes the empty one.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  const Stream s = Of(h);
  if (s.n >= 1 && Walk(s.v, s.n, [](int, const float*, int) { return 0; }) == 0) return 0;
  // A record of no bytes is accepted as empty, while one of 1 to 3 bytes holds no whole float and
  // goes on to be reported.
  if (s.n < 1 && h->obj->size == 0) return 0;
  if (!JerrLogInactive) CdErrClassAndIdx(kCdCop2ErrCorrupt, h);
  ++JgDbObjErrCount;
  if (JgDbCorruptionCheck) return 0;
  // The touch comes before the first write, and the handle is refreshed after it because the lines
  // below write through h->obj.
  if (OmDocObjTouch(JgOm, ActiveBin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
  if (h->obj->size >= static_cast<int>(sizeof(float))) {
    // A count of 0 in a record of one float is a stream Walk accepts, so the next check has
    // nothing to report. Readable commands are dropped with the rest.
    static_cast<float*>(h->obj->record)[0] = 0.0f;
    h->obj->size = static_cast<int>(sizeof(float));
  }
  return 0;
}

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdCop2 method 25");
  const Stream s = Of(h);
  if (s.n < 1 || Culled(s)) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  // Read before the drawing, since CounterHit is later given these earlier values together with
  // pv.
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  Halvern::Tarvo::Db::PointMsg::PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  const DiWireAttr pen = DrawPen();
  // Picking runs the draw call of Disp and takes a non-zero answer as a hit; the counters are
  // asked only without one. The callback then decides the result, while the path entry is still in
  // scope.
  bool hit = diDrawCop2(&pen, s.n, s.v) != 0;
  if (!hit) hit = Halvern::Tarvo::Db::PointMsg::CounterHit(rec, pv, c0, c1);
  if (!hit || !rec->test) return 0;
  return rec->test(h, msg);
}

// Messages 28 and 92: with snapping on, the object on top of the path goes
// to the context's callback.
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdCop2 snap");
  if (!rec->test) return 0;
  // The object itself is used when the path is empty or its count is over kJsPickPathMax.
  // Otherwise the last path entry replaces it as a bare index, which OmUpdHandle must fill in
  // before the callback gets it.
  JsObjHandle top = *h;
  if (rec->path.count >= 1 && rec->path.count <= kJsPickPathMax)
    top = JsObjHandle{rec->path.ent[rec->path.count - 1], nullptr, 0};
  if (OmUpdHandle(&top) != 0) return 0;
  return rec->test(&top, msg);
}

int Limits(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "CdCop2 method 62");
  return CdCop2StreamBox(h, box);
}

// Message 73: every point of every command, arcs by their fitted box.
int BndBox(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "CdCop2 method 73");
  const Stream s = Of(h);
  Box2 b;
  const int st = Walk(s.v, s.n, [&](int kind, const float* o, int len) {
    // AddCmd has no case for single points and point lists, so they are added here; otherwise a
    // picture made only of points would leave the box empty.
    if (kind == kCop2Point) b.Add(o[0], o[1]);
    if (kind == kCop2PntList)
      for (int k = 0; k < Count(o[0]); ++k) b.Add(o[1 + 2 * k], o[2 + 2 * k]);
    AddCmd(b, kind, o, len);
    return 0;
  });
  if (!b.Empty()) {
    // The merge takes minimum and maximum by axis, so the corners are reordered, with z at 0. The
    // caller's box is grown, not replaced. On a corrupt stream it still grows by the commands
    // before the break, and 1 is returned.
    const double grow[6] = {b.lo[0], b.hi[0], b.lo[1], b.hi[1], 0.0, 0.0};
    JkBndBoxMrg(3, box, grow, box);
  }
  return st != 0 ? 1 : 0;
}

// Message 77: every point through the transform; an arc turns by the angle
// of the transform's x direction with its span kept (a rigid transform: the
// radius stays).
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdCop2 method 77");
  {
    const Stream s = Of(h);
    // The whole stream is checked before the first write, so a corrupt one is refused with no
    // point moved. The walk below changes coordinates and angles but no count or kind, so it
    // cannot lose its way.
    if (Walk(s.v, s.n, [](int, const float*, int) { return 0; }) != 0) return 1;
  }
  if (OmDispUpdFn) OmDispUpdFn(h->idx);
  if (OmDocObjTouch(JgOm, ActiveBin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
  double turn = 0.0;
  if (!mat->ident) {
    // The first column is where the x axis goes. For a quarter turn it is (0, 1) and turn is about
    // 1.571; a negative angle is raised by a full turn. Without an angle the arcs keep theirs.
    const double x[2] = {mat->m[0][0], mat->m[1][0]};
    if (JkV2Ang(x, &turn) != 0) turn = 0.0;
    turn = std::fmod(turn, kTwoPi);
    if (turn < 0.0) turn += kTwoPi;
  }
  // Record and size are read anew, since the stream checked above was taken before the touch.
  auto* v = static_cast<float*>(h->obj->record);
  const int n = h->obj->size / static_cast<int>(sizeof(float));
  auto pnts = [&](float* p, int count) {
    for (int k = 0; k < count; ++k) {
      double q[2] = {p[2 * k], p[2 * k + 1]};
      CdXformPnt2(mat, q);
      p[2 * k] = static_cast<float>(q[0]);
      p[2 * k + 1] = static_cast<float>(q[1]);
    }
  };
  Walk(v, n, [&](int kind, const float* co, int len) {
    // Walk passes const floats, but they lie in the writable record v, so they may be changed in
    // place.
    float* o = const_cast<float*>(co);
    switch (kind) {
      case kCop2Point: pnts(o, 1); break;
      case kCop2Line: pnts(o, 2); break;
      case kCop2Pline:
      case kCop2PntList: pnts(o + 1, Count(o[0])); break;
      case kCop2PlineSet: {
        EachPline(o, len, [&](float* p, int c) {
          pnts(p, c);
          return 0;
        });
        break;
      }
      case kCop2Area: pnts(o + 2, Count(o[1])); break;
      case kCop2Push: pnts(o + 2, 1); break;
      case kCop2Image: pnts(o + 1 + Count(o[0]), 1); break;
      case kCop2Arc: {
        pnts(o, 1);
        // The span is taken before the start is overwritten. An arc from 5.5 to 0.5 has its end
        // read as 6.783 and a span of 1.283; a quarter turn moves the start to 7.071, brought back
        // to 0.788, and the end becomes 2.071.
        const double span = ArcEnd(o[3], o[4]) - o[3];
        double a0 = o[3] + turn;
        if (a0 > kTwoPi) a0 -= kTwoPi;
        o[3] = static_cast<float>(a0);
        o[4] = static_cast<float>(a0 + span);
        break;
      }
      default:
        if (IsCircle(kind)) pnts(o, 1);
        break;
    }
    return 0;
  });
  // The extent is taken anew from the moved commands (its corners turned
  // would no longer be the lower and upper ones).
  if (n >= 7 && KindOf(v[1]) == kCop2Extent) {
    // AddCmd passes over the extent command itself, so the old corners do not flow into the new
    // box.
    Box2 b;
    if (Box(v, n, &b) == 0 && !b.Empty()) {
      v[2] = static_cast<float>(b.lo[0]);
      v[3] = static_cast<float>(b.lo[1]);
      v[4] = static_cast<float>(b.hi[0]);
      v[5] = static_cast<float>(b.hi[1]);
    }
  }
  if (JgOm && JgOm->undoOn) OmDocXnAddOp(JgOm, ActiveBin(), h->idx, kUndoXform);
  return 0;
}

// Message 118: lines, areas as triangles, points, circles and arcs into the
// vertex-buffer set of argument 1; colour commands change the pen.
int VboAdd(JsObjHandle* h, JsObjMsg* msg) {
  const auto* set = reinterpret_cast<const int*>(msg->arg1);
  if (!set) return DbErrLog(kDbErrNullArg, "CdCop2 method 118");
  // This local copy carries the colour from one command to the next: a colour command holds for
  // what follows it, until another replaces it.
  DiWireAttr pen = JgCdHiAt[0];
  const Stream s = Of(h);
  auto line = [&](const float* p) { diVBOSet_AddLine2(*set, &pen, p, p + 2); };
  auto circle = [&](const float* o, double a0, double a1, bool arc) {
    JsMat3 m{};
    m.m[0][0] = m.m[1][1] = m.m[2][2] = 1.0;
    m.m[0][3] = o[0];
    m.m[1][3] = o[1];
    if (arc)
      diVBOSet_AddArc3(*set, &pen, &m, o[2], a0, a1);
    else
      diVBOSet_AddCircle(*set, &pen, &m, o[2]);
  };
  const int st = Walk(s.v, s.n, [&](int kind, const float* o, int len) {
    switch (kind) {
      case kCop2Point: {
        DiMarkerRec r{};
        std::memcpy(r.rgb, pen.rgb, 3);
        r.x = o[0];
        r.y = o[1];
        diVBOSet_AddPoint3(*set, &r);
        break;
      }
      case kCop2Line: line(o); break;
      case kCop2Pline:
        // Segments share their points: 4 points give 3 segments, starting at points 0, 1 and 2,
        // and a single point gives none.
        for (int k = 1; k < Count(o[0]); ++k) line(o + 1 + 2 * (k - 1));
        break;
      case kCop2PlineSet: {
        EachPline(o, len, [&](const float* p, int c) {
          for (int k = 1; k < c; ++k) line(p + 2 * (k - 1));
          return 0;
        });
        break;
      }
      case kCop2Area: {
        const int c = Count(o[1]);
        // Three points make one triangle and left-over points are dropped: 7 points give the
        // triangles starting at 0 and 3.
        for (int t = 0; t + 2 < c; t += 3) {
          const float* p = o + 2 + 2 * t;
          const float a[3] = {p[0], p[1], 0}, b[3] = {p[2], p[3], 0}, d[3] = {p[4], p[5], 0};
          diVBOSet_AddTriag(*set, &pen, a, b, d);
        }
        break;
      }
      case kCop2Arc: circle(o, o[3], ArcEnd(o[3], o[4]), true); break;
      case kCop2Color:
      case kCop2Pen:
      case kCop2PenIdx: {
        uint8_t status = 0, base = 0;
        const int code = static_cast<int>(o[0]);
        // A code above 20 packs its base colour index.
        const int index = code > 20 && diDecodeClr2in1(code, &status, &base) == 0 ? base : code;
        if (index >= 0) {
          // The remainder keeps the index within 32 entries: a code of 40 that does not decode
          // stays 40 and picks entry 8.
          const DiColor c = JgColorEnv.color[index % 32];
          pen.rgb[0] = c.r;
          pen.rgb[1] = c.g;
          pen.rgb[2] = c.b;
        }
        break;
      }
      case kCop2Image: {
        const int c = Count(o[0]);
        char name[128];
        ImageName(o, name);
        const float corner[3] = {o[1 + c], o[2 + c], 0.0f};
        diVBOSet_AddImage(*set, name, corner, o[3 + c], o[4 + c]);
        break;
      }
      default:
        if (IsCircle(kind)) circle(o, 0.0, kTwoPi, false);
        break;
    }
    return 0;
  });
  return st != 0 ? 1 : 0;
}

}  // namespace

// The entry points below run their handlers through Guarded, which refuses a null handle, object
// or message and turns an exception into an error code. The handlers therefore use h->obj and msg
// without testing them.
int CdCop2Prt(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Dump>(h, msg); }
int CdCop2Disp(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Disp>(h, msg); }
int CdCop2ClassName(JsObjHandle* h, JsObjMsg* msg) { return Guarded<ClassName>(h, msg); }
int CdCop2IdxCheck(JsObjHandle* h, JsObjMsg* msg) { return Guarded<IdxCheck>(h, msg); }
int CdCop2PickDisp(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Pick>(h, msg); }
int CdCop2SnapPnt(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Snap>(h, msg); }
int CdCop2Limits(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Limits>(h, msg); }
int CdCop2BndBox(JsObjHandle* h, JsObjMsg* msg) { return Guarded<BndBox>(h, msg); }
int CdCop2Xform(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Xform>(h, msg); }
int CdCop2VBOSetAdd(JsObjHandle* h, JsObjMsg* msg) { return Guarded<VboAdd>(h, msg); }

// Binds the handlers to the class. Several methods share one handler: the four display methods run
// CdCop2Disp and both snap methods CdCop2SnapPnt. CdCop2Explode is reached through
// kOmMethodReleaseGrp.
void CdCop2ClassSetup() {
  constexpr int c = kCdCop2Class;
  OmIoSet(c, OmFloatIo);
  OmMethodSet(c, kOmMethodDump, CdCop2Prt);
  OmMethodSet(c, kOmMethodRemap, CdLblMap);
  for (int m : {kOmMethodDisp, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges})
    OmMethodSet(c, m, CdCop2Disp);
  OmMethodSet(c, kOmMethodClassName, CdCop2ClassName);
  OmMethodSet(c, kOmMethodIdxCheck, CdCop2IdxCheck);
  OmMethodSet(c, kOmMethodPick, CdCop2PickDisp);
  OmMethodSet(c, kOmMethodSnap, CdCop2SnapPnt);
  OmMethodSet(c, kOmMethodSnapEnd2, CdCop2SnapPnt);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs2);
  OmMethodSet(c, kOmMethodLimits, CdCop2Limits);
  OmMethodSet(c, kOmMethodBox, CdCop2BndBox);
  OmMethodSet(c, kOmMethodXform, CdCop2Xform);
  OmMethodSet(c, kOmMethodReleaseGrp, CdCop2Explode);
  OmMethodSet(c, kOmMethodVboAdd, CdCop2VBOSetAdd);
}
