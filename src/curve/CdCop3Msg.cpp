// The message handlers of the Cop3 object (class 75), every walk bounded by
// the values the record holds: drawing, pick drawing and the vertex-buffer
// set, and the registration of all its handlers (key points, the box and the
// transform in CdCop3Snap.cpp, the dump in CdCop3Prt.cpp).
#include "curve/CdCop3Msg.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "access/CdMatrix.h"
#include "curve/CdCop3.h"
#include "curve/CdCop3MsgInt.h"
#include "entity/CdPointMsg.h"
#include "common/DbCallbacks.h"
#include "curve/CurveHooks.h"
#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "core/JkMem.h"
#include "disp/DispCop.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispPick.h"
#include "disp/DispVbo.h"
#include "disp/DispView.h"
#include "disp/DispVisible.h"
#include "display/CdDispAttr.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "pick/CdPickPnt.h"
#include "pick/CdPickRec.h"

using namespace Halvern::Tarvo::Db::Cop3MsgInt;

namespace {

// Output modes of the display (its drawing phase).
constexpr int kOutFaces = 1, kOutWire = 2, kOutShaded = 3;
// The renderStyle under which Draw lets a mesh through; CdCop3MeshColorPick sets it for its own
// pass.
constexpr int kShadeMesh = 6;
// Mesh strip types.
constexpr int kStripList = 1, kStripStrip = 2, kStripFan = 3;

// While this holds, Draw ignores the colours of pen, marker and point-set items, so the whole
// object shows in the active pen's colour.
bool HiOn() { return JgCdHiAt[0].flag != 0; }

// The colour of an index: the active pen's below 1 or while highlighting,
// else the environment's.
void ColorByIndex(float index, uint8_t rgb[3]) {
  const int i = Ival(index);
  if (i < 1 || HiOn()) {
    std::memcpy(rgb, JgActiveWireAt.rgb, 3);
    return;
  }
  // The index wraps round the table of 32 entries: 33 gives entry 1 and 32 gives entry 0. Since i
  // is at least 1 here, the remainder cannot be negative.
  const DiColor c = JgColorEnv.color[i % 32];
  rgb[0] = c.r;
  rgb[1] = c.g;
  rgb[2] = c.b;
}
// Out-of-range values are clamped, not wrapped: 300 becomes 255 and -5 becomes 0.
uint8_t Byte(float f) {
  const int i = Ival(f);
  return static_cast<uint8_t>(i < 0 ? 0 : i > 255 ? 255 : i);
}
// The three colour values at v as the bytes of rgb.
void RgbOf(const float* v, uint8_t rgb[3]) {
  for (int k = 0; k < 3; ++k) rgb[k] = Byte(v[k]);
}

// A frame of twelve values (x, y, z axes, origin) as a placement.
JsMat3 Frame(const float* f) {
  JsMat3 m{};
  for (int r = 0; r < 3; ++r) {
    // The stream holds axis after axis while the matrix holds the axes as columns, so the copy
    // transposes: the y axis in f[3..5] becomes column 1.
    for (int c = 0; c < 3; ++c) m.m[r][c] = f[3 * c + r];
    m.m[r][3] = f[9 + r];
  }
  return m;
}
// The frame of a label item: x the direction, z the normal, y = z x x.
JsMat3 LabelFrame(const float* v) {
  const double x[3] = {v[3], v[4], v[5]}, z[3] = {v[6], v[7], v[8]};
  // The cross product is not normalised, so y has unit length only for perpendicular unit x and z.
  // With x = (1,0,0) and z = (0,0,1) it gives (0,1,0).
  const double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
  JsMat3 m{};
  for (int r = 0; r < 3; ++r) {
    m.m[r][0] = x[r];
    m.m[r][1] = y[r];
    m.m[r][2] = z[r];
    m.m[r][3] = v[r];
  }
  return m;
}

// The flag is 1 in a pick pass and 0 when drawing or filling a vertex buffer.
DiMarkerRec Marker(uint8_t flag, const uint8_t rgb[3], uint8_t kind, uint8_t size, const float* p) {
  DiMarkerRec r{};
  r.flag = flag;
  std::memcpy(r.rgb, rgb, 3);
  r.kind = kind;
  r.width = size;
  r.x = p[0];
  r.y = p[1];
  r.z = p[2];
  return r;
}
// The values are the count, the low and high corners of the box, then the points from v[7]. The
// points are not copied: the record points into the stream and must not outlive it.
DiPlineRec Pline(uint8_t flag, const float* v) {
  DiPlineRec r{};
  r.flag = flag;
  r.precision = 1;
  r.count = Ival(v[0]);
  for (int k = 0; k < 3; ++k) {
    r.boxMin[k] = v[1 + k];
    r.boxMax[k] = v[4 + k];
  }
  r.points = v + 7;
  return r;
}
DiCircleRec Circle(uint8_t flag, bool form, const float* v) {
  DiCircleRec r{};
  r.flag = flag;
  r.form = form ? 1 : 0;
  const JsMat3 m = Frame(v);
  std::memcpy(r.m, m.m, sizeof r.m);
  r.radius = v[12];
  return r;
}
// The frame takes the first twelve values, then come the radius and the two angles, which are
// handed on as stored.
DiArcRec Arc(uint8_t flag, const float* v) {
  DiArcRec r{};
  r.flags = flag;
  r.head[4] = 1;
  r.frame = Frame(v);
  r.radius = v[12];
  r.start = v[13];
  r.end = v[14];
  return r;
}
// A 1D view of a depth probe: true when the direction points away from the
// viewer (its device depth below the origin's by more than 1e-12).
bool Behind(const float* dir) {
  const float o[3] = {0, 0, 0};
  float d0[3], d1[3];
  // A failed conversion counts as not behind, so the primitive keeps its normal line type.
  if (diObjToDev(o, d0) != 0 || diObjToDev(dir, d1) != 0) return false;
  return d1[2] < d0[2] - 1e-12f;
}

// The pushes a walk made, popped at its end on every way out.
class Pushes {
 public:
  ~Pushes() {
    while (depth_-- > 0) CdPopMat();
  }
  void Push(const JsMat3& m) {
    // Counting just the pushes that succeeded keeps the destructor from popping a matrix that was
    // not put there.
    if (CdPushMat(&m) == 0) ++depth_;
  }
  void Pop() {
    // A pop item without an open push is ignored, so a stream cannot take the caller's matrices
    // off the stack.
    if (depth_ > 0) {
      CdPopMat();
      --depth_;
    }
  }

 private:
  int depth_ = 0;
};

// The walk of drawing and pick drawing. Each primitive goes to its entry;
// onHit(item, answer, index) is told of every non-zero answer (in a pick
// pass a hit) and may stop the walk by answering non-zero.
template <class Hit>
int Draw(const float* s, int n, bool pick, Hit&& onHit) {
  // The result is 1 when onHit stopped the walk with 1, else 0. Each item checks the drawing phase
  // itself, so the same stream is walked once per phase and yields different primitives each time.
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const int mode = pv->drawPhase;
  const uint8_t flag = pick ? 1 : 0;
  // Pen items change this copy and send it through at(); the global active pen stays as it was and
  // remains the source for resets.
  DiWireAttr pen = JgActiveWireAt;
  auto at = [&](const DiWireAttr& p) {
    if (pv->fn.wireAt) pv->fn.wireAt(&p);
  };
  bool behind = false;  // a probe asked for the next primitive in line type 1
  // Called after a line, polyline, circle, arc or curve: it puts the pen back, so a probe affects
  // one such primitive and not the ones after it.
  auto prim = [&]() {
    if (!behind) return;
    behind = false;
    at(pen);
  };
  Pushes pushes;
  bool escaped = false;
  const int st = Walk(s, n, [&](const Item& it) -> int {
    const float* v = it.v;
    int answer = 0;
    switch (it.kind) {
      case kCop3Line:
        if (mode == kOutWire && pv->fn.line) {
          DiLineRec r{};
          r.flag = 1;
          std::memcpy(r.p0, v, sizeof r.p0);
          std::memcpy(r.p1, v + 3, sizeof r.p1);
          answer = pv->fn.line(0, &r);
          prim();
        }
        break;
      case kCop3Pline:
        if (mode != kOutWire) break;
        // A single point has no segment to draw, so it goes out as a marker in the pen's colour.
        if (Ival(v[0]) == 1) {
          const DiMarkerRec r = Marker(flag, pen.rgb, 2, 2, v + 7);
          if (pv->fn.marker) answer = pv->fn.marker(&r);
        } else if (pv->fn.polyline) {
          const DiPlineRec r = Pline(1, v);
          answer = pv->fn.polyline(0, &r);
          prim();
        }
        break;
      case kCop3Circle:
      case kCop3Circle2:
        if (mode == kOutWire && pv->fn.circle) {
          const DiCircleRec r = Circle(1, it.kind == kCop3Circle2, v);
          answer = pv->fn.circle(0, &r);
          prim();
        }
        break;
      case kCop3Arc:
        if (mode == kOutWire && pv->fn.arc) {
          const DiArcRec r = Arc(1, v);
          answer = pv->fn.arc(0, &r);
          prim();
        }
        break;
      case kCop3Probe: {
        const int k = Ival(v[0]);
        // With two or more directions, both of the first two must point away; one facing the
        // viewer keeps the line type. Further directions are not looked at.
        bool away = k >= 1 && Behind(v + 1);
        if (away && k >= 2) away = Behind(v + 4);
        // A pen already in style 1 needs no switch and hence no restore afterwards.
        if (mode == kOutWire && away && pen.style != 1) {
          DiWireAttr dashed = pen;
          dashed.style = 1;
          // The changed style is sent but not stored in pen, which is what lets prim() restore the
          // old one.
          at(dashed);
          behind = true;
        }
        break;
      }
      case kCop3PenIdx:
        if (mode != kOutWire) break;
        // The line type below is taken even when the colour falls back to the active pen's.
        ColorByIndex(v[0], pen.rgb);
        pen.style = Byte(v[1]);
        at(pen);
        break;
      case kCop3Marker:
        if (mode != kOutWire) break;
        {
          uint8_t rgb[3];
          ColorByIndex(v[0], rgb);
          const DiMarkerRec r = Marker(flag, rgb, Byte(v[1]), Byte(v[2]), v + 3);
          if (pv->fn.marker) answer = pv->fn.marker(&r);
          at(JgActiveWireAt);
        }
        break;
      case kCop3PenRgb:
        if (mode != kOutWire || HiOn()) break;
        // Starting again from the active pen drops any line type and width set by earlier items;
        // kind 26, in contrast, changes the current pen in place.
        pen = JgActiveWireAt;
        RgbOf(v, pen.rgb);
        at(pen);
        break;
      case kCop3Arrow:
        if (mode == kOutShaded && pv->fn.arrow) {
          DiArrowRec r{};
          r.flags = flag;
          std::memcpy(r.rgb, pen.rgb, 3);
          r.style = pen.style;
          r.one = 1;
          float size = v[6];
          int buffer = JgVBOID_Arrow_Standard;
          // A negative size is a switch, not a length: -2.5 draws with size 2.5 from the arrowhead
          // buffer, with 8 added to the flags.
          if (size < 0) {
            size = -size;
            r.flags |= 8;
            buffer = JgVBOID_ArrowHead_Standard;
          }
          r.size = size;
          std::memcpy(r.tail, v, sizeof r.tail);
          std::memcpy(r.tip, v + 3, sizeof r.tip);
          answer = pv->fn.arrow(buffer, &r);
        }
        break;
      case kCop3Text:
        // Text is left out of a pick pass and its answer is not kept, so it cannot produce a hit.
        if (mode == kOutWire && pv->fn.text && !pick) {
          char text[128] = {};
          const int k = Ival(v[3]);
          // Stopping at 127 characters leaves the last byte of the zeroed buffer as terminator;
          // longer texts are cut.
          for (int i = 0; i < k && i < 127; ++i) text[i] = static_cast<char>(Byte(v[4 + i]));
          pv->fn.text(v, 0, text);
        }
        break;
      case kCop3SysLbl:
        if ((mode == kOutWire || mode == kOutShaded) && pv->fn.text) {
          const JsMat3 m = LabelFrame(v);
          // The text is placed at the origin of the label's own frame, so that frame must be on
          // the stack during the call. It is popped at once and not through pushes, because it
          // must not reach the next item.
          if (CdPushMat(&m) == 0) {
            char text[16];
            // The number passes through Byte, so it is shown within 0 to 255.
            std::snprintf(text, sizeof text, "%d", Byte(v[9]));
            const float o[3] = {0, 0, 0};
            answer = pv->fn.text(o, 0, text);
            CdPopMat();
          }
        }
        break;
      // Push and pop are handled in every phase, so that arrows and meshes of the shaded phase sit
      // in the same frames as the wire items.
      case kCop3Push: pushes.Push(Frame(v)); break;
      case kCop3Pop: pushes.Pop(); break;
      case kCop3DispAt:
        if (mode == kOutFaces || mode == kOutShaded) {
          DiFaceAttr fa{};
          auto* b = reinterpret_cast<uint8_t*>(&fa);
          // Skips the first four of the 21 values and lays the other 17 byte by byte over
          // DiFaceAttr. The stream thus depends on the field order of that struct; the size test
          // keeps the copy inside it.
          for (int k = 0; k < 17 && k < static_cast<int>(sizeof fa); ++k) b[k] = Byte(v[4 + k]);
          if (pv->fn.faceAt) pv->fn.faceAt(&fa);
        }
        break;
      case kCop3PntSet:
      case kCop3ClrPntSet:
      case kCop3MrkPntSet: {
        if (mode != kOutWire) break;
        const int k = Ival(v[0]);
        // The box follows a header whose length depends on the kind: n alone, n with marker kind
        // and size, or n with colour, kind and size. The points begin six values after the box, at
        // 7, 9 or 10.
        const int boxAt = it.kind == kCop3PntSet ? 1 : it.kind == kCop3ClrPntSet ? 3 : 4;
        const float* box = v + boxAt;
        // The stream keeps the low corner and then the high one, while this array wants low and
        // high per axis: 0,0,0,2,4,6 becomes 0,2,0,4,0,6, with the centre at 1,2,3.
        const float fb[6] = {box[0], box[3], box[1], box[4], box[2], box[5]};
        const float sphere[4] = {0.5f * (box[0] + box[3]), 0.5f * (box[1] + box[4]), 0.5f * (box[2] + box[5]), 0.0f};
        if (diDispSkipOffScreen(sphere, fb) != 0) break;
        // Works on a copy so that flag 16 and the set's colour do not carry over to later items;
        // at(pen) below sends the old pen again.
        DiWireAttr p = pen;
        if (it.kind == kCop3MrkPntSet) ColorByIndex(v[1], p.rgb);
        p.flag = static_cast<uint8_t>(p.flag | 16);
        at(p);
        const float* pts = v + boxAt + 6;
        const uint8_t* colours = nullptr;
        std::vector<uint8_t> c;
        // The 3k colour values stand right after the 3k coordinates and are turned into bytes. The
        // vector is declared outside this block because colours must stay valid until the set is
        // drawn.
        if (it.kind == kCop3ClrPntSet && !HiOn()) {
          c.resize(static_cast<size_t>(3 * k));
          for (int i = 0; i < 3 * k; ++i) c[static_cast<size_t>(i)] = Byte(pts[3 * k + i]);
          colours = c.data();
        }
        answer = diDrawPointSet(&p, k, pts, colours);
        at(pen);
        // A point set can be large, so the user's escape is looked at after each one; the flag
        // ends the walk once the switch is left.
        if (JkEscCheck() != 0) escaped = true;
        break;
      }
      case kCop3Curve:
        if (mode == kOutWire && JgDbDrawTableCalls.tolCrvDsp) {
          const int a = Ival(v[1]), b = Ival(v[2]);
          // Ten values precede the groups of four, and the control points follow them: with a = 2
          // the groups fill v[10..17] and the control points start at v[18].
          answer = diDrawCurve(JgDbDrawTableCalls.tolCrvDsp(), a, b, v + 10, v + 10 + 4 * a);
          prim();
        }
        break;
      case kCop3Pen:
        if (mode != kOutWire) break;
        // Highlighting suppresses just the colour; line type and width still apply.
        if (!HiOn()) RgbOf(v, pen.rgb);
        pen.style = Byte(v[3]);
        pen.width = Byte(v[4]);
        at(pen);
        break;
      case kCop3Mesh: {
        if (mode != kOutShaded || pv->renderStyle != kShadeMesh) break;
        const int k = Ival(v[4]);
        DiWireAttr p = pen;
        RgbOf(v, p.rgb);
        at(p);
        // Positions start at 5, normals follow, then the strip count and the strips. For 3
        // vertices: positions in 5..13, normals in 14..22, the count at 23 and the first strip at
        // 24.
        const float* pos = v + 5;
        const float* nrm = v + 5 + 3 * k;
        const int strips = Ival(v[5 + 6 * k]);
        int off = 6 + 6 * k;
        std::vector<int> gathered;
        for (int t = 0; t < strips; ++t) {
          const int type = Ival(v[off]);
          const int m = Ival(v[off + 1]);
          std::vector<int> idx(static_cast<size_t>(m));
          for (int i = 0; i < m; ++i) idx[static_cast<size_t>(i)] = Ival(v[off + 2 + i]);
          if (type == kStripList && m > 0) {
            answer |= diDrawTriMesh(&p, k, pos, nrm, m, idx.data(), 0);
          } else if (type == kStripStrip || type == kStripFan) {
            // Strips and fans are collected for one call, each run led by its length, with a minus
            // sign marking a fan: a fan of 5 is stored as -5 and its five indices. Triangle lists
            // are drawn at once instead.
            gathered.push_back(type == kStripFan ? -m : m);
            gathered.insert(gathered.end(), idx.begin(), idx.end());
          }
          // Steps over type, length and indices whatever the type, so an unknown strip type is
          // skipped without losing the position.
          off += 2 + m;
        }
        if (!gathered.empty())
          answer |= diDrawTriMesh(&p, k, pos, nrm, static_cast<int>(gathered.size()), gathered.data(), 1);
        break;
      }
      default: break;
    }
    // Ends the walk with 2, which the final test turns into 0, so an interrupted drawing is not
    // reported as stopped by onHit.
    if (escaped) return 2;
    if (answer != 0) return onHit(it, answer);
    return 0;
  });
  return st == 1 ? 1 : 0;
}

// Methods 6, 114, 115, 116, 117.
int Disp(JsObjHandle* h, JsObjMsg* msg) {
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // This method draws in the shaded phase alone; the other four leave the choice to the phase
  // tests in Draw.
  if (msg->method == kOmMethodDispMode && (!pv || pv->drawPhase != kOutShaded)) return 0;
  int n = 0;
  const float* s = Values(h, &n);
  CdCop3DispStream(s, n);
  return 0;
}

}  // namespace

int CdCop3DispStream(const float* stream, int nValues) {
  try {
    // Answers are ignored here, so the whole stream is drawn unless the user escapes. If a vector
    // allocation throws, the stream's pushes are already popped when the catch is reached.
    return Draw(stream, nValues, false, [](const Item&, int) { return 0; });
  } catch (...) {
    return DbErrCaught("CdCop3DispStream");
  }
}

int CdCop3MeshBndBox(const float* stream, int nValues, double box[6]) {
  if (!box) return DbErrLog(kDbErrNullArg, "CdCop3MeshBndBox");
  // Inverted limits let the first vertex replace both ends.
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  bool any = false;
  Walk(stream, nValues, [&](const Item& it) {
    if (it.kind != kCop3Mesh) return 0;
    const int k = Ival(it.v[4]);
    for (int i = 0; i < k; ++i)
      for (int d = 0; d < 3; ++d) {
        // fmin and fmax return the other operand when one is not a number, so such a coordinate
        // does not spoil the box.
        lo[d] = std::fmin(lo[d], it.v[5 + 3 * i + d]);
        hi[d] = std::fmax(hi[d], it.v[5 + 3 * i + d]);
        any = true;
      }
    return 0;
  });
  // Without a mesh vertex the answer is 1 and box is left untouched, so callers must test the
  // status before reading it.
  if (!any) return 1;
  for (int d = 0; d < 3; ++d) {
    // The result is ordered low, high per axis: x in box[0] and box[1], then y, then z.
    box[2 * d] = lo[d];
    box[2 * d + 1] = hi[d];
  }
  return 0;
}

int CdCop3MeshColorPick(JsObjHandle* h, void* pickCtx) {
  auto* rec = static_cast<JsPickRec*>(pickCtx);
  if (!h || !h->obj || !rec) return DbErrLog(kDbErrNullArg, "CdCop3MeshColorPick");
  int n = 0;
  const float* s = Values(h, &n);
  double box[6];
  if (CdCop3MeshBndBox(s, n, box) != 0) return 0;
  const float lo[3] = {static_cast<float>(box[0]), static_cast<float>(box[2]), static_cast<float>(box[4])};
  const float hi[3] = {static_cast<float>(box[1]), static_cast<float>(box[3]), static_cast<float>(box[5])};
  // A mesh whose box fails this test is dropped before the costly drawing and read-back.
  if (diBoxCheck(lo, hi) != 0) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  // The phase, the render style and the active pen are shared display state. They are overwritten
  // below to force the mesh through Draw, and must be put back on the way out; between here and
  // the restore there is no return.
  const int phase = pv->drawPhase, style = pv->renderStyle;
  const DiWireAttr pen = JgActiveWireAt;
  diColorPickStart(0);
  pv->drawPhase = kOutShaded;
  pv->renderStyle = kShadeMesh;
  diColorPickSetID(0, 1);
  // Must be set before the stream is drawn, since Draw copies the active pen at its start and
  // passes that copy to the mesh call.
  JgActiveWireAt.flag = 1;
  CdCop3DispStream(s, n);
  int count = 0;
  int* ids = nullptr;
  diColorPickInqPickedIDs(static_cast<int>(rec->devPnt[0]), static_cast<int>(rec->devPnt[1]), 2, 2, 0, &count, &ids);
  // The ids themselves are not needed: the object was drawn under a single id, so the count alone
  // decides.
  JkMemFree(&ids);
  JgActiveWireAt = pen;
  pv->drawPhase = phase;
  pv->renderStyle = style;
  diColorPickEnd();
  if (count < 1) return 0;
  if (rec->wantPnt) {
    // The pick point is taken on the diagonal of the box, from its low to its high corner, not on
    // the mesh surface.
    const double p0[3] = {box[0], box[2], box[4]}, p1[3] = {box[1], box[3], box[5]};
    CdPickPntOnLine(p0, p1, rec);
  }
  return 1;
}

namespace {

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdCop3 method 25");
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  // Read before anything is drawn, because CounterHit is given these start values after the walk.
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  Halvern::Tarvo::Db::PointMsg::PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  int n = 0;
  const float* s = Values(h, &n);
  // Without a test callback the answer is 0, so the walk goes on through the remaining items.
  auto call = [&]() { return rec->test ? rec->test(h, msg) : 0; };
  // A mesh anywhere in the stream sends the whole object through the colour pick, and the item
  // walk below is not run.
  if (CdCop3HasKind(kCop3Mesh, s, n)) {
    if (CdCop3MeshColorPick(h, rec) == 1) call();
    return 0;
  }
  bool called = false;
  Draw(s, n, true, [&](const Item& it, int) -> int {
    if (rec->wantPnt) {
      const float* v = it.v;
      switch (it.kind) {
        // Lines and arrows share this case because both begin with their two end points.
        case kCop3Line:
        case kCop3Arrow: {
          const double p0[3] = {v[0], v[1], v[2]}, p1[3] = {v[3], v[4], v[5]};
          CdPickPntOnLine(p0, p1, rec);
          break;
        }
        case kCop3Marker:
        case kCop3Pline: {
          // A polyline gives its first point, after the count and the box, whichever segment was
          // hit.
          const float* p = it.kind == kCop3Marker ? v + 3 : v + 7;
          for (int k = 0; k < 3; ++k) rec->pnt[k] = p[k];
          rec->pntSet = 1;
          // The point is in the item's own coordinates, so the current matrix is recorded with it.
          rec->mat = pv->curMat;
          break;
        }
        default: break;
      }
    }
    // Set before the callback runs, so that the counter test after the walk does not report the
    // same pick again.
    called = true;
    return call();
  });
  if (!called && Halvern::Tarvo::Db::PointMsg::CounterHit(rec, pv, c0, c1)) call();
  return 0;
}

int VboAdd(JsObjHandle* h, JsObjMsg* msg) {
  const auto* set = reinterpret_cast<const int*>(msg->arg1);
  if (!set) return DbErrLog(kDbErrNullArg, "CdCop3 method 118");
  // A negative set index means there is no set to fill, which is not an error.
  if (*set < 0) return 0;
  int n = 0;
  const float* s = Values(h, &n);
  DiWireAttr pen = JgActiveWireAt;
  Walk(s, n, [&](const Item& it) {
    const float* v = it.v;
    switch (it.kind) {
      // Changes the colour alone; line type and width stay those of the active pen.
      case kCop3PenRgb: RgbOf(v, pen.rgb); break;
      case kCop3Line: diVBOSet_AddLine3(*set, &pen, v, v + 3); break;
      case kCop3Pline: {
        const int k = Ival(v[0]);
        if (k == 1) {
          const DiMarkerRec r = Marker(0, pen.rgb, 2, 2, v + 7);
          diVBOSet_AddPoint3(*set, &r);
        }
        // k points give k - 1 segments, so 4 points add 3 lines; for 0 or 1 point the loop does
        // nothing.
        for (int i = 1; i < k; ++i) diVBOSet_AddLine3(*set, &pen, v + 7 + 3 * (i - 1), v + 7 + 3 * i);
        break;
      }
      case kCop3MrkPntSet: {
        // One colour and marker for the whole set.
        uint8_t rgb[3];
        ColorByIndex(v[1], rgb);
        const uint8_t kind = Byte(v[2]), size = Byte(v[3]);
        for (int i = 0; i < Ival(v[0]); ++i) {
          const DiMarkerRec r = Marker(0, rgb, kind, size, v + 10 + 3 * i);
          diVBOSet_AddPoint3(*set, &r);
        }
        break;
      }
      case kCop3Mesh: {
        const int k = Ival(v[4]);
        DiFaceAttr fa{};
        const int strips = Ival(v[5 + 6 * k]);
        int off = 6 + 6 * k;
        // The face call takes separate triangles, so lists, strips and fans are all unrolled into
        // index triples here.
        std::vector<int> tris;
        for (int t = 0; t < strips; ++t) {
          const int type = Ival(v[off]);
          const int m = Ival(v[off + 1]);
          const float* r = v + off + 2;
          if (type == kStripList) {
            // An incomplete last triple is dropped: 7 indices give 2 triangles.
            for (int i = 0; i + 2 < m; i += 3)
              for (int j = 0; j < 3; ++j) tris.push_back(Ival(r[i + j]));
          } else if (type == kStripStrip) {
            for (int i = 0; i + 2 < m; ++i) {
              // Every second triangle of a strip swaps its first two corners to keep the same
              // winding: 0,1,2,3 gives (0,1,2) and (2,1,3).
              const int a = i % 2 == 0 ? i : i + 1, b = i % 2 == 0 ? i + 1 : i;
              tris.insert(tris.end(), {Ival(r[a]), Ival(r[b]), Ival(r[i + 2])});
            }
          } else if (type == kStripFan) {
            // All triangles of a fan share the first index: five indices 0 to 4 give (0,1,2),
            // (0,2,3) and (0,3,4).
            for (int i = 1; i + 1 < m; ++i) tris.insert(tris.end(), {Ival(r[0]), Ival(r[i]), Ival(r[i + 1])});
          }
          off += 2 + m;
        }
        diVBOSet_AddFace(*set, &fa, k, v + 5, v + 5 + 3 * k, static_cast<int>(tris.size() / 3), tris.data());
        break;
      }
      default: break;
    }
    return 0;
  });
  return 0;
}

}  // namespace

int CdCop3Disp(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Disp>(h, msg); }
int CdCop3PickDisp(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Pick>(h, msg); }
int CdCop3VBOSetAdd(JsObjHandle* h, JsObjMsg* msg) { return Guarded<VboAdd>(h, msg); }

void CdCop3MsgSetup() {
  constexpr int c = kCdCop3Class;
  // Five display methods share one handler, which singles out kOmMethodDispMode by the method
  // number in the message.
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges})
    OmMethodSet(c, m, CdCop3Disp);
  OmMethodSet(c, kOmMethodPick, CdCop3PickDisp);
  OmMethodSet(c, kOmMethodSnap, CdCop3SnapPnt);
  OmMethodSet(c, kOmMethodCritPnt, CdCop3CritPnt);
  OmMethodSet(c, kOmMethodBox, CdCop3BndBox);
  OmMethodSet(c, kOmMethodXform, CdCop3Xform);
  OmMethodSet(c, kOmMethodVboAdd, CdCop3VBOSetAdd);
  OmMethodSet(c, kOmMethodDump, CdCop3Prt);
}
