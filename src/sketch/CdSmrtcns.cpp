// The smart constraint (class 142): its fill from the drawing code's data,
// the data read back in frame or world units, the label test that tells
// whether the referenced model entity is still the one it was, and handlers.
#include "sketch/CdSmrtcns.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "access/CdNrb.h"
#include "access/CdObjLink.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "common/DbVec3.h"
#include "entity/CdPointMsg.h"
#include "sketch/CdSmrtInt.h"
#include "common/DbCallbacks.h"
#include "sketch/SketchHooks.h"
#include "common/DbMsg.h"
#include "feature/CdId.h"
#include "feature/CdLblSame.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomArc.h"
#include "geom/GeomProject.h"
#include "om/OmCopy.h"
#include "om/OmLbl.h"

using namespace Halvern::Tarvo::Db::PointMsg;
using namespace Halvern::Tarvo::Db::Smrt;

int JgSmrtRegenBase = 0;

namespace {

using R = JsCdSmrtcns;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 636;  // "Smart constraint"
using dbvec::kTwoPi;
constexpr int kEvalDistModel = 3;  // JkNrbEvalDist: model-space distance

bool IsDistKind(int k) {
  return k == kCdSmrtKindDist6 || k == kCdSmrtKindDist7 || k == kCdSmrtKindDist8 || k == kCdSmrtKindDist11;
}

// Kind 5: the fraction of the arc, of the circle's turn, or the parameter of
// the nearest curve point. An arc's angle is brought into its range first
// (atan2 answers from -pi, the range may start anywhere in [0, 2pi)); an
// arc without span gives 0.
double OnCurveParam(int entity, const double p[3]) {
  JsObjHandle h{entity, nullptr, 0};
  const int cls = OmBinObjClassIdx(ActiveBin(), entity);
  if (cls == kCdClsArc2 || cls == kCdClsCircle2) {
    JsObjWire w{};
    if (CdObjGetWire(&h, &w) != 0) return 0.0;
    if (cls == kCdClsCircle2) return std::atan2(p[1] - w.v[1], p[0] - w.v[0]) / kTwoPi;
    double a0 = w.v[1], a1 = w.v[2];
    JkAngArcVer(&a0, &a1);
    if (a1 == a0) return 0.0;
    double a = std::atan2(p[1] - w.v[4], p[0] - w.v[3]);
    while (a < a0) a += kTwoPi;
    while (a >= a0 + kTwoPi) a -= kTwoPi;
    return (a - a0) / (a1 - a0);
  }
  JsGeomEnt g{};
  if (CdNrbGet(&h, 1, 0, 0, &g) != 0) return 0.0;
  double t = 0.0;
  if (g.crv) {
    JsPoint pt{p[0], p[1], p[2]};
    JsGeomEnt pg{};
    pg.kind = 0;
    pg.pnt = &pt;
    double parA[2] = {0, 0}, parB[2] = {0, 0};
    if (JkNrbEvalDist(&g, &pg, kEvalDistModel, parA, parB, nullptr, nullptr, nullptr) == 0) t = parA[0];
  }
  CdNrbFree(&h, &g);
  return t;
}

double Param(const JsSmrtcnsData& d, double s) {
  if (d.kind == kCdSmrtKindOnCurve) return OnCurveParam(d.entity, d.p);
  if (IsDistKind(d.kind)) return (d.d[0] * (d.q[0] - d.p[0]) + d.d[1] * (d.q[1] - d.p[1])) / s;
  if (d.kind == kCdSmrtKindAngRad) return std::atan2(d.q[1] - d.p[1], d.q[0] - d.p[0]);
  return 0.0;
}

// The region and a fresh copy of the model entity's label. The new copy is
// made before the old one goes, so a failed copy keeps the old one named.
void TakeIds(R* rec) {
  int region = 0;
  if (CdIdGet(rec->entity, kCdIdKindRegion, &region) == 0) rec->region = region;
  int model = 0;
  if (CdIdGet(rec->entity, kCdIdKindModel, &model) != 0) return;
  JsObjHandle m{model, nullptr, 0};
  if (OmUpdHandleErr(&m) != 0) return;
  const int* lbl = OmLblPtr(&m);
  if (!lbl) return;
  const std::vector<int> words(lbl, lbl + OmLblLen(lbl));
  int copy = -1;
  if (OmDocIntegerCreate(JgOm, ActiveBin(), 0, static_cast<int>(words.size()), words.data(), &copy) != 0) return;
  if (rec->lblObj > 0) OmDocObjDelIdx(JgOm, ActiveBin(), rec->lblObj);
  rec->lblObj = copy;
}

// The model entity's label (in place) of a drawing entity, in the active
// bin; null when the entity has no model id or it does not open. *opened
// says whether the model entity opened.
const int* ModelLabel(int entity, bool* opened) {
  *opened = false;
  int model = 0;
  if (CdIdGet(entity, kCdIdKindModel, &model) != 0) return nullptr;
  JsObjHandle m{model, nullptr, 0};
  if (OmUpdHandle(&m) != 0) return nullptr;
  *opened = true;
  return OmLblPtr(&m);
}

// The words of the label-copy object in a new array; null without one.
int CopyWords(int lblObj, int** out) {
  *out = nullptr;
  if (lblObj < 1) return 0;
  JsObjHandle c{lblObj, nullptr, 0};
  if (OmUpdHandle(&c) != 0 || !c.obj->record || c.obj->size < static_cast<int>(sizeof(int))) return 0;
  const size_t bytes = static_cast<size_t>(c.obj->size);
  if (JkMemAlloc(bytes + sizeof(int), reinterpret_cast<void**>(out)) != 0) return 1;
  std::memcpy(*out, c.obj->record, bytes);
  (*out)[bytes / sizeof(int)] = 0;  // the copy ends even when the stored words lost their end
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  for (int32_t* f : {&r->lblObj, &r->entity, &r->base, &r->region})
    if (OmIdxMap(f) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Net(JsObjHandle* h, JsObjMsg* msg) {
  const int copy = Rec<R>(h)->lblObj;
  return copy >= 1 ? OmNetMsgIdx(copy, msg) : 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtInt(msg, DumpLabel(640), r.kind);
  CdPrtInt(msg, DumpLabel(641), r.subKind);
  CdPrtIdx(msg, DumpLabel(473), r.entity);
  CdPrtInt(msg, DumpLabel(637), r.entity2);
  CdPrtIdx(msg, DumpLabel(638), r.lblObj);
  CdPrtIdx(msg, DumpLabel(642), r.base);
  CdPrtPnt3Unit(msg, r.p, DumpLabel(7));
  CdPrtPnt3Unit(msg, r.d, DumpLabel(288));
  CdPrtVal(msg, DumpLabel(640), r.length);
  return DumpInherited(h, msg);
}

int NameOf(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

}  // namespace

namespace Halvern::Tarvo::Db::Smrt {

bool ToProject() {
  if (!JgOm || !JgOm->bins[kCdTargSlot]) return false;
  JgOm->activeBin = JgOm->bins[kCdTargSlot];
  JgOm->activeSlot = kCdTargSlot;
  return true;
}

double Scale(double s) { return s == 0.0 ? 1.0 : s; }

void DeleteCns(int index) {
  if (index < 1) return;
  JsObjHandle h{index, nullptr, 0};
  if (OmBinObjClassErr(ActiveBin(), &h, kCdSmrtcnsClass) == 0 && h.obj->size >= kSize) {
    const int copy = Rec<R>(&h)->lblObj;
    if (copy >= 1) {
      BinKeep keep;
      if (ToProject()) OmDocObjDelIdx(JgOm, ActiveBin(), copy);
    }
  }
  OmDocObjDelIdx(JgOm, ActiveBin(), index);
}

}  // namespace Halvern::Tarvo::Db::Smrt

int CdSmrtcnsFill(const JsSmrtcnsData* data, int base, const double origin[3], double scale, JsCdSmrtcns* record) {
  if (!data || !origin || !record) return DbErrLog(kDbErrNullArg, "CdSmrtcnsFill");
  const double s = Scale(scale);
  for (int k = 0; k < 3; ++k) {
    record->p[k] = (data->p[k] - origin[k]) / s;
    record->d[k] = data->d[k];
  }
  record->length = data->length;
  record->entity = data->entity;
  record->entity2 = data->entity2;
  record->kind = static_cast<int8_t>(data->kind);
  record->subKind = static_cast<int8_t>(data->subKind);
  record->base = base;
  record->param = 0.0;
  BinKeep keep;
  if (CdTargActivate() != 0) return 0;
  record->param = Param(*data, s);
  TakeIds(record);
  return 0;
}

int CdSmrtcnsCreate(const JsSmrtcnsData* data, int base, const double origin[3], double scale, int* index) {
  if (!data || !origin || !index) return DbErrLog(kDbErrNullArg, "CdSmrtcnsCreate");
  *index = -1;
  R r{};
  CdSmrtcnsFill(data, base, origin, scale, &r);
  if (AddRecord(kCdSmrtcnsClass, kCdSmrtcnsRevision, &r, kSize, index) == 0) return 0;
  if (r.lblObj >= 1) {
    BinKeep keep;
    if (ToProject()) OmDocObjDelIdx(JgOm, ActiveBin(), r.lblObj);
  }
  *index = -1;
  return 1;
}

int CdSmrtcnsUpdate(JsObjHandle* cns, const JsSmrtcnsData* data, int base, const double origin[3], double scale) {
  if (!cns || !data || !origin) return DbErrLog(kDbErrNullArg, "CdSmrtcnsUpdate");
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), cns, kCdSmrtcnsClass) != 0) return 1;
  if (cns->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdSmrtcnsUpdate: short record");
  R r = *Rec<R>(cns);
  CdSmrtcnsFill(data, base, origin, scale, &r);
  if (OmUpdHandle(cns) != 0) return 1;  // the fill adds objects: the record may have moved
  *Rec<R>(cns) = r;
  return 0;
}

int CdSmrtcnsGetLbl(JsObjHandle* cns, int* same, int** label) {
  if (same) *same = 0;
  if (label) *label = nullptr;
  if (!cns) return DbErrLog(kDbErrNullArg, "CdSmrtcnsGetLbl");
  if (OmBinObjClassErr(ActiveBin(), cns, kCdSmrtcnsClass) != 0) return 1;
  if (cns->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdSmrtcnsGetLbl: short record");
  const R r = *Rec<R>(cns);
  BinKeep keep;
  if (!ToProject()) return 0;
  int* words = nullptr;
  if (CopyWords(r.lblObj, &words) != 0) return 1;
  if (!words) return 0;
  bool opened = false;
  const int* now = ModelLabel(r.entity, &opened);
  if (opened && !now) {
    JkMemFree(reinterpret_cast<void**>(&words));
    return 1;
  }
  if (now && same) *same = CdLblSame(words, now) ? 1 : 0;
  if (label)
    *label = words;
  else
    JkMemFree(reinterpret_cast<void**>(&words));
  return 0;
}

int CdSmrtcnsEnt(JsObjHandle* cns, int* same, int* entity) {
  int sm = 0;
  int* lbl = nullptr;
  const int st = CdSmrtcnsGetLbl(cns, &sm, &lbl);
  if (!cns || !cns->obj || cns->obj->classId != kCdSmrtcnsClass || cns->obj->size < kSize) {
    if (same) *same = 0;
    return st != 0 ? st : 1;
  }
  const R r = *Rec<R>(cns);
  int ent = r.entity;
  if (JgSmrtRegenBase >= 1 && !sm && lbl && r.base == JgSmrtRegenBase) {
    if (JkDbSmrtRgnSrch) {
      if (JkDbSmrtRgnSrch(lbl, r.region, &ent) != 0) ent = -1;
    } else {
      DbErrLog(kDbErrNoService, "CdSmrtcnsEnt: the smart-region search");
      ent = -1;
    }
  }
  if (ent > 0 && JgOm && JgOm->bins[kCdTargSlot] && OmObjInactiveIdx_Bin(JgOm->bins[kCdTargSlot], ent)) {
    ent = -1;
    sm = 0;
  }
  if (lbl) JkMemFree(reinterpret_cast<void**>(&lbl));
  if (same) *same = sm;
  if (entity) *entity = ent;
  return st;
}

int CdSmrtcnsGetData(JsObjHandle* cns, int wantEnt, int toWorld, const double origin[3], double scale, int* base,
                     int* same, int, int* lblObj, JsSmrtcnsData* data) {
  if (data) std::memset(data, 0, sizeof(*data));
  if (base) *base = -1;
  if (lblObj) *lblObj = -1;
  if (same) *same = 0;
  if (!cns || (toWorld && !origin)) return DbErrLog(kDbErrNullArg, "CdSmrtcnsGetData");
  if (OmBinObjClassErr(ActiveBin(), cns, kCdSmrtcnsClass) != 0) return 1;
  if (cns->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdSmrtcnsGetData: short record");
  const R r = *Rec<R>(cns);
  JsSmrtcnsData d{};
  d.kind = r.kind;
  d.subKind = r.subKind;
  d.entity = r.entity;
  d.entity2 = r.entity2;
  std::memcpy(d.p, r.p, sizeof(d.p));
  std::memcpy(d.d, r.d, sizeof(d.d));
  d.length = r.length;
  d.param = r.param;
  const double s = Scale(scale);
  bool hasQ = false;
  if (IsDistKind(r.kind)) {
    for (int k = 0; k < 3; ++k) d.q[k] = r.p[k] + r.param * r.d[k];
    hasQ = true;
  } else if (r.kind == kCdSmrtKindAngRad) {
    const double rad = r.length / s;
    d.q[0] = r.p[0] + rad * std::cos(r.param);
    d.q[1] = r.p[1] + rad * std::sin(r.param);
    d.q[2] = 0.0;
    hasQ = true;
  }
  if (toWorld && r.kind != 0) {
    for (int k = 0; k < 3; ++k) {
      d.p[k] = d.p[k] * s + origin[k];
      if (hasQ) d.q[k] = d.q[k] * s + origin[k];
    }
  }
  if (wantEnt) {
    int sm = 0, ent = -1;
    if (CdSmrtcnsEnt(cns, &sm, &ent) != 0) return 1;
    d.entity = ent;
    if (same) *same = sm;
  }
  if (base) *base = r.base;
  if (lblObj) *lblObj = r.lblObj;
  if (same && !*same && r.lblObj >= 1) {
    BinKeep keep;
    int* words = nullptr;
    if (ToProject() && CopyWords(r.lblObj, &words) == 0 && words) {
      bool opened = false;
      const int* now = ModelLabel(r.entity, &opened);
      if (now && CdLblSame(words, now)) *same = 1;
      JkMemFree(reinterpret_cast<void**>(&words));
    }
  }
  if (data) *data = d;
  return 0;
}

void CdClass142Setup() {
  constexpr int c = kCdSmrtcnsClass;
  OmReviseSet(c, nullptr, kCdSmrtcnsRevision, kSize);
  OmMethodSet(c, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, Net>);
  OmMethodSet(c, kOmMethodClassName, NameOf);
}
