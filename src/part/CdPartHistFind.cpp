// Finding things in a part's history and component groups: the group
// indices, the searches by uid and label, the name queries over the
// component groups, the group member of a dummy feature, the handles text
// and the component-tree search by uid.
#include <cctype>

#include "access/CdNameNum.h"
#include "access/CdUid.h"
#include "core/JkMem.h"
#include "om/OmArray.h"
#include "feature/CdFtr.h"
#include "om/OmGrp.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "part/CdPartHist.h"
#include "part/CdPartHistSlots.h"
#include "part/CdPartMsg.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

constexpr JsObjHandle kNone{-1, nullptr, 0};
constexpr int kSkipNoClass = 0;  // the name queries skip no class

// *out := -1, then a field of the part record (or of its current state).
int PartField(JsObjHandle* part, int* out, const char* who, int32_t JsCdPart::*field, bool state) {
  if (!out) return DbErrLog(kDbErrNullArg, who);
  *out = -1;
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  *out = (state ? l.s : l.p)->*field;
  return 0;
}

// The member of group with the uid into *out (refreshed); 1 when found.
int FindIn(int group, const JsUid* uid, JsObjHandle* out) {
  if (group < 1) return 0;
  int found = -1;
  if (OmGrpFindUid(group, uid, &found) != 0 || found < 1) return 0;
  *out = JsObjHandle{found, nullptr, 0};
  OmUpdHandle(out);
  return 1;
}

// Clears the handle and loads the part quietly; false for no part.
bool Start(JsObjHandle* part, const JsUid* uid, JsObjHandle* out, Loaded* l) {
  if (out) *out = kNone;
  return part && uid && out && Load(part, l, true) == 0;
}

// The first component of group whose label equals label; -1 none.
int CompByLbl(int group, const int* label) {
  if (group < 1) return -1;
  int n = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, ActiveBin(), group, &n, &members) != 0) return -1;
  int found = -1;
  for (int k = 0; k < n && found < 0; ++k) {
    if (OmBinObjClassIdx(ActiveBin(), members[k]) != kCdClsComp) continue;
    const int* own = OmLblPtrIdx(members[k]);
    if (own && OmLblSame(own, label)) found = members[k];
  }
  JkMemFree(reinterpret_cast<void**>(&members));
  return found;
}

// The component-tree search: the uid sought and the component found.
struct CompSearch {
  JsUid uid;     // the uid sought
  int32_t comp;  // the component found, -1 none
};
constexpr int kVisitStop = 1;  // the pre-order answer that ends the walk

int CompUidVisit(JsCdPartPickTrav* walk, JsObjHandle* visited) {
  auto* s = static_cast<CompSearch*>(walk->user);
  if (!visited || !visited->obj || visited->obj->classId != kCdClsComp) return 0;
  JsUid u{};
  if (CdObjUid(visited, &u) != 0) return 0;
  if (u.id0 != s->uid.id0 || u.id1 != s->uid.id1 || u.seq != s->uid.seq) return 0;
  s->comp = visited->idx;
  return kVisitStop;
}

}  // namespace

int CdPartHistIdx(JsObjHandle* part, int* out) {
  return PartField(part, out, "CdPartHistIdx", &JsCdPart::idxHist, false);
}

int CdPartHistLastIdx(JsObjHandle* part, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPartHistLastIdx");
  *out = -1;
  int hist = -1;
  if (const int st = CdPartHistIdx(part, &hist); st != 0) return st;
  if (hist < 1) return 0;
  int last = -1;
  if (OmGrpLast(hist, &last) != 0) return 1;
  *out = last >= 1 ? last : -1;
  return 0;
}

int CdPartHistObjIdx(JsObjHandle* part, int* out) {
  return PartField(part, out, "CdPartHistObjIdx", &JsCdPart::idxHistObjs, true);
}

int CdPartReplayIdx(JsObjHandle* part, int* out) {
  return PartField(part, out, "CdPartReplayIdx", &JsCdPart::idxReplay, false);
}

int CdPartGetAuxFtrIdx(JsObjHandle* part, int* out) {
  return PartField(part, out, "CdPartGetAuxFtrIdx", &JsCdPart::idxAuxFtrs, false);
}

int CdPartAsmFtrIdx(JsObjHandle* part, int* out) {
  return PartField(part, out, "CdPartAsmFtrIdx", &JsCdPart::idxAsmFtrs, false);
}

int CdPartHistFindUid(JsObjHandle* part, const JsUid* uid, JsObjHandle* out) {
  Loaded l;
  if (!Start(part, uid, out, &l)) return 0;
  return FindIn(l.p->idxHist, uid, out) || FindIn(l.p->idxReplay, uid, out) ? 1 : 0;
}

int CdPartAsmFtrFindUid(JsObjHandle* part, const JsUid* uid, JsObjHandle* out) {
  Loaded l;
  if (!Start(part, uid, out, &l)) return 0;
  return FindIn(l.p->idxAsmFtrs, uid, out);
}

int CdPartCompFindUid(JsObjHandle* part, const JsUid* uid, JsObjHandle* out) {
  Loaded l;
  if (!Start(part, uid, out, &l)) return 0;
  return FindIn(l.p->idxAssy, uid, out) || FindIn(l.s->idxAssy2, uid, out) ? 1 : 0;
}

int CdPartAssyObjFindUidByClass(JsObjHandle* part, int cls, const JsUid* uid, JsObjHandle* out) {
  if (cls == kCdClsAlign || cls == kCdClsComp) return CdPartCompFindUid(part, uid, out);
  Loaded l;
  Start(part, uid, out, &l);  // the output cleared as the search clears it
  return 0;
}

int CdPartCompFindLbl(JsObjHandle* part, const int* label, int* outIndex) {
  if (outIndex) *outIndex = -1;
  Loaded l;
  if (!part || !label || !outIndex || Load(part, &l, true) != 0) return 0;
  int found = CompByLbl(l.p->idxAssy, label);
  if (found < 1) found = CompByLbl(l.s->idxAssy2, label);
  *outIndex = found;
  return found >= 1 ? 1 : 0;
}

int CdPartAssyObjNameExists(JsObjHandle* part, const char* name, int kind) {
  Loaded l;
  if (!part || !name || Load(part, &l, true) != 0) return 0;
  return CdNameExists(l.p->idxAssy, l.s->idxAssy2, -1, -1, kind, name);
}

int CdPartAssyObjNameUnique(JsObjHandle* part, JsOmName* name) {
  Loaded l;
  if (!part || !name || Load(part, &l, true) != 0) return 0;
  return CdNameIsUnique4(l.p->idxAssy, l.s->idxAssy2, -1, -1, kSkipNoClass, name);
}

int CdPartDummyFtrGrpFind(JsObjHandle* part, JsObjHandle* feature, JsObjHandle* out) {
  if (out) *out = kNone;
  if (!part || !feature || !out) return DbErrLog(kDbErrNullArg, "CdPartDummyFtrGrpFind");
  const JsCdPart* r = ActiveBin() ? RecQuiet(ActiveBin(), part) : nullptr;
  if (!r) return 1;
  const int hist = r->idxHist;
  if (IsDummyFtr(feature) == 0) return 0;
  JsUid uid{};
  if (CdObjUid(feature, &uid) != 0) return 1;
  FindIn(hist, &uid, out);
  return 0;
}

int CdPartHasHandles(int part) {
  const JsCdPart* r = RecIdx(part);
  if (!r || r->idxHandles < 1) return 0;
  const int idx = r->idxHandles;
  char* text = nullptr;
  if (OmBinStringInqStringPtr(ActiveBin(), idx, &text) != 0 || !text) return 0;
  for (const char* c = text; *c; ++c)
    if (!std::isspace(static_cast<unsigned char>(*c))) return idx;
  return 0;
}

int CdPartFindCompByUid(JsObjBin* bin, JsObjHandle* part, const JsUid* uid, int* comp) {
  if (!comp || !uid || !part || !bin) return DbErrLog(kDbErrNullArg, "CdPartFindCompByUid");
  *comp = -1;
  if (OmBinObjClassErr(bin, part, kCdClsPart) != 0) return 1;
  CompSearch search{*uid, -1};
  JsCdPartPickTrav walk{};
  walk.descend = 1;
  walk.pre = CompUidVisit;
  walk.user = &search;
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodVisit);
  msg.arg1 = reinterpret_cast<uintptr_t>(&walk);
  const int st = OmDocObjMsg(JgOm, bin, part, &msg);
  // The walk answers 1 both when the search stops it and when it fails.
  if (search.comp >= 1) {
    *comp = search.comp;
    return 0;
  }
  return st > 0 ? 1 : 0;
}
