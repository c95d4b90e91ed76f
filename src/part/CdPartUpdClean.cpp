// The last steps of the data-level update: explicit components and the stale
// network links of history objects, then the clean-up of explicit-brep
// entries and of the display bits of attribute objects.
#include "access/IntScope.h"
#include "access/CdObjVar.h"
#include "core/JkScope.h"
#include "curvelist/CdPlist.h"
#include "sketch/CdProf3Trav.h"
#include "sketch/CdProfEdit.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "feature/CdFtr.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "part/CdPent.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "part/CdPartTrav.h"
#include "part/CdPartUpdInt.h"

using namespace Halvern::Tarvo::Db::PartUpd;
using Halvern::Tarvo::Db::IntScope;
using Halvern::Tarvo::Db::PartState::ActiveBin;

namespace {

// Steps along an attached chain before it counts as damaged.
constexpr int kChainMax = 1000000;

// The members of a group in ring order (an empty list for below 1); 1 when
// they cannot be listed.
int Members(int group, int* count, int** members) {
  *count = 0;
  *members = nullptr;
  if (group < 1) return 0;
  return OmDocGrpList(JgOm, ActiveBin(), group, count, members);
}

// Calls f(index) for each member of the group; 1 when it cannot be listed.
template <class F>
int EachMember(int group, F f) {
  int n = 0;
  int* m = nullptr;
  if (Members(group, &n, &m) != 0) return 1;
  for (int k = 0; k < n; ++k) f(m[k]);
  void* p = m;
  JkMemFree(&p);
  return 0;
}

// The part update of a history object of one of the classes that keep a
// network index; an unset slot is logged and the object left as it is. A
// 2D sketch or a pick list that cannot bring its key-item chain up to date
// keeps it; the update goes on.
void PartUpdateOf(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (OmUpdHandle(&h) != 0 || !h.obj) return;
  if (h.obj->classId == kCdClsSketch) {
    (void)CdProfPartUpdCb(&h);
    return;
  }
  if (h.obj->classId == kCdClsPickList) {
    (void)CdPlistNetDel(&h);
    return;
  }
  if (h.obj->classId == kCdClsSketch3) {
    (void)CdProf3PartUpdCb(&h);
    return;
  }
  if (h.obj->classId == kCdClsPent) {
    CdPentPartUpd(&h);
    return;
  }
  if (h.obj->classId == kCdClsFeature) {
    CdFtrPartUpdate(&h);
    return;
  }
  struct Slot {
    int cls;                                      // the class
    void (*JsCdPartUpdCalls::*fn)(JsObjHandle*);  // its part update
    const char* name;                             // the operation, for the log
  };
  static constexpr Slot kSlots[] = {
      {kCdClsDatum, &JsCdPartUpdCalls::dtmPartUpdate, "CdDtmPartUpdate"},
  };
  for (const Slot& s : kSlots) {
    if (h.obj->classId != s.cls) continue;
    if (auto fn = JgCdPartUpdCalls.*(s.fn)) {
      fn(&h);
    } else {
      DbErrLog(kDbErrNoService, s.name);
    }
    return;
  }
}

// Clears the display bits of the object's flags when bit 0 or 1 is set.
void ClearDispBits(JsOmObj* o) {
  if (o->flags & kCdUpdDispBitsSet) o->flags = static_cast<uint8_t>(o->flags & ~kCdUpdDispBits);
}

// The attached chain of an object: f(object) for each object of the classes
// a or b; ends at the first index that names no live object.
template <class F>
void EachAttached(const JsOmObj* owner, int a, int b, F f) {
  int next = owner->linkIdx;
  for (int steps = 0; next >= 1 && steps < kChainMax; ++steps) {
    JsObjHandle h{next, nullptr, 0};
    if (OmUpdHandle(&h) != 0 || !h.obj) return;
    if (h.obj->classId == a || h.obj->classId == b) f(h.obj);
    next = h.obj->linkIdx;
  }
}

bool IsCleanedClass(int cls) { return cls == kCdClsNameAt || cls == kCdClsEntAt || cls == kCdClsIdSub; }

// Step 28.1: whether an explicit-brep entry names an object of a cleaned
// class (a group standing for its next member).
bool EntryToDrop(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (OmUpdHandle(&h) != 0 || !h.obj || h.obj->classId != kCdClsExplRef) return false;
  int32_t obj = -1;
  if (CdObjVarGet(&h, kCdExplRefVarObj, &obj) != 0 || obj < 1) return false;
  if (OmBinObjClassIdx(ActiveBin(), obj) == kCdClsGroup) {
    int next = -1;
    if (OmGrpNext(obj, &next) != 0 || next < 1) return false;
    obj = next;
  }
  return IsCleanedClass(OmBinObjClassIdx(ActiveBin(), obj));
}

// The entry leaves the state's explicit-brep group (which keeps naming its
// first member) and is deleted with its net, with error reporting and
// automatic backups off for the call; a deletion that fails puts it back.
int DropEntry(JsObjHandle* state, int index) {
  JsObjHandle e{index, nullptr, 0};
  if (OmUpdHandle(&e) != 0 || CdDocPartTouch(JgOm, ActiveBin(), 0, state) != 0) return 1;
  auto* s = static_cast<JsCdPart*>(state->obj->record);
  if (OmGrpRmFrom(state, &e, &s->idxExplicitBrep) != 0) return 1;
  IntScope noBackup(JgOmSkipAutoBackup, 1);
  int st = 0;
  {
    const JkErrOffScope quiet;
    st = OmDocNetDel(JgOm, ActiveBin(), &e);
  }
  if (st == 0) return 0;
  OmDocGrpAddTo(JgOm, ActiveBin(), state, &e, &s->idxExplicitBrep);
  return 1;
}

}  // namespace

int CdPartFaceSubBitsClear(JsObjHandle* h, JsObjMsg*) {
  if (!h || !h->obj || h->obj->classId != kCdClsFace) return 0;
  EachAttached(h->obj, kCdClsNameAt, kCdClsIdSub, ClearDispBits);
  return 0;
}

namespace Halvern::Tarvo::Db::PartUpd {

int UpdStaleLinks(JsObjHandle* part) {
  JsObjHandle p{-1, nullptr, 0};
  JsCdPart* r = nullptr;
  if (CdPartLoadPartEx(ActiveBin(), part, &p, &r) != 0) return 1;
  const int groups[] = {r->idxHist, r->idxReplay, r->idxAsmFtrs};
  int st = TravSlot(CdPartTravExplicitComp, &p, JgCdPartUpdCalls.explicitCompUpd, "the explicit-component update");
  for (int g : groups)
    if (EachMember(g, PartUpdateOf) != 0) st = 1;
  return st;
}

int UpdCleanup(JsObjHandle* part) {
  JsObjHandle p{-1, nullptr, 0};
  JsCdPart* r = nullptr;
  if (CdPartLoadPartEx(ActiveBin(), part, &p, &r) != 0) return 1;
  JsObjHandle state{-1, nullptr, 0};
  JsCdPart* s = nullptr;
  if (CdPartLoadStateEx(ActiveBin(), &p, &state, &s) != 0) return 1;
  const int explicitBrep = s->idxExplicitBrep;
  const int attributes = r->idx1880;
  int st = 0;
  if (EachMember(explicitBrep, [&state, &st](int index) {
        if (EntryToDrop(index) && DropEntry(&state, index) != 0) st = 1;
      }) != 0)
    st = 1;
  if (EachMember(attributes, [](int index) {
        JsObjHandle h{index, nullptr, 0};
        if (OmUpdHandle(&h) != 0 || !h.obj || h.obj->classId != kCdClsEntAt) return;
        ClearDispBits(h.obj);
        EachAttached(h.obj, kCdClsNameAt, kCdClsTag, ClearDispBits);
      }) != 0)
    st = 1;
  JsObjMsg m = Request(CdPartFaceSubBitsClear);
  if (OmDocGrpMsgIdx(JgOm, ActiveBin(), attributes, &m) != 0) st = 1;
  return st;
}

}  // namespace Halvern::Tarvo::Db::PartUpd
