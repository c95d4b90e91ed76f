// The 3D sketch's group traversals, the deletion of the dimensions and
// constraints that refer to an object, the dimensions' modified test and the
// part-update callback of its configuration key items.
#include "sketch/CdProf3Trav.h"

#include <initializer_list>
#include <vector>

#include "feature/CdCfgKeyItem.h"
#include "access/CdObjVar.h"
#include "annot/CdDim.h"
#include "sketch/CdCns3.h"
#include "sketch/CdProf3Int.h"
#include "sketch/CdProfTrav.h"
#include "sketch/CdSketchMsg.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "sketch/CnsState.h"

using namespace Halvern::Tarvo::Db::Prof3Int;
namespace SketchMsg = Halvern::Tarvo::Db::SketchMsg;

namespace {

constexpr int kVarDimModified = 181;  // a dimension's modified word

// Runs f over a copy of the sketch's record (a member's handler may move the
// record); 1 on a wrong class (reported).
template <class F>
int WithRec(JsObjHandle* sketch, F&& f) {
  const R* p = Prof3Rec(sketch);
  if (!p) return 1;
  const R r = *p;
  return f(r);
}

int FirstOf(std::initializer_list<int> groups, JsObjMsg* msg) {
  for (int g : groups) {
    const int st = Grp3(g, msg);
    if (st != 0) return st;
  }
  return 0;
}

// The reference curves after a first group, construction geometry skipped
// while the sketch is not active (the switch put back to 0 on every path).
int ThenRefs(const R& r, int first, JsObjMsg* msg) {
  const int st = Grp3(first, msg);
  if (st != 0) return st;
  if (r.active != 0) return Grp3(r.refGrp, msg);
  JgSkipConstructGeom = 1;
  const int refs = Grp3(r.refGrp, msg);
  JgSkipConstructGeom = 0;
  return refs;
}

struct Related {
  int index;               // the object referred to
  std::vector<int> found;  // the dimensions and constraints that refer to it
};

using SketchMsg::LabelHolds;

bool Cns3Refers(JsObjHandle* h, int index) {
  int ents[4] = {-1, -1, -1, -1};
  if (CdCns3GetIdx(h, ents) != 0) return false;
  for (int e : ents)
    if (e > 0 && e == index) return true;
  return false;
}

int RelatedCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* q = reinterpret_cast<Related*>(msg->arg1);
  if (!h || !h->obj) return 0;
  const int cls = h->obj->classId;
  if ((cls == kCdDimClass && LabelHolds(h, q->index)) || (cls == kCdCns3Class && Cns3Refers(h, q->index)))
    q->found.push_back(h->idx);
  return 0;
}

int ModifiedCb(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || h->obj->classId != kCdDimClass) return 0;
  int32_t v = 0;
  if (CdObjVarGet(h, kVarDimModified, &v) != 0 || v == 0) return 0;
  *reinterpret_cast<int*>(msg->arg1) = 1;
  return 1;
}

}  // namespace

int CdProf3TravDim(JsObjHandle* s, JsObjMsg* msg) {
  return WithRec(s, [&](const R& r) { return Grp3(r.dimGrp, msg); });
}
int CdProf3TravCons(JsObjHandle* s, JsObjMsg* msg) {
  return WithRec(s, [&](const R& r) { return Grp3(r.cnsGrp, msg); });
}
int CdProf3TravDtm(JsObjHandle* s, JsObjMsg* msg) {
  return WithRec(s, [&](const R& r) { return FirstOf({r.pntGrp, r.dtmGrp}, msg); });
}
int CdProf3TravPln(JsObjHandle* s, JsObjMsg* msg) {
  return WithRec(s, [&](const R& r) { return Grp3(r.plnGrp, msg); });
}
int CdProf3TravRef(JsObjHandle* s, JsObjMsg* msg) {
  return WithRec(s, [&](const R& r) { return Grp3(r.refGrp, msg); });
}
int CdProf3TravGeom(JsObjHandle* s, JsObjMsg* msg) {
  return WithRec(s, [&](const R& r) { return ThenRefs(r, r.geomGrp, msg); });
}
int CdProf3TravPnt(JsObjHandle* s, JsObjMsg* msg) {
  return WithRec(s, [&](const R& r) { return ThenRefs(r, r.pntGrp, msg); });
}
int CdProf3TravDrag(JsObjHandle* s, JsObjMsg* msg) {
  return WithRec(s, [&](const R& r) { return FirstOf({r.cnsGrp, r.geomGrp, r.dtmGrp, r.dimGrp}, msg) != 0 ? 1 : 0; });
}

int CdProf3DelRelDimAndCns(JsObjHandle* sketch, int index) {
  if (index < 0) return DbErrLog(kDbErrBadArg, "CdProf3DelRelDimAndCns: index");
  try {
    Related q{index, {}};
    if (!Prof3Rec(sketch)) return 1;
    if (CdProfTravCb(sketch, CdProf3TravDim, RelatedCb, &q) != 0) return 1;
    if (CdProfTravCb(sketch, CdProf3TravCons, RelatedCb, &q) != 0) return 1;
    for (int i : q.found) {
      JsObjHandle h{i, nullptr, 0};
      if (OmDocNetDel(JgOm, Prof3Bin(), &h) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdProf3DelRelDimAndCns");
  }
}

int CdProf3DimModified(JsObjHandle* sketch) {
  if (!sketch || OmBinObjCheck(Prof3Bin(), sketch, kCdProf3Class) != 0) return 0;
  int found = 0;
  CdProfTravCb(sketch, CdProf3TravDim, ModifiedCb, &found);
  return found;
}

int CdProf3PartUpdCb(JsObjHandle* sketch) { return SketchMsg::PartUpdCb<R, Prof3Rec, Touch3>(sketch); }
