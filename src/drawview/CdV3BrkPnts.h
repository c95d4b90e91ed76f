#pragma once
// The points of a break of a broken view: its first break line (straight,
// one or two zig-zags, or an S-curve) from start to end, then the offset
// point where the second line starts; the shared description from which the
// break lines are drawn and the breaks clipped and checked.
#include "DbApi.h"
#include "view/JsBreakLineInfo.h"

constexpr double kCdV3BrkMargin = 5.0;  // how far break lines run past the view's box

// The control points of an S-curve: count points of dim coordinates.
struct JsV3BrkCtrPnts {
  int32_t count;  // points
  int32_t dim;    // coordinates per point (2)
  double* pts;    // count * dim values (JkMemAlloc; the caller frees)
};

// The points of one break in the box: three by orientation (vertical lines
// at x1, x2 from ymax + 5 to ymin - 5; horizontal at y1, y2 from xmin - 5 to
// xmax + 5; otherwise along the direction stretched over the box with margin
// 5), then shaped by the style. *pts is allocated (JkMemFree). 1 when memory
// runs out, a direction or an S-curve has no length, or an argument is
// null; then *count is 0 and no array is returned.
TARVO_DB_API int CdV3BrkLnPnts(JsBreakLineInfo info, double xmin, double xmax, double ymin, double ymax, int* count,
                               double** pts);
// Stretches the line start-end over the box enlarged by margin, for both
// break lines (the second one offset by (ox, oy)): the crossings of the
// line, replaced by those of the offset line carried back where they lie
// beyond the segment. st, ed: out. 1 when the line has no length or misses
// the box (st, ed untouched).
TARVO_DB_API int CdV3BrkLnNewStEdPnt(double xmin, double xmax, double ymin, double ymax, double margin, double sx,
                                     double sy, double ex, double ey, double ox, double oy, double st[2], double ed[2]);
// The two points where the infinite line through a and b crosses the border
// of the box enlarged by margin: a line parallel to the top edge meets the
// left (first) and right edge, one parallel to the left edge the top (first)
// and bottom edge; otherwise the edges are tried top, bottom, left, right and
// the first two distinct crossings are taken (one crossing: both outputs).
// 1 when a and b coincide or the line misses the box.
TARVO_DB_API int CdV3BrkLnIsctLine(double xmin, double xmax, double ymin, double ymax, double margin, const double a[2],
                                   const double b[2], double first[2], double second[2]);
// 1 when p lies on the segment a-b: at an end within 1e-12, or within 1e-12
// of its line with its parameter between 1e-12 and 1 + 1e-12.
TARVO_DB_API int CdV3BrkPntOnSeg(const double p[2], const double a[2], const double b[2]);
// Replaces the first line of a list (A, ..., B, offset point) by a zig-zag
// of the size: style 2 two (11 points) when the line is longer than twice
// the size, one (7 points) when longer than the size, else a small one (5
// points); another style, or a line shorter than 1e-12, keeps A, B and the
// offset point. 1 when memory runs out (the list as it was) or the list has
// fewer than three points.
TARVO_DB_API int CdV3BrkAddZigZagPts(int style, double size, int* count, double** pts);
// The five S-curve points from start to end (allocated); 1 when they
// coincide (nothing allocated).
TARVO_DB_API int CdV3BrkCrvPnts(const double start[2], const double end[2], int* count, double** pts);
// The same five points as the control points of the curve.
TARVO_DB_API int CdV3BrkCrvGetCtrPnt(const double start[2], const double end[2], JsV3BrkCtrPnts* out);
// 1 when the break line of n points (offset point last) does not cross the
// box: the four corners of the box shrunk by the point tolerance all lie on
// one side of the break, outside its strip; 0 as soon as two differ.
TARVO_DB_API int CdV3ChkLim(int n, const double* pts, double xmin, double xmax, double ymin, double ymax);
