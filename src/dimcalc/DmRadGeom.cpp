// The shared routines of radial dimensions: the upright text angle, the
// extension arc, the landings of radial and hole-callout texts and the
// hatch of a datum target's area.
#include "dimcalc/DmRadGeom.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/DbVec3.h"
#include "core/JkMem.h"
#include "dimcalc/DmArcGeom.h"
#include "dimcalc/DmLnGeom.h"
#include "dimeval/DimenErr.h"

namespace {

using namespace dmpt2;
using dbvec::kPi;
constexpr double kAngEq = 1e-8;     // two angles this close are one
constexpr double kSweepMin = 1e-6;  // an arc with less sweep has no extension
constexpr double kRadMin = 1e-6;    // nor an arc of a smaller radius
constexpr double kSizeMin = 0.1;    // the smallest datum target area
constexpr double kSpacingMin = 1e-6;
constexpr double kHatchMax = 100000.0;  // hatch lines on each side of the centre at the most
constexpr int kOrientHorz = 1;
constexpr int kOrientUp = 2;
constexpr int kOrientDown = 3;
constexpr int kOrientAcross = 5;
constexpr int kAlignAbove = 1;
constexpr int kAlignBelow = 3;

// There is no wrap at a full turn: 0 and 2 pi count as different, so callers test both.
bool Eq(double a, double b) { return std::fabs(a - b) <= kAngEq; }

// The angle a length subtends on the arc's circle (its radius checked).
double Subtends(double l, double r) {
  double a = 0.0;
  dmArcChordAng(l, r, &a);
  return a;
}

// Line slot 3 of the work record, or null.
JsDmLine* LandingSlot(JsDimWork* work) { return Slots<JsDmLine>(work->lines, kDmVLLine, kDmSlotLanding + 1); }

// The landing from `end` towards s (+1 or -1) and the text centre beside it.
void Landing(const JsDimAttr& a, const JsDimTextBndl& t, const JsPoint2& end, double s, JsDmLine* slot,
             JsPoint2* text) {
  // Two layouts share this start: a line running under the whole text, or a short line with the
  // text beyond its end. In both, the text centre lies len + w / 2 from the start.
  const double len = a.bentLen * a.scale, w = t.width, h = t.height;
  if (a.txtOffset != 0) {
    const JsPoint2 far{end.u + s * (len + w), end.v};
    // The text clears the line by the scaled gap, measured from its half height less the group
    // offset. With a gap of 1, scale 1, height 2 and no offset the lift is 2; a gap of -1 puts the
    // text as far below.
    double lift = std::fabs(a.aboveDimln) * a.scale + h / 2.0 - t.groupOffset;
    if (a.aboveDimln < 0.0) lift = -lift;
    *slot = LineOf(end, far, kDmLandingAbove);
    *text = JsPoint2{far.u - s * w / 2.0, end.v + lift};
    return;
  }
  double dy = 0.0;
  // The landing meets the box one lower margin above its bottom edge. A height of 3 and a margin
  // of 0.5 raise the centre by 1. Alignment below mirrors this with the upper margin, and other
  // values leave the text centred on the line.
  if (a.txtAlign == kAlignAbove) dy = h / 2.0 - t.lowerMargin;
  if (a.txtAlign == kAlignBelow) dy = -(h / 2.0 - t.upperMargin);
  *slot = LineOf(end, JsPoint2{end.u + s * len, end.v}, kDmElemShown);
  *text = JsPoint2{end.u + s * (len + w / 2.0), end.v + dy};
}

// The landing of a radius or diameter text (dmRadBentLeaderMk).
int RadialLanding(const char* op, const JsDimAttr* attr, int type, const JsPoint2* c, double r, double a,
                  JsPoint2* text, JsPoint2* landStart, JsDimWork* work) {
  if (!attr || !c || !text || !landStart || !work) return DimenErrLog(kDimenErrNullArg, op);
  *landStart = *text;
  JsDmLine* slot = LandingSlot(work);
  // Clearing the slot first lets the caller read its flag as the answer whether a landing was
  // made. A missing slot is an error only once a landing is needed.
  if (slot) slot[kDmSlotLanding] = JsDmLine{};
  if (attr->bentLeader == 0 || attr->txtPosMode != kOrientHorz) return 0;
  if (attr->txtPosFlag != 0) {
    double t = 0.0;
    if (Tval(*c, Add(*c, Mul(r, Dir(a))), *text, &t) != 0) return 1;
    // A text placed between the centre and the arc needs no landing. With radius 10, a text 6 out
    // along the leader has t = 0.6 and returns here; one 12 out has 1.2 and gets a landing, as
    // does one behind the centre.
    if (t >= 0.0 && t <= 1.0) return 0;
  } else if (type != 76) {
    // The diameter must hold both terminators and two line lengths. Sizes of 2.5 each and a
    // dimlnLen of 3 at scale 1 need 11, so radius 6 goes without a landing and radius 5 gets one.
    // The text's width plays no part.
    const double need = (attr->trmSize1 + attr->trmSize2 + 2.0 * attr->dimlnLen) * attr->scale;
    if (2.0 * r >= need && attr->dimlnFlip == 0 && type != 35) return 0;
  }
  if (!slot) return DimenErrLog(kDimenErrInternal, op);
  const double s = text->u >= c->u ? 1.0 : -1.0;  // away from the centre
  const double w = work->text1.width, len = attr->bentLen * attr->scale;
  // The start is set back by just what Landing adds again, so the text keeps its horizontal place.
  // With the text at 20, width 4 and length 3, the start is 15, the short landing ends at 18 and
  // the text spans 18 to 22.
  const JsPoint2 start{text->u - s * (len + w / 2.0), text->v};
  Landing(*attr, work->text1, start, s, &slot[kDmSlotLanding], text);
  *landStart = start;
  return 0;
}

}  // namespace

// Turns a leader's direction into a text angle that reads from below or from the right. The tests
// for the axes come before the quadrants, so rounding near 180 degrees cannot turn a text upside
// down.
double dmTxtUprightAng(const JsDimAttr* attr, double a) {
  const int code = attr ? attr->txtPosMode : 0;
  a = dmAngNorm(a);
  double t = a;
  if (code == kOrientAcross) {
    // Text across the leader: 30 degrees becomes 300 and 200 becomes 290.
    t = (a > 0.0 && a < kPi) || Eq(a, kPi) ? a - kPi / 2.0 : a + kPi / 2.0;
  } else if (Eq(a, 0.0) || Eq(a, 2.0 * kPi) || Eq(a, kPi)) {
    t = 0.0;
  } else if (Eq(a, kPi / 2.0) || Eq(a, 3.0 * kPi / 2.0)) {
    // On a vertical leader the orientation code decides; any code but up or down lays the text
    // horizontally.
    t = code == kOrientUp ? kPi / 2.0 : code == kOrientDown ? 3.0 * kPi / 2.0 : 0.0;
  } else if (a > kPi / 2.0 && a < kPi) {
    // Half a turn keeps the text along the leader but upright: 120 degrees becomes 300, and 200 in
    // the branch below becomes 20.
    t = a + kPi;
  } else if (a >= kPi && a < 3.0 * kPi / 2.0) {
    t = a - kPi;
  }
  return dmAngNorm(t);
}

int dmArcExtMk(const JsDimAttr* attr, const JsPoint2* c, double r, double start, double end, const JsPoint2* p,
               JsDimWork* work) {
  constexpr const char* kOp = "dmArcExtMk";
  if (!attr || !c || !p || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  JsDmArc* arcs = Slots<JsDmArc>(work->arcs, kDmVLArc, kDmRadArcExt + 1);
  if (!arcs) return DimenErrLog(kDimenErrInternal, kOp);
  arcs[kDmRadArcExt] = JsDmArc{};
  // Written as a negated comparison so that a radius that is not a number also ends here, with the
  // slot left empty.
  if (!(r > kRadMin)) return 0;
  const double s = dmAngNorm(start), e = dmAngNorm(end);
  // The arc runs counterclockwise and may cross zero: from 350 to 20 degrees the sweep is 30.
  const double sweep = s > e ? e - s + 2.0 * kPi : e - s;
  if (std::fabs(sweep) < kSweepMin) return 0;
  const double d = Angle(*c, *p);
  // Measured forwards from the start, a point on the arc lies within the sweep and needs no
  // extension.
  if (dmAngNorm(d - s) <= sweep + kAngEq) return 0;
  const double gap = Subtends(attr->gapLen * attr->scale, r), over = Subtends(attr->overrun * attr->scale, r);
  // The point lies past the end (forwards) or before the start.
  const bool pastEnd = dmAngNorm(d - e) <= dmAngNorm(s - d);
  JsDmArc& x = arcs[kDmRadArcExt];
  x.visible = kDmElemShown;
  x.radius = r;
  x.start = pastEnd ? dmAngNorm(e + gap) : dmAngNorm(d - over);
  x.end = pastEnd ? dmAngNorm(d + over) : dmAngNorm(s - gap);
  x.cx = c->u;
  x.cy = c->v;
  return 0;
}

int dmHoleBentLeaderMk(const JsDimAttr* attr, const JsPoint2* end, int sign, const JsPoint2* textIn, JsPoint2* textOut,
                       JsDimWork* work) {
  constexpr const char* kOp = "dmHoleBentLeaderMk";
  if (!attr || !end || !textIn || !textOut || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  *textOut = *textIn;
  // No landing is no error, but the slot stays as it was, so a caller that reads its flag must
  // hand it in empty.
  if (attr->bentLeader == 0 || attr->txtPosMode != kOrientHorz) return 0;
  JsDmLine* slot = LandingSlot(work);
  if (!slot) return DimenErrLog(kDimenErrInternal, kOp);
  Landing(*attr, work->text1, *end, sign >= 0 ? 1.0 : -1.0, &slot[kDmSlotLanding], textOut);
  return 0;
}

int dmRadBentLeaderMk(const JsDimAttr* attr, int type, const JsPoint2* c, double r, double a, JsPoint2* text,
                      JsPoint2* landStart, JsDimWork* work) {
  return RadialLanding("dmRadBentLeaderMk", attr, type, c, r, a, text, landStart, work);
}

// Differs from the radius routine only in the name it logs.
int dmDiaBentLeaderMk(const JsDimAttr* attr, int type, const JsPoint2* c, double r, double a, JsPoint2* text,
                      JsPoint2* landStart, JsDimWork* work) {
  return RadialLanding("dmDiaBentLeaderMk", attr, type, c, r, a, text, landStart, work);
}

// Hatches the area with parallel lines counted outwards from the one through its centre. On
// success the block of lines passes to the caller, who has to release it.
int dmDatumAreaHatch(int shape, double size1, double size2, const JsPoint2* c, double spacing, double angleDeg,
                     JsDmLine** lines, int* count) {
  constexpr const char* kOp = "dmDatumAreaHatch";
  if (!c || !lines || !count) return DimenErrLog(kDimenErrNullArg, kOp);
  *lines = nullptr;
  *count = 0;
  if (!std::isfinite(size1) || !std::isfinite(size2) || !std::isfinite(spacing) || !std::isfinite(angleDeg) ||
      !std::isfinite(c->u) || !std::isfinite(c->v) || !(spacing > kSpacingMin))
    return DimenErrLog(kDimenErrInternal, kOp);
  const double w = std::max(size1, kSizeMin), h = std::max(size2, kSizeMin);
  const double ang = angleDeg * kPi / 180.0;
  const JsPoint2 d = Dir(ang), n = Dir(ang + kPi / 2.0);
  // The lines c + k spacing n + t d, each clipped to the area in t.
  const double reach = shape == kDmDatumCircle ? w / 2.0 : std::hypot(w, h) / 2.0;
  // Tested before the conversion to int, which a tiny spacing against a large area could overflow.
  if (reach / spacing > kHatchMax) return DimenErrLog(kDimenErrInternal, kOp);
  const int kMax = static_cast<int>(std::floor(reach / spacing));
  std::vector<JsDmLine> out;
  for (int k = -kMax; k <= kMax; ++k) {
    const double off = k * spacing;
    double t0 = 0.0, t1 = 0.0;
    if (shape == kDmDatumCircle) {
      // Half the chord by Pythagoras: a width of 10 and an offset of 4 give q = 9 and a line from
      // -3 to 3. A line that only touches the circle is dropped.
      const double q = w * w / 4.0 - off * off;
      if (q <= 0.0) continue;
      t1 = std::sqrt(q);
      t0 = -t1;
    } else {
      // The box |x| <= w / 2, |y| <= h / 2 about c against the line.
      const JsPoint2 o = Mul(off, n);
      t0 = -1e300;
      t1 = 1e300;
      const double oc[2] = {o.u, o.v}, dc[2] = {d.u, d.v}, half[2] = {w / 2.0, h / 2.0};
      bool miss = false;
      for (int i = 0; i < 2 && !miss; ++i) {
        // A line parallel to this pair of sides would divide by zero; it either lies between them
        // and sets no limit, or misses the box.
        if (std::fabs(dc[i]) < 1e-12) {
          miss = std::fabs(oc[i]) > half[i];
          continue;
        }
        double a = (-half[i] - oc[i]) / dc[i], b = (half[i] - oc[i]) / dc[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
      }
      // The reach is half the diagonal, so outer lines can pass a corner or merely touch it.
      if (miss || t1 - t0 <= 1e-12) continue;
    }
    const JsPoint2 base = Add(*c, Mul(off, n));
    out.push_back(LineOf(Add(base, Mul(t0, d)), Add(base, Mul(t1, d)), kDmElemShown));
  }
  if (out.empty()) return 0;
  JsDmLine* block = nullptr;
  // Allocated only when the count is known; a failure leaves the null pointer and zero count set
  // at the start.
  if (JkMemAlloc(out.size() * sizeof(JsDmLine), &block) != 0 || !block) return DimenErrLog(kDimenErrNoMemory, kOp);
  std::copy(out.begin(), out.end(), block);
  *lines = block;
  *count = static_cast<int>(out.size());
  return 0;
}
