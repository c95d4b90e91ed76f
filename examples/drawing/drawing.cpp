// A drawing a user would make, on the installed Tarvo_Db: a block with a
// hole through it modelled face by face, checked and stored as a part, a sheet with its first
// drawing at the sheet's drafting standard, a front, top and right view,
// an isometric view and a section view of the block with its cut faces
// hatched, linear and diameter dimensions, a note in a TrueType font and a
// title block table; saved, loaded back and compared with what was made,
// then drawn through the library's display passes and written as an SVG
// picture of the sheet from the display layer's draw log.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BlockTable.h"
#include "DrawLogSvg.h"
#include "DrawingList.h"
#include "access/CdTarg.h"
#include "access/CdTargMsg.h"
#include "access/CdTargSet.h"
#include "annotobj/CdCell.h"
#include "annotobj/CdDimCreate.h"
#include "annotobj/CdHatch.h"
#include "core/DmFile.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "curve/CdCircle.h"
#include "curve/CdLine2.h"
#include "dimeval/DimenInit.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "document/CdDoc.h"
#include "drawview/CdView3At.h"
#include "drawview/CdView3Create.h"
#include "drawview/CdView3Geom.h"
#include "drawview/JsView3.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "edit/SrfToFace.h"
#include "geom/GeomBox.h"
#include "geom/GeomTol.h"
#include "query/ShellTree.h"
#include "gl/GlRec.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdPart.h"
#include "part/CdPartShell.h"
#include "part/CdTtToBrep.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdSheet.h"
#include "sheet/CdText.h"
#include "startup/DbInit.h"
#include "style/JsStyAttr.h"
#include "tablesym/CdTable.h"
#include "tablesym/CdTblList.h"
#include "tablesym/CdTblEval.h"
#include "ttcheck/FatalErrChk.h"
#include "ttcheck/TtChkDriver.h"
#include "table/check/PuErr.h"
#include "table/check/PuErrOut.h"
#include "view/JsV3Attr.h"

namespace Ds = Halvern::Tarvo::Ds;

namespace {

constexpr const char* kDocName = "drawing";
constexpr const char* kFont = "DejaVu Sans";  // a TrueType face of the system
constexpr int kCdClsView = 87;                // a drawing view
constexpr int kMsgRegen = 39;                 // regenerate
// The block: kW along x, kD along y, kH along z; the hole's diameter and
// centre (on the top face) are what the drawing shows of it.
constexpr double kW = 60.0, kD = 40.0, kH = 30.0;
constexpr double kHoleDia = 16.0, kHoleX = 30.0, kHoleY = 20.0;
// Where the views lie on the sheet (their origins, sheet millimetres).
constexpr double kFrontX = 90.0, kFrontY = 120.0, kTopY = 50.0, kRightX = 25.0, kSectX = 175.0, kIsoX = 185.0;

int Fail(const char* step, int status) {
  std::fprintf(stderr, "drawing: %s failed (status %d)\n", step, status);
  JkErrLogEntry why{};
  if (JkErrCnt() > 0 && JkErrLast(&why) == 0) std::fprintf(stderr, "drawing: the library says: %s\n", why.text);
  return 1;
}

// ---- the solid ------------------------------------------------------------

using block::Table;

// The hole's rim in three arcs of 120 degrees from the +x side, each a
// rational quadratic: its ends on the circle, its middle point at twice the
// radius towards the arc's middle, of weight cos 60 = 0.5. Three arcs give
// every edge of the rim and the wall its own two ends.
constexpr int kArcs = 3;
constexpr double kArcWeight = 0.5;
double kArcKnots[6] = {0, 0, 0, 1, 1, 1};
double kLineKnots[4] = {0, 0, 1, 1};

// Point k (0, 1, 2) of arc i about the origin, radius 1, and its weight.
void ArcPoint(int i, int k, double* x, double* y, double* w) {
  const double a0 = 2 * M_PI * i / kArcs, a1 = 2 * M_PI * (i + 1) / kArcs, am = (a0 + a1) / 2;
  const double a = k == 0 ? a0 : k == 1 ? am : a1, rr = k == 1 ? 2.0 : 1.0;
  *x = rr * std::cos(a);
  *y = rr * std::sin(a);
  *w = k == 1 ? kArcWeight : 1.0;
}

// The (u, v) curves of a cap of the block: its parameter square and, inside
// it, the hole's rim.
struct CapTrim {
  double square[4][4];   // four lines, (u0, v0, u1, v1)
  double rim[kArcs][9];  // the arcs' weighted points (u w, v w, w)
  JsNurbCurv outer[4], inner[kArcs];
  JsTrmBndNode nodes[2];
};

// A (u, v) curve over [0, 1] whose knots and points stay ours: degree,
// knots, weights or not, points.
JsNurbCurv Borrowed(int degree, int nknots, double* knots, int rational, int ncp, double* cps) {
  JsNurbCurv c{};
  c.flags = JK_NRB_BORROWED;
  c.kv = JsKnotVec{0, degree, nknots, 0.0, 1.0, knots};
  c.rational = rational;
  c.stride = 2 + rational;
  c.ncp = ncp;
  c.cps = cps;
  return c;
}

// A cap's trim: (u, v) of a point (x, y) are ((x, y) - 0) / (du, dv), or
// with swap (y / du, x / dv), the cap's sides running along y and x.
void MakeTrim(CapTrim* t, double du, double dv, bool swap) {
  const double corner[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  const double r = kHoleDia / 2;
  auto uv = [&](double x, double y, double* u, double* v) {
    *u = (swap ? y : x) / du;
    *v = (swap ? x : y) / dv;
  };
  for (int k = 0; k < 4; ++k) {
    double* p = t->square[k];
    p[0] = corner[k][0];
    p[1] = corner[k][1];
    p[2] = corner[k + 1][0];
    p[3] = corner[k + 1][1];
    JsNurbCurv& c = t->outer[k];
    c = Borrowed(1, 4, kLineKnots, 0, 2, p);
    c.box[0] = std::min(p[0], p[2]);
    c.box[1] = std::max(p[0], p[2]);
    c.box[2] = std::min(p[1], p[3]);
    c.box[3] = std::max(p[1], p[3]);
  }
  for (int i = 0; i < kArcs; ++i) {
    JsNurbCurv& c = t->inner[i];
    c = Borrowed(2, 6, kArcKnots, 1, 3, t->rim[i]);
    c.box[0] = c.box[2] = 1e20;
    c.box[1] = c.box[3] = -1e20;
    for (int k = 0; k < 3; ++k) {
      double x, y, w, u, v;
      ArcPoint(i, k, &x, &y, &w);
      uv(kHoleX + r * x, kHoleY + r * y, &u, &v);
      t->rim[i][3 * k] = u * w;
      t->rim[i][3 * k + 1] = v * w;
      t->rim[i][3 * k + 2] = w;
      c.box[0] = std::min(c.box[0], u);
      c.box[1] = std::max(c.box[1], u);
      c.box[2] = std::min(c.box[2], v);
      c.box[3] = std::max(c.box[3], v);
    }
  }
  t->nodes[0] = JsTrmBndNode{4, -1, 1, t->outer};
  t->nodes[1] = JsTrmBndNode{kArcs, -1, -1, t->inner};
}

// A cap of the block (its bottom or top) with the hole through it.
int AddCap(JsApplTopTable* tt, int shape, int shell, const block::Side& s, CapTrim* trim) {
  double cps[12], knots[4];
  JsNurbSurf srf;
  if (int rc = block::PlaneOf(s, cps, knots, &srf)) return rc;
  srf.ntrim = 2;
  srf.trim = trim->nodes;  // borrowed with the surface
  int face = -1, loop = -1;
  if (int rc = JkSrfToFace(tt, shell, &srf, -1, 0, 1, &face)) return rc;
  const JsXRef2 ref{shell, face};
  return JkSrfBndToLoop(JgTolPoint, tt, shape, &ref, &srf, trim->nodes, 0, 0, &loop);
}

// Arc i of the hole's wall: a third of the cylinder about the hole's axis
// from z = 0 to kH, its normal towards the axis (out of the material).
int AddWall(JsApplTopTable* tt, int shape, int shell, int i) {
  const double r = kHoleDia / 2;
  double cps[6 * 4];
  JsNurbSurf srf{};
  srf.box[0] = srf.box[2] = 1e20;
  srf.box[1] = srf.box[3] = -1e20;
  for (int j = 0; j < 2; ++j)
    for (int k = 0; k < 3; ++k) {
      double x, y, w;
      ArcPoint(i, k, &x, &y, &w);
      double* p = cps + (j * 3 + k) * 4;
      const double X = kHoleX + r * x, Y = kHoleY + r * y, Z = j == 0 ? 0.0 : kH;
      p[0] = X * w;
      p[1] = Y * w;
      p[2] = Z * w;
      p[3] = w;
      srf.box[0] = std::min(srf.box[0], X);
      srf.box[1] = std::max(srf.box[1], X);
      srf.box[2] = std::min(srf.box[2], Y);
      srf.box[3] = std::max(srf.box[3], Y);
    }
  srf.box[4] = 0;
  srf.box[5] = kH;
  srf.flags = JK_NRB_BORROWED;
  srf.dir = 0;  // the natural normal points away from the axis
  srf.uk = JsKnotVec{0, 2, 6, 0.0, 1.0, kArcKnots};
  srf.vk = JsKnotVec{0, 1, 4, 0.0, 1.0, kLineKnots};
  srf.rational = 1;
  srf.stride = 4;
  srf.planar = 0;
  srf.ncp = 6;
  srf.cps = cps;
  int face = -1, loop = -1;
  if (int rc = JkSrfToFace(tt, shell, &srf, -1, 0, 1, &face)) return rc;
  const JsXRef2 ref{shell, face};
  return JkDefPrfToLoop(JgTolPoint, tt, shape, &ref, &srf, &loop);
}

// The block with its through hole: four side planes with their natural
// boundaries, the bottom and top planes trimmed by the hole's rim, the
// hole's wall in three arcs; the shared edges merged into one closed shell.
int BuildBlock(JsApplTopTable* tt) {
  const auto sides = block::Sides(kW, kD, kH);
  int shape = -1, shell = -1, merged = 0;
  if (int rc = JkTopTabResiz(1, 1, 0, 0, 0, 0, 0, 0, tt)) return Fail("sizing the table", rc);
  if (int rc = JkShapeMk(tt, &shape)) return Fail("JkShapeMk", rc);
  if (int rc = JkShlMk(tt, JK_TT_ADDED, 6 + kArcs, shape, &shell)) return Fail("JkShlMk", rc);
  // The bottom's (u, v) run along y and x, the top's along x and y.
  CapTrim bottom{}, top{};
  MakeTrim(&bottom, kD, kW, true);
  MakeTrim(&top, kW, kD, false);
  for (const block::Side& s : sides) {
    const std::string name = s.name;
    const int rc = name == "bottom" ? AddCap(tt, shape, shell, s, &bottom)
                   : name == "top"  ? AddCap(tt, shape, shell, s, &top)
                                    : block::AddSide(tt, shape, shell, s);
    if (rc != 0) return Fail(s.name, rc);
  }
  for (int i = 0; i < kArcs; ++i)
    if (int rc = AddWall(tt, shape, shell, i)) return Fail("the hole's wall", rc);
  if (int rc = block::MergeSharedEdges(tt, &merged)) return Fail("merging the shared edges", rc);
  int err = 0;
  const int closed = JkShlIsClsd(tt, shell, &err);
  if (err != 0) return Fail("JkShlIsClsd", err);
  block::At<JsShell>(tt->tbl_shell, shell)->open_flag = closed ? 0 : 1;
  std::printf("built a block %g x %g x %g with a hole of %g through it: %d faces, %d shared edges merged\n", kW, kD, kH,
              kHoleDia, 6 + kArcs, merged);
  if (!closed) return Fail("closing the block's shell", 1);
  // The full check: no error. Its one warning, an empty database index
  // list, is what any table not stored yet has.
  PuErrInit();
  const int rc = JkTopTabChk(tt);
  const int errors = PuErrors.errors, warnings = PuErrors.warnings;
  if (rc != 0 || errors != 0) PuErrPrint();
  PuErrInit();
  if (rc != 0) return Fail("the full check of the block", rc);
  if (errors != 0) return Fail("the full check of the block (errors)", errors);
  std::printf("the full check of the block: no errors, %d warning%s\n", warnings, warnings == 1 ? "" : "s");
  return 0;
}

int StorePart(JsApplTopTable* tt, int* partIdx) {
  JsObjHandle part{-1, nullptr, 0};
  if (int rc = CdPartCreate("Block", 0, &part)) return Fail("CdPartCreate", rc);
  *partIdx = part.idx;
  if (int rc = CdTargObjInit(part.idx, JgTargObj)) return Fail("CdTargObjInit (part)", rc);
  JsObjHandle brep{CdPartBrepIdx(&part), nullptr, 0};
  if (brep.idx < 1) return Fail("finding the part's brep", brep.idx);
  if (int rc = CdTtToBrep(tt, &brep)) return Fail("CdTtToBrep", rc);
  std::printf("stored the block as the body of part %d\n", part.idx);
  return 0;
}

// ---- the drawing -----------------------------------------------------------

// What the example made, to compare with what the file holds.
struct Made {
  struct View {
    std::string name;
    int type;
    double scale;
    int idx;
  };
  std::vector<View> views;
  struct Dim {
    std::string what;
    double value;
    int idx;
  };
  std::vector<Dim> dims;
  std::string note;
  int noteIdx = -1;
  std::vector<std::string> cells;  // row-major
  int rows = 0, cols = 0;
  int tableIdx = -1;
  int hatches = 0;
  int sheetIdx = -1;
};

// Where the view being regenerated lies on the sheet: sheet = view x scale
// + origin.
struct Place {
  double ox = 0, oy = 0, scale = 1;
};
Place gPlace;
// The lines made since the list was last cleared, and the section's cut
// faces as the loops of lines that bound them.
std::vector<int> gLines;
std::vector<std::vector<int>> gCutFaces;

// A 2D line or circle given in view coordinates, made on the sheet, on one
// of the view's lists (kind 2 visible, 3 hidden).
int AddLine(JsObjHandle* view, int kind, double x0, double y0, double x1, double y1) {
  const Place& g = gPlace;
  const double p[4] = {g.ox + x0 * g.scale, g.oy + y0 * g.scale, g.ox + x1 * g.scale, g.oy + y1 * g.scale};
  int idx = -1;
  if (int rc = CdLine2Create(p, nullptr, 0, &idx)) return rc;
  gLines.push_back(idx);
  return CdView3AddGeomList(view, kind, idx);
}
int AddCircle(JsObjHandle* view, int kind, double x, double y, double r) {
  const Place& g = gPlace;
  const double c[3] = {g.ox + x * g.scale, g.oy + y * g.scale, r * g.scale};
  int idx = -1;
  if (int rc = CdCircle2Create(c, nullptr, &idx)) return rc;
  return CdView3AddGeomList(view, kind, idx);
}
int AddRect(JsObjHandle* view, int kind, double x0, double y0, double x1, double y1) {
  int rc = AddLine(view, kind, x0, y0, x1, y0);
  if (rc == 0) rc = AddLine(view, kind, x1, y0, x1, y1);
  if (rc == 0) rc = AddLine(view, kind, x1, y1, x0, y1);
  if (rc == 0) rc = AddLine(view, kind, x0, y1, x0, y0);
  return rc;
}

// A view of the block: its type, name, origin on the sheet, scale and the
// box it takes in view coordinates.
int MakeView(Made* made, int type, const char* name, double ox, double oy, double scale, double w, double h,
             JsObjHandle* out) {
  auto data = std::make_unique<JsV3Data>();
  data->type = static_cast<uint8_t>(type);
  data->comp.rootCls = static_cast<int16_t>(kCdV3NoComp);
  std::snprintf(data->name1, sizeof data->name1, "%s", name);
  data->origin[0] = ox;
  data->origin[1] = oy;
  const double rect[4] = {0, w, 0, h};
  std::memcpy(data->rect, rect, sizeof rect);
  data->scale = scale;
  int idx = -1;
  if (int rc = CdView3Create(data.get(), &JgCdV3Attr, &idx)) return Fail("CdView3Create", rc);
  *out = JsObjHandle{idx, nullptr, 0};
  made->views.push_back({name, type, scale, idx});
  return 0;
}

int MakeSheet(Made* made, JsObjHandle* sheet) {
  if (int rc = CdSheetCreate("Block drawing", sheet)) return Fail("CdSheetCreate", rc);
  made->sheetIdx = sheet->idx;
  if (int rc = CdTargObjInit(sheet->idx, JgTargObj)) return Fail("CdTargObjInit (sheet)", rc);
  JsObjHandle dwg{-1, nullptr, 0};
  if (int rc = CdDrawingActiveGet(sheet, &dwg)) return Fail("CdDrawingActiveGet", rc);
  std::printf("made sheet %d with its first drawing %d\n", sheet->idx, dwg.idx);
  return 0;
}

// The view geometry of the block, in view coordinates, by the view's
// first name: what the host's projection gives (the library leaves the
// geometry of a view to a regeneration handler the host supplies).
int ProjectBlock(JsObjHandle* view, const char* name) {
  const double r = kHoleDia / 2;
  const std::string n = name;
  if (n == "Front")  // looking along +y: x across, z up; the hole hidden
    return AddRect(view, 2, 0, 0, kW, kH) || AddLine(view, 3, kHoleX - r, 0, kHoleX - r, kH) ||
           AddLine(view, 3, kHoleX + r, 0, kHoleX + r, kH);
  if (n == "Top")  // looking down: the hole a circle
    return AddRect(view, 2, 0, 0, kW, kD) || AddCircle(view, 2, kHoleX, kD - kHoleY, r);
  if (n == "Right")  // seen from the right: y across
    return AddRect(view, 2, 0, 0, kD, kH) || AddLine(view, 3, kHoleY - r, 0, kHoleY - r, kH) ||
           AddLine(view, 3, kHoleY + r, 0, kHoleY + r, kH);
  if (n == "Section A-A") {  // cut through the hole's axis, parallel to the front
    // The two cut faces either side of the hole, each bounded by its own
    // loop for its hatch; through the hole's gap the block's far half
    // shows: its bottom and top edges run across it (the hole's far wall
    // ends at the cut faces' inner sides, x = kHoleX -+ r).
    gCutFaces.clear();
    for (const double x : {0.0, kHoleX + r}) {
      gLines.clear();
      if (int rc = AddRect(view, 2, x, 0, x + kHoleX - r, kH)) return rc;
      gCutFaces.push_back(gLines);
    }
    return AddLine(view, 2, kHoleX - r, 0, kHoleX + r, 0) || AddLine(view, 2, kHoleX - r, kH, kHoleX + r, kH);
  }
  if (n != "Isometric") return 1;
  // The block's edges projected along (1, 1, 1); the hole's top rim, an
  // ellipse in the view, as a closed run of lines.
  auto isoP = [](double x, double y, double z, double* u, double* v) {
    *u = (x - y + kD) * std::cos(M_PI / 6);
    *v = (x + y) * std::sin(M_PI / 6) + z;
  };
  const double c[8][3] = {{0, 0, 0},  {kW, 0, 0},  {kW, kD, 0},  {0, kD, 0},
                          {0, 0, kH}, {kW, 0, kH}, {kW, kD, kH}, {0, kD, kH}};
  const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                            {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (const auto& e : edges) {
    double u0, v0, u1, v1;
    isoP(c[e[0]][0], c[e[0]][1], c[e[0]][2], &u0, &v0);
    isoP(c[e[1]][0], c[e[1]][1], c[e[1]][2], &u1, &v1);
    const bool hidden = e[0] == 3 || e[1] == 3;  // the edges at the far bottom corner
    if (AddLine(view, hidden ? 3 : 2, u0, v0, u1, v1)) return 1;
  }
  constexpr int kSeg = 36;
  for (int k = 0; k < kSeg; ++k) {
    double u0, v0, u1, v1;
    const double a0 = 2 * M_PI * k / kSeg, a1 = 2 * M_PI * (k + 1) / kSeg;
    isoP(kHoleX + r * std::cos(a0), kHoleY + r * std::sin(a0), kH, &u0, &v0);
    isoP(kHoleX + r * std::cos(a1), kHoleY + r * std::sin(a1), kH, &u1, &v1);
    if (AddLine(view, 2, u0, v0, u1, v1)) return 1;
  }
  return 0;
}

// The host's regeneration handler of drawing views (message 39): the
// view's lists rebuilt from the projection of the block.
int RegenView(JsObjHandle* view, JsObjMsg*) {
  if (!view || !view->obj || !view->obj->record) return 1;
  const auto* rec = static_cast<const JsView3*>(view->obj->record);
  const std::string name(rec->name1, strnlen(rec->name1, kCdView3NameBytes));
  gPlace = Place{rec->origin[0], rec->origin[1], rec->scale};
  JsObjHandle v{view->idx, nullptr, 0};
  return ProjectBlock(&v, name.c_str());
}

// The view types of the drawing: an isometric view and the first-angle
// projections (front, top, right, left in turn).
constexpr int kTypeIsometric = 5, kTypeFirstFront = kCdV3TypeProjFirst;

int MakeViews(Made* made) {
  OmMethodSet(kCdClsView, kMsgRegen, RegenView);
  JsObjHandle h{};
  // On the A4 sheet at 1:1, first-angle: the top view below the front view
  // and the view from the right on its left; the section and the
  // isometric view (at 1:2) on the right.
  if (MakeView(made, kTypeFirstFront, "Front", kFrontX, kFrontY, 1.0, kW, kH, &h) ||
      MakeView(made, kTypeFirstFront + 1, "Top", kFrontX, kTopY, 1.0, kW, kD, &h) ||
      MakeView(made, kTypeFirstFront + 2, "Right", kRightX, kFrontY, 1.0, kD, kH, &h) ||
      MakeView(made, kCdV3TypeSection, "Section A-A", kSectX, kFrontY, 1.0, kW, kH, &h) ||
      MakeView(made, kTypeIsometric, "Isometric", kIsoX, kTopY, 0.5, 90, 80, &h))
    return 1;
  std::printf("made %zu views\n", made->views.size());
  return 0;
}

// A new object joins the target sheet (its active drawing's group of the
// object's kind), as the host adds what a command made.
int JoinSheet(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return CdTargAddTo(&h, -1);
}

// The section's cut faces hatched: a hatch over each loop of lines, at
// 45 degrees, 2 mm apart.
int MakeHatches(Made* made) {
  for (const std::vector<int>& loop : gCutFaces) {
    JsHatchBndInfo bnd{};
    bnd.count = static_cast<int32_t>(loop.size());
    bnd.ids = loop.data();
    JsHatAtInfo at = JgCdHatAttr;
    at.angle = 45.0;
    at.spacing = 2.0;
    JsObjHandle h{-1, nullptr, 0};
    if (int rc = CdHatchCreate(&bnd, &at, -1, &h)) return Fail("CdHatchCreate", rc);
    if (h.idx < 1) return Fail("hatching a cut face (no hatch line)", 1);
    if (int rc = JoinSheet(h.idx)) return Fail("adding the hatch to the sheet", rc);
    ++made->hatches;
  }
  std::printf("hatched the section's %d cut faces\n", made->hatches);
  return 0;
}

// The dimension types the drawing uses.
constexpr int kDimHorizontal = 1, kDimVertical = 5, kDimDiameter = 44;

// A dimension of one member through points in sheet coordinates.
int MakeDim(Made* made, const char* what, int type, std::vector<JsPoint2> pts, double radius, double expected) {
  JsDimInfo info{};
  info.type = type;
  info.plane.ident = 1;
  info.viewScale = 1.0;
  int rc = dmVLAlloc(kDmVLMember, 1, &info.members);
  if (rc == 0) {
    info.members.count = 1;
    auto& m = static_cast<JsPerDmAttr*>(info.members.data)[0];
    m.attr = JgCdDimAttr;
    // The diameter sign goes before diameters only: the linear types take
    // it too when the flag is set (a length across a turned part).
    if (type != kDimDiameter) m.attr.diaPre = 0;
    m.radius = radius;
    m.startAngle = 0.0;
    m.endAngle = 2 * M_PI;
    rc = dmVLAlloc(kDmVLPoint2, static_cast<int>(pts.size()), &m.points);
    if (rc == 0) {
      m.points.count = static_cast<int>(pts.size());
      std::memcpy(m.points.data, pts.data(), pts.size() * sizeof(JsPoint2));
    }
  }
  int idx = -1;
  // The dimension is made with the attributes in force: its own choices
  // for the call, put back after.
  const JsDimAttr before = JgCdDimAttr;
  if (type != kDimDiameter) JgCdDimAttr.diaPre = 0;
  if (rc == 0) rc = CdDimCreate(&info, 0, &idx);
  JgCdDimAttr = before;
  dmFreeDimInfo(&info);
  if (rc != 0) return Fail(what, rc);
  if (int st = JoinSheet(idx)) return Fail("adding the dimension to the sheet", st);
  made->dims.push_back({what, expected, idx});
  return 0;
}

int MakeDims(Made* made) {
  // On the front view: its width under it, its height on its right.
  const double fx = kFrontX, fy = kFrontY;
  if (MakeDim(made, "width", kDimHorizontal, {{fx, fy}, {fx + kW, fy}, {fx + kW / 2, fy - 10}}, 0, kW)) return 1;
  if (MakeDim(made, "height", kDimVertical, {{fx + kW, fy}, {fx + kW, fy + kH}, {fx + kW + 10, fy + kH / 2}}, 0, kH))
    return 1;
  // The hole on the top view, its text up and to the right.
  const double cx = kFrontX + kHoleX, cy = kTopY + kD - kHoleY;
  if (MakeDim(made, "hole diameter", kDimDiameter, {{cx, cy}, {cx + 25, cy + 28}}, kHoleDia / 2, kHoleDia)) return 1;
  std::printf("made %zu dimensions\n", made->dims.size());
  return 0;
}

int MakeNote(Made* made) {
  JsCdTextAt at = JgCdTextAt;
  std::snprintf(at.fontName, sizeof at.fontName, "%s", kFont);
  at.charHeight = 3.5f;
  JsCdTextLoc loc{};
  loc.ins[0] = 15.0f;
  loc.ins[1] = 20.0f;
  made->note = "NOTE: THE HOLE IS DRILLED THROUGH; ALL EDGES DEBURRED";
  JsObjHandle h{-1, nullptr, 0};
  if (int rc = CdTextCreate(kCdTextAtPoint, made->note.c_str(), &loc, &at, -1, nullptr, &h))
    return Fail("CdTextCreate", rc);
  if (int st = JoinSheet(h.idx)) return Fail("adding the note to the sheet", st);
  made->noteIdx = h.idx;
  std::printf("made the note %d\n", h.idx);
  return 0;
}

// A text copied into the library's memory, as a table's cells own theirs.
char* Owned(const std::string& text) {
  char* p = nullptr;
  if (JkMemAlloc(text.size() + 1, &p) != 0) return nullptr;
  std::memcpy(p, text.c_str(), text.size() + 1);
  return p;
}

// The title block: a table of three fields in two columns, evaluated (display texts, row
// heights and column widths from the texts, grid and text anchors) before
// it is made, then placed on the sheet.
int MakeTable(Made* made) {
  // Row 0 and column 0 of a table are its captions (the column letters and
  // row numbers), hidden here: the block's fields are rows 1 to 3 of
  // columns 1 and 2.
  made->rows = 4;
  made->cols = 3;
  made->cells = {"", "", "", "", "TITLE", "BLOCK WITH HOLE", "", "MATERIAL", "STEEL", "", "SCALE", "1:1"};
  JsCdTbl t{};
  std::snprintf(t.name, sizeof t.name, "%s", "Title block");
  t.rows = made->rows;
  t.cols = made->cols;
  t.at.layer = -1;
  t.at.caption = 0;  // no captions shown
  t.at.scale = 1.0;
  t.at.hMargin = 1.5;
  t.at.vMargin = 1.0;
  t.x = 200.0;
  t.y = 45.0;
  struct Free {
    JsCdTbl* t;
    ~Free() { CdTblFree(t); }
  } free{&t};
  if (JkListMk(2, static_cast<int>(sizeof(JsCdCell)), t.rows * t.cols, 5, 0, &t.cells) != 0)
    return Fail("the table's cell list", 1);
  for (int i = 0; i < t.rows * t.cols; ++i) {
    JsCdCell c = CdTblDefaultCell();
    c.text = Owned(made->cells[static_cast<size_t>(i)]);
    c.hMargin = c.vMargin = -1.0;  // the table's margins
    c.textAt.hAlign = 1;           // left in the cell
    c.textAt.vAlign = 3;           // in the middle of its row
    std::snprintf(c.textAt.fontName, sizeof c.textAt.fontName, "%s", kFont);
    std::snprintf(c.textAt.fontName2, sizeof c.textAt.fontName2, "%s", kFont);
    c.textAt.charHeight = 3.5f;
    c.textAt.charAspect = 1.0f;
    c.textAt.lineSpace = 1.0f;
    if (!c.text || JkListSet(t.cells, i, &c) != 0) return Fail("a cell of the table", 1);
  }
  if (int rc = CdTblEval(kCdTblEvalTexts, &t)) return Fail("CdTblEval", rc);
  JsCdTblFmt f{};
  JsObjHandle h{-1, nullptr, 0};
  if (int rc = CdTableCreate(&t, &f, &h)) return Fail("CdTableCreate", rc);
  if (int st = JoinSheet(h.idx)) return Fail("adding the table to the sheet", st);
  // Placed at its insertion point: a table is drawn once it is placed.
  JsCdTbl placed{};
  int st = CdTableGet(0, &h, &placed);
  placed.insert = 1;
  placed.x = t.x;
  placed.y = t.y;
  if (st == 0) st = CdTableSet(&h, &placed);
  CdTblFree(&placed);
  if (st != 0) return Fail("placing the table", st);
  made->tableIdx = h.idx;
  std::printf("made the title block %d: %d rows, %d columns (with the captions), %.1f x %.1f mm\n", h.idx, t.rows,
              t.cols, t.width, t.height);
  return 0;
}

int Save(JsObjBin* bin, const std::string& path) {
  std::snprintf(bin->name, sizeof bin->name, "%s", "drawing");
  std::snprintf(bin->path, sizeof bin->path, "%s", path.c_str());
  if (int rc = OmBinSave(0, bin, 0)) return Fail("OmBinSave", rc);
  if (int rc = DmFileRename(bin->tempPath, path.c_str())) return Fail("DmFileRename", rc);
  std::printf("saved the drawing to %s\n", path.c_str());
  return 0;
}

// The file loaded into a bin of its own and what it holds of drawings
// compared with what was made: every view with its name, type and scale,
// every dimension with its value, the note and the table's cells.
int Reload(JsObjDoc* doc, const std::string& path, const Made& made) {
  JsObjBin* loaded = nullptr;
  if (int rc = OmBinLoad(path.c_str(), "reloaded", &loaded)) return Fail("OmBinLoad", rc);
  JsObjBin* saved = doc->activeBin;
  JsObjBin* savedDwg = doc->bins[4];
  doc->activeBin = doc->bins[4] = loaded;
  DrawingList list;
  int rc = ListDrawings(&list);
  doc->activeBin = saved;
  doc->bins[4] = savedDwg;
  if (int st = OmBinClose(&loaded)) Fail("OmBinClose", st);
  if (rc != 0) return Fail("reading the drawings back", rc);
  std::printf("loaded %s back:\n", path.c_str());
  PrintDrawings(list);
  auto bad = [](const char* what) { return Fail(what, 1); };
  if (list.sheets.size() != 1 || list.sheets[0].idx != made.sheetIdx) return bad("finding the sheet again");
  if (list.drawings.size() != 1 || list.drawings[0].idx != list.sheets[0].activeDrawing ||
      list.drawings[0].views != static_cast<int>(made.views.size()) ||
      list.drawings[0].dims != static_cast<int>(made.dims.size()) || list.drawings[0].texts != 1 ||
      list.drawings[0].tables != 1 || list.drawings[0].hatches != made.hatches)
    return bad("finding the drawing again with its views, dimensions, note, table and hatches");
  if (list.views.size() != made.views.size()) return bad("finding every view again");
  for (const Made::View& v : made.views) {
    bool found = false;
    for (const DrawingList::View& w : list.views)
      found = found || (w.idx == v.idx && w.name == v.name && w.type == v.type &&
                        std::fabs(w.scale - v.scale) < 1e-12 && w.visible > 0);
    if (!found) return bad(("finding the view " + v.name + " with its type, scale and curves").c_str());
  }
  if (list.dims.size() != made.dims.size()) return bad("finding every dimension again");
  for (const Made::Dim& d : made.dims) {
    bool found = false;
    for (const DrawingList::Dim& e : list.dims)
      found = found || (e.idx == d.idx && std::fabs(e.value - d.value) < 1e-9);
    if (!found) return bad(("finding the " + d.what + " dimension with its value").c_str());
  }
  if (list.notes.size() != 1 || list.notes[0].text != made.note) return bad("finding the note's text again");
  if (list.tables.size() != 1 || list.tables[0].cells != made.cells) return bad("finding the table's cells again");
  std::printf("the file holds what was made: %zu views, %zu dimensions, the note and the table's %zu cells\n",
              list.views.size(), list.dims.size(), list.tables[0].cells.size());
  return 0;
}

// The sheet drawn into the picture, on the paper of its active drawing.
int Draw(JsObjHandle* sheet, const std::string& svg) {
  JsObjHandle dwg{-1, nullptr, 0};
  if (int rc = CdDrawingActiveGet(sheet, &dwg)) return Fail("CdDrawingActiveGet", rc);
  const JsDrawing* d = CdDrawingRec(&dwg, 1);
  if (!d) return Fail("reading the drawing", 1);
  return DrawSheetSvg(sheet, d->paper[1] - d->paper[0], d->paper[3] - d->paper[2], svg.c_str());
}

int Run(const std::string& path, const std::string& svg) {
  int created = -1;
  if (int rc = YsCdDocActivate(kDocName, 0, 0, &created)) return Fail("YsCdDocActivate", rc);
  JsObjDoc* od = JgOm;
  JsObjBin* bin = od->activeBin;
  od->bins[4] = bin;  // the drawing's bin is the part's
  int rc = 0;
  {
    Table block;
    Made made;
    int partIdx = -1;
    JsObjHandle sheet{-1, nullptr, 0};
    JkTopTabDisableLabelChk();
    const std::function<int()> steps[] = {
        [&] { return BuildBlock(&block.tt); },    [&] { return StorePart(&block.tt, &partIdx); },
        [&] { return MakeSheet(&made, &sheet); }, [&] { return MakeViews(&made); },
        [&] { return MakeHatches(&made); },       [&] { return MakeDims(&made); },
        [&] { return MakeNote(&made); },          [&] { return MakeTable(&made); },
        [&] { return Save(bin, path); },          [&] { return Reload(od, path, made); },
        [&] { return Draw(&sheet, svg); },
    };
    for (const auto& step : steps) {
      JkErrCntReset();
      if ((rc = step()) != 0) break;
    }
  }
  od->bins[4] = nullptr;
  const int closed = Ds::System::instance()->closeDocument(kDocName);
  return rc != 0 ? rc : closed != 0 ? Fail("closeDocument", closed) : 0;
}

}  // namespace

// drawing [file [picture]]: the drawing goes to file (default drawing.bin),
// its picture to picture (default drawing.svg).
int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "drawing.bin";
  const std::string svg = argc > 2 ? argv[2] : "drawing.svg";
  int rc = JkDbInit(0, 0);
  if (rc != 0) return Fail("JkDbInit", rc);
  rc = Run(path, svg);
  const int stopped = JkDbExit();
  if (stopped != 0) rc = Fail("JkDbExit", stopped);
  if (rc == 0) std::printf("drawing: done\n");
  return rc;
}
