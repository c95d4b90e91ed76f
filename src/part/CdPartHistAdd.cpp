// Adding to a part's history and moving objects between its groups:
// features, entities, explicit objects, the roll-back into the replay group,
// clearing the history, the name fix-up and the sketches' tag deletion.
#include <cstring>

#include "access/CdNameNum.h"
#include "access/CdObjLimits.h"
#include "access/CdObjLink.h"
#include "access/CdObjMat.h"
#include "access/CdObjName.h"
#include "access/CdObjNameSet.h"
#include "access/CdObjState.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "core/JkTime.h"
#include "feature/LblMgr.h"
#include "om/OmGlobals.h"
#include "feature/CdFtr.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdPartHist.h"
#include "part/CdPartHistSlots.h"
#include "part/CdTtClear.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "display/CdGroupVbo.h"
#include "display/CdPickData.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

// The record words of a 2D sketch that hold its two tag groups.
constexpr int kSketchTagsOff1 = 228;
constexpr int kSketchTagsOff2 = 232;

// The part marked modified: stamped, counted, the bin flagged.
void MarkModified(JsCdPart* p) {
  const int now = JkTime();
  p->timeModified = now;
  if (p->timeMark2 >= now) p->timeMark2 = now - 1;
  ++p->nChanges;
  if (ActiveBin()) ActiveBin()->modified = 1;
}

// The record of the part or state again (after a touch).
JsCdPart* RecOf(JsObjHandle* h) { return OmUpdHandle(h) == 0 ? static_cast<JsCdPart*>(h->obj->record) : nullptr; }
int Refresh(Loaded* l) {
  l->p = RecOf(&l->part);
  l->s = RecOf(&l->state);
  return l->p && l->s ? 0 : 1;
}

// Loads and marks the part (and the state when it is another object)
// changed; the records are fetched again after the marks.
int LoadTouched(JsObjHandle* part, Loaded* l) {
  if (!part || Load(part, l, false) != 0) return 1;
  if (!Touch(&l->part)) return 1;
  if (l->state.idx != l->part.idx && !Touch(&l->state)) return 1;
  return Refresh(l);
}

// Gives the object the unique form of its name in the group (1 when the
// name was changed and written, 0 when it was unique).
int UniqueIn(JsObjHandle* obj, int group) {
  JsOmName name{};
  if (group < 1 || CdObjGetName(obj, &name) != 0) return 0;
  int st = 0;
  if (CdNameIsUnique(group, &name) == 1) st = CdObjSetName(obj, OmNameGet(&name));
  OmNameDel(&name);
  return st;
}

// Adds member to the group held in owner's field.
int AddTo(JsObjHandle* owner, int32_t JsCdPart::*field, JsObjHandle* member, int pos = -1) {
  if (OmUpdHandle(owner) != 0 || OmUpdHandle(member) != 0) return 1;
  auto* r = static_cast<JsCdPart*>(owner->obj->record);
  if (pos == -1) return OmDocGrpAddTo(JgOm, ActiveBin(), owner, member, &(r->*field));
  return OmDocGrpAddToLoc(JgOm, ActiveBin(), owner, member, &(r->*field), pos);
}

int DelTagCb(JsObjHandle* h, JsObjMsg*) {
  if (!h || !h->obj || h->obj->classId != kCdClsSketch) return 0;
  if (!JgCdPartHistCalls.sketchTagDel) return NoService("the sketch's tag deletion");
  int32_t tags[2] = {-1, -1};
  if (h->obj->record && h->obj->size >= kSketchTagsOff2 + 4) {
    std::memcpy(&tags[0], static_cast<const uint8_t*>(h->obj->record) + kSketchTagsOff1, 4);
    std::memcpy(&tags[1], static_cast<const uint8_t*>(h->obj->record) + kSketchTagsOff2, 4);
  }
  return JgCdPartHistCalls.sketchTagDel(h, tags[0], tags[1]);
}

}  // namespace

int CdPartAddFtr(JsObjHandle* part, int feature) {
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  JsObjHandle f{feature, nullptr, 0};
  if (OmUpdHandleErr(&f) != 0) return 1;
  if (const int st = UniqueIn(&f, l.p->idxHist); st != 0) return st;
  if (Refresh(&l) != 0) return 1;
  if (const int st = UniqueIn(&f, l.s->idxHistFtrs); st != 0) return st;
  JsObjHandle* owner = &l.state;
  int32_t JsCdPart::*field = &JsCdPart::idxHistFtrs;
  if (JgOmAutoBackupOption >= 1) {
    owner = &l.part;
    field = CdFtrIsHole(&f) > 0 ? &JsCdPart::idxExplicit : &JsCdPart::idxGeom;
  }
  if (!Touch(&l.part)) return 1;
  if (owner != &l.part && l.state.idx != l.part.idx && !Touch(&l.state)) return 1;
  if (const int st = AddTo(owner, field, &f); st != 0) return st;
  if (CdTargIdx() >= 1) {
    JsObjHandle targ{CdTargIdx(), nullptr, 0};
    if (const int st = CdObjSetPar(&f, &targ); st != 0) return st;
  }
  if (const int st = CdObjLockEditSet(&f, 1); st != 0) return st;
  JsCdPart* p = RecOf(&l.part);
  if (!p) return 1;
  MarkModified(p);
  return 0;
}

int CdPartAddEnt(JsObjHandle* part, JsObjHandle* entity, const JsMat3* matrix, int label1, int label2, int makeLabel,
                 int lock) {
  if (!entity) return DbErrLog(kDbErrNullArg, "CdPartAddEnt");
  Loaded l;
  if (LoadTouched(part, &l) != 0) return 1;
  if (OmUpdHandleErr(entity) != 0) return 1;
  if (matrix)
    if (const int st = CdObjSetMat(entity, matrix); st != 0) return st;
  if (makeLabel)
    if (const int st = CdLblGeomNew(entity, label1, label2); st != 0) return st;
  if (const int st = AddTo(&l.state, &JsCdPart::idxHistObjs, entity); st != 0) return st;
  if (const int st = CdObjSetPar(entity, &l.part); st != 0) return st;
  if (const int st = CdObjSetFtr(entity, JgFtrIndex); st != 0) return st;
  if (const int st = CdObjLockEditSet(entity, lock); st != 0) return st;
  if (Refresh(&l) != 0) return 1;
  MarkModified(l.p);
  l.s->box[0] = 1e20;
  l.s->box[1] = -1e20;
  const int group = l.s->idxHistObjs;
  if (const int st = CdGroupVboDelete(group); st != 0) return st;
  // An entity without cached display limits has none to clear: not a failure.
  CdObjDispLimClear(entity->idx);
  return 0;
}

int CdPartAddExplicit(JsObjHandle* part, int object, int cls) {
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  JsObjHandle o{object, nullptr, 0};
  if (OmUpdHandleErr(&o) != 0) return 1;
  // The group the object leaves, held in the part or its state.
  JsObjHandle* owner = nullptr;
  int32_t JsCdPart::*field = nullptr;
  if (cls == kCdClsLine3) {
    owner = &l.state;
    field = &JsCdPart::idxHistObjs;
  } else if (cls == kCdClsHistObj85) {
    owner = &l.part;
    field = &JsCdPart::idxHist;
  } else if (cls == kCdClsEntAt) {
    owner = &l.state;
    field = &JsCdPart::idxHistFtrs;
  }
  // When the object heads the group it leaves, the group's field moves on
  // to the next member (or none).
  int next = -1;
  bool heads = false;
  if (owner) {
    const JsCdPart* r = RecOf(owner);
    if (!r) return 1;
    heads = r->*field == object;
    if (heads && OmGrpNext(object, &next) == 0 && next == object) next = -1;
  }
  if (!Touch(&l.part)) return 1;
  if (owner && owner->idx != l.part.idx && !Touch(owner)) return 1;
  // Added first: the addition takes the object out of the group it was in,
  // and a failed addition leaves it there.
  if (AddTo(&l.part, &JsCdPart::idxExplicit, &o) != 0) return 1;
  if (heads) {
    JsCdPart* r = RecOf(owner);
    if (!r) return 1;
    r->*field = next >= 1 ? next : -1;
  }
  return 0;
}

int CdPartFtrRollback(JsObjHandle* part, int feature) {
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  JsObjHandle f{feature, nullptr, 0};
  if (OmUpdHandleErr(&f) != 0) return 1;
  if (!Touch(&l.part)) return 1;
  return AddTo(&l.part, &JsCdPart::idxReplay, &f, -1) != 0 ? 1 : 0;
}

int CdPartClearHist(JsObjHandle* part) {
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  JsCdPart* p = Touch(&l.part);
  if (!p) return 1;
  p->value1168 = 0.0;
  int first = OmDocNetDelIdx(JgOm, ActiveBin(), &p->idxHist, 0);
  auto step = [&first](int st) {
    if (first == 0) first = st;
    return st;
  };
  step(CdTtClear());
  const int pick = step(CdPickDataClear());
  step(CdLblCache(0));
  return first != 0 ? first : pick;
}

int CdPartFixNames(JsObjHandle* part) {
  if (!part || !ActiveBin() || !RecQuiet(ActiveBin(), part)) return 0;
  Loaded l;
  if (Load(part, &l, false) != 0) return 1;
  const int groups[2] = {l.p->idxHist, l.p->idxLayers};
  for (int g : groups) {
    if (g < 1) continue;
    int root = g;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&root);
    m.arg2 = reinterpret_cast<uintptr_t>(&CdPartFixNamesCb);
    if (OmGrpMsgIdx_Rev(g, &m) != 0) return 1;
  }
  return 0;
}

int CdPartDelTag(JsObjHandle* part) {
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg2 = reinterpret_cast<uintptr_t>(&DelTagCb);
  return Group(l.p->idxHist, &m) != 0 ? 1 : 0;
}
