// The pick-path list (class 102): its record, creation, member walk, the
// operations over the members that need no curve, the dropping of dead
// members, the key-item drop, the upgrade of old records and the registrar.
#include "curvelist/CdPlist.h"

#include <cstring>
#include <vector>

#include "access/ActiveBinKeepScope.h"
#include "access/ActiveSlotScope.h"
#include "feature/CdCfgKeyItem.h"
#include "access/CdTargPred.h"
#include "access/DbRevise.h"
#include "curvelist/CdPlistInt.h"
#include "common/DbCallbacks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "display/CdDispAttr.h"
#include "display/CdDraw.h"
#include "feature/FtUid.h"
#include "input/InData.h"
#include "input/InpDataCopy.h"
#include "input/JkInp.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "om/OmUid.h"
#include "pick/CdLayer.h"
#include "pick/CdPickPathApp.h"
#include "pick/CdPpath.h"
#include "input/InputHooks.h"

using Halvern::Tarvo::Db::ActiveBinKeepScope;
using Halvern::Tarvo::Db::ActiveSlotScope;

JsCdPlistCalls JgCdPlistCalls;

namespace Halvern::Tarvo::Db::Plist {

namespace {
WalkState gWalk{-1, -1, -1};
}  // namespace

WalkState& Walk() { return gWalk; }
WalkState WalkSave() { return gWalk; }
void WalkRestore(const WalkState& s) { gWalk = s; }

JsCdPlist* Rec(JsObjHandle* h) {
  if (!h || OmUpdHandle(h) != 0 || !h->obj || !h->obj->record || h->obj->size < kCdPlistSize) return nullptr;
  return static_cast<JsCdPlist*>(h->obj->record);
}

bool IsPlist(JsObjHandle* h) {
  if (!h || !JgOm || !JgOm->activeBin) return false;
  return OmBinObjClass(JgOm->activeBin, h) == kCdPlistClass && Rec(h) != nullptr;
}

bool InputBinActive() { return JgOm && JgOm->activeBin && JgOm->activeBin == JgOm->bins[kCdPlistInputSlot]; }

JsCdPlist* Checked(JsObjHandle* h, const char* op) {
  if (!h) {
    DbErrLog(kDbErrNullArg, op);
    return nullptr;
  }
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  if (!bin || OmBinObjClassErr(bin, h, kCdPlistClass) != 0) return nullptr;
  JsCdPlist* r = Rec(h);
  if (!r) DbErrLog(kDbErrBadArg, op);
  return r;
}

int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, JgOm ? JgOm->activeBin : nullptr, h) != 0 ? 1 : 0; }

}  // namespace Halvern::Tarvo::Db::Plist

using namespace Halvern::Tarvo::Db::Plist;

namespace {

constexpr int kClsDeadEntity = 211;  // members naming one are dropped like inactive ones

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The words of a member object: a label's (its words without the
// terminator) or a pick path's. 1 for any other class or a path the walk refuses.
int MemberWords(int member, JsCdPlistPath* path) {
  JsObjHandle m{member, nullptr, 0};
  const int cls = OmBinObjClass(Bin(), &m);
  if (cls == kCdClsPnt3) {
    int* words = nullptr;
    int len = 0;
    if (OmLblGet(&m, &words, &len) != 0) return 1;
    const int n = len;  // the label's words and its terminator
    int st = words && n >= 1 ? (CdPpathIsPersistent(n, words) != 0 ? 1 : 0) : 1;
    if (st == 0) {
      path->count = n - 1;
      if (path->count > 0) std::memcpy(path->ent, words, sizeof(int32_t) * static_cast<size_t>(path->count));
    }
    JkMemFree(&words);
    return st;
  }
  if (cls == kCdClsPpath) {
    if (OmUpdHandle(&m) != 0 || !m.obj->record) return 1;
    const int n = m.obj->size / 4 - 1;
    const auto* words = static_cast<const int*>(m.obj->record);
    if (CdPpathIsPersistent(n, words) != 0) return 1;
    path->count = n;
    if (n > 0) std::memcpy(path->ent, words, sizeof(int32_t) * static_cast<size_t>(n));
    return 0;
  }
  return 1;
}

}  // namespace

int CdPlistGetPath(int switchBin, int memberList, int* first, JsCdPlistPath* path) {
  if (!first) return DbErrLog(kDbErrNullArg, "CdPlistGetPath");
  WalkState& w = Walk();
  if (!path) {
    *first = w.current;
    return 0;
  }
  try {
    ActiveBinKeepScope keep;
    if (switchBin && OmBinSetActive(kCdPlistInputSlot) != 0) return 1;
    int member = -1;
    if (*first) {
      JsObjHandle item{-1, nullptr, 0};
      if (InGetItem(memberList, 1, -1, &item, nullptr) != 0) return kCdPlistWalkEnd;
      member = item.idx;
      w.start = member;
      *first = 0;
    } else {
      member = w.next;
      if (member < 1) return kCdPlistWalkEnd;
    }
    const int st = MemberWords(member, path);
    if (st != 0) return st;
    JsObjHandle m{member, nullptr, 0};
    if (OmUpdHandle(&m) != 0) return 1;
    w.current = member;
    const int succ = m.obj->grpNext;
    w.next = (succ < 1 || succ == w.start) ? -1 : succ;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPlistGetPath");
  }
}

int CdPlistCreate(const char* name, int inputData, int kind, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdPlistCreate");
  *index = -1;
  if (!JgOm || !JgOm->bins[0] || !JgOm->bins[kCdPlistInputSlot]) return DbErrLog(kDbErrBadArg, "CdPlistCreate: bins");
  try {
    JsCdPlist r{};
    if (name) {
      std::strncpy(r.name, name, sizeof r.name - 1);
      r.name[sizeof r.name - 1] = '\0';
    }
    r.parent = r.objIdx = r.keyItem = -1;
    r.layer = static_cast<uint8_t>(CdLayerActiveGet());
    r.kind = static_cast<uint8_t>(kind);
    r.planeKind = 0;
    r.plane = JgIdentMat3;
    r.wireAt = JgCdPlistAt;
    int copy = -1;
    int st = CdCopyData(0, inputData, kCdPlistInputSlot, &copy);
    if (st != 0) return st;
    r.inputData = copy;
    int members = -1;
    st = kind == kCdPlistKindFaces ? CdBoundaryEdges(0, inputData, kCdPlistInputSlot, &members)
                                   : CdPlistAddCrvs(0, inputData, kCdPlistInputSlot, &members);
    if (st != 0) return st;
    r.memberList = members;
    if (CdTargModelMode() == 2) {
      if (OmBinSetActive(kCdPlistInputSlot) != 0) return 1;
      st = CdDataPersist(copy);
      if (st != 0) return st;
    }
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kCdPlistSize;
    head.classWord = OmClassWord(kCdPlistClass, kCdPlistRevision);
    int idx = -1;
    st = OmDocObjAdd(JgOm, Bin(), &head, &idx);
    if (st != 0) return st;
    *index = idx;
    return FtPromoteUid(idx);
  } catch (...) {
    return DbErrCaught("CdPlistCreate");
  }
}

int CdPlistGetPpaths(JsObjHandle* h, JsListObj** paths) {
  if (!paths) return DbErrLog(kDbErrNullArg, "CdPlistGetPpaths");
  try {
    JsCdPlist* r = Checked(h, "CdPlistGetPpaths");
    if (!r) return 1;
    if (!*paths && JkListMk(2, static_cast<int>(sizeof(JsCdPlistPath)), 8, 8, 0, paths) != 0) return 1;
    JsListObj* out = *paths;
    return EachMember(r->memberList, PathCurrent::Whole,
                      [out](const JsCdPlistPath& p) { return JkListIns(out, out->count, &p) != 0 ? 1 : 0; });
  } catch (...) {
    return DbErrCaught("CdPlistGetPpaths");
  }
}

int CdPlistGetPlane(JsObjHandle* h, int* kind) {
  if (!kind) return DbErrLog(kDbErrNullArg, "CdPlistGetPlane");
  JsCdPlist* r = Checked(h, "CdPlistGetPlane");
  if (!r) return 1;
  *kind = r->planeKind;
  return 0;
}

int CdPlistHasAdjFaces(JsObjHandle* h) {
  try {
    if (!IsPlist(h)) return 0;
    int found = 0;
    EachMember(Rec(h)->memberList, PathCurrent::Owner, [&found](const JsCdPlistPath& p) {
      JsObjHandle e{p.ent[p.count - 1], nullptr, 0};
      if (OmBinObjClass(Bin(), &e) != kCdClsEdge) return 0;
      if (!JgDbInpPartCalls.edgeGetFace) return DbErrLog(kDbErrNoService, "CdPlistHasAdjFaces: CdEdgeGetFace");
      int face[2] = {-1, -1};
      if (JgDbInpPartCalls.edgeGetFace(&e, face) != 0) return 0;
      if (face[0] >= 1 && face[1] >= 1 && face[0] != face[1]) found = 1;
      return found;
    });
    return found;
  } catch (...) {
    DbErrCaught("CdPlistHasAdjFaces");
    return 0;
  }
}

int CdPlistMsg(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdPlistMsg");
  try {
    if (!InputBinActive()) return 0;
    JsCdPlist* r = Rec(h);
    if (!r) return DbErrLog(kDbErrBadArg, "CdPlistMsg");
    EachMember(r->memberList, PathCurrent::Owner, [msg](const JsCdPlistPath& p) {
      return OmDocObjMsgIdx(JgOm, Bin(), p.ent[p.count - 1], msg) < 0 ? 1 : 0;
    });
    return 0;
  } catch (...) {
    return DbErrCaught("CdPlistMsg");
  }
}

int CdPlistMsgIdx(int index, JsObjMsg* msg) {
  JsObjHandle h{index, nullptr, 0};
  if (!Checked(&h, "CdPlistMsgIdx")) return 1;
  return CdPlistMsg(&h, msg);
}

int CdPlistRedraw(JsObjHandle* h) {
  try {
    if (!InputBinActive() || !IsPlist(h)) return 0;
    return EachMember(Rec(h)->memberList, PathCurrent::Owner, [](const JsCdPlistPath& p) {
      JsObjHandle e{p.ent[p.count - 1], nullptr, 0};
      return CdDraw(&e);
    });
  } catch (...) {
    return DbErrCaught("CdPlistRedraw");
  }
}

int CdPlistUpdt(JsObjHandle* h) {
  if (!IsPlist(h)) return 0;
  return CdErase(h);
}

int CdPlistRedisp(JsObjHandle* h) {
  if (!IsPlist(h)) return 0;
  const int st = CdPlistRefresh(h);
  if (st != 0) return st;
  return CdDraw(h);
}

int CdPlistInqTpl(JsObjHandle* h, char* tpl) {
  if (!tpl) return DbErrLog(kDbErrNullArg, "CdPlistInqTpl");
  tpl[0] = '\0';
  JsCdPlist* r = Checked(h, "CdPlistInqTpl");
  if (!r || r->inputData < 0) return 1;
  ActiveSlotScope input(kCdPlistInputSlot);
  if (input.status() != 0) return 1;
  JsObjHandle data{r->inputData, nullptr, 0};
  int version = 0;
  return InDataInq(&data, tpl, &version) != 0 ? 1 : 0;
}

int CdPlistNetDel(JsObjHandle* h) {
  try {
    JsCdPlist* r = Checked(h, "CdPlistNetDel");
    if (!r) return 1;
    if (r->keyItem < 0) return 0;
    if (!(r->state & kCdPlistCfgItems)) {
      if (Touch(h) != 0) return 1;
      int32_t chain = Rec(h)->keyItem;
      if (OmDocNetDelIdx(JgOm, Bin(), &chain, 0) != 0) return 1;
      if (!(r = Rec(h))) return 1;
      r->keyItem = -1;
      return 0;
    }
    if (r->keyItem == 0) return 0;
    int32_t chain = r->keyItem;
    if (CdPartKeyItemsUpd(h, &chain) != 0) return 1;
    if (!(r = Rec(h))) return 1;
    if (chain != r->keyItem) {
      if (Touch(h) != 0 || !(r = Rec(h))) return 1;
      r->keyItem = chain;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdPlistNetDel");
  }
}

int CdPlistRefresh(JsObjHandle* h) {
  try {
    if (!InputBinActive() || !IsPlist(h)) return 0;
    std::vector<int> dead;
    const int list = Rec(h)->memberList;
    const int st = EachMember(list, PathCurrent::None, [&dead](const JsCdPlistPath& p) {
      JsObjHandle e{p.ent[p.count - 1], nullptr, 0};
      const int cls = OmBinObjClass(Bin(), &e);
      if (cls == kOmNoClass || cls == kClsDeadEntity || OmBinObjInactive(Bin(), &e)) dead.push_back(Walk().current);
      return 0;
    });
    if (st != 0) return st;
    if (Touch(h) != 0) return 1;
    JsCdPlist* r = Rec(h);
    if (!r) return 1;
    ++r->modCount;
    JsObjHandle ml{list, nullptr, 0};
    for (int m : dead) {
      if (OmIdxListDelObj(&ml, 1, m) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdPlistRefresh");
  }
}

int CdPlistStoredSize(int revision) {
  static constexpr int kSizes[] = {48, 160, 168, 176, 192, 192};
  if (revision >= 0 && revision < static_cast<int>(sizeof kSizes / sizeof kSizes[0])) return kSizes[revision];
  return kCdPlistSize;
}

namespace {

// Copies n bytes from old offset a to new offset b.
void Move(uint8_t* to, const uint8_t* from, int a, int b, int n) {
  std::memcpy(to + b, from + a, static_cast<size_t>(n));
}

}  // namespace

int CdPlistRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdPlistRevise");
  const int rev = head->revision;
  if (rev >= kCdPlistRevision) return 0;
  const int oldSize = CdPlistStoredSize(rev);
  if (!head->record || head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdPlistRevise: short record");
  uint8_t old[kCdPlistSize] = {};
  std::memcpy(old, head->record, static_cast<size_t>(oldSize));
  void* fresh = nullptr;
  if (DbReviseBegin(head, oldSize, kCdPlistSize, &fresh) != 0) return 1;
  auto* to = static_cast<uint8_t*>(fresh);
  std::memset(to, 0, kCdPlistSize);
  auto* r = static_cast<JsCdPlist*>(fresh);
  if (rev == 5) {
    Move(to, old, 0, 0, 192);
  } else {
    Move(to, old, 0, 0, 32);  // the name
    if (rev <= 1) {
      Move(to, old, 32, 136, 12);
      Move(to, old, 44, 168, rev == 0 ? 4 : 5);
      if (rev == 1) {
        Move(to, old, 56, 32, 104);
      } else {
        r->plane = JgIdentMat3;
        r->planeKind = 0;
      }
      OmUid(&r->uid);
    } else {
      Move(to, old, 32, 32, 104);   // the plane matrix
      Move(to, old, 136, 136, 12);  // parent, input data, member list
      const int tail = rev == 2 ? 160 : 164;
      Move(to, old, tail, 168, 5);
      Move(to, old, tail + 5, 173, 3);
      Move(to, old, tail - 12, 156, 12);  // the unique id and its serial number
    }
    r->objIdx = -1;
    r->wireAt = JgCdPlistAt;
  }
  r->keyItem = -1;
  return DbReviseEnd(head, oldSize, fresh, kCdPlistSize, kCdPlistRevision);
}
