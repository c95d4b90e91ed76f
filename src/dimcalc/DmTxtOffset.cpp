// The shifts that set a dimension's text above or below its line.
#include "dimcalc/DmTxtOffset.h"

#include <cmath>

#include "dimeval/DimenErr.h"

namespace {

// Shifts text across its direction by half the block height less one margin, the lower margin for
// alignment 1 and the upper for alignment 3, with opposite signs. One function applies the shift
// to the y values of a bundle's stored lines; the other two turn it by an angle and move a single
// point. Those two compute the same shift, but only dmTxtOffsetAlign looks at the text offset
// flag.
constexpr int kAbove = 1;  // leader alignment: the text above the line
constexpr int kBelow = 3;  // below it

}  // namespace

int dmTxtLinesShift(const JsDimAttr* attr, JsDimTextBndl* bundle) {
  if (!attr || !bundle) return DimenErrLog(kDimenErrNullArg, "dmTxtLinesShift");
  if (bundle->lines.kind != kDmVLTextLine || !bundle->lines.data || bundle->lines.count < 1) return 0;
  const bool offset = attr->txtOffset != 0 && (attr->txtPosMode != 1 || attr->bentLeader != 0);
  if (offset) return 0;
  // With height 10, a lowerMargin of 2 gives d = 3 for kAbove and y falls by 3; an upperMargin of
  // 1 gives d = -4 for kBelow and y rises by 4.
  double d = 0.0;
  if (attr->txtAlign == kAbove)
    d = bundle->height / 2.0 - bundle->lowerMargin;
  else if (attr->txtAlign == kBelow)
    d = -(bundle->height / 2.0 - bundle->upperMargin);
  else
    return 0;
  auto* lines = static_cast<JsDmTextLine*>(bundle->lines.data);
  // Bounded by the capacity too, so a count larger than the storage cannot lead the loop past its
  // end.
  const int n = bundle->lines.count < bundle->lines.capacity ? bundle->lines.count : bundle->lines.capacity;
  for (int i = 0; i < n; ++i) {
    lines[i].y -= d;
    lines[i].boxY -= d;
  }
  return 0;
}

int dmTxtAnchorGet(const JsPoint2* point, const JsDimAttr* attr, const JsDimTextBndl* bundle, int flag, double angle,
                   JsPoint2* result) {
  if (!point || !attr || !bundle || !result) return DimenErrLog(kDimenErrNullArg, "dmTxtAnchorGet");
  double d = 0.0;
  if (attr->txtAlign == kAbove) d = -(bundle->height / 2.0 - bundle->lowerMargin);
  if (attr->txtAlign == kBelow) d = bundle->height / 2.0 - bundle->upperMargin;
  // Copied first, so result may be the same object as point.
  const JsPoint2 p = *point;
  *result = flag ? p : JsPoint2{p.u - d * std::sin(angle), p.v + d * std::cos(angle)};
  return 0;
}

int dmTxtOffsetAlign(JsPoint2* point, const JsDimAttr* attr, const JsDimTextBndl* bundle, double angle) {
  if (!point || !attr || !bundle) return DimenErrLog(kDimenErrNullArg, "dmTxtOffsetAlign");
  if (attr->txtOffset != 0) return 0;
  if (attr->txtAlign == kAbove) {
    const double d = bundle->height / 2.0 - bundle->lowerMargin;
    *point = {point->u + d * std::sin(angle), point->v - d * std::cos(angle)};
  } else if (attr->txtAlign == kBelow) {
    const double d = bundle->height / 2.0 - bundle->upperMargin;
    *point = {point->u - d * std::sin(angle), point->v + d * std::cos(angle)};
  }
  return 0;
}
