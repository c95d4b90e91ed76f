// The 3D point object (class 78): creating a point from a command's input,
// and the operations that read and change one.
#include "curve/CdPnt3.h"

#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/CdAccessState.h"
#include "access/CdObjState.h"
#include "access/CdObjVar.h"
#include "access/CdTargName.h"
#include "access/CdUid.h"
#include "base/ApBase.h"
#include "curve/CdPnt3Eval.h"
#include "curve/CdPnt3Int.h"
#include "core/JkGlobals.h"
#include "core/JkStr.h"
#include "display/CdDispAttr.h"
#include "geom/GeomTol.h"
#include "input/InData.h"
#include "input/InpDebug.h"
#include "input/JkInpEnt.h"
#include "om/OmArray.h"
#include "om/OmLbl.h"
#include "pick/CdPickParent.h"
#include "pick/CdPpath.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Pnt3;

int JgLowestQualityMatch = 4;

namespace {

int gDispMarker = 0;  // the marker drawing switch of the display pass

constexpr int kVarCrvSegs = 162;  // a curve's segment count
constexpr float kEndStart = 0.0f, kEndEnd = 100000.0f;
constexpr float kFracMark = 0.0001f;  // added to a fraction kept in the third parameter
constexpr int kPickKindMax = 39;

// Per type: the text (message), the criticality class, the input type.
struct TypeRow {
  int text;
  int crit;
  int input;
};
constexpr TypeRow kTypes[kCdPnt3TypeMax + 1] = {
    {349, 0, 0}, {350, 1, 1}, {351, 2, 2}, {352, 2, 3},  {353, 1, 4},  {169, 3, 0},   {355, 3, 0},
    {356, 3, 0}, {357, 2, 3}, {358, 3, 9}, {359, 3, 10}, {349, 0, 11}, {1619, 0, 12}, {1620, 0, 13},
};

const TypeRow* TypeOf(const R& r) { return r.type >= 0 && r.type <= kCdPnt3TypeMax ? &kTypes[r.type] : nullptr; }

// The distance below which a position counts as lying on its curve.
double OnCurveTol() { return TolPointMax(); }

// Deletes what a failed create made (index above 0 only).
void DropIdx(int idx) {
  if (idx >= 1) OmDocObjDelIdx(JgOm, Bin(), idx);
}

// Create step 4: a point at neither end of a curve named by the label keeps
// the curve's segment count and, when it lies on the curve, its fraction.
void CurveFraction(R& r, const int32_t* label) {
  const int end = static_cast<int>(r.par[0]);
  if (end == static_cast<int>(kEndStart) || end == static_cast<int>(kEndEnd)) return;
  ActiveSlotScope prj(0);
  if (prj.status() != 0) return;
  int segs = 0;
  if (CdObjVarGetIdx(label[1], kVarCrvSegs, &segs) != 0 || segs <= 0) return;
  r.par[2] = -1.0f;
  r.par[1] = static_cast<float>(segs);
  double frac = 0.0, dist = 0.0;
  if (CdPnt2Frac(r.p[0], r.p[1], r.p[2], label[1], &frac, &dist) == 0 && dist < OnCurveTol())
    r.par[2] = static_cast<float>(frac) + kFracMark;
}

}  // namespace

namespace Halvern::Tarvo::Db::Pnt3 {

int ApCall(int n, JsObjHandle* h) {
  ApBaseFunc f = ApBaseGetFunction(ApBase(n));
  if (!f) return 0;
  const int st = ApBaseCast<int(JsObjHandle*)>(f)(h);
  if (OmUpdHandle(h) != 0) return 1;
  return st;
}

}  // namespace Halvern::Tarvo::Db::Pnt3

int CdPnt3Create(JsCdPnt3* data, const char* name, int* index) {
  if (!data || !index) return DbErrLog(kDbErrNullArg, "CdPnt3Create");
  *index = -1;
  int made = -1;  // the string object made for the name
  try {
    R r{};
    std::memcpy(r.p, data->p, sizeof r.p);
    std::memcpy(r.dir, data->dir, sizeof r.dir);
    std::memcpy(r.par, data->par, sizeof r.par);
    r.owner = data->owner > 0 ? data->owner : -1;
    r.type = static_cast<int8_t>(data->type & 0xff);
    r.marker = data->marker;
    r.subKind = static_cast<int8_t>(data->subKind);
    r.flags = data->flags;
    r.dirKind = data->dirKind;
    r.external = data->external;
    r.inpOpt = data->inpOpt;
    r.ppath = data->ppath > 0 ? data->ppath : -1;
    r.corner = data->corner;
    r.appFlag = data->appFlag;
    r.pickKind = data->pickKind;
    r.item = data->item;
    r.pick1 = data->pick1;
    r.pick2 = data->pick2;
    r.view = -1;
    r.version = JgFtrRegen ? JgFtrVersion : JgCadVersion;
    r.at = JgCdRefPntAt;
    r.at.lineType = 7;
    if (r.type == kCdPnt3Uid) {
      if (CdObjUidIdx(data->owner, &r.refUid) != 0) return 1;
      r.owner = -1;
    }
    if (name && name[0] != '\0') {
      if (OmStringCreate(name, 0, &made) != 0) return 1;
      r.owner = made;
    }
    const int32_t* label = data->label;
    if (r.type == kCdPnt3CrvEnd && label && label[0] == -1 && label[1] > 0) CurveFraction(r, label);
    int idx = -1;
    if (PointMsg::AddRecord(kCdPnt3Class, kCdPnt3Revision, &r, kSize, &idx) != 0) {
      DropIdx(made);
      return 1;
    }
    JsObjHandle h{idx, nullptr, 0};
    int st = label ? OmLblSet(&h, label) : 0;
    if (st == 0 && data->dirKind != 0) {
      CdPnt3IdSave();
      st = CdObjRegen(&h);
      CdPnt3IdRestore();
    }
    if (st != 0) {
      DropIdx(idx);
      DropIdx(made);
      return 1;
    }
    *index = idx;
    return 0;
  } catch (...) {
    DropIdx(made);
    return DbErrCaught("CdPnt3Create");
  }
}

int CdPnt3InqXyz(JsObjHandle* h, double xyz[3]) {
  if (!xyz) return DbErrLog(kDbErrNullArg, "CdPnt3InqXyz");
  if (Check(h, "CdPnt3InqXyz") != 0 || ApCall(kCdPnt3ApFnRefresh, h) != 0) return 1;
  std::memcpy(xyz, Rec(h)->p, 3 * sizeof(double));
  return 0;
}

int CdPnt3InqXy(JsObjHandle* h, double xy[2]) {
  if (!xy) return DbErrLog(kDbErrNullArg, "CdPnt3InqXy");
  if (Check(h, "CdPnt3InqXy") != 0 || ApCall(kCdPnt3ApFnRefresh, h) != 0) return 1;
  std::memcpy(xy, Rec(h)->p, 2 * sizeof(double));
  return 0;
}

int CdPnt3SetXyz(JsObjHandle* h, const double xyz[3]) {
  if (!xyz) return DbErrLog(kDbErrNullArg, "CdPnt3SetXyz");
  if (CheckTouch(h, "CdPnt3SetXyz") != 0) return 1;
  std::memcpy(Rec(h)->p, xyz, 3 * sizeof(double));
  return 0;
}

int CdPnt3GetDir(JsObjHandle* h, double dir[3]) {
  if (Check(h, "CdPnt3GetDir") != 0) return 1;
  if (dir) std::memcpy(dir, Rec(h)->dir, 3 * sizeof(double));
  return 0;
}

int CdPnt3InqDx(JsObjHandle* h, double dir[3]) {
  if (!dir) return DbErrLog(kDbErrNullArg, "CdPnt3InqDx");
  return CdPnt3GetDir(h, dir);
}

int CdPnt3SetDir(JsObjHandle* h, const double dir[3]) {
  if (!dir) return DbErrLog(kDbErrNullArg, "CdPnt3SetDir");
  if (CheckTouch(h, "CdPnt3SetDir") != 0) return 1;
  std::memcpy(Rec(h)->dir, dir, 3 * sizeof(double));
  return 0;
}

int CdPnt3SetIsDir(JsObjHandle* h, uint8_t kind) {
  if (CheckTouch(h, "CdPnt3SetIsDir") != 0) return 1;
  Rec(h)->dirKind = kind;
  Rec(h)->type = kCdPnt3Dir;
  return 0;
}

int CdPnt3IsDir(JsObjHandle* h) { return Quiet(h) != 0 ? 0 : Rec(h)->dirKind; }

int CdPnt3FlipReversedFlag(JsObjHandle* h) {
  if (CheckTouch(h, "CdPnt3FlipReversedFlag") != 0) return 1;
  Rec(h)->flags ^= kCdPnt3FlagReversed;
  return 0;
}

int CdPnt3IsLinkLost(JsObjHandle* h) { return Quiet(h) != 0 ? 0 : Rec(h)->lost & 1; }
int CdPnt3IsExternal(JsObjHandle* h) { return Quiet(h) != 0 ? 0 : Rec(h)->external; }
int CdPnt3HiEnt(JsObjHandle* h) { return Quiet(h) != 0 ? 0 : Rec(h)->flags & kCdPnt3FlagHiEnt; }

int CdPnt3IsFree(JsObjHandle* h) {
  if (Quiet(h) != 0) return 0;
  return (Rec(h)->lost & 1) != 0 || Rec(h)->type == kCdPnt3Free ? 1 : 0;
}

int CdPnt3InqHiVu(JsObjHandle* h, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPnt3InqHiVu");
  if (Check(h, "CdPnt3InqHiVu") != 0) return 1;
  *out = Rec(h)->view >= 1 && (Rec(h)->flags & kCdPnt3FlagHiView) != 0 ? 1 : 0;
  return 0;
}

int CdPnt3InqProm(JsObjHandle* h, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPnt3InqProm");
  if (Check(h, "CdPnt3InqProm") != 0) return 1;
  *out = (Rec(h)->flags & kCdPnt3FlagNotProm) == 0 ? 1 : 0;
  return 0;
}

int CdPnt3SetProm(JsObjHandle* h, int on) {
  if (Check(h, "CdPnt3SetProm") != 0) return 1;
  uint8_t& f = Rec(h)->flags;
  f = on ? static_cast<uint8_t>(f & ~kCdPnt3FlagNotProm) : static_cast<uint8_t>(f | kCdPnt3FlagNotProm);
  return 0;
}

int CdPnt3InqInst(JsObjHandle* h, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPnt3InqInst");
  if (Check(h, "CdPnt3InqInst") != 0) return 1;
  *out = Rec(h)->flags & kCdPnt3FlagInst;
  return 0;
}

int CdPnt3Marker(JsObjHandle* h, int marker) {
  if (Check(h, "CdPnt3Marker") != 0) return 1;
  Rec(h)->marker = static_cast<uint8_t>(marker);
  if (marker != 0) Rec(h)->flags &= kCdPnt3FlagInst;
  return 0;
}

int CdPnt3SetDispMarker(int on) {
  gDispMarker = on;
  return 0;
}

int CdPnt3DispMarkerIs() { return gDispMarker; }

int CdPnt3SetId(JsObjHandle* h, int id) {
  if (CheckTouch(h, "CdPnt3SetId") != 0) return 1;
  Rec(h)->id = id;
  return 0;
}

int CdPnt3SetPath(JsObjHandle* h, int* path) {
  if (!path) return DbErrLog(kDbErrNullArg, "CdPnt3SetPath");
  const int n = path[0];
  // A stored pick path holds 200 words with its 0.
  if (n < 1 || n >= kLabelMax) return DbErrLog(kDbErrBadArg, "CdPnt3SetPath: count");
  try {
    // The path and its 0 in a copy: the caller's array has n + 1 words.
    int32_t words[kLabelMax + 1] = {};
    std::memcpy(words, path + 1, static_cast<size_t>(n) * sizeof(int32_t));
    // The touch first, so that a refused touch leaves no pick path behind.
    if (CheckTouch(h, "CdPnt3SetPath") != 0) return 1;
    JsObjHandle made{-1, nullptr, 0};
    if (CdPpathCreate(0, n + 1, words, &made) != 0) return 1;
    if (OmUpdHandle(h) != 0) {
      DropIdx(made.idx);
      return 1;
    }
    const int old = Rec(h)->ppath;
    Rec(h)->ppath = made.idx;
    if (old >= 1) OmDocObjDelIdx(JgOm, Bin(), old);
    return 0;
  } catch (...) {
    return DbErrCaught("CdPnt3SetPath");
  }
}

int CdPnt3GetPath(JsObjHandle* h, JsPickPath* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPnt3GetPath");
  if (Check(h, "CdPnt3GetPath") != 0) return 1;
  return CdPpathInqPpath(Rec(h)->ppath, out);
}

int CdPnt3InqIdx(JsObjHandle* h, int* index, int* end) {
  if (!index || !end) return DbErrLog(kDbErrNullArg, "CdPnt3InqIdx");
  if (Check(h, "CdPnt3InqIdx") != 0) return 1;
  *index = -1;
  *end = static_cast<int>(Rec(h)->par[0]);
  const int* lbl = OmLblPtr(h);
  const int len = OmLblLen(lbl);
  if (len >= 2) {
    *index = lbl[len - 2];
    CdPickParent(len - 1, lbl);
  }
  return 0;
}

int CdPnt3InqCop2Dat(int index, uint8_t* kind, uint16_t* item, uint8_t* b1, uint8_t* b2) {
  if (!kind || !item || !b1 || !b2) return DbErrLog(kDbErrNullArg, "CdPnt3InqCop2Dat");
  JsObjHandle h{index, nullptr, 0};
  if (Quiet(&h) != 0) return 1;
  const R& r = *Rec(&h);
  if (r.pickKind < 1 || r.pickKind > kPickKindMax) return 1;
  *kind = static_cast<uint8_t>(r.pickKind);
  *item = static_cast<uint16_t>(r.item);
  *b1 = r.pick1;
  *b2 = r.pick2;
  return 0;
}

int CdPnt3IsPickCop2(int index) {
  uint8_t kind = 0, b1 = 0, b2 = 0;
  uint16_t item = 0;
  return CdPnt3InqCop2Dat(index, &kind, &item, &b1, &b2) == 0 && kind != 0 ? 1 : 0;
}

int CdPnt3IsCrit(JsObjHandle* h, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPnt3IsCrit");
  if (Check(h, "CdPnt3IsCrit") != 0) return 1;
  const TypeRow* t = TypeOf(*Rec(h));
  if (!t) return DbErrLog(kDbErrBadArg, "CdPnt3IsCrit: type");
  *out = t->crit;
  return 0;
}

int CdPnt3InqType(JsObjHandle* h, int* type, char* text, int size) {
  if (!type) return DbErrLog(kDbErrNullArg, "CdPnt3InqType");
  if (Check(h, "CdPnt3InqType") != 0) return 1;
  *type = Rec(h)->type;
  if (!text) return 0;
  const TypeRow* t = TypeOf(*Rec(h));
  if (!t) return DbErrLog(kDbErrBadArg, "CdPnt3InqType: type");
  JkStrCpy(text, PointMsg::DumpLabel(t->text), size);
  return 0;
}

int CdPnt3InqTpl(JsObjHandle* h, char* name, int* version) {
  if (Check(h, "CdPnt3InqTpl") != 0) return 1;
  const int owner = Rec(h)->owner;
  if (owner < 0) return 1;
  JsObjHandle o{owner, nullptr, 0};
  return InDataInq(&o, name, version);
}

int CdPnt3InqGen(JsObjHandle* h, JsInpGen* g) {
  if (!g || Quiet(h) != 0) return 0;
  if (ApCall(kCdPnt3ApFnRefresh, h) != 0) return 0;
  const R& r = *Rec(h);
  if (r.type >= kCdPnt3ValX && r.type <= kCdPnt3ValZ) {
    g->code = r.type - kCdPnt3ValX + 1;
    g->value = r.p[0];
    g->isNum = 1;
  } else {
    std::memcpy(g->pnt, r.p, sizeof g->pnt);
    std::memcpy(g->dir, r.dir, sizeof g->dir);
    std::memcpy(g->par, r.par, sizeof g->par);
    const TypeRow* t = TypeOf(r);
    g->pntKind = (r.lost & 1) != 0 || !t ? 0 : t->input;
    g->isPnt = 1;
  }
  if (r.dirKind != 0) {
    std::memcpy(g->dir, r.dir, sizeof g->dir);
    g->hasDir = 1;
  }
  g->pntByte = r.inpOpt;
  return 0;
}
