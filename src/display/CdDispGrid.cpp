// The grid over the viewport or over a box: the record the display's grid
// entry draws, with its first lines on multiples of the spacing.
#include "display/CdDispGrid.h"

#include <algorithm>
#include <cmath>

#include "common/DbMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "display/CdGlyphInt.h"
#include "geom/GeomMat3Inv.h"

using namespace Halvern::Tarvo::Db::Glyph;

namespace {

// Finds the part of the current placement's plane that the viewport covers and describes a grid
// over it in one record for the display. Both entries first test whether a grid is worth showing,
// then map the viewport's area, set their extents and pass the record to Hand. They differ in the
// corner: one keeps the viewport's corner and adds an offset to the first line, the other moves
// the corner itself onto a line.
constexpr int kPhaseEdges = 2;
constexpr int kGridKindColored1 = 1, kGridKindColored2 = 2;

// The view looks straight at the placement's plane and the grid is not too
// dense on screen.
bool Showable(const YeDispPubVars* v, double spacing, double minPixels) {
  if (v->drawPhase != kPhaseEdges || JgPrintActive) return false;
  const DiViewRec* view = CurView(v);
  double n[3] = {view->frame.m[0][2], view->frame.m[1][2], view->frame.m[2][2]};
  // An identity frame is recognised by its flag, so its entries are not relied on and the normal
  // is set to the z axis.
  if (view->frame.ident) n[0] = n[1] = 0, n[2] = 1;
  double loc[3];
  if (JkMat3InvDir(&v->curMat, n, loc) != 0) return false;
  const double len = std::sqrt(loc[0] * loc[0] + loc[1] * loc[1] + loc[2] * loc[2]);
  // Scaling the limit by len spares normalising the vector, and the absolute value accepts a view
  // from behind. The limit allows a tilt of about 11.5 degrees.
  if (!(std::fabs(loc[2]) > kCdGridNormalMin * len)) return false;
  // At scale 2 a spacing of 3 covers 6 pixels, enough for the viewport grid but not the boxed one.
  // Zero spacing fails here, which keeps FirstLine from dividing by zero.
  return diCurVuScale() * spacing >= minPixels;
}

// The viewport's area in the placement's coordinates: x0, y0, x1, y1.
bool ViewArea(const YeDispPubVars* v, double area[4]) {
  const int32_t* r = CurView(v)->devRect;
  double p[2][3];
  for (int c = 0; c < 2; ++c) {
    float w[3] = {};
    if (diDevToWld(r[c * 2], r[c * 2 + 1], w) != 0) return false;
    const double wd[3] = {w[0], w[1], w[2]};
    if (JkMat3InvPnt(&v->curMat, wd, p[c]) != 0) return false;
  }
  // A mirrored placement can swap the two mapped corners, so they are sorted per axis.
  area[0] = std::min(p[0][0], p[1][0]);
  area[1] = std::min(p[0][1], p[1][1]);
  area[2] = std::max(p[0][0], p[1][0]);
  area[3] = std::max(p[0][1], p[1][1]);
  return true;
}

int Hand(YeDispPubVars* v, DiGridRec* g, int kind) {
  g->kind = kind;
  // Only these two kinds index the colour table; for others the colour stays zero from the
  // caller's cleared record.
  if (kind == kGridKindColored1 || kind == kGridKindColored2) {
    const DiColor& c = JgColorEnv.grid[kind];
    g->rgb[0] = c.r;
    g->rgb[1] = c.g;
    g->rgb[2] = c.b;
  }
  const int st = v->fn.grid ? v->fn.grid(g) : 0;
  if (v->fn.wireAt) v->fn.wireAt(&JgActiveWireAt);
  return st;
}

// The first multiple of spacing at or past x.
double FirstLine(double x, double spacing) { return std::ceil(x / spacing) * spacing; }

}  // namespace

int CdDispGridDraw(int kind, double spacing) {
  try {
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    if (!Showable(v, spacing, kCdGridMinPixels)) return 0;
    double a[4];
    if (!ViewArea(v, a)) return DbErrLog(kDbErrBadArg, "CdDispGridDraw");
    DiGridRec g{};
    g.spacingX = g.spacingY = spacing;
    g.width = a[2] - a[0];
    g.height = a[3] - a[1];
    g.cornerX = a[0];
    g.cornerY = a[1];
    // With the area starting at -7 and spacing 5 the first line is at -5, so the offset is 2.
    g.offsetX = FirstLine(a[0], spacing) - a[0];
    g.offsetY = FirstLine(a[1], spacing) - a[1];
    return Hand(v, &g, kind);
  } catch (...) {
    return DbErrCaught("CdDispGridDraw");
  }
}

int CdDispGridDraw2(const double box[4], int kind, double spacing) {
  try {
    if (!box) return DbErrLog(kDbErrNullArg, "CdDispGridDraw2");
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    if (!Showable(v, spacing, kCdGridBoxMinPixels)) return 0;
    double a[4];
    if (!ViewArea(v, a)) return DbErrLog(kDbErrBadArg, "CdDispGridDraw2");
    // A box from 3 in a viewport from -7 with spacing 5 starts at max(3, -7) = 3, which snaps up
    // to 5.
    const double x0 = FirstLine(std::max(box[0], a[0]), spacing);
    const double y0 = FirstLine(std::max(box[1], a[1]), spacing);
    const double x1 = std::min(box[2], a[2]);
    const double y1 = std::min(box[3], a[3]);
    // Snapping can carry the start past the far side, as with 5 against 4, and then no line fits.
    // Equal values pass, leaving a single line.
    if (!(x1 >= x0) || !(y1 >= y0)) return 0;
    DiGridRec g{};
    g.spacingX = g.spacingY = spacing;
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.cornerX = x0;
    g.cornerY = y0;
    return Hand(v, &g, kind);
  } catch (...) {
    return DbErrCaught("CdDispGridDraw2");
  }
}
