// Bringing an animation up to date with its part: the components new to it,
// the alignments and dimensions that tie to them, the datums it lacks, and
// the light, layer and view groups it has none of.
#include <cstring>
#include <set>
#include <vector>

#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "access/CdTargSet.h"
#include "access/CdUid.h"
#include "annot/CdDim.h"
#include "assembly/CdAlignInp.h"
#include "assembly/CdAnimInt.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdCfgInt.h"
#include "common/DbMsg.h"
#include "feature/CdFtr.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdPartTrav.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Anim;
using Halvern::Tarvo::Db::Cfg::ActiveBin;

namespace {

// Part variables the update reads and object variables it writes.
constexpr int kVarPartDims = 67, kVarPartDatums = 85, kVarPartLights = 190, kVarPartLayers = 93, kVarPartViews = 53;
constexpr int kVarTaken = 171;     // cleared on every object the animation takes
constexpr int kVarDatumOff = 135;  // cleared on the datums taken
constexpr int kVarAlignDim = 94;   // the dimension an alignment drives

// Moves the target one level up for the scope and puts the path back.
class TargUp {
 public:
  TargUp() {
    const JsTargObj& t = *JgTargObj;
    saved_[0] = t.pathCount;
    std::memcpy(saved_ + 1, t.path, sizeof(t.path));
    int32_t up[201];
    std::memcpy(up, saved_, sizeof(up));
    up[0] = t.pathCount - 1;
    ok_ = t.pathCount >= 2 && CdTargSet_NoMenu(up) == 0;
  }
  ~TargUp() { CdTargSet_NoMenu(saved_); }
  TargUp(const TargUp&) = delete;
  TargUp& operator=(const TargUp&) = delete;
  bool ok() const { return ok_; }

 private:
  int32_t saved_[201] = {};
  bool ok_ = false;
};

// The part's components and alignments, collected by the assembly walk.
struct AssyObjs {
  std::vector<int> comps;
  std::vector<int> aligns;
};

int CollectAssy(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<AssyObjs*>(msg->arg1);
  const int cls = OmBinObjClassIdx(ActiveBin(), h->idx);
  if (cls == kCdClsComp) out->comps.push_back(h->idx);
  if (cls == kCdClsAlign) out->aligns.push_back(h->idx);
  return 0;
}

// The members of the group a part variable names (none: empty).
int PartGroup(int part, int variable, std::vector<int>* out) {
  int32_t group = -1;
  if (CdObjVarGetIdx(part, variable, &group) != 0) return 1;
  Cfg::Members m(group);
  if (m.st != 0) return 1;
  out->assign(m.list, m.list + m.count);
  return 0;
}

// Whether the group holds an object of the uid of idx.
int InGroupByUid(int group, int idx, bool* in) {
  *in = false;
  JsObjHandle h{idx, nullptr, 0};
  JsUid uid{};
  if (CdObjUid(&h, &uid) != 0) return 1;
  if (group < 1) return 0;
  int found = -1;
  if (OmGrpFindUid(group, &uid, &found) != 0) return 1;
  *in = found >= 1;
  return 0;
}

int AddToAnim(JsObjHandle* anim, int member) {
  JsObjHandle m{member, nullptr, 0};
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodAddTo);
  msg.arg1 = reinterpret_cast<uintptr_t>(&m);
  return OmDocObjMsg(JgOm, ActiveBin(), anim, &msg) != 0 ? 1 : 0;
}

// Ties a taken dimension to its alignment: the object of the feature's
// uid increased by one in the assembly group, else the first taken
// alignment that names the dimension.
int TieDim(const JsCdAnimRec& a, int dim, const std::vector<int>& aligns) {
  JsObjHandle d{dim, nullptr, 0};
  int ftr = -1;
  if (CdDimInqFtr(&d, &ftr, nullptr) != 0) return 1;
  if (ftr >= 1 && a.assy >= 1) {
    JsObjHandle f{ftr, nullptr, 0};
    JsUid uid{};
    if (CdObjUid(&f, &uid) == 0) {
      ++uid.id0;
      ++uid.id1;
      ++uid.seq;
      int found = -1;
      if (OmGrpFindUid(a.assy, &uid, &found) != 0) return 1;
      if (found >= 1) {
        if (CdObjSetFtr(&d, found) != 0) return 1;
        const int32_t v = dim;
        return CdObjVarSetIdx(found, kVarAlignDim, &v) != 0 ? 1 : 0;
      }
    }
  }
  for (int al : aligns) {
    int32_t named = -1;
    if (CdObjVarGetIdx(al, kVarAlignDim, &named) == 0 && named == dim) return CdObjSetFtr(&d, al) != 0 ? 1 : 0;
  }
  return 0;
}

int Update(JsObjHandle* anim) {
  const int part = AnimRec(anim)->part;
  if (part < 1) return DbErrLog(kDbErrBadArg, "CdAnimUpdFromPart: the animation has no part");
  // Components new to the animation.
  AssyObjs assy;
  {
    JsObjHandle p{part, nullptr, 0};
    JsObjMsg trav;
    JsObjMsgInit(&trav, kOmMethodTrav);
    trav.arg1 = reinterpret_cast<uintptr_t>(&assy);
    trav.arg2 = reinterpret_cast<uintptr_t>(&CollectAssy);
    if (CdPartTravAssy(&p, &trav) != 0) return 1;
  }
  std::vector<int> taken;
  std::set<int> newOnes;
  for (int c : assy.comps) {
    bool in = false;
    if (InGroupByUid(AnimRec(anim)->assy, c, &in) != 0) return 1;
    if (!in && newOnes.insert(c).second) taken.push_back(c);
  }
  // Alignments with a new component.
  std::vector<int> aligns;
  for (int al : assy.aligns) {
    JsObjHandle h{al, nullptr, 0};
    int c1 = -1, c2 = -1;
    if (CdAlignInpComp(&h, nullptr, &c1, &c2, nullptr, nullptr) != 0) return 1;
    if (newOnes.count(c1) || newOnes.count(c2)) aligns.push_back(al);
  }
  for (int al : aligns)
    if (newOnes.insert(al).second) taken.push_back(al);
  // Dimensions of an alignment feature, or tied to what was taken.
  std::vector<int> dims;
  {
    std::vector<int> all;
    if (PartGroup(part, kVarPartDims, &all) != 0) return 1;
    for (int dim : all) {
      JsObjHandle d{dim, nullptr, 0};
      int ftr = -1, ftr2 = -1;
      if (CdDimInqFtr(&d, &ftr, &ftr2) != 0) return 1;
      bool take = newOnes.count(ftr) || newOnes.count(ftr2);
      if (!take && ftr >= 1) take = CdFtrIsAlign(ftr) != 0;
      if (take) dims.push_back(dim);
    }
  }
  // Datums the annotation group lacks.
  std::vector<int> datums;
  {
    std::vector<int> all;
    if (PartGroup(part, kVarPartDatums, &all) != 0) return 1;
    for (int dt : all) {
      if (OmBinObjClassIdx(ActiveBin(), dt) != kCdClsDatum) continue;
      bool in = false;
      if (InGroupByUid(AnimRec(anim)->annot, dt, &in) != 0) return 1;
      if (!in) datums.push_back(dt);
    }
  }
  taken.insert(taken.end(), dims.begin(), dims.end());
  taken.insert(taken.end(), datums.begin(), datums.end());
  const int32_t zero = 0;
  if (!taken.empty() && CdObjVarSetList(static_cast<int>(taken.size()), taken.data(), kVarTaken, &zero) != 0) return 1;
  for (int idx : taken)
    if (AddToAnim(anim, idx) != 0) return 1;
  for (int dt : datums)
    if (CdObjVarSetIdx(dt, kVarDatumOff, &zero) != 0) return 1;
  for (int dim : dims)
    if (TieDim(*AnimRec(anim), dim, aligns) != 0) return 1;
  // The light, layer and view groups the animation has none of.
  const struct {
    int32_t JsCdAnimRec::*field;
    int variable;
  } groups[] = {{&JsCdAnimRec::lights, kVarPartLights},
                {&JsCdAnimRec::layers, kVarPartLayers},
                {&JsCdAnimRec::views, kVarPartViews}};
  for (const auto& g : groups) {
    if (AnimRec(anim)->*g.field != -1) continue;
    int32_t group = -1;
    if (CdObjVarGetIdx(part, g.variable, &group) != 0) return 1;
    JsCdAnimRec* w = Touch(anim);
    if (!w) return 1;
    w->*g.field = group;
  }
  return 0;
}

}  // namespace

int CdAnimUpdFromPart(JsObjHandle* anim) {
  if (!AnimRec(anim)) return DbErrLog(kDbErrBadArg, "CdAnimUpdFromPart: not an animation");
  if (CdTargValid() != 1) return 1;
  return Assy::Guard("CdAnimUpdFromPart", [&]() -> int {
    TargUp up;
    if (!up.ok()) return 1;
    return Update(anim);
  });
}
