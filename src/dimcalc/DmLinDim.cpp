// The geometry builders of linear dimensions: frame rotation and text
// angle per direction and text orientation, around the shared extension
// line and dimension line builders.
#include "dimcalc/DmLinDim.h"

#include <cmath>

#include "common/DbVec3.h"
#include "dimcalc/DmDimLn.h"
#include "dimeval/DimenErr.h"

using dbvec::kPi;
using dbvec::kTwoPi;

namespace {

constexpr double kAngTol = 1e-8;  // a direction this close to an axis lies on it
constexpr double kPntTol = 1e-6;  // points this close in a coordinate share it

bool Near(double a, double b) { return std::fabs(a - b) <= kAngTol; }
bool OnX(double a) { return Near(a, 0.0) || Near(a, kPi) || Near(a, kTwoPi); }
bool OnY(double a) { return Near(a, kPi / 2) || Near(a, 3 * kPi / 2); }

// The angle that turns a measuring direction a onto the x axis.
double FrameRot(double a) {
  if (a > 0 && a < kPi / 2) return -a;
  // Directions in the left half are turned onto the negative x axis: 120 degrees gives 60 and 210
  // gives -30, and both sums are 180. The other two cases reach the positive axis: 30 gives -30
  // and 300 gives 60.
  if (a > kPi / 2 && a < 3 * kPi / 2 && !Near(a, kPi)) return kPi - a;
  if (a > 3 * kPi / 2 && a < kTwoPi) return kTwoPi - a;
  return 0.0;
}

// The text along a line of direction a kept readable.
double Readable(double a) {
  // Directions in the left half turn by pi so that the text isn't upside down: 120 degrees gives
  // 300 and 200 gives 20, while 270 stays.
  if (a > kPi / 2 && a < kPi) return dmAngNorm(a + kPi);
  if (a >= kPi && a < 3 * kPi / 2) return dmAngNorm(a - kPi);
  return dmAngNorm(a);
}

// The text across a line of direction a.
double Across(double a) { return dmAngNorm((a > kPi ? a - kPi : a) - kPi / 2); }

// Text that is never set above the line: the flag and the text block's bit.
void NotAbove(JsDimAttr* attr, JsDimWork* work) {
  // This changes the caller's record, so code that needs the old flag has to read it first, as
  // AlongDir and dmVertDimGeomMk do. The text block's bit is not put back by the functions here.
  attr->txtOffset = 0;
  work->text1.frameFlags &= ~kDmTxtAboveBit;
}

JsPoint At(const JsPoint2& p) { return JsPoint{p.u, p.v, 0.0}; }

// Extension lines, the landing of a bent leader with horizontal text, and
// the dimension line, in the frame turned by rot, the text at angle t.
int Build(JsDimAttr* attr, const JsPoint2* p0, const JsPoint2* p1, const JsPoint2* loc, const JsDmBreaks* breaks,
          double dir, double rot, double t, int entryAbove, int sym, JsDimWork* work) {
  JsPoint2 f1{}, f2{}, land = *loc;
  // The feet f1 and f2 found here feed both the landing and the dimension line, so the extension
  // lines come first.
  if (dmExtLnPairMk(attr, p0, p1, loc, breaks, dir, rot, work, &f1, &f2) != 0) return 1;
  const JsPoint2* landEnd = nullptr;
  if (attr->txtPosMode == kDmTxtHorz) {
    if (dmBentLeaderMk(entryAbove, attr, p0, p1, loc, dir, rot, &f1, &f2, sym, &land, work) != 0) return 1;
    landEnd = &land;
  }
  return dmDimLnGeomMk(attr, &f1, &f2, loc, landEnd, t, sym, work);
}

// Along a direction off the axes, the text's angle by the orientation (the
// caller puts the text-above flag back).
int AlongDir(JsDimAttr* attr, const JsPoint2* p0, const JsPoint2* p1, const JsPoint2* loc, double a,
             const JsDmBreaks* breaks, int sym, JsDimWork* work) {
  // Read before NotAbove zeroes it, because dmBentLeaderMk is given the flag as it came in.
  const int entryAbove = attr->txtOffset;
  double t = 0.0;
  if (attr->txtPosMode == kDmTxtHorz || attr->txtPosMode == kDmTxtAcross) {
    NotAbove(attr, work);
    t = attr->txtPosMode == kDmTxtAcross ? Across(a) : 0.0;
  } else {
    t = Readable(a);
  }
  return Build(attr, p0, p1, loc, breaks, a, FrameRot(a), t, entryAbove, sym, work);
}

// The dimension of two points by how they lie: horizontal when they share
// their y within 1e-6, vertical when they share their x, else along
// p0 -> p1.
int ByPoints(JsDimAttr* attr, const JsPoint2* p0, const JsPoint2* p1, const JsPoint2* loc, const JsDmBreaks* breaks,
             int sym, JsDimWork* work) {
  // This test comes first and also takes coincident points, so the angle below is only taken
  // between points more than 1e-6 apart in both coordinates. (0, 0) and (5, 5e-7) count as
  // horizontal.
  if (std::fabs(p1->v - p0->v) <= kPntTol) return dmHorzDimGeomMk(attr, p0, p1, loc, breaks, sym, work);
  if (std::fabs(p1->u - p0->u) <= kPntTol) return dmVertDimGeomMk(attr, p0, p1, loc, breaks, sym, work);
  const JsPoint a0 = At(*p0), a1 = At(*p1);
  double a = 0.0;
  dmAngLnXAxis(&a0, &a1, &a);
  return AlongDir(attr, p0, p1, loc, a, breaks, sym, work);
}

}  // namespace

int dmHorzDimGeomMk(JsDimAttr* attr, const JsPoint2* p0, const JsPoint2* p1, const JsPoint2* loc,
                    const JsDmBreaks* breaks, int sym, JsDimWork* work) {
  if (!attr || !p0 || !p1 || !loc || !work) return DimenErrLog(kDimenErrNullArg, "dmHorzDimGeomMk");
  JsPoint2 f1{}, f2{};
  if (dmExtLnPairMk(attr, p0, p1, loc, breaks, 0.0, 0.0, work, &f1, &f2) != 0) return 1;
  // Text across a horizontal line stands upright; every other orientation lies level along it.
  const double t = attr->txtPosMode == kDmTxtAcross ? kPi / 2 : 0.0;
  return dmDimLnGeomMk(attr, &f1, &f2, loc, nullptr, t, sym, work);
}

int dmVertDimGeomMk(JsDimAttr* attr, const JsPoint2* p0, const JsPoint2* p1, const JsPoint2* loc,
                    const JsDmBreaks* breaks, int sym, JsDimWork* work) {
  if (!attr || !p0 || !p1 || !loc || !work) return DimenErrLog(kDimenErrNullArg, "dmVertDimGeomMk");
  const int entryAbove = attr->txtOffset;
  double rot = 0.0, t = 0.0;
  switch (attr->txtPosMode) {
    case kDmTxtHorz:
    case kDmTxtAcross:
      // The turn has to bring the measuring direction pi/2 onto the x axis: pi/2 + 3 pi/2 is a
      // full turn. t stays 0, since text across a vertical line is level.
      rot = 3 * kPi / 2;
      NotAbove(attr, work);
      break;
    case kDmTxtUp:
    case kDmTxtAlong:
      rot = 3 * kPi / 2;
      t = kPi / 2;
      break;
    case kDmTxtDown:
      // Text read downwards turns the frame the other way. The measuring direction then points
      // along negative x, and the text's 3 pi/2 plus pi/2 makes a full turn, so it lies level in
      // the frame.
      rot = kPi / 2;
      t = 3 * kPi / 2;
      break;
    default: break;
  }
  return Build(attr, p0, p1, loc, breaks, kPi / 2, rot, t, entryAbove, sym, work);
}

int dmDirLnrDimGeomMk(JsDimAttr* attr, const JsPoint2* p0, const JsPoint2* p1, const JsPoint2* loc, double dir,
                      const JsDmBreaks* breaks, JsDimWork* work) {
  if (!attr || !p0 || !p1 || !loc || !work) return DimenErrLog(kDimenErrNullArg, "dmDirLnrDimGeomMk");
  // Normalized first because OnX and OnY know only angles within one turn: -pi/2 becomes 3 pi/2
  // and goes to the vertical builder.
  const double a = dmAngNorm(dir);
  const int entryAbove = attr->txtOffset;
  int st = 0;
  if (OnX(a))
    st = dmHorzDimGeomMk(attr, p0, p1, loc, breaks, 0, work);
  else if (OnY(a))
    st = dmVertDimGeomMk(attr, p0, p1, loc, breaks, 0, work);
  else
    st = AlongDir(attr, p0, p1, loc, a, breaks, 0, work);
  // Put back after a failure too, as the vertical and slanted paths may have zeroed it.
  attr->txtOffset = entryAbove;
  return st;
}

int dmAlnDimGeom(JsDimAttr* attr, const JsPoint2* p0, const JsPoint2* p1, const JsPoint2* loc, const JsDmBreaks* breaks,
                 JsDimWork* work) {
  if (!attr || !p0 || !p1 || !loc || !work) return DimenErrLog(kDimenErrNullArg, "dmAlnDimGeom");
  const int entryAbove = attr->txtOffset;
  const int st = ByPoints(attr, p0, p1, loc, breaks, 0, work);
  attr->txtOffset = entryAbove;
  return st;
}

int dmChainDimGeom(JsDimAttr* attr, int type, const JsPoint2* p0, const JsPoint2* p1, const JsPoint2* loc, double dir,
                   const JsDmBreaks* breaks, JsDimWork* work) {
  // Only types 15 and 19 use dir. A type not listed builds nothing and still returns 0, so a 0
  // doesn't prove that geometry was made.
  switch (type) {
    case 3: return dmHorzDimGeomMk(attr, p0, p1, loc, breaks, 0, work) != 0 ? 1 : 0;
    case 7: return dmVertDimGeomMk(attr, p0, p1, loc, breaks, 0, work) != 0 ? 1 : 0;
    case 11: return dmAlnDimGeom(attr, p0, p1, loc, breaks, work) != 0 ? 1 : 0;
    case 15:
    case 19: return dmDirLnrDimGeomMk(attr, p0, p1, loc, dir, breaks, work) != 0 ? 1 : 0;
    default: return 0;
  }
}

int dmBaseDimGeom(JsDimAttr* attr, int type, const JsPoint2* p0, const JsPoint2* p1, const JsPoint2* loc, double dir,
                  const JsDmBreaks* breaks, JsDimWork* work) {
  switch (type) {
    case 2:
    case 6:
    case 10:
    case 14:
    // Each type accepted here is one below its chain type: 14 goes on as 15, and 18 as 19.
    case 18: return dmChainDimGeom(attr, type + 1, p0, p1, loc, dir, breaks, work);
    default: return 0;
  }
}

int dmLnLnExtLnMk(const JsDimAttr* attr, const JsDmLine* l1, const JsDmLine* l2, const JsPoint2* loc,
                  const JsDmBreaks* breaks, double dir, double textAngle, JsDimWork* work, JsPoint2* foot1,
                  JsPoint2* foot2) {
  constexpr const char* kOp = "dmLnLnExtLnMk";
  if (!attr || !l1 || !l2 || !loc || !work || !foot1 || !foot2) return DimenErrLog(kDimenErrNullArg, kOp);
  JsPoint q{loc->u, loc->v, 0.0};
  // With the text set above, loc is off the dimension line, so q is moved back across the text
  // before the feet are taken. aboveDimln 1, scale 2, height 6 and lowerMargin 1 give g = 2 + 3 -
  // 1 = 4: at angle 0 q drops by 4, and with aboveDimln -1 it rises by 4.
  if (attr->txtOffset == 1) {
    double g = std::fabs(attr->aboveDimln) * attr->scale + work->text1.height / 2 - work->text1.lowerMargin;
    if (attr->aboveDimln < 0) g = -g;
    q.x += g * std::sin(textAngle);
    q.y -= g * std::cos(textAngle);
  }
  const JsDmLine* lines[2] = {l1, l2};
  // Held locally until the extension lines are made, so a failing step leaves foot1 and foot2
  // unwritten.
  JsPoint2 feet[2] = {};
  double s[2] = {0.0, 0.0};
  for (int i = 0; i < 2; ++i) {
    const JsPoint a{lines[i]->x1, lines[i]->y1, 0.0}, b{lines[i]->x2, lines[i]->y2, 0.0};
    // s runs from 0 at the line's first end to 1 at its second. On a line from (0, 0) to (10, 0),
    // s = 1.3 puts the foot at (13, 0), and the extension line starts at (10, 0).
    if (dmGetTval(&a, &b, &q, &s[i]) != 0) return 1;  // a line without length
    feet[i] = JsPoint2{a.x + s[i] * (b.x - a.x), a.y + s[i] * (b.y - a.y)};
  }
  JsPoint2 scratch{};
  // Extension line 1 from the nearer end of the first line when its foot
  // lies beyond it.
  if (s[0] > 1.0 || s[0] < 0.0) {
    const JsPoint2 from = s[0] > 1.0 ? JsPoint2{l1->x2, l1->y2} : JsPoint2{l1->x1, l1->y1};
    if (dmExtLnMk(attr, 1, &from, &feet[0], breaks, dir, work, &scratch) != 0) return 1;
  }
  // The second line's type decides its extension line: 21 gets one from the nearer end if the foot
  // lies beyond it, 25 one from the midpoint unless the foot is exactly there, and other types
  // none.
  const int type = l2->words[kDmLineType];
  if (type == 21 && (s[1] > 1.0 || s[1] < 0.0)) {
    const JsPoint2 from = s[1] > 1.0 ? JsPoint2{l2->x2, l2->y2} : JsPoint2{l2->x1, l2->y1};
    if (dmExtLnMk(attr, 2, &from, &feet[1], breaks, dir, work, &scratch) != 0) return 1;
  } else if (type == 25 && s[1] != 0.5) {
    const JsPoint2 from{(l2->x1 + l2->x2) / 2, (l2->y1 + l2->y2) / 2};
    if (dmExtLnMk(attr, 2, &from, &feet[1], breaks, dir, work, &scratch) != 0) return 1;
  }
  *foot1 = feet[0];
  *foot2 = feet[1];
  return 0;
}

int dmLnLnDimGeomMk(JsDimAttr* attr, const JsDmLine* l1, const JsDmLine* l2, const JsPoint2* loc,
                    const JsDmBreaks* breaks, JsDimWork* work) {
  if (!attr || !l1 || !l2 || !loc || !work) return DimenErrLog(kDimenErrNullArg, "dmLnLnDimGeomMk");
  const JsPoint a0{l1->x1, l1->y1, 0.0}, a1{l1->x2, l1->y2, 0.0};
  double ang = 0.0;
  dmAngLnXAxis(&a0, &a1, &ang);
  // The distance is measured square to the first line, so a line along x gives pi/2. The second
  // line's direction plays no part in it.
  const double a = dmAngNorm(ang + kPi / 2);
  const int entryAbove = attr->txtOffset;
  const int orient = attr->txtPosMode;
  const bool vertical = OnX(a);  // the first line runs along y
  double t = 0.0;
  if (vertical) {
    t = orient == kDmTxtAcross ? kPi / 2 : 0.0;
  } else if (orient == kDmTxtHorz || orient == kDmTxtAcross) {
    NotAbove(attr, work);
    t = orient == kDmTxtAcross ? Across(a) : 0.0;
  } else if (OnY(a)) {
    t = orient == kDmTxtUp ? kPi / 2 : orient == kDmTxtDown ? 3 * kPi / 2 : 0.0;
  } else {
    t = Readable(a);
  }
  JsPoint2 f1{}, f2{}, land = *loc;
  if (dmLnLnExtLnMk(attr, l1, l2, loc, breaks, a, t, work, &f1, &f2) != 0) return 1;
  const JsPoint2* landEnd = nullptr;
  if (orient == kDmTxtHorz && !vertical) {
    const JsPoint2 p0{l1->x1, l1->y1}, q0{l2->x1, l2->y1};
    if (dmBentLeaderMk(-entryAbove, attr, &p0, &q0, loc, 0.0, 0.0, &f1, &f2, 0, &land, work) != 0) return 1;
    landEnd = &land;
    // The landing's slot may be absent or its flag unset, so the list is checked before it is
    // indexed.
    const bool landed = work->lines.count > kDmSlotLanding && work->lines.data &&
                        static_cast<const JsDmLine*>(work->lines.data)[kDmSlotLanding].words[kDmLineFlag] != 0;
    // The first feet were found from loc. With a landing they are found again from its end, or the
    // extension lines would still follow the old place.
    if (landed && dmLnLnExtLnMk(attr, l1, l2, &land, breaks, a, t, work, &f1, &f2) != 0) return 1;
  }
  return dmDimLnGeomMk(attr, &f1, &f2, loc, landEnd, t, 0, work);
}

int dmSymLnrDimGeomMk(JsDimAttr* attr, const JsPoint2* p0, const JsPoint2* m, const JsPoint2* loc,
                      const JsDmBreaks* breaks, JsDimWork* work) {
  if (!attr || !p0 || !m || !loc || !work) return DimenErrLog(kDimenErrNullArg, "dmSymLnrDimGeomMk");
  const int entryAbove = attr->txtOffset, entrySpace = attr->defSpaceFlag;
  // Cleared for the whole build and put back with txtOffset below, on failure too.
  attr->defSpaceFlag = 0;
  // m stands in for the second point, and the 1 is sym, which the directed and aligned builders
  // pass as 0.
  const int st = ByPoints(attr, p0, m, loc, breaks, 1, work);
  attr->txtOffset = entryAbove;
  attr->defSpaceFlag = entrySpace;
  return st != 0 ? 1 : 0;
}
