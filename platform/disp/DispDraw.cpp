// The drawing entries of the display record: each records what it is asked
// to draw (points widened to doubles) and answers pick hits.
#include <algorithm>
#include <cstring>

#include "disp/DispColorBufInt.h"
#include "disp/DispGlobals.h"
#include "disp/DispInt.h"

int DiPaletteIndex(const uint8_t rgb[3]) {
  for (int i = 0; i < 256; ++i) {
    const DiColor& c = JgColorEnv.color[i];
    if (c.r == rgb[0] && c.g == rgb[1] && c.b == rgb[2]) return i;
  }
  return -1;
}

int DiEntryHit() {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv->pickMode == 0 && !GlRecStateGet()->pickPass) return 0;
  DiState& st = DiSt();
  st.entryCalls += 1;
  const DiAnswers& a = st.answers;
  bool hit = (a.pickHitCall > 0 && st.entryCalls == a.pickHitCall) ||
             (a.pickHitObject > 0 && pv->curObject == a.pickHitObject);
  if (!hit) return 0;
  pv->pickCount[0] += 1;
  pv->pickCount[1] += 1;
  return 1;
}

namespace {

// Rejects a null record or a null point array with points.
bool BadRecord(const char* call, const void* rec) {
  if (rec) return false;
  DiErrLog(kDispErrNullArg, call);
  Rec(call).done(1);
  return true;
}

int Finish(Rec& r) { return r.done(DiEntryHit()); }

// The 3D and the 2D marker records share their head; Dim picks the position.
template <int Dim, class R>
int MarkerOf(const char* call, const R* rec) {
  if (BadRecord(call, rec)) return 1;
  float p[3] = {rec->x, rec->y, 0};
  if constexpr (Dim == 3) p[2] = rec->z;
  Rec r(call);
  r.i(rec->flag).i(rec->rgb[0]).i(rec->rgb[1]).i(rec->rgb[2]).i(rec->lineType).i(rec->width).i(rec->kind);
  r.pts(Dim, p, 1);
  return Finish(r);
}

int Marker(const DiMarkerRec* rec) { return MarkerOf<3>("entry.marker", rec); }
int Marker2(const DiMarker2Rec* rec) { return MarkerOf<2>("entry.marker2", rec); }

int Line(int id, const DiLineRec* rec) {
  if (BadRecord("entry.line", rec)) return 1;
  const float p[6] = {rec->p0[0], rec->p0[1], rec->p0[2], rec->p1[0], rec->p1[1], rec->p1[2]};
  DiColorBufSeg(GlRecStateGet()->pickId, p);
  Rec r("entry.line");
  r.i(id).i(rec->flag).pts(3, p, 2);
  return Finish(r);
}

// Point i of a polyline record on the device (its object point through the
// matrix in force); false for a point that is not finite.
bool DevPoint(const DiPlineRec* rec, int dim, int i, const DiDevMap& map, double d[3]) {
  double o[3] = {0, 0, 0};
  for (int k = 0; k < dim; ++k)
    o[k] = rec->precision == 2 ? static_cast<const double*>(rec->points)[i * dim + k]
                               : static_cast<const float*>(rec->points)[i * dim + k];
  if (!DiFinite(o, 3)) return false;
  map.object(o, d);
  return true;
}

// The segment of a polyline a hit reports, from 1 (segment s joins points
// s - 1 and s): the test's answer, else the one nearest the pick centre on
// the device; 0 for a polyline of fewer than two points.
int HitSegment(const DiPlineRec* rec, int dim) {
  const int a = DiSt().answers.pickSegment;
  if (a >= 0) return a;
  const float* c = YeDispPubVars::get(nullptr)->pickCenter;
  const DiDevMap map(DiCurView());
  int best = 0;
  double bestD = 0;
  double p[3], q[3];
  bool havePrev = rec->count > 0 && DevPoint(rec, dim, 0, map, p);
  for (int i = 1; i < rec->count; ++i) {
    const bool have = DevPoint(rec, dim, i, map, q);
    if (havePrev && have) {
      const double ux = q[0] - p[0], uy = q[1] - p[1], wx = c[0] - p[0], wy = c[1] - p[1];
      const double len2 = ux * ux + uy * uy;
      const double t = len2 > 0 ? std::clamp((wx * ux + wy * uy) / len2, 0.0, 1.0) : 0.0;
      const double dx = wx - t * ux, dy = wy - t * uy, d = dx * dx + dy * dy;
      if (best == 0 || d < bestD) {
        best = i;
        bestD = d;
      }
    }
    for (int k = 0; k < 3; ++k) p[k] = q[k];
    havePrev = have;
  }
  return best;
}

// A polyline entry; a hit on a polyline (not on a point list) also writes
// the hit segment.
int Pline(const char* call, int dim, int id, const DiPlineRec* rec, bool segments = true) {
  if (BadRecord(call, rec)) return 1;
  if (DiBadPoints(call, rec->count, rec->points)) return Rec(call).i(id).done(1);
  Rec r(call);
  r.i(id).i(rec->flag).i(rec->precision).i(rec->count);
  if (rec->precision == 2)
    r.pts(dim, static_cast<const double*>(rec->points), rec->count);
  else
    r.pts(dim, static_cast<const float*>(rec->points), rec->count);
  const int hit = DiEntryHit();
  if (hit && segments) YeDispPubVars::get(nullptr)->pickSegment = HitSegment(rec, dim);
  return r.done(hit);
}

int Polyline(int id, const DiPlineRec* rec) { return Pline("entry.polyline", 3, id, rec); }
int Polyline2(int id, const DiPlineRec* rec) { return Pline("entry.polyline2", 2, id, rec); }
int Pick(int id, const DiPlineRec* rec) { return Pline("entry.pick", 3, id, rec); }
int PointList2(int id, const DiPlineRec* rec) { return Pline("entry.pointList2", 2, id, rec, false); }

int Arc(int id, const DiArcRec* rec) {
  if (BadRecord("entry.arc", rec)) return 1;
  const double c[3] = {rec->frame.m[0][3], rec->frame.m[1][3], rec->frame.m[2][3]};
  Rec r("entry.arc");
  r.i(id).i(rec->flags).r(rec->radius).r(rec->start).r(rec->end).pts(3, c, 1);
  return Finish(r);
}

int Circle(int id, const DiCircleRec* rec) {
  if (BadRecord("entry.circle", rec)) return 1;
  const double c[3] = {rec->m[0][3], rec->m[1][3], rec->m[2][3]};
  Rec r("entry.circle");
  r.i(id).i(rec->flag).i(rec->form).r(rec->radius).pts(3, c, 1);
  return Finish(r);
}

int Plane(int id, const DiPlaneRec* rec) {
  if (BadRecord("entry.plane", rec)) return 1;
  const double c[3] = {rec->frame.m[0][3], rec->frame.m[1][3], rec->frame.m[2][3]};
  Rec r("entry.plane");
  r.i(id).i(rec->flag).r(rec->size).pts(3, c, 1);
  return Finish(r);
}

int Arrow(int vboId, const DiArrowRec* rec) {
  if (BadRecord("entry.arrow", rec)) return 1;
  const float p[6] = {rec->tail[0], rec->tail[1], rec->tail[2], rec->tip[0], rec->tip[1], rec->tip[2]};
  Rec r("entry.arrow");
  r.i(vboId).i(rec->flags).i(rec->rgb[0]).i(rec->rgb[1]).i(rec->rgb[2]).r(rec->size).pts(3, p, 2);
  return Finish(r);
}

int Grid(const DiGridRec* rec) {
  if (BadRecord("entry.grid", rec)) return 1;
  Rec r("entry.grid");
  r.i(rec->kind).i(rec->rgb[0]).i(rec->rgb[1]).i(rec->rgb[2]);
  r.r(rec->spacingX).r(rec->spacingY).r(rec->width).r(rec->height).r(rec->cornerX).r(rec->cornerY);
  r.r(rec->offsetX).r(rec->offsetY);
  return Finish(r);
}

int Text(const float pos[3], int mode, const char* text) {
  if (!pos || !text) {
    DiErrLog(kDispErrNullArg, "entry.text");
    return Rec("entry.text").done(1);
  }
  Rec r("entry.text");
  r.i(mode).t(text).pts(3, pos, 1);
  return Finish(r);
}

int WireAt(const DiWireAttr* at) {
  if (BadRecord("entry.wireAt", at)) return 1;
  GlRecState* s = GlRecStateGet();
  s->flag = at->flag;
  std::memcpy(s->rgb, at->rgb, 3);
  s->lineStyle = at->style;
  s->lineWidth = at->width;
  s->colorIndex = DiPaletteIndex(at->rgb);
  return Rec("entry.wireAt").i(at->flag).i(at->rgb[0]).i(at->rgb[1]).i(at->rgb[2]).i(at->style).i(at->width).done(0);
}

int FaceAt(const DiFaceAttr* at) {
  if (BadRecord("entry.faceAt", at)) return 1;
  Rec r("entry.faceAt");
  for (int k = 4; k < 8; ++k) r.i(at->bytes[k]);
  return r.done(0);
}

int Background(int mode, int fill, int kind, const DiColor* c1, const DiColor* c2) {
  Rec r("entry.background");
  r.i(mode).i(fill).i(kind);
  if (c1) r.i(c1->r).i(c1->g).i(c1->b);
  if (c2) r.i(c2->r).i(c2->g);
  return r.done(0);
}

int Primitive(int mode, const DiEchoPrim* prim) {
  if (BadRecord("entry.primitive", prim)) return 1;
  if (DiBadPoints("entry.primitive", prim->count, prim->points)) return Rec("entry.primitive").done(1);
  Rec r("entry.primitive");
  r.i(mode)
      .i(prim->kind)
      .i(prim->count)
      .i(prim->rgb[0])
      .i(prim->rgb[1])
      .i(prim->rgb[2])
      .pts(3, prim->points, prim->count);
  return Finish(r);
}

// The icon's integers (kind, anchor class, serial, side, flags, colour as
// 0xRRGGBB, screen and coloured flags), its reals (anchor, depth, slot,
// angle, picture size) and the image path.
int Icon(const DiIconRec* rec) {
  if (BadRecord("entry.icon", rec)) return 1;
  const int rgb = (rec->rgb[0] << 16) | (rec->rgb[1] << 8) | rec->rgb[2];
  Rec r("entry.icon");
  r.i(rec->kind).i(rec->anchorCls).i(rec->serial).i(rec->side).i(rec->flags).i(rgb).i(rec->screen).i(rec->colored);
  r.r(rec->x).r(rec->y).r(rec->depth).r(rec->slot).r(rec->angle).r(rec->width).r(rec->height).t(rec->path);
  return Finish(r);
}

// The image's integers (id, flags, colour as 0xRRGGBB, picture size), its
// anchor and the image path.
int Image(int id, const DiImageRec* rec) {
  if (BadRecord("entry.image", rec)) return 1;
  const int rgb = (rec->rgb[0] << 16) | (rec->rgb[1] << 8) | rec->rgb[2];
  Rec r("entry.image");
  r.i(id).i(rec->flags).i(rgb).i(rec->width).i(rec->height).r(rec->pos[0]).r(rec->pos[1]).r(rec->pos[2]).t(rec->path);
  return Finish(r);
}

// The picture's integers (value word, colour as 0xRRGGBB, line type and
// width), its reals (size, then the placement's x axis and origin) and the
// image path.
int Picture(const DiPictureRec* rec) {
  if (BadRecord("entry.picture", rec)) return 1;
  const int rgb = (rec->rgb[0] << 16) | (rec->rgb[1] << 8) | rec->rgb[2];
  Rec r("entry.picture");
  r.i(static_cast<int>(rec->value)).i(rgb).i(rec->lineType).i(rec->width);
  r.r(rec->size[0]).r(rec->size[1]).r(rec->place.m[0][0]).r(rec->place.m[1][0]);
  r.r(rec->place.m[0][3]).r(rec->place.m[1][3]).t(rec->path);
  return Finish(r);
}

int MarkerPick(const DiMarkerRec* rec) { return MarkerOf<3>("entry.markerPick", rec); }

// A hit answers the second vertex (the first when there is one), the one
// before it kept as the previous vertex.
int Trip(int file, int id, const DiTripRec* rec) {
  if (BadRecord("entry.trip", rec)) return 1;
  if (DiBadPoints("entry.trip", rec->nVtx, rec->vtx)) return Rec("entry.trip").i(file).i(id).done(1);
  Rec r("entry.trip");
  r.i(file).i(id).i(rec->flag).i(rec->texFlag).i(rec->nStrips).i(rec->nVtx).i(rec->tex ? 1 : 0);
  r.pts(3, rec->vtx, rec->nVtx);
  if (!DiEntryHit()) return r.done(0);
  const int hit = rec->nVtx >= 2 ? 2 : 1;
  YeDispPubVars::get(nullptr)->pickPrevVtx = hit - 1;
  r.done(hit);
  return hit;
}

// A shaded-edge record: its id, bytes 0, 6 and 7 and the word count, the
// level's first word when it has one.
int ShEdge(int id, const DiShEdgeRec* rec) {
  if (BadRecord("entry.shEdge", rec)) return 1;
  Rec r("entry.shEdge");
  r.i(id).i(rec->attr[0]).i(rec->kind).i(rec->edgeFlag).i(rec->count);
  if (rec->count > 0 && rec->data) r.i(rec->data[0]);
  return Finish(r);
}

}  // namespace

void DiFillDrawFuncs(DiDrawFuncs* fn) {
  fn->marker = Marker;
  fn->marker2 = Marker2;
  fn->line = Line;
  fn->polyline = Polyline;
  fn->polyline2 = Polyline2;
  fn->arc = Arc;
  fn->circle = Circle;
  fn->plane = Plane;
  fn->arrow = Arrow;
  fn->grid = Grid;
  fn->text = Text;
  fn->wireAt = WireAt;
  fn->faceAt = FaceAt;
  fn->background = Background;
  fn->pick = Pick;
  fn->primitive = Primitive;
  fn->icon = Icon;
  fn->image = Image;
  fn->picture = Picture;
  fn->markerPick = MarkerPick;
  fn->pointList2 = PointList2;
  fn->trip = Trip;
  fn->shEdge = ShEdge;
  DiColorBufFillFuncs(fn);
}
