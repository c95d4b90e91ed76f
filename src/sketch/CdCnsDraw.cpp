// Drawing and picking the icons of 2D constraints (class 98) and 3D
// constraints (class 193): image lookup with caches, the icon records
// handed to the display, point markers, and the highlight pass.
#include "sketch/CdCnsDraw.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/CdObjClass.h"
#include "access/CdObjLink.h"
#include "access/CdObjMsg.h"
#include "access/CdPathAct.h"
#include "access/CdScope.h"
#include "access/CdTarg.h"
#include "access/CdXform.h"
#include "access/CdXformGet.h"
#include "base/ApBase.h"
#include "sketch/CdCns3.h"
#include "sketch/CdCns3Icon.h"
#include "curve/CdPnt3.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "core/DmFile.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispPass.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "disp/DispView.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispState.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "pick/CdPpath.h"
#include "settings/CdClr.h"
#include "sketch/CnsState.h"

using namespace Halvern::Tarvo::Db;
using PointMsg::ActiveBin;
using PointMsg::CounterHit;
using PointMsg::PickHidden;
using PointMsg::PickPathEntry;
using PointMsg::Rec;

JsCdCnsDrawCalls JgCdCnsDrawCalls{};

namespace {

constexpr int kKinds2 = kCdCns2KindCount;  // the 2D caches' entries (icon numbers 0 to 32)
constexpr int kKinds3 = 20;                // the 3D caches' entries (kinds 0 to 19)
constexpr int kPickTable = 2;              // the pick record's table of pickable classes
constexpr int kStringAttr = 71;            // the sub-kind of the string attributes
constexpr const char* kFixOrigin = "fix_origin";
constexpr int kHostDrawAll = 181;    // host function: non-zero draws an index whatever its mode
constexpr int kEraseMode = 2;        // the display's drawing mode that draws nothing here
constexpr int kPlainColor = 15;      // colour index of a plain icon
constexpr int kMarkerColor = 8;      // colour index of a plain coincidence marker
constexpr uint8_t kMarkerKind = 17;  // the coincidence marker's shape
constexpr int kIconSize = 12;        // icon pixels
constexpr float kIconDepth = 0.001f;
constexpr uint8_t kFlagPick = 1;
constexpr uint8_t kFlagHilite = 2;
constexpr int kHiliteFirst = 1;    // the highlight flag at the start of a highlight pass
constexpr int kHiliteOn = 20;      // the flag once a constraint was drawn in the pass
constexpr int kHilitePoints = 50;  // the flag that also marks the constrained points
constexpr int kLastPathWord = 1;   // the path's last word names the entity

// Icon names of the 2D kinds (by kind, not by icon number).
constexpr const char* kNames2[kKinds2] = {
    "UNKNOW",    "FIX_X", "FIX_Y",   "HOR",     "VER",    "ALI_X",  "ALI_Y",  "PERP",          "TANG",
    "COLIN",     "PARA",  "CONC",    "SYM",     "COCIR",  "FIX_XY", "ON_CRV", "ISECT",         "SYM",
    "EQL_LEN",   "SYM",   "COLIN2",  "COLIN3",  "MID_X",  "MID_Y",  "MID_XY", "COIN_EXPLICIT", "FIX_ENT",
    "COLLINEAR", "PERP",  "PTN_LIN", "PTN_CIR", "PTN_2D", "SYM"};
// Icon names of the 3D kinds.
constexpr const char* kNames3[kKinds3] = {
    "UNKNOW", "DIM",    "ALONG_X", "ALONG_Y", "ALONG_Z", "PERP",   "TANG",          "COLIN",   "PARA",      "CONC",
    "COCIR",  "FIX_XY", "ON_CRV",  "ISECT",   "EQL_LEN", "MID_XY", "COIN_EXPLICIT", "FIX_ENT", "COLLINEAR", "ONPLN"};

// Image families of the 2D caches.
enum Family2 { kPng, kBmp, kHiliteBmp, kHiliteImg, kClr1, kClr2, kClr6, kClrOther, kFamilies2 };
// Image families of the 3D caches.
enum Family3 { k3Png, k3Bmp, kFamilies3 };

char gCache2[kFamilies2][kKinds2][kCdCns2IconPath];
char gCache3[kFamilies3][kKinds3][kCdCns2IconPath];

}  // namespace

void CdCnsIconCacheClear() {
  std::memset(gCache2, 0, sizeof gCache2);
  std::memset(gCache3, 0, sizeof gCache3);
}

namespace {

// The cache entry's path, looked up while it is empty; 1 when found.
int Lookup(char* entry, const char* pattern, const char* name, char* path) {
  path[0] = '\0';
  if (entry[0] == '\0') {
    char file[kCdCns2IconPath];
    std::snprintf(file, sizeof file, pattern, name);
    char found[kCdCns2IconPath] = {};
    if (DmFileFind(file, kCdCns2IconPath, found) != 0 || found[0] == '\0') return kCdCns2IconMissing;
    std::memcpy(entry, found, kCdCns2IconPath);
    entry[kCdCns2IconPath - 1] = '\0';
  }
  std::memcpy(path, entry, kCdCns2IconPath);
  return kCdCns2IconFound;
}

// The cache index of a 2D kind: the kind for 1 to 27, 7 for 28, kind - 1
// for 29 to 33; -1 for a kind without an icon.
int IconNumber(int kind) {
  if (kind < 1 || kind >= kKinds2 || kind == kCdCns2CoinExplicit) return -1;
  if (kind <= 27) return kind;
  return kind == 28 ? kCdCns2Perp : kind - 1;
}

int ClrFamily(int colour) {
  switch (colour) {
    case 1: return kClr1;
    case 2: return kClr2;
    case 6: return kClr6;
    default: return kClrOther;
  }
}

DiColor EnvColor(int index) { return JgColorEnv.color[index & 0xFF]; }

void SetRgb(uint8_t rgb[3], const DiColor& c) {
  rgb[0] = c.r;
  rgb[1] = c.g;
  rgb[2] = c.b;
}

// How an icon or marker is coloured.
struct Look {
  DiColor color;  // the colour
  uint8_t flags;  // kFlagHilite when highlighted
  int colored;    // a highlight or status colour
};

// The 3D image of a kind: PNG when asked and found, else BMP.
int IconFind3(int kind, bool png, char* path) {
  if (kind < 1 || kind >= kKinds3) {
    path[0] = '\0';
    return kCdCns2IconMissing;
  }
  if (png) return Lookup(gCache3[k3Png][kind], "CONS_%s.png", kNames3[kind], path);
  return Lookup(gCache3[k3Bmp][kind], "CONS_%s.bmp", kNames3[kind], path);
}

// Hands each icon of the list to the display's icon entry, with the depth
// test off while drawing; picking, with the pick flag and white, and
// onHit() after each entry that reports a hit.
template <class OnHit>
void IconsOut(int kind, const char* path, const Look& look, const JsCns2IconList& list, int serial, bool pick,
              OnHit onHit) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv || !pv->fn.icon) return;
  DiIconRec r{};
  r.kind = static_cast<uint8_t>(kind);
  r.serial = serial;
  r.path = path;
  r.depth = kIconDepth;
  r.width = kIconSize;
  r.height = kIconSize;
  r.flags = pick ? kFlagPick : look.flags;
  r.rgb[0] = pick ? 255 : look.color.r;
  r.rgb[1] = pick ? 255 : look.color.g;
  r.rgb[2] = pick ? 255 : look.color.b;
  r.one = 1;
  r.colored = pick ? 1 : look.colored;
  if (!pick) diTmpZbufferOff();
  const int n = list.count < 0 ? 0 : list.count > kCns2IconMax ? kCns2IconMax : list.count;
  for (int i = 0; i < n; ++i) {
    const JsCns2Icon& e = list.icons[i];
    r.anchorCls = static_cast<uint8_t>(e.cls & 0xFF);
    r.x = static_cast<float>(e.x);
    r.y = static_cast<float>(e.y);
    r.slot = e.offset;
    r.side = e.side;
    r.angle = e.angle;
    r.screen = e.screen;
    if (pv->fn.icon(&r) != 0 && pick) onHit();
  }
  if (!pick) diTmpZbufferOn();
}

// The colour of a 2D drawing and of the markers: highlight, else status
// (with its show flag), else the plain colour index.
Look Look2(uint8_t code, int plain, int* statusColor) {
  Look l{EnvColor(plain), 0, 0};
  *statusColor = 0;
  if (diDispIsHilite()) {
    diHiliteColorWire(&l.color);
    l.flags = kFlagHilite;
    l.colored = 1;
    return l;
  }
  uint8_t status = 0, base = 0;
  if (JgC2ColorCode && diDecodeClr2in1(code, &status, &base) == 0 && status != 0 && CdClrStatusLookup(code)) {
    *statusColor = status;
    l.color = EnvColor(status);
    l.colored = 1;
  }
  return l;
}

bool Printing() { return JgPrintActive && !CdTargIsShaded(); }

int ClassOf(int idx) { return idx >= 1 ? OmBinObjClassIdx(ActiveBin(), idx) : -1; }

// An entity the highlight must not reach: the constraint itself, or
// another constraint (two naming each other would never end).
bool NoHighlight(int e, int self) {
  if (e == self) return true;
  const int cls = ClassOf(e);
  return cls == kCdClsCns2 || cls == kCdClsCns3;
}

// The path of a pick-path object (class 82); false when it is none or its
// path cannot be read.
bool PathOf(int e, JsPickPath* path) {
  if (ClassOf(e) != kCdClsPpath) return false;
  return CdPpathInqPpath(e, path) == 0 && path->count >= 2;
}

// Runs fn(last entity) in the bin the path leads to, the component made
// active for display, the display matrix and the active bin put back on
// every way out. 1 when the path cannot be entered.
template <class F>
int AlongPath(const JsPickPath& path, F fn) {
  CdOmBinScopeRestore bin;
  if (diMatSave() != 0) return 1;
  struct MatBack {
    ~MatBack() {
      diMatRestore();
      DspSetMat();
    }
  } back;
  if (CdPickPathActForDisplay(path.count - kLastPathWord, path.ent) != 0) return 1;
  return fn(path.ent[path.count - 1]);
}

// A key point of entity e (point id id) in the coordinates of the active
// bin: through its path, transformed by the component's placement. 1 when
// it cannot be evaluated.
int KeyPoint(int e, int id, double p[3]) {
  p[0] = p[1] = p[2] = 0.0;
  JsPickPath path{};
  if (PathOf(e, &path)) {
    return AlongPath(path, [&](int last) {
      JsObjHandle h{last, nullptr, 0};
      if (CdObjPntCrit(&h, id, p) != 0) return 1;
      JsMat3 m{};
      if (CdXformGet(1, &m) != 0) return 1;
      CdXformPnt(&m, p);
      return 0;
    });
  }
  JsObjHandle h{e, nullptr, 0};
  return e >= 1 && CdObjPntCrit(&h, id, p) == 0 ? 0 : 1;
}

// Draws a coincidence marker at p in the look's colour, when the display
// mode allows it: modes 1 and 8, or render mode 2; outside mode 8 only
// inside the view. Dim 2 through the 2D marker entry, 3 the 3D one.
void Marker(const double p[3], int dim, const Look& look) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return;
  const int mode = pv->entityDrawMode;
  if (mode != 1 && mode != 8 && JgDispPassVars.renderMode != 2) return;
  if (mode != 8) {
    const float obj[3] = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
    float dev[3] = {};
    if (diObjToDev(obj, dev) != 0 || !diPntInVu(dev)) return;
  }
  if (dim == 2) {
    DiMarker2Rec r{};
    SetRgb(r.rgb, look.color);
    r.kind = kMarkerKind;
    r.width = 1;
    r.x = static_cast<float>(p[0]);
    r.y = static_cast<float>(p[1]);
    if (pv->fn.marker2) pv->fn.marker2(&r);
    return;
  }
  DiMarkerRec r{};
  SetRgb(r.rgb, look.color);
  r.kind = kMarkerKind;
  r.width = 1;
  r.x = static_cast<float>(p[0]);
  r.y = static_cast<float>(p[1]);
  r.z = static_cast<float>(p[2]);
  if (pv->fn.marker) pv->fn.marker(&r);
}

// The entity and point id a 2D coincidence marker sits on: entity 1 (id 1),
// or entity 2 (id 2) when entity 1 is a pick path and entity 2 is not.
void CoinAnchor(const JsCdCns2& r, int* e, int* id) {
  *e = r.ents[0];
  *id = 1;
  if (ClassOf(r.ents[0]) == kCdClsPpath && ClassOf(r.ents[1]) != kCdClsPpath) {
    *e = r.ents[1];
    *id = 2;
  }
}

// The constrained points a highlight with flag 50 marks: {entity slot,
// point id} pairs, slot -1 for none.
struct MarkSlots {
  int first[2];
  int second[2];
};
MarkSlots MarksOf(int kind) {
  MarkSlots m{{-1, 1}, {-1, 2}};
  switch (kind) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 14:
    case 22:
    case 23:
    case 24: m.first[0] = 0; break;
    case 9:
    case 11:
    case 12:
    case 13:
    case 15:
    case 32: m.first[0] = 1; break;
    case 16: m.first[0] = 2; break;
    case 20:
    case 21:
      m.first[0] = 2;
      m.first[1] = 3;
      m.second[0] = 3;
      m.second[1] = 4;
      break;
    default: break;
  }
  switch (kind) {
    case 5:
    case 6:
    case 22:
    case 23:
    case 24: m.second[0] = 1; break;
    case 12:
    case 32: m.second[0] = 2; break;
    default: break;
  }
  return m;
}

// The temporary axis of a 2D sketch (vertical or horizontal) made in slot
// 0, sent the message and deleted again; the active bin put back.
int AxisMsg(bool vertical, JsObjMsg* msg) {
  ActiveSlotScope slot0(0);
  JsCdPnt3 axis{};
  axis.dir[vertical ? 1 : 0] = 1.0;  // at the origin, along x or y
  axis.owner = -1;
  int idx = -1;
  if (CdPnt3Create(&axis, nullptr, &idx) != 0 || idx < 1) return 1;
  const int st = OmDocObjMsgIdx(JgOm, ActiveBin(), idx, msg);
  JsObjHandle h{idx, nullptr, 0};
  OmDocNetDel(JgOm, ActiveBin(), &h);
  return st;
}

// The message to one bound entity: a real object directly, a pick-path
// object through its path (its last entity), an axis code as a temporary
// axis. Constraints, the constraint itself and empty slots are passed over.
void HighlightEntity(const JsCdCns2* r2, int e, int self, JsObjMsg* msg) {
  if (e >= 1) {
    if (NoHighlight(e, self)) return;
    JsPickPath path{};
    if (PathOf(e, &path)) {
      AlongPath(path, [&](int last) {
        const int cls = ClassOf(last);
        if (cls == kCdClsCns2 || cls == kCdClsCns3) return 0;
        return OmDocObjMsgIdx(JgOm, ActiveBin(), last, msg);
      });
      return;
    }
    OmDocObjMsgIdx(JgOm, ActiveBin(), e, msg);
    return;
  }
  if (!r2) return;  // the 3D sketch's axis codes are not drawn here
  if (e == kCdCns2AxisH && (r2->ids[2] == -1 || r2->ids[2] == -2)) {
    AxisMsg(r2->ids[2] == -2, msg);
  } else if (e == kCdCns2AxisV) {
    AxisMsg(true, msg);
  }
}

// The highlight flag of a pass: 1 becomes 20; true when it is then 20 or 50.
bool HighlightPass() {
  if (JgCdActHighLightFlag == kHiliteFirst) JgCdActHighLightFlag = kHiliteOn;
  return JgCdActHighLightFlag == kHiliteOn || JgCdActHighLightFlag == kHilitePoints;
}

void Highlight2(JsObjHandle* h, const JsCdCns2& r, JsObjMsg* msg) {
  if (!HighlightPass()) return;
  for (int e : r.ents) HighlightEntity(&r, e, h->idx, msg);
  if (r.kind == kCdCns2PtnLin || r.kind == kCdCns2PtnCir || r.kind == kCdCns2Ptn2D) {
    int cnt1 = 0, cnt2 = 0, grp = 0;
    int* inst = nullptr;
    JsObjHandle self{h->idx, nullptr, 0};
    if (CdCns2GetPtnIdx(&self, &grp, &cnt1, &cnt2, &inst) == 0 && inst) {
      int count = cnt1 * cnt2 - 1;
      CdMemArrScopeFree release(&inst, &count);
      for (int k = 0; k < count; ++k) HighlightEntity(&r, inst[k], h->idx, msg);
    }
  }
  if (JgCdActHighLightFlag != kHilitePoints) return;
  int status = 0;
  const Look look = Look2(r.at.color, kMarkerColor, &status);
  const MarkSlots m = MarksOf(r.kind);
  for (const int* slot : {m.first, m.second}) {
    if (slot[0] < 0) continue;
    double p[3];
    if (KeyPoint(r.ents[slot[0]], slot[1], p) == 0) Marker(p, 2, look);
  }
}

// The 2D coincidence marker.
void CoinMarker2(const JsCdCns2& r) {
  int e = -1, id = 1;
  CoinAnchor(r, &e, &id);
  double p[3];
  if (KeyPoint(e, id, p) != 0) return;
  int status = 0;
  Marker(p, 2, Look2(r.at.color, kMarkerColor, &status));
}

// The host's answer for an index (-1 without the host function).
int HostDrawAll(int idx) {
  ApBaseFunc f = ApBaseGetFunction(ApBase(kHostDrawAll));
  if (!f) return -1;
  return ApBaseCast<int(int)>(f)(idx) != 0 ? 1 : 0;
}

bool HasFixOrigin(JsObjHandle* h) {
  JsObjHandle s{h->idx, nullptr, 0};
  return OmObjHasString(&s, kStringAttr, kFixOrigin) != 0;
}

bool Admits(const JsPickRec* rec, int cls) {
  const uint8_t* pickable = rec->classTables ? rec->classTables[kPickTable] : nullptr;
  return pickable && pickable[cls];
}

// The pick record of a pick message; null when the handle, its object or
// the message is missing too.
JsPickRec* PickArgs(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !msg) return nullptr;
  return reinterpret_cast<JsPickRec*>(msg->arg1);
}

int Callback(JsObjHandle* h, JsObjMsg* msg, JsPickRec* rec) { return rec->test ? rec->test(h, msg) : 0; }

// The distance of a NURBS curve's first and last control points; -1 when
// it has none.
double EndsApart(const JsNurbCurv& c) {
  const int dim = c.stride - (c.rational ? 1 : 0);
  if (!c.cps || c.ncp < 2 || dim < 2 || dim > 3) return -1.0;
  const double* a = c.cps;
  const double* b = c.cps + static_cast<size_t>(c.ncp - 1) * c.stride;
  const double wa = c.rational && a[dim] != 0 ? a[dim] : 1.0;
  const double wb = c.rational && b[dim] != 0 ? b[dim] : 1.0;
  double s = 0;
  for (int k = 0; k < dim; ++k) {
    const double d = b[k] / wb - a[k] / wa;
    s += d * d;
  }
  return std::sqrt(s);
}

}  // namespace

int CdCns2IconFind(int kind, int mode, char* path) {
  if (!path) return DbErrLog(kDbErrNullArg, "CdCns2IconFind"), kCdCns2IconMissing;
  path[0] = '\0';
  const int n = IconNumber(kind);
  if (n < 0) return kCdCns2IconMissing;
  const char* name = kNames2[kind];
  switch (mode) {
    case kCdCns2IconPlain:
      if (JgDispTransIcon) return Lookup(gCache2[kPng][n], "CONS_%s.png", name, path);
      return Lookup(gCache2[kBmp][n], "CONS_%s.bmp", name, path);
    case kCdCns2IconHilite: return Lookup(gCache2[kHiliteBmp][n], "CONS_%s.bmp", name, path);
    case kCdCns2IconHiliteImg: return Lookup(gCache2[kHiliteImg][n], "HIGHLIGHT_CONS_%s.bmp", name, path);
    default: return kCdCns2IconMissing;
  }
}

int CdCns2IconFindClr(int kind, int colour, char* path, uint8_t rgb[3]) {
  if (!path || !rgb) return DbErrLog(kDbErrNullArg, "CdCns2IconFindClr"), kCdCns2IconMissing;
  path[0] = '\0';
  SetRgb(rgb, EnvColor(colour));
  const int n = IconNumber(kind);
  if (n < 0) return kCdCns2IconMissing;
  return Lookup(gCache2[ClrFamily(colour)][n], "CONS_%s.bmp", kNames2[kind], path);
}

int CdCns2IconDraw(const JsCdCns2* rec, const JsCns2IconList* list, int serial) {
  if (!rec || !list) return DbErrLog(kDbErrNullArg, "CdCns2IconDraw");
  if (Printing()) return 0;
  int status = 0;
  Look look = Look2(rec->at.color, kPlainColor, &status);
  char path[kCdCns2IconPath];
  int found = kCdCns2IconMissing;
  if (look.flags & kFlagHilite) {
    found = CdCns2IconFind(rec->kind, kCdCns2IconHilite, path);
  } else if (status != 0) {
    uint8_t rgb[3];
    found = CdCns2IconFindClr(rec->kind, status, path, rgb);
    look.color = DiColor{rgb[0], rgb[1], rgb[2]};
  } else {
    found = CdCns2IconFind(rec->kind, kCdCns2IconPlain, path);
  }
  if (found != kCdCns2IconFound) return 1;
  IconsOut(rec->kind, path, look, *list, serial, false, [] {});
  return 0;
}

int CdCns2SmallSkip(const JsCdCns2* rec) {
  if (!rec) return 0;
  for (int e : rec->ents) {
    if (e < 1) continue;
    JsObjHandle h{e, nullptr, 0};
    if (ClassOf(e) == kCdClsPent) {
      if (!JgCdCnsDrawCalls.pentIsRefDtm) {
        DbErrLog(kDbErrNoService, "CdCns2SmallSkip: reference datum test");
      } else if (JgCdCnsDrawCalls.pentIsRefDtm(&h)) {
        continue;
      }
    }
    JsObjWire w{};
    if (CdObjGetWire(&h, &w) != 0) return 1;
    double size = -1.0;
    int code = 24;
    switch (w.cls) {
      case kCdClsLine2: size = std::hypot(w.v[2] - w.v[0], w.v[3] - w.v[1]); break;
      case kCdClsLine3:
        size = std::sqrt((w.v[3] - w.v[0]) * (w.v[3] - w.v[0]) + (w.v[4] - w.v[1]) * (w.v[4] - w.v[1]) +
                         (w.v[5] - w.v[2]) * (w.v[5] - w.v[2]));
        break;
      case kCdClsCircle2:
        size = w.v[2];
        code = 12;
        break;
      case kCdClsArc2:
        size = w.v[0];
        code = 12;
        break;
      case kCdClsCircle3:
      case kCdClsArc3:
        size = w.v[16];
        code = 12;
        break;
      case kCdClsNurbCurve:
      case kCdClsIcurv: size = EndsApart(w.crv); break;
      default: break;
    }
    if (size >= 0 && diDispSkipSmall(size, code)) return 1;
  }
  return 0;
}

int CdCns2Disp(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !msg) return DbErrLog(kDbErrNullArg, "CdCns2 draw");
  try {
    const JsCdCns2 r = *Rec<JsCdCns2>(h);
    const int host = HostDrawAll(h->idx);
    if (host != 1 && !diDispIsVisible(static_cast<int8_t>(r.at.last))) return 0;
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (r.kind == kCdCns2None || r.kind >= kCdCns2KindCount) return 0;
    if (pv && pv->entityDrawMode == kEraseMode) return 0;
    if (HasFixOrigin(h)) return 0;
    JsCns2IconList list{};
    if (CdCns2IconPlace(h->idx, &list) != 0) return 0;
    if (host == 0 && CdCns2SmallSkip(&r)) return 0;
    const int serial = list.count > 1 ? CdCns2IconSerial(r.kind, h->idx) : 0;
    if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
    int st = 0;
    if (r.kind == kCdCns2CoinExplicit) {
      CoinMarker2(r);
    } else {
      st = CdCns2IconDraw(&r, &list, serial);
    }
    if (st == 0) Highlight2(h, r, msg);
    return 0;
  } catch (...) {
    return DbErrCaught("CdCns2 draw");
  }
}

int CdCns2Pick(JsObjHandle* h, JsObjMsg* msg) {
  JsPickRec* rec = PickArgs(h, msg);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdCns2 method 25");
  try {
    const JsCdCns2 r = *Rec<JsCdCns2>(h);
    if (PickHidden(r.at.last) || !Admits(rec, kCdCns2Class)) return 0;
    if (r.kind == kCdCns2None || r.kind >= kCdCns2KindCount || HasFixOrigin(h)) return 0;
    if (!rec->cntCheck && CdCns2SmallSkip(&r)) return 0;
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (!pv) return 0;
    const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
    if (r.kind == kCdCns2CoinExplicit) {
      PickPathEntry entry(rec, h->idx, c0, c1);
      if (!entry.ok()) return 1;
      int e = -1, id = 1;
      CoinAnchor(r, &e, &id);
      double p[3];
      if (KeyPoint(e, id, p) != 0) return 0;
      DiMarker2Rec m{};
      m.flag = kFlagPick;
      m.kind = kMarkerKind;
      m.x = static_cast<float>(p[0]);
      m.y = static_cast<float>(p[1]);
      const bool hit = (pv->fn.marker2 && pv->fn.marker2(&m) != 0) || CounterHit(rec, pv, c0, c1);
      return hit ? Callback(h, msg, rec) : 0;
    }
    const int mode = JgCdActHighLightFlag == kHilitePoints || static_cast<int8_t>(r.at.last) >= 1 ? kCdCns2IconHiliteImg
                                                                                                  : kCdCns2IconPlain;
    char path[kCdCns2IconPath];
    if (CdCns2IconFind(r.kind, mode, path) != kCdCns2IconFound) return 0;
    PickPathEntry entry(rec, h->idx, c0, c1);
    if (!entry.ok()) return 1;
    JsCns2IconList list{};
    if (CdCns2IconPlace(h->idx, &list) != 0) return 0;
    const int serial = list.count > 1 ? CdCns2IconSerial(r.kind, h->idx) : 0;
    int st = 0;
    bool hit = false;
    IconsOut(r.kind, path, Look{}, list, serial, true, [&] {
      hit = true;
      st = Callback(h, msg, rec);
    });
    if (!hit && CounterHit(rec, pv, c0, c1)) st = Callback(h, msg, rec);
    return st;
  } catch (...) {
    return DbErrCaught("CdCns2 method 25");
  }
}

int CdCns2IconPrep(JsObjHandle* h, JsObjMsg*) {
  if (!h || !h->obj) return DbErrLog(kDbErrNullArg, "CdCns2 method 113");
  try {
    const JsCdCns2 r = *Rec<JsCdCns2>(h);
    if (!diDispIsVisible(static_cast<int8_t>(r.at.last))) return 0;
    if (r.kind < 1 || r.kind > 32 || r.kind == kCdCns2CoinExplicit || HasFixOrigin(h)) return 0;
    JsCns2IconList list{};
    CdCns2IconPlace(h->idx, &list);
    return 0;
  } catch (...) {
    return DbErrCaught("CdCns2 method 113");
  }
}

namespace {

// The 3D placement (the list cleared first); 1 when it fails.
int Place3(int idx, JsCns2IconList* list) {
  *list = JsCns2IconList{};
  return CdCns3IconPlace(idx, list) != 0 ? 1 : 0;
}

// The colour of a 3D drawing: highlight, else the status colour of the
// code (no show flag asked), else colour 15.
Look Look3(uint8_t code) {
  Look l{EnvColor(kPlainColor), 0, 0};
  if (diDispIsHilite()) {
    diHiliteColorWire(&l.color);
    l.flags = kFlagHilite;
    l.colored = 1;
    return l;
  }
  uint8_t status = 0, base = 0;
  CdClrDecode(&status, &base, code);
  if (JgC2ColorCode && code >= 20 && status != 0) {
    l.color = EnvColor(status);
    l.colored = 1;
  }
  return l;
}

}  // namespace

int CdCns3Disp(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !msg) return DbErrLog(kDbErrNullArg, "CdCns3 draw");
  try {
    const JsCdCns3 r = *Rec<JsCdCns3>(h);
    if (!diDispIsVisible(static_cast<int8_t>(r.at.last))) return 0;
    if (r.kind < 1 || r.kind > 32) return 0;
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (pv && pv->entityDrawMode == kEraseMode) return 0;
    if (HasFixOrigin(h)) return 0;
    // Kinds 20 to 32 pass the checks but have no icon: nothing is looked up.
    if (r.kind > kCdCns3OnPln) return 0;
    const Look look = Look3(r.at.color);
    if (r.kind == kCdCns3CoinExplicit) {
      double p[3];
      JsObjHandle e{r.ents[0], nullptr, 0};
      if (r.ents[0] >= 1 && CdObjPntCrit(&e, r.ids[0], p) == 0) Marker(p, 3, look);
    } else {
      JsCns2IconList list{};
      if (Place3(h->idx, &list) != 0) return 1;
      char path[kCdCns2IconPath];
      if (IconFind3(r.kind, JgDispTransIcon && !look.colored, path) != kCdCns2IconFound) return 1;
      IconsOut(r.kind, path, look, list, 0, false, [] {});
    }
    if (HighlightPass())
      for (int e : r.ents) HighlightEntity(nullptr, e, h->idx, msg);
    return 0;
  } catch (...) {
    return DbErrCaught("CdCns3 draw");
  }
}

int CdCns3Pick(JsObjHandle* h, JsObjMsg* msg) {
  JsPickRec* rec = PickArgs(h, msg);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdCns3 method 25");
  try {
    const JsCdCns3 r = *Rec<JsCdCns3>(h);
    if (PickHidden(r.at.last) || !Admits(rec, kCdCns3Class) || HasFixOrigin(h)) return 0;
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (!pv) return 0;
    const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
    PickPathEntry entry(rec, h->idx, c0, c1);
    if (!entry.ok()) return 1;
    if (r.kind == kCdCns3CoinExplicit) {
      double p[3];
      JsObjHandle e{r.ents[0], nullptr, 0};
      if (r.ents[0] < 1 || CdObjPntCrit(&e, r.ids[0], p) != 0) return 0;
      DiMarkerRec m{};
      m.flag = kFlagPick;
      m.kind = kMarkerKind;
      m.x = static_cast<float>(p[0]);
      m.y = static_cast<float>(p[1]);
      m.z = static_cast<float>(p[2]);
      const bool hit = (pv->fn.markerPick && pv->fn.markerPick(&m) != 0) || CounterHit(rec, pv, c0, c1);
      return hit ? Callback(h, msg, rec) : 0;
    }
    if (r.kind < 1 || r.kind > kCdCns3OnPln) return 0;
    char path[kCdCns2IconPath];
    if (IconFind3(r.kind, false, path) != kCdCns2IconFound) return 0;
    JsCns2IconList list{};
    if (Place3(h->idx, &list) != 0) return 0;
    bool hit = false;
    IconsOut(r.kind, path, Look{}, list, 0, true, [&] {
      hit = true;
      Callback(h, msg, rec);
    });
    if (!hit && CounterHit(rec, pv, c0, c1)) Callback(h, msg, rec);
    return 0;
  } catch (...) {
    return DbErrCaught("CdCns3 method 25");
  }
}
