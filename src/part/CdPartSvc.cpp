// The small services of a part: replay group and source, layer
// synchronisation, the history-membership test, table merge, the display
// data test, animation variables, entity attachment, the explicit-data and
// assembly tests, and the callbacks the part's traversals hand round.
#include <cstring>
#include <string>

#include "access/CdObjLink.h"
#include "access/CdObjName.h"
#include "access/CdObjVar.h"
#include "access/IntScope.h"
#include "block/CdBlank.h"
#include "display/CdDispState.h"
#include "feature/CdFtr.h"
#include "om/OmGrp.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdPent.h"
#include "part/CdBrepOps.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "part/CdPartSvcSlots.h"
#include "part/CdTtMerge.h"
#include "settings/DbTravSwitches.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

// A variable read into a zeroed buffer wide enough for any value: 0 when
// read.
struct VarBuf {
  alignas(8) uint8_t bytes[16] = {};
  int32_t Word() const {
    int32_t w = 0;
    std::memcpy(&w, bytes, sizeof(w));
    return w;
  }
};
int ReadVar(JsObjHandle* h, int number, VarBuf* out) { return CdObjVarGet(h, number, out->bytes); }

}  // namespace

int CdPartReplaySetIdx(JsObjHandle* part, int idx) {
  if (!part || !ActiveBin()) return DbErrLog(kDbErrNullArg, "CdPartReplaySetIdx");
  if (!RecErr(ActiveBin(), part)) return 1;
  JsCdPart* r = Touch(part);
  if (!r) return 1;
  r->idxReplay = idx;
  return 0;
}

int CdPartReplaySource(JsObjHandle* part, int* outIdx) {
  if (!outIdx) return DbErrLog(kDbErrNullArg, "CdPartReplaySource");
  *outIdx = -1;
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  *outIdx = l.p->replaySrcRefs ? l.p->idxRefs : l.p->idxHist;
  return 0;
}

int CdPartSyncLayers(JsObjHandle* part, int flag) {
  if (!part || !ActiveBin()) return DbErrLog(kDbErrNullArg, "CdPartSyncLayers");
  if (!RecErr(ActiveBin(), part)) return 1;
  IntScope sync(JgCdLayerSync, 1);
  IntScope blank(JgCdBlankLog, 0);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodShellTrav);
  const int st = OmDocObjMsg(JgOm, ActiveBin(), part, &m);
  CdBlankAll(flag ? -3 : -2, -1, 1);
  return st != 0 ? 1 : 0;
}

int CdPartHistObjExist(JsObjHandle* part, int idx) {
  Loaded l;
  if (!part || idx < 1 || Load(part, &l, true) != 0) return 0;
  const int hist = l.p->idxHist, replay = l.p->idxReplay;
  int cur = idx;
  for (int step = 0; step < kCdHistObjMaxDepth; ++step) {
    JsObjHandle h{cur, nullptr, 0};
    if (OmUpdHandle(&h) != 0) return 0;
    // The group the object is in; a group's first member (its head) is in
    // the group that owns it.
    const int head = h.obj->grpHead;
    if (head >= 1 && (head == hist || head == replay)) return 1;
    const int up = head == cur || head < 1 ? h.obj->owner : head;
    if (up < 1 || up == idx) return 0;
    if (up == hist || up == replay) return 1;
    JsObjHandle g{up, nullptr, 0};
    if (OmUpdHandle(&g) != 0 || (!g.obj->isGroup && g.obj->classId != kCdClsGroup)) return 0;
    if (up == cur) return 0;
    cur = up;
  }
  return 0;
}

int CdPartTtMerge(JsObjHandle* part) {
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  JsObjHandle brep{l.s->idxBrep, nullptr, 0};
  return CdTtMerge(&brep, 1, 0, 0, 0, 0, 1) != 0 ? 1 : 0;
}

int CdPartHasDispData(JsObjHandle* part) {
  Loaded l;
  if (!part || Load(part, &l, true) != 0 || l.s->idxExtra < 1) return 0;
  JsObjHandle x{l.s->idxExtra, nullptr, 0};
  VarBuf v;
  return ReadVar(&x, kCdExtraVarDisp, &v) == 0 && v.Word() > 0 ? 1 : 0;
}

int CdPartOrAnimVar(JsObjHandle* part, int code) {
  Loaded l;
  if (!part || code < 1 || Load(part, &l, false) != 0) return -1;
  JsObjHandle from = l.part;
  const int anim = JgActiveAnim;
  if (l.p->animOverride && anim >= 1 && CdObjParent(anim) == l.part.idx) from = JsObjHandle{anim, nullptr, 0};
  VarBuf v;
  return ReadVar(&from, code, &v) == 0 ? v.Word() : -1;
}

int CdPartAttachEnt(JsObjHandle* part, int brepIdx, JsObjHandle* entity) {
  if (!part || !entity) return DbErrLog(kDbErrNullArg, "CdPartAttachEnt");
  Loaded l;
  if (Load(part, &l, false) != 0) return 1;
  int brep = brepIdx;
  if (brep < 1) brep = l.s->idxBrep;
  bool made = false;
  if (brep < 1) {
    // Only a state without a brep gets a new one: setting it in place of a
    // brep it holds would delete that brep.
    if (CdBrepCreate2(l.part.idx, &brep) != 0) return 1;
    JsCdPart* s = Touch(&l.state);
    if (!s) {
      OmDocObjDelIdx(JgOm, ActiveBin(), brep);
      return 1;
    }
    s->idxBrep = brep;
    made = true;
  }
  JsObjHandle b{brep, nullptr, 0};
  if (CdBrepAddObj(&b, entity) == 0) return 0;
  // A brep made for the entity goes again.
  if (made && OmUpdHandle(&l.state) == 0) {
    static_cast<JsCdPart*>(l.state.obj->record)->idxBrep = -1;
    OmDocObjDelIdx(JgOm, ActiveBin(), brep);
  }
  return 1;
}

int CdPartHasComp(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !msg || OmBinObjClass(ActiveBin(), h) != kCdClsComp) return 0;
  VarBuf sub;
  if (ReadVar(h, kCdCompVarSubPart, &sub) != 0 || sub.bytes[0] != 0) return 0;
  if (msg->flag) {
    VarBuf v41;
    if (ReadVar(h, kCdCompVarFlag41, &v41) == 0 && v41.bytes[0] != 0) return 0;
  }
  return 1;
}

int CdPartNameMatchCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* find = msg ? reinterpret_cast<JsCdPartNameFind*>(msg->arg1) : nullptr;
  if (!h || !find || !find->name) return 0;
  JsOmName name{};
  if (CdObjGetName(h, &name) != 0) return 0;
  if (OmNameGet(&name) != std::string(find->name)) return 0;
  find->found = h->idx;
  return kOmTravStop;
}

int CdPartHoleOrThreadCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* flag = msg ? reinterpret_cast<int*>(msg->arg1) : nullptr;
  if (!h || !flag) return 0;
  const int cls = OmBinObjClass(ActiveBin(), h);
  bool found = cls == kCdClsHole || cls == kCdClsHoleCls53;
  if (!found && (cls == kCdClsFeature || cls == kCdClsFace)) {
    JsObjHandle thread{-1, nullptr, 0};
    found = OmBinObjGetInh(ActiveBin(), h, kCdClsThread, &thread) == 0 && thread.idx >= 1;
  }
  if (!found) return 0;
  *flag = 1;
  return kOmTravStop;
}

int CdPartExplicitFtrCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* list = msg ? reinterpret_cast<JsOmList*>(msg->arg1) : nullptr;
  if (!h || !list || OmBinObjClass(ActiveBin(), h) != kCdClsFeature) return 0;
  if (CdFtrIsExplicitFtr(h) != 1) return 0;
  return OmAddToList(list, h->idx) != 0 ? 1 : 0;
}

int CdPartHasExplicitBrep(JsObjHandle* part) {
  Loaded l;
  if (!part || Load(part, &l, true) != 0) return 0;
  if (l.s->idxExplicitBrep > 0) return 1;
  if (l.s->idxBrep < 1) return 0;
  JsObjHandle b{l.s->idxBrep, nullptr, 0};
  if (OmUpdHandle(&b) != 0) return 0;
  return (static_cast<uint32_t>(b.obj->carried[0]) & kCdBrepEntryExplicit) != 0 ? 1 : 0;
}

int CdPartHasExplicitDataFtr(JsObjHandle* part, JsObjHandle* out) {
  if (out) *out = JsObjHandle{-1, nullptr, 0};
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  const int first = OmBinGrpGetFirst(ActiveBin(), l.p->idxHist);
  if (first < 1) return 0;
  if (CdPentIsBackupIdx(first) != kCdPentBackupExplicit) return 0;
  if (out) {
    *out = JsObjHandle{first, nullptr, 0};
    OmUpdHandle(out);
  }
  return 1;
}

int CdPartVarAssy(JsObjHandle* part) {
  if (!part || !ActiveBin()) return 0;
  const JsCdPart* r = RecErr(ActiveBin(), part);
  return r ? r->compGrpMode : 0;
}
