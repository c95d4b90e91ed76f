// Display records per document and the dynamic section.
#include "disp/DispPubVars.h"

#include <cstring>
#include <memory>

#include "disp/DispInt.h"
#include "disp/DispOsr.h"

// Drawing entries that record (DispDraw.cpp).
void DiFillDrawFuncs(DiDrawFuncs* fn);

namespace {

// Both maps use the document pointer as key, with null for the application's records. The records
// live behind unique_ptr, so a pointer handed out by get stays valid while other documents come
// and go, until its own record is released or everything is reset.
struct Store {
  std::map<const JsObjDoc*, std::unique_ptr<YeDispPubVars>> pub;
  std::map<const JsObjDoc*, std::unique_ptr<YeDispPriVars>> pri;
  const JsObjDoc* active = nullptr;
};

// A function-local static is built on first call, so gInit below, or another static initialiser,
// can use the store whatever the initialisation order.
Store& St() {
  static Store s;
  return s;
}

// A private record's render targets go with the record.
void FreeTargets(YeDispPriVars* v) {
  if (!v) return;
  for (YE::OSR::RTDepth*& t : v->rtDepth) {
    YE::OSR::RTDepth::destroy(t);
    t = nullptr;
  }
}

// The start view: looking down -z at the origin, 100 units high, in an
// 800 x 600 window.
DiViewRec StartView() {
  DiViewRec v{};
  v.frame = JgIdentMat3;
  v.size = 100.0;
  v.depth = 1000.0;
  v.devRect[0] = 0;
  v.devRect[1] = 0;
  v.devRect[2] = 800;
  v.devRect[3] = 600;
  return v;
}

}  // namespace

// Clears the whole record first, so only fields with a non-zero start value need a line below; a
// new field that starts at zero needs none.
void YeDispPubVars::reset() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  nVports = 1;
  sectionVport = -1;
  for (int i = 0; i < 12; ++i) {
    drawOrder[i] = i;
    vports[i].view = StartView();
  }
  // Points into this same record, so a plain copy of the record would still refer to the view of
  // the one it was copied from.
  curView = &vports[0].view;
  curMat = JgIdentMat3;
  winW = 800;
  winH = 600;
  winScale[0] = winScale[1] = 1.0f;
  arrowScale = screenScale = 1.0f;
  axisFactor[0] = axisFactor[1] = 1;
  drawOp = 1;
  renderStyle = 4;
  crvQuality = 1.0;
  drawPhase = 2;
  drawContext = 15;
  faceSwitch = 1;
  // The order is x0, x1, y0, y1, so entries 1 and 3 are the far edges and the region starts as the
  // whole 800 x 600 window.
  pickRect[1] = 800;
  pickRect[3] = 600;
  aperture = 5.0f;
  echoOpacity = 100;
  echoColor = {255, 128, 0};
  shdrAmbient = 0.2f;
  shdrDiffuse = 0.8f;
  shdrSpecular = 0.5f;
  shdrShininess = 32.0f;
  DiShdrFaceAtInit(&shdrFaceAt);
  DiShdrDefaultsInit(&shdrDef);
  DiFillDrawFuncs(&fn);
  modelLim[0] = kDiModelLimNone;
  drawDir[2] = 1.0;
  dynSection.toolIdx = -1;
  dynSection.baseIdx = -1;
  for (int k = 0; k < 3; ++k) {
    dynSection.box[2 * k] = -1e6;
    dynSection.box[2 * k + 1] = 1e6;
  }
  rteBoolean = -1;
  triadScale = 1.0f;
  viewScale = 1.0;
  tblScaleX = 1.0f;
  tblScaleY = 1.0f;
  cornerFactor[0] = cornerFactor[1] = 1;
  cornerDivisor[0] = cornerDivisor[1] = 1;
}

namespace {
// The record of key in m, made (start value from init) on first use. Without
// memory for a new one the record made first serves: the application's
// records (key null, the smallest) are made at start-up below.
template <class T, class Init>
T* RecordOf(const char* op, std::map<const JsObjDoc*, std::unique_ptr<T>>& m, const JsObjDoc* key, Init init) {
  auto it = m.find(key);
  if (it != m.end()) return it->second.get();
  try {
    // The block stays owned here until the map takes it, so an exception in init or emplace frees
    // it and leaves no half-made entry.
    auto block = std::make_unique<T>();
    init(*block);
    T* p = block.get();
    m.emplace(key, std::move(block));
    return p;
  } catch (...) {
    DiErrCaught(op);
    return m.empty() ? nullptr : m.begin()->second.get();
  }
}
}  // namespace

// A null doc falls back to the active document, and with none active the key stays null, which
// finds the application's record.
YeDispPubVars* YeDispPubVars::get(const JsObjDoc* doc) {
  Store& s = St();
  return RecordOf("YeDispPubVars::get", s.pub, doc ? doc : s.active, [](YeDispPubVars& v) { v.reset(); });
}

void YeDispPubVars::setActive(const JsObjDoc* doc) {
  St().active = doc;
  // Runs after the switch, so a lookup through get(0) already reaches the newly active record.
  DiSyncMatrix();
}

const JsObjDoc* YeDispPubVars::active() { return St().active; }

// Pointers obtained earlier from get for this document dangle afterwards. If it was the active
// one, get(0) answers the application's record again.
void YeDispPubVars::release(const JsObjDoc* doc) {
  if (!doc) return;  // the application's record stays
  Store& s = St();
  s.pub.erase(doc);
  auto it = s.pri.find(doc);
  if (it != s.pri.end()) {
    // The record holds raw pointers and has no destructor, so the targets must be destroyed before
    // the erase.
    FreeTargets(it->second.get());
    s.pri.erase(it);
  }
  if (s.active == doc) s.active = nullptr;
}

YeDispPriVars* YeDispPriVars::get(const JsObjDoc* doc) {
  Store& s = St();
  return RecordOf("YeDispPriVars::get", s.pri, doc ? doc : s.active, [](YeDispPriVars& v) { v = YeDispPriVars{}; });
}

// Invalidates every record pointer handed out before, then makes the application's records anew so
// that RecordOf has its fallback again.
void DiPubVarsResetAll() {
  Store& s = St();
  s.pub.clear();
  for (auto& e : s.pri) FreeTargets(e.second.get());
  s.pri.clear();
  s.active = nullptr;
  YeDispPubVars::get(nullptr);
  YeDispPriVars::get(nullptr);
}

namespace {
// The application's records exist from start-up.
struct Init {
  Init() {
    YeDispPubVars::get(nullptr);
    YeDispPriVars::get(nullptr);
  }
} gInit;
}  // namespace

// Dynamic section.

int DynSection::isEnabled() { return YeDispPubVars::get(nullptr)->dynSection.enabled != 0; }

void DynSection::setEnabled(int on) {
  YeDispPubVars::get(nullptr)->dynSection.enabled = on != 0;
  Rec("DynSection::setEnabled").i(on).done(0);
}

// One plane that is on suffices to clip. With n = (0, 0, 1) and d = -5, a point at z = 7 gives 2
// and is clipped, while z = 5 gives 0 and is kept.
int DynSection::isClipped(const double p[3]) {
  if (!p) {
    DiErrLog(kDispErrNullArg, "DynSection::isClipped");
    return 0;
  }
  const DiSectionState& s = YeDispPubVars::get(nullptr)->dynSection;
  if (!s.enabled) return 0;
  for (int i = 0; i < 3; ++i) {
    if (!s.planeOn[i]) continue;
    const double* q = s.plane[i];
    if (q[0] * p[0] + q[1] * p[1] + q[2] * p[2] + q[3] > 0) return 1;
  }
  return 0;
}

int DynSection::isClipped(const float p[3]) {
  if (!p) {
    DiErrLog(kDispErrNullArg, "DynSection::isClipped");
    return 0;
  }
  const double d[3] = {p[0], p[1], p[2]};
  return isClipped(d);
}

int DynSection::plane2IsOn(int i) {
  if (i < 0 || i > 2) {
    DiErrLog(kDispErrRange, "DynSection::plane2IsOn", i, 2);
    return 0;
  }
  return YeDispPubVars::get(nullptr)->dynSection.planeOn[i] != 0;
}

// All checks come before the first write, so a refused call leaves the plane as it was. The normal
// is stored unscaled, which is enough for isClipped because it reads only the sign. The section's
// own enabled switch is not touched.
int DynSection::setPlane(int i, const double n[3], double d, int on) {
  if (i < 0 || i > 2) return DiErrLog(kDispErrRange, "DynSection::setPlane", i, 2);
  if (!n) return DiErrLog(kDispErrNullArg, "DynSection::setPlane");
  const double q[4] = {n[0], n[1], n[2], d};
  if (!DiFinite(q, 4)) return DiErrLog(kDispErrNotFinite, "DynSection::setPlane");
  DiSectionState& s = YeDispPubVars::get(nullptr)->dynSection;
  std::memcpy(s.plane[i], q, sizeof q);
  s.planeOn[i] = on != 0;
  return 0;
}

// Records the three on flags in plane order, whether or not the section is enabled.
int DynSection::drawClipPlanes() {
  const DiSectionState& s = YeDispPubVars::get(nullptr)->dynSection;
  Rec r("DynSection::drawClipPlanes");
  for (int i = 0; i < 3; ++i) r.i(s.planeOn[i]);
  return r.done(0);
}

int DynSection::boundingBox(double box[6]) {
  if (!box) return DiErrLog(kDispErrNullArg, "DynSection::boundingBox");
  std::memcpy(box, YeDispPubVars::get(nullptr)->dynSection.box, 6 * sizeof(double));
  return 0;
}

int DynSection_isClipped(const double p[3]) { return DynSection::isClipped(p); }
