// Views, viewports and coordinate maps.
#include "disp/DispView.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "disp/DispInt.h"

namespace {

// Viewports and views are numbered 0 to 11.
constexpr int kLastVport = 11;
// Largest side of an off-screen image, in pixels.
constexpr int kMaxImageSide = 16384;
bool InVports(int v) { return v >= 0 && v <= kLastVport; }

struct ViewState {
  std::vector<DiViewRec> pushed;
  float spcRef[3] = {0, 0, 0};
  int spcInUse = 0;
  bool measured = false;
  double box[6] = {0, 0, 0, 0, 0, 0};
};

ViewState& Vs() {
  static ViewState v;
  return v;
}

YeDispPubVars* Pv() { return YeDispPubVars::get(nullptr); }

DiViewRec& CurViewMut() {
  YeDispPubVars* pv = Pv();
  if (!InVports(pv->curVport)) pv->curVport = 0;
  pv->curView = &pv->vports[pv->curVport].view;
  return *pv->curView;
}

// True, logged, when any of the arguments is null.
bool Null(const char* call, std::initializer_list<const void*> args) {
  for (const void* a : args) {
    if (!a) {
      DiErrLog(kDispErrNullArg, call);
      return true;
    }
  }
  return false;
}

void ToF(const double d[3], float f[3]) {
  for (int k = 0; k < 3; ++k) f[k] = static_cast<float>(d[k]);
}
void ToD(const float f[3], double d[3]) {
  for (int k = 0; k < 3; ++k) d[k] = f[k];
}

void Centre(const DiViewRec& v, double* cx, double* cy) {
  *cx = 0.5 * (v.devRect[0] + v.devRect[2]);
  *cy = 0.5 * (v.devRect[1] + v.devRect[3]);
}

// Into (inverse) or out of a frame; a singular frame is logged under call.
int Frame(const char* call, const JsMat3& f, bool inverse, const double in[3], double out[3]) {
  if (!inverse) {
    DiMatApply(f, in, out);
    return 0;
  }
  JsMat3 inv;
  if (DiMatInv(f, &inv) != 0) return DiErrLog(kDispErrSingular, call);
  DiMatApply(inv, in, out);
  return 0;
}

bool BadVport(const char* call, int v) {
  if (InVports(v)) return false;
  DiErrLog(kDispErrRange, call, v, kLastVport);
  return true;
}

// A float object point on the current view's device, in doubles.
void ObjToDevF(const float obj[3], double d[3]) {
  double o[3];
  ToD(obj, o);
  DiObjToDevD(o, d);
}

// A device point back through the current view and the stack top.
int DevToObj(const char* call, const double d[3], double o[3]) {
  double w[3];
  DiDevToWorld(DiCurView(), d, w);
  JsMat3 inv;
  if (DiMatInv(DiTop(), &inv) != 0) return DiErrLog(kDispErrSingular, call);
  DiMatApply(inv, w, o);
  return 0;
}

}  // namespace

const DiViewRec& DiCurView() { return CurViewMut(); }

double DiViewScale(const DiViewRec& v) {
  const double hpx = v.devRect[3] - v.devRect[1];
  return v.size > 0 && hpx > 0 ? hpx / v.size : 1.0;
}

float diCurVuScale() {
  const DiViewRec& v = DiCurView();
  const double hpx = v.devRect[3] - v.devRect[1];
  return v.size > 0 && hpx > 0 ? static_cast<float>(hpx / v.size) : 0.0f;
}

DiDevMap::DiDevMap(const DiViewRec& v) : inv_(JgIdentMat3), invOk_(DiMatInv(v.frame, &inv_) == 0), s_(DiViewScale(v)) {
  Centre(v, &cx_, &cy_);
}

void DiDevMap::world(const double w[3], double d[3]) const {
  double l[3] = {w[0], w[1], w[2]};
  if (invOk_) DiMatApply(inv_, w, l);
  d[0] = cx_ + l[0] * s_;
  d[1] = cy_ + l[1] * s_;
  d[2] = l[2];
}

void DiDevMap::object(const double o[3], double d[3]) const {
  double w[3];
  DiMatApply(DiTop(), o, w);
  world(w, d);
}

void DiWorldToDev(const DiViewRec& v, const double w[3], double d[3]) { DiDevMap(v).world(w, d); }

void DiDevToWorld(const DiViewRec& v, const double d[3], double w[3]) {
  const double s = DiViewScale(v);
  double cx, cy;
  Centre(v, &cx, &cy);
  const double l[3] = {(d[0] - cx) / s, (d[1] - cy) / s, d[2]};
  DiMatApply(v.frame, l, w);
}

void DiObjToDevD(const double o[3], double d[3]) { DiDevMap(DiCurView()).object(o, d); }

// Extends the measured extent while the measuring device is selected.
void DiMeasure(int dim, const double* pts, int n) {
  if (DiSt().device != 5 || !pts) return;
  ViewState& vs = Vs();
  for (int i = 0; i < n; ++i) {
    double o[3] = {pts[i * dim], pts[i * dim + 1], dim == 3 ? pts[i * dim + 2] : 0.0};
    double w[3];
    DiMatApply(DiTop(), o, w);
    for (int k = 0; k < 3; ++k) {
      if (!vs.measured || w[k] < vs.box[k]) vs.box[k] = w[k];
      if (!vs.measured || w[k] > vs.box[k + 3]) vs.box[k + 3] = w[k];
    }
    vs.measured = true;
  }
}

void DiViewResetAll() { Vs() = ViewState{}; }

int diSetDspDev(int device) {
  DiSt().device = device;
  GlRecStateGet()->device = device;
  return Rec("diSetDspDev").i(device).done(0);
}

int diInqDspDev() { return DiSt().device; }

int diSetVu(int view) {
  if (BadVport("diSetVu", view)) {
    return Rec("diSetVu").i(view).done(1);
  }
  Pv()->curVport = view;
  CurViewMut();
  return Rec("diSetVu").i(view).done(0);
}

int diSetVuExt(const double ext[4]) {
  if (Null("diSetVuExt", {ext})) return Rec("diSetVuExt").done(1);
  if (!DiFinite(ext, 4) || ext[3] <= ext[2]) {
    DiErrLog(kDispErrNotFinite, "diSetVuExt");
    return Rec("diSetVuExt").done(1);
  }
  DiViewRec& v = CurViewMut();
  const double l[3] = {0.5 * (ext[0] + ext[1]), 0.5 * (ext[2] + ext[3]), 0};
  double w[3];
  DiMatApply(v.frame, l, w);
  for (int i = 0; i < 3; ++i) v.frame.m[i][3] = w[i];
  v.frame.ident = 0;
  v.size = ext[3] - ext[2];
  return Rec("diSetVuExt").r(ext[0]).r(ext[1]).r(ext[2]).r(ext[3]).done(0);
}

int diSetVuMat(const JsMat3* frame) {
  if (Null("diSetVuMat", {frame})) return Rec("diSetVuMat").done(1);
  JsMat3 inv;
  if (DiMatInv(*frame, &inv) != 0) {
    DiErrLog(kDispErrSingular, "diSetVuMat");
    return Rec("diSetVuMat").done(1);
  }
  CurViewMut().frame = *frame;
  return Rec("diSetVuMat").done(0);
}

int diSetVuParam(int view, const JsDview3* block) {
  if (Null("diSetVuParam", {block})) return Rec("diSetVuParam").i(view).done(1);
  if (BadVport("diSetVuParam", view)) {
    return Rec("diSetVuParam").i(view).done(1);
  }
  Pv()->viewParams[view] = *block;
  return Rec("diSetVuParam").i(view).done(0);
}

int DspSetVu() {
  YeDispPubVars* pv = Pv();
  DiViewRec& v = CurViewMut();
  const JsDview3& b = pv->viewParams[pv->curVport];
  bool set = false;
  for (double d : b.m) set = set || d != 0.0;
  if (set) {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) v.frame.m[r][c] = b.m[4 * r + c];
    v.frame.ident = 0;
  }
  return Rec("DspSetVu").i(pv->curVport).done(0);
}

int diSetVuPort(int vport, float x0, float y0, float x1, float y1) {
  if (BadVport("diSetVuPort", vport)) {
    return Rec("diSetVuPort").i(vport).done(1);
  }
  YeDispPubVars* pv = Pv();
  // The corners in pixels; each must be a finite number that an int holds.
  const float px[4] = {x0 * pv->winW, y0 * pv->winH, x1 * pv->winW, y1 * pv->winH};
  for (float p : px) {
    if (!std::isfinite(p) || std::fabs(static_cast<double>(p)) >= 2147483648.0) {
      DiErrLog(kDispErrNotFinite, "diSetVuPort");
      return Rec("diSetVuPort").i(vport).done(1);
    }
  }
  DiViewRec& v = pv->vports[vport].view;
  for (int k = 0; k < 4; ++k) v.devRect[k] = static_cast<int32_t>(px[k]);
  pv->curVport = vport;
  CurViewMut();
  return Rec("diSetVuPort").i(vport).r(x0).r(y0).r(x1).r(y1).done(0);
}

int diSetVuRefPnt(const float* p) {
  DiViewRec& v = CurViewMut();
  if (!p) {
    v.refSet = 0;
    return Rec("diSetVuRefPnt").done(0);
  }
  std::memcpy(v.refPnt, p, sizeof v.refPnt);
  v.refSet = 1;
  return Rec("diSetVuRefPnt").pts(3, p, 1).done(0);
}

int diGetVuRefPnt(float p[3]) {
  if (Null("diGetVuRefPnt", {p})) return 1;
  const DiViewRec& v = CurViewMut();
  if (!v.refSet) return 1;
  std::memcpy(p, v.refPnt, sizeof v.refPnt);
  return 0;
}

int diIsVuRefPntSet() { return CurViewMut().refSet != 0; }

int diGetSpcRefPnt(float p[3]) {
  if (Null("diGetSpcRefPnt", {p})) return 1;
  std::memcpy(p, Vs().spcRef, sizeof Vs().spcRef);
  return 0;
}

int diIsSpcRefPnt() { return Vs().spcInUse; }

int diSetSpcRefPnt(const float* p, int inUse) {
  if (p) std::memcpy(Vs().spcRef, p, sizeof Vs().spcRef);
  Vs().spcInUse = inUse != 0;
  return 0;
}

int diGetStdVuMat(int kind, JsMat3* frame) {
  if (Null("diGetStdVuMat", {frame})) return 1;
  // Columns: the view's x (right), y (up) and z (towards the eye) in world.
  static const double k[7][3][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // front: looks along +y
      {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   // back
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},    // top: looks down -z
      {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  // bottom
      {{0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},  // left
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},    // right
      {{0.70710678118654752, -0.70710678118654752, 0},
       {-0.40824829046386302, -0.40824829046386302, 0.81649658092772603},
       {0.57735026918962576, 0.57735026918962576, 0.57735026918962576}},  // isometric
  };
  if (kind < 0 || kind > 6) return DiErrLog(kDispErrRange, "diGetStdVuMat", kind, 6);
  *frame = JsMat3{};
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) frame->m[r][c] = k[kind][c][r];
  frame->ident = kind == 2 ? 1 : 0;
  return 0;
}

int diInqVuDef(int view, DiViewRec* out) {
  if (Null("diInqVuDef", {out})) return 1;
  if (view == -1) {
    *out = DiCurView();
    return 0;
  }
  if (BadVport("diInqVuDef", view)) {
    return 1;
  }
  *out = Pv()->vports[view].view;
  return 0;
}

int diVuLimits(int dim) { return Rec("diVuLimits").i(dim).done(0); }
int diClearActVu() { return Rec("diClearActVu").i(Pv()->curVport).done(0); }

int diDrawVuBorder(int vport, int on) {
  if (BadVport("diDrawVuBorder", vport)) {
    return Rec("diDrawVuBorder").i(vport).i(on).done(1);
  }
  return Rec("diDrawVuBorder").i(vport).i(on).done(0);
}

int diVportBorderSet(int vport) {
  if (BadVport("diVportBorderSet", vport)) {
    return Rec("diVportBorderSet").i(vport).done(1);
  }
  Pv()->activeVport = vport;
  return Rec("diVportBorderSet").i(vport).done(0);
}

int diViewPush() {
  return DiGuard("diViewPush", [&] {
    Vs().pushed.push_back(DiCurView());
    return Rec("diViewPush").done(0);
  });
}

int diViewPop() {
  if (Vs().pushed.empty()) {
    DiErrLog(kDispErrNoSave, "diViewPop");
    return Rec("diViewPop").done(1);
  }
  CurViewMut() = Vs().pushed.back();
  Vs().pushed.pop_back();
  return Rec("diViewPop").done(0);
}

int diViewSetPipe() { return Rec("diViewSetPipe").done(0); }

int diViewAnimChange(const JsMat3* to, const double ext[4]) {
  // Without a screen the animation ends at once in the target view.
  if (to && diSetVuMat(to) != 0) return Rec("diViewAnimChange").done(1);
  if (ext && diSetVuExt(ext) != 0) return Rec("diViewAnimChange").done(1);
  return Rec("diViewAnimChange").done(0);
}

int diZoomAllInit() {
  Vs().measured = false;
  return Rec("diZoomAllInit").done(0);
}

int diZoomAllExt(const double box[6]) {
  if (Null("diZoomAllExt", {box})) return Rec("diZoomAllExt").done(1);
  if (!DiFinite(box, 6)) {
    DiErrLog(kDispErrNotFinite, "diZoomAllExt");
    return Rec("diZoomAllExt").done(1);
  }
  DiViewRec& v = CurViewMut();
  JsMat3 inv;
  if (DiMatInv(v.frame, &inv) != 0) {
    DiErrLog(kDispErrSingular, "diZoomAllExt");
    return Rec("diZoomAllExt").done(1);
  }
  // The box's corners in the view frame give the extent to show.
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  for (int c = 0; c < 8; ++c) {
    const double w[3] = {box[(c & 1) ? 3 : 0], box[(c & 2) ? 4 : 1], box[(c & 4) ? 5 : 2]};
    double l[3];
    DiMatApply(inv, w, l);
    for (int k = 0; k < 3; ++k) {
      if (c == 0 || l[k] < lo[k]) lo[k] = l[k];
      if (c == 0 || l[k] > hi[k]) hi[k] = l[k];
    }
  }
  const double l[3] = {0.5 * (lo[0] + hi[0]), 0.5 * (lo[1] + hi[1]), 0.5 * (lo[2] + hi[2])};
  double w[3];
  DiMatApply(v.frame, l, w);
  for (int i = 0; i < 3; ++i) v.frame.m[i][3] = w[i];
  v.frame.ident = 0;
  const double wpx = v.devRect[2] - v.devRect[0], hpx = v.devRect[3] - v.devRect[1];
  const double aspect = hpx > 0 ? wpx / hpx : 1.0;
  double size = hi[1] - lo[1];
  if (aspect > 0 && (hi[0] - lo[0]) / aspect > size) size = (hi[0] - lo[0]) / aspect;
  v.size = size > 0 ? size * 1.05 : v.size;
  return Rec("diZoomAllExt").pts(3, box, 2).done(0);
}

int diZoomAllExt() {
  if (!Vs().measured) return Rec("diZoomAllExt").done(1);
  // A copy: recording the box may extend the measured extent it came from.
  double b[6];
  std::memcpy(b, Vs().box, sizeof b);
  return diZoomAllExt(b);
}

int diZoomAll(int mode) {
  Rec("diZoomAll").i(mode).done(0);
  return Vs().measured ? diZoomAllExt() : 0;
}

int diInqSheet(int n, char name[32], double* w, double* h) {
  static const struct {
    const char* name;
    double w, h;
  } kSheets[8] = {{"A4", 297, 210},  {"A3", 420, 297},         {"A2", 594, 420},        {"A1", 841, 594},
                  {"A0", 1189, 841}, {"Letter", 279.4, 215.9}, {"Legal", 355.6, 215.9}, {"Tabloid", 431.8, 279.4}};
  if (n < 1 || n > 8) return DiErrLog(kDispErrRange, "diInqSheet", n, 8);
  if (name) std::snprintf(name, 32, "%s", kSheets[n - 1].name);
  if (w) *w = kSheets[n - 1].w;
  if (h) *h = kSheets[n - 1].h;
  return 0;
}

static int InRect(const DiViewRec& v, const float d[2]) {
  return d[0] >= v.devRect[0] && d[0] <= v.devRect[2] && d[1] >= v.devRect[1] && d[1] <= v.devRect[3];
}

int diPntInVu(const float dev[2]) {
  if (Null("diPntInVu", {dev})) return 0;
  const int a = DiSt().answers.pntInVu;
  const int active = Pv()->activeVport;
  return a >= 0 ? a : InRect(Pv()->vports[InVports(active) ? active : 0].view, dev);
}

int diPntInVu2(int vport, const float dev[2]) {
  if (Null("diPntInVu2", {dev}) || BadVport("diPntInVu2", vport)) return 0;
  const int a = DiSt().answers.pntInVu;
  return a >= 0 ? a : InRect(Pv()->vports[vport].view, dev);
}

int diObjToDev3(const double obj[3], double dev[3]) {
  if (Null("diObjToDev3", {obj, dev})) return 1;
  DiObjToDevD(obj, dev);
  return 0;
}

int diObjToDev(const float obj[3], float dev[3]) {
  if (Null("diObjToDev", {obj, dev})) return 1;
  double d[3];
  ObjToDevF(obj, d);
  ToF(d, dev);
  return 0;
}

int diObjToScr(const float obj[3], float scr[3]) {
  if (Null("diObjToScr", {obj, scr})) return 1;
  double d[3], cx, cy;
  ObjToDevF(obj, d);
  Centre(DiCurView(), &cx, &cy);
  const double s = DiViewScale(DiCurView());
  const double r[3] = {d[0] - cx, d[1] - cy, d[2] * s};
  ToF(r, scr);
  return 0;
}

int diObjToScr2(const float obj[3], float scr[3]) {
  if (Null("diObjToScr2", {obj, scr})) return 1;
  double d[3];
  ObjToDevF(obj, d);
  const DiViewRec& v = DiCurView();
  const double r[3] = {d[0] - v.devRect[0], d[1] - v.devRect[1], d[2]};
  ToF(r, scr);
  return 0;
}

int diObjToDevVuId(int view, const float obj[3], float dev[3]) {
  if (Null("diObjToDevVuId", {obj, dev})) return 1;
  if (BadVport("diObjToDevVuId", view)) {
    return 1;
  }
  double o[3], w[3], d[3];
  ToD(obj, o);
  DiMatApply(DiTop(), o, w);
  DiWorldToDev(Pv()->vports[view].view, w, d);
  ToF(d, dev);
  return 0;
}

int diRdevToPln(const float dev[2], float pln[3]) {
  if (Null("diRdevToPln", {dev, pln})) return 1;
  const DiViewRec& v = DiCurView();
  const double s = DiViewScale(v);
  double cx, cy;
  Centre(v, &cx, &cy);
  pln[0] = static_cast<float>((dev[0] - cx) / s);
  pln[1] = static_cast<float>((dev[1] - cy) / s);
  pln[2] = 0;
  return 0;
}

int diDevToPln(const float dev[2], float pln[3]) { return diRdevToPln(dev, pln); }

int diRdevToWld(const float dev[3], float wld[3]) {
  if (Null("diRdevToWld", {dev, wld})) return 1;
  double d[3], w[3];
  ToD(dev, d);
  DiDevToWorld(DiCurView(), d, w);
  ToF(w, wld);
  return 0;
}

int diDevToWld(int x, int y, float wld[3]) {
  const float d[3] = {static_cast<float>(x), static_cast<float>(y), 0};
  return diRdevToWld(d, wld);
}

int diDevToObjDP(const double dev[2], double obj[3]) {
  if (Null("diDevToObjDP", {dev, obj})) return 1;
  const double d[3] = {dev[0], dev[1], 0};
  return DevToObj("diDevToObjDP", d, obj);
}

int diRdevToObj(const float dev[3], float obj[3]) {
  if (Null("diRdevToObj", {dev, obj})) return 1;
  double d[3], o[3];
  ToD(dev, d);
  if (DevToObj("diRdevToObj", d, o) != 0) return 1;
  ToF(o, obj);
  return 0;
}

int diLocToWldDP(const JsMat3* frame, const double loc[3], double wld[3]) {
  if (Null("diLocToWldDP", {frame, loc, wld})) return 1;
  return Frame("diLocToWldDP", *frame, false, loc, wld);
}
int diLocToWldDP(const double loc[3], double wld[3]) { return diLocToWldDP(&DiCurView().frame, loc, wld); }

int diWldToLocDP(const JsMat3* frame, const double wld[3], double loc[3]) {
  if (Null("diWldToLocDP", {frame, wld, loc})) return 1;
  return Frame("diWldToLocDP", *frame, true, wld, loc);
}
int diWldToLocDP(const double wld[3], double loc[3]) { return diWldToLocDP(&DiCurView().frame, wld, loc); }

int diLocToWld(const JsMat3* frame, const float loc[3], float wld[3]) {
  if (Null("diLocToWld", {frame, loc, wld})) return 1;
  double l[3], w[3];
  ToD(loc, l);
  Frame("diLocToWld", *frame, false, l, w);
  ToF(w, wld);
  return 0;
}
int diLocToWld(const float loc[3], float wld[3]) { return diLocToWld(&DiCurView().frame, loc, wld); }

int diWldToLoc(const JsMat3* frame, const float wld[3], float loc[3]) {
  if (Null("diWldToLoc", {frame, wld, loc})) return 1;
  double w[3], l[3];
  ToD(wld, w);
  if (Frame("diWldToLoc", *frame, true, w, l) != 0) return 1;
  ToF(l, loc);
  return 0;
}
int diWldToLoc(const float wld[3], float loc[3]) { return diWldToLoc(&DiCurView().frame, wld, loc); }

int diXformPnt(const JsMat3* m, const double in[3], double out[3]) {
  if (Null("diXformPnt", {m, in, out})) return 1;
  DiMatApply(*m, in, out);
  return 0;
}

int diXformPt2(const JsMat3* m, const float in[2], float out[2]) {
  if (Null("diXformPt2", {m, in, out})) return 1;
  const double i[3] = {in[0], in[1], 0};
  double o[3];
  DiMatApply(*m, i, o);
  out[0] = static_cast<float>(o[0]);
  out[1] = static_cast<float>(o[1]);
  return 0;
}

int diXformPt3(const JsMat3* m, const float in[3], float out[3]) {
  if (Null("diXformPt3", {m, in, out})) return 1;
  double i[3], o[3];
  ToD(in, i);
  DiMatApply(*m, i, o);
  ToF(o, out);
  return 0;
}
int diXformPt3(const float in[3], float out[3]) { return diXformPt3(&DiTop(), in, out); }

int diProjPntPln(const JsMat3* plane, const float dev[2], float uv[2], float wld[3]) {
  if (Null("diProjPntPln", {plane, dev, uv})) return 1;
  const DiViewRec& v = DiCurView();
  const double d[3] = {dev[0], dev[1], 0};
  double p[3];
  DiDevToWorld(v, d, p);
  const double dir[3] = {v.frame.m[0][2], v.frame.m[1][2], v.frame.m[2][2]};
  const double n[3] = {plane->m[1][0] * plane->m[2][1] - plane->m[2][0] * plane->m[1][1],
                       plane->m[2][0] * plane->m[0][1] - plane->m[0][0] * plane->m[2][1],
                       plane->m[0][0] * plane->m[1][1] - plane->m[1][0] * plane->m[0][1]};
  const double o[3] = {plane->m[0][3], plane->m[1][3], plane->m[2][3]};
  const double den = n[0] * dir[0] + n[1] * dir[1] + n[2] * dir[2];
  if (std::fabs(den) < 1e-12) {
    DiErrLog(kDispErrSingular, "diProjPntPln");
    return 1;  // the view looks along the plane
  }
  const double t = (n[0] * (o[0] - p[0]) + n[1] * (o[1] - p[1]) + n[2] * (o[2] - p[2])) / den;
  const double q[3] = {p[0] + t * dir[0], p[1] + t * dir[1], p[2] + t * dir[2]};
  double l[3];
  if (Frame("diProjPntPln", *plane, true, q, l) != 0) return 1;
  uv[0] = static_cast<float>(l[0]);
  uv[1] = static_cast<float>(l[1]);
  if (wld) ToF(q, wld);
  return 0;
}

int diProjPntPln(const JsMat3* plane, const float dev[2], float uv[2]) { return diProjPntPln(plane, dev, uv, nullptr); }

int diOSRViewDepth(int object, const int32_t frame[26]) {
  if (!frame) {
    DiErrLog(kDispErrNullArg, "diOSRViewDepth");
    return Rec("diOSRViewDepth").i(object).done(1);
  }
  Rec r("diOSRViewDepth");
  r.i(object);
  for (int k = 0; k < 7; ++k) r.i(frame[k]);
  return r.done(0);
}

int diOSRWireObj2File(int w, int h, const int* objects, const double box[6], int mode, const char* path) {
  if (Null("diOSRWireObj2File", {path, box})) return Rec("diOSRWireObj2File").done(1);
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
    DiErrLog(kDispErrRange, "diOSRWireObj2File", w <= 0 || w > kMaxImageSide ? w : h, kMaxImageSide);
    return Rec("diOSRWireObj2File").done(1);
  }
  // No renderer runs here: the file gets the image size and a white
  // picture, so that callers find a well-formed image where they asked.
  FILE* f = std::fopen(path, "wb");
  if (!f) {
    DiErrLog(kDispErrWrite, "diOSRWireObj2File", path);
    return Rec("diOSRWireObj2File").t(path).done(1);
  }
  std::fprintf(f, "P6\n%d %d\n255\n", w, h);
  std::vector<unsigned char> row(static_cast<size_t>(w) * 3, 255);
  bool ok = true;
  for (int y = 0; y < h && ok; ++y) ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) DiErrLog(kDispErrWrite, "diOSRWireObj2File", path);
  return Rec("diOSRWireObj2File").i(w).i(h).i(objects ? objects[0] : 0).i(mode).t(path).done(ok ? 0 : 1);
}
