// The fix-ups of dimensions stored by older releases: the callbacks a
// sheet's content upgrade and a sketch's data-level upgrade run over their
// dimensions, one per level step.
#include "annotobj/CdDimFixup.h"

#include <cmath>
#include <vector>

#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "annot/JsCdDim.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDimCreate.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "curve/CdCvt.h"
#include "curve/CdGeomFrame.h"
#include "dimeval/JsDimInfo.h"
#include "feature/CdId.h"
#include "feature/CdLblPath.h"
#include "geom/GeomPoint.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

namespace {

constexpr int kClsFtrOwner = 137;  // the object an old balloon's feature link named
constexpr int kVarTableKind = 209;
constexpr uint8_t kBit192Table = 0x4;  // byte 192, bit 2: linked to a drawing table of kind 1
constexpr int kRealOverrun = (240 - 200) / 4;
constexpr double kCentreTol = 1e-6;
constexpr double kBalloonPointsMax = 100000.0;  // more extra points than this is a damaged field

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The dimension's record, null for any other object or a short record.
JsCdDim* DimRec(JsObjHandle* h) {
  if (!h || OmBinObjCheck(Bin(), h, kCdClsDim) != 0 || OmUpdHandle(h) != 0 || !h->obj->record ||
      h->obj->size < static_cast<int>(sizeof(JsCdDim)))
    return nullptr;
  return static_cast<JsCdDim*>(h->obj->record);
}

// The record after a touch, found again; null when the touch is refused.
JsCdDim* Touched(JsObjHandle* h) {
  if (OmDocObjTouch(JgOm, Bin(), h) != 0 || OmUpdHandle(h) != 0) return nullptr;
  return static_cast<JsCdDim*>(h->obj->record);
}

bool OneOf(int t, std::initializer_list<int> set) {
  for (int v : set)
    if (v == t) return true;
  return false;
}
bool Angular(int t) { return OneOf(t, {48, 52, 56}); }
uint8_t AngleMode(const JsCdDim& r) { return r.unitInts[121 - 114]; }

// An information record read in mode 0 and released on every path.
struct Info {
  JsDimInfo info{};
  bool ok = false;
  explicit Info(JsObjHandle* h) : ok(CdDimGet(0, h, &info) == 0) {}
  ~Info() { dmFreeDimInfo(&info); }
  Info(const Info&) = delete;
  Info& operator=(const Info&) = delete;
  JsPerDmAttr* Members() { return static_cast<JsPerDmAttr*>(info.members.data); }
  int Count() const { return info.members.data ? info.members.count : 0; }
  // The definition written back; the label stays as the object holds it
  // (the modification appends the words it is given).
  int Write(JsObjHandle* h) {
    const int labels = info.labelCount;
    info.labelCount = 0;
    const int st = CdDimMod(h, &info) != 0 ? 1 : 0;
    info.labelCount = labels;
    return st;
  }
};

// The objects of the path that the label of object obj leads to (the kind
// word left out); empty when it has no label or leads nowhere.
std::vector<int> LabelPath(int obj) {
  std::vector<int> out;
  if (obj < 1) return out;
  JsObjHandle o{obj, nullptr, 0};
  int* words = nullptr;
  int len = 0;
  if (OmUpdHandle(&o) != 0 || OmLblGet(&o, &words, &len) != 0 || !words || len < 1) {
    JkMemFree(&words);
    return out;
  }
  std::vector<int> path(kLblPathMax, 0);
  int count = 0;
  if (CdLblToPath(words, &count, path.data()) == 0 && count > 1) out.assign(path.begin() + 1, path.begin() + count);
  JkMemFree(&words);
  return out;
}

// The radius of the arc or circle (classes 61, 63) that the second-last
// object of obj's label path is, when its centre is the point; -1 else.
double ArcRadiusAt(int obj, const JsPoint2& p) {
  const std::vector<int> path = LabelPath(obj);
  if (path.size() < 2) return -1.0;
  const int arc = path[path.size() - 2];
  const int cls = OmBinObjClassIdx(Bin(), arc);
  if (cls != kCdClsCircle2 && cls != kCdClsArc2) return -1.0;
  JsObjHandle a{arc, nullptr, 0};
  JsCdArc3Form f{};
  if (CdObjGetArc3(&a, &f) != 0) return -1.0;
  const double centre[2] = {f.m[0][3], f.m[1][3]};
  const double at[2] = {p.u, p.v};
  return JkPntSame(2, centre, at, kCentreTol) ? f.radius : -1.0;
}

void SetOverrun(JsPerDmAttr* m, double overrun) {
  for (double& v : m->reals) v = overrun;
}

// Type 79: one member per point after the first. The new members' points
// lie in member 0's list, which is released only after the write.
int SplitMembers(JsObjHandle* h, Info* in, double overrun) {
  if (in->Count() < 1) return 0;
  const JsPerDmAttr first = in->Members()[0];
  const int n = first.points.data ? first.points.count : 0;
  if (n < 2) return 0;
  auto* pts = static_cast<JsPoint2*>(first.points.data);
  JsDimVList list{};
  if (dmVLAlloc(kDmVLMember, n - 1, &list) != 0) return 1;
  auto* made = static_cast<JsPerDmAttr*>(list.data);
  for (int k = 1; k < n; ++k) {
    JsPerDmAttr& m = made[k - 1];
    m.points = JsDimVList{0, kDmVLPoint2, 1, 1, &pts[k]};
    m.radius = 0.0;
    m.startAngle = first.startAngle;
    SetOverrun(&m, overrun);
    if (in->info.labels && k < in->info.labelCount) {
      const double r = ArcRadiusAt(in->info.labels[k], pts[k]);
      if (r >= 0.0) m.radius = r;
    }
  }
  list.count = n - 1;
  const JsDimVList old = in->info.members;
  in->info.members = list;
  const int st = in->Write(h);
  in->info.members = old;
  dmVLFree(&list);  // the points stay member 0's
  return st;
}

// The extra points of a member whose radius field asks for them; false
// when it asks for none.
bool BalloonPoints(JsPerDmAttr* m, int* st) {
  const double r = m->radius;
  if (!std::isfinite(r) || r < 1.0 || r > kBalloonPointsMax) return false;
  const int n = static_cast<int>(r);
  const int had = m->points.data ? m->points.count : 0;
  if (dmVLAlloc(kDmVLPoint2, n, &m->points) != 0) {
    *st = 1;
    return false;
  }
  auto* p = static_cast<JsPoint2*>(m->points.data);
  for (int k = had; k < had + n; ++k) p[k] = JsPoint2{1.0, 1.0};
  m->points.count = had + n;
  return true;
}

}  // namespace

int CdDatDimContentUpg1(JsObjHandle* h, JsObjMsg*) {
  const JsCdDim* r = DimRec(h);
  if (!r || !OneOf(r->type, {30, 80, 83})) return 0;
  return CdDatZeroDsp(r->datGrp);
}

int CdDimVerAng(JsObjHandle* h, JsObjMsg*) {
  const JsCdDim* r = DimRec(h);
  if (!r || !Angular(r->type)) return 0;
  return CdDatVerAng(r->datGrp, r->type, AngleMode(*r));
}

int CdDimContentUpg8(JsObjHandle* h, JsObjMsg*) {
  const JsCdDim* r = DimRec(h);
  if (!r || !OneOf(r->type, {64, 65})) return 0;
  JsCdDim* t = Touched(h);
  if (!t) return 1;
  if (t->ftr < 1 || OmBinObjClassIdx(Bin(), t->ftr) != kClsFtrOwner) return 0;
  JsObjHandle f{t->ftr, nullptr, 0};
  JsObjHandle parent{};
  if (CdObjGetPar(&f, &parent) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  static_cast<JsCdDim*>(h->obj->record)->ftr = parent.idx;
  return 0;
}

int CdDimVerAngUpd(JsObjHandle* h, JsObjMsg*) {
  const JsCdDim* r = DimRec(h);
  if (!r) return 0;
  if (Angular(r->type)) {
    if (const int st = CdDatAngFlagsReset(r->datGrp, r->type, AngleMode(*r)); st != 0) return st;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodZeroDisp);
    if (const int st = OmDocNetMsg(JgOm, Bin(), h, &m); st != 0) return st;
  }
  JsCdDim* t = Touched(h);
  if (!t) return 1;
  t->cache = 0;
  return 0;
}

int CdDimContentUpg11(JsObjHandle* h, JsObjMsg*) {
  const JsCdDim* r = DimRec(h);
  if (!r || r->mat < 0) return 0;
  JsCdDim* t = Touched(h);
  if (!t) return 1;
  int32_t mat = t->mat;
  if (mat >= 1 && OmDocNetDelIdx(JgOm, Bin(), &mat, 0) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  static_cast<JsCdDim*>(h->obj->record)->mat = -1;
  return 0;
}

int CdDimContentUpg17(JsObjHandle* h, JsObjMsg* msg) {
  const JsCdDim* r = DimRec(h);
  if (!r || !OneOf(r->type, {66, 79, 86}) || r->datGrp < 1) return 0;
  const int type = r->type;
  const double overrun = r->reals[kRealOverrun];
  try {
    Info in(h);
    if (!in.ok) return 1;
    if (type == 79) {
      if (SplitMembers(h, &in, overrun) != 0) return 1;
    } else if (in.Count() > 0) {
      SetOverrun(&in.Members()[0], overrun);
      int32_t group = r->datGrp;
      if (CdDatGrpUpdFromInfo(&group, &in.info) != 0) return 1;
    }
  } catch (...) {
    return DbErrCaught("CdDimContentUpg17");
  }
  if (msg && msg->flag >= 1) {
    JsCdDim* t = Touched(h);
    if (!t) return 1;
    t->info189 = 1;
  }
  return 0;
}

int CdDimContentUpg18(JsObjHandle* h, JsObjMsg*) {
  const JsCdDim* r = DimRec(h);
  if (!r || !OneOf(r->type, {64, 65, 67, 68, 69})) return 0;
  const int type = r->type;
  const int32_t ftr = r->ftr;
  try {
    Info in(h);
    if (!in.ok) return 1;
    bool changed = false;
    int st = 0;
    for (int i = 0; i < in.Count(); ++i) changed = BalloonPoints(&in.Members()[i], &st) || changed;
    if (st != 0) return 1;
    if (type == 65 && in.info.labels && in.info.labelCount >= 2) {
      JkErrOffScope quiet;
      const std::vector<int> path = LabelPath(in.info.labels[0]);
      int id = kCdIdNone;
      if (path.size() > 2 && CdIdGet(path[path.size() - 2], kCdIdKindModel, &id) == 0 && id > 0) {
        in.info.appEntity = id;
        changed = true;
      }
    }
    if (changed && in.Write(h) != 0) return 1;
  } catch (...) {
    return DbErrCaught("CdDimContentUpg18");
  }
  if ((type == 64 || type == 65) && ftr >= 1 && OmBinObjClassIdx(Bin(), ftr) == kCdClsDrawTable) {
    uint8_t kind[8] = {};
    if (CdObjVarGetIdx(ftr, kVarTableKind, kind) == 0 && kind[0] == 1) {
      JsCdDim* t = Touched(h);
      if (!t) return 1;
      t->flags192 = static_cast<uint8_t>(t->flags192 | kBit192Table);
    }
  }
  return 0;
}
