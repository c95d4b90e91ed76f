// The feature-link lists of a table merge: adding links and finding them.
#include "part/CdTtLinks.h"

#include <vector>

#include "access/ActiveBinKeepScope.h"
#include "access/CdObjLink.h"
#include "access/CdObjMsg.h"
#include "common/DbClasses.h"
#include "feature/CdFtr.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdPartTrav.h"
#include "table/TtAttr.h"
#include "table/TtEntLists.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "om/OmName.h"
#include "part/CdTtMerge.h"
#include "part/CdTtToBrep.h"
#include "tess/CdTxture.h"

using namespace Halvern::Tarvo::Db;

// Keeps, for one run, lists that link objects of a bin to their copies, and rewrites face
// attributes through them. TtFtrLinkStart makes the lists and TtFtrLinkEnd frees them; adding a
// link between the two appends a record stamped with the current merge counter, and a lookup must
// match name, object and counter. CdTtFromBrepHoles, called while a table is read from a body,
// links the holes of the body's parent and then replaces or removes the attributes that name
// linked objects. CdTtDbRecTargRun records texture links and can copy the object's net into bin 4.
JsListObj* FtrLinks = nullptr;
JsListObj* HoleLinks = nullptr;
JsListObj* TxtureLinks = nullptr;
JsListObj* NameTags = nullptr;
JsListObj* TxtureObjs = nullptr;
JsMat3 JgTtLinkXform = JgIdentMat3;
// Set by HoleWorker when it adds a link and cleared at the start of a run; while it is 0,
// CdTtFromBrepHoles leaves every face untouched.
int HoleAttrFound = 0;
// Non-zero makes CdTtFromBrepHoles answer 0 without work, even while the lists exist.
int FtrLinkDisable = 0;

namespace {

// The generation of a new link: the counter of the current table merge.
int LinkGeneration() { return JgCdTtMergeCount; }

constexpr int kLinkListKind = 2;  // a plain array list
constexpr int kLinkListStep = 16;

// The five lists of a run, in the order they are made.
JsListObj** const kRunLists[] = {&FtrLinks, &HoleLinks, &TxtureLinks, &NameTags, &TxtureObjs};

void FreeRun() {
  for (JsListObj** l : kRunLists) JkListDel(l);
}

// The placed copy of a linked object (the link placement and the labelled
// copy of the feature subsystem), not built yet: 1, logged.
int LinkCopyPlaced(int /*obj*/, uint8_t /*flag2*/, int* /*copy*/) {
  return DbErrLog(kDbErrNoService, "CdTtDbListAdd: CdObjCopyXformLbl");
}

// The answer is the link's number, counted from 1, or 0 for none. A value of -1 is ambiguous
// alone: it comes back both when no link matches and when the link was added without a copy.
int FindIn(JsListObj* list, const char* name, int obj, int generation, int* value) {
  if (value) *value = -1;
  JsTtDbLink* rec = nullptr;
  const int number = CdTtDbListFind(list, name, obj, generation, &rec);
  if (rec && value) *value = rec->value;
  return number;
}

}  // namespace

// A run still open is dropped first, so runs do not nest.
int TtFtrLinkStart() {
  try {
    FreeRun();
    // Paired by position with kRunLists: a list added or moved there needs the same change here
    // and in the loop's bound.
    const int sizes[] = {static_cast<int>(sizeof(JsTtDbLink)), static_cast<int>(sizeof(JsTtDbLink)),
                         static_cast<int>(sizeof(JsTtDbLink)), static_cast<int>(sizeof(JsTtNameTag)),
                         static_cast<int>(sizeof(JsTtTxtureObj))};
    for (int i = 0; i < 5; ++i) {
      if (JkListMk(kLinkListKind, sizes[i], kLinkListStep, kLinkListStep, 0, kRunLists[i]) != 0) {
        // A failure part way frees the lists already made, so a run has all five or none.
        FreeRun();
        return 1;
      }
    }
    JgTtLinkXform = JgIdentMat3;
    HoleAttrFound = 0;
    return 0;
  } catch (...) {
    FreeRun();
    return DbErrCaught("TtFtrLinkStart");
  }
}

int TtFtrLinkEnd() {
  FreeRun();
  return 0;
}

int CdTtDbListFind(JsListObj* list, const char* name, int obj, int generation, JsTtDbLink** out) {
  if (out) *out = nullptr;
  // The element size is checked before any entry is cast, since the list comes from the caller.
  if (!list || !name || list->elemSize != static_cast<int>(sizeof(JsTtDbLink))) return 0;
  for (int i = 0; i < list->count; ++i) {
    void* p = nullptr;
    if (JkListGetPtr(list, i, &p) != 0 || !p) continue;
    auto* rec = static_cast<JsTtDbLink*>(p);
    // The generation is part of the key, so a link left by an earlier merge in the same run does
    // not match.
    if (rec->obj == obj && rec->generation == generation && JkStrSame(rec->name, name)) {
      if (out) *out = rec;
      // Index 0 answers 1, which leaves 0 free to mean not found.
      return i + 1;
    }
  }
  return 0;
}

int CdTtDbFind(const char* name, int obj, int generation, int* value) {
  return FindIn(FtrLinks, name, obj, generation, value);
}
int CdTtDbFindHole(const char* name, int obj, int generation, int* value) {
  return FindIn(HoleLinks, name, obj, generation, value);
}
int CdTtDbListFind2(const char* name, int obj, int generation, int* value) {
  return FindIn(TxtureLinks, name, obj, generation, value);
}

int CdTtDbListAdd(int obj, int toHoles, int copyNow, uint8_t flag1, uint8_t flag2, int* number, int* value) {
  if (number) *number = 0;
  if (value) *value = -1;
  try {
    JsListObj* list = toHoles ? HoleLinks : FtrLinks;
    if (!list || list->elemSize != static_cast<int>(sizeof(JsTtDbLink))) return 1;
    JsTtDbLink rec{};
    JsObjBin* bin = ObjActiveBin();
    const char* binName = bin ? OmNameGet(bin) : nullptr;
    JkStrCpy(rec.name, binName ? binName : "", static_cast<int>(sizeof(rec.name)));
    rec.obj = obj;
    rec.value = -1;
    rec.generation = LinkGeneration();
    rec.flag1 = flag1;
    rec.flag2 = flag2;
    // The copy comes before the insertion, so a failed copy leaves the list as it was.
    if (copyNow && LinkCopyPlaced(obj, flag2, &rec.value) != 0) return 1;
    if (JkListIns(list, list->count, &rec) != 0) return 1;
    // Appending makes the new count the link's number: with two links present the new one sits at
    // index 2 and gets 3, as CdTtDbListFind would answer.
    if (number) *number = list->count;
    if (value) *value = rec.value;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTtDbListAdd");
  }
}

namespace {

constexpr int kOwnerSat = 7;  // attributes naming a linked object in their fifth item

const char* ActiveName() {
  JsObjBin* bin = ObjActiveBin();
  const char* n = bin ? OmNameGet(bin) : nullptr;
  return n ? n : "";
}

// Visits one object of the part's traversal. Objects that are not holes, and holes already linked
// in this generation, answer 0 and add nothing, so a hole met twice gets one link.
int HoleWorker(JsObjHandle* h, JsObjMsg*) {
  if (!h || !JgOm || OmBinObjClassIdx(JgOm->activeBin, h->idx) != kCdClsHole) return 0;
  if (CdTtDbFindHole(ActiveName(), h->idx, LinkGeneration(), nullptr) != 0) return 0;
  if (int st = CdTtDbListAdd(h->idx, 1, 0, 0, 0, nullptr, nullptr)) return st;
  HoleAttrFound = 1;
  return 0;
}

// The owner-7 attributes of one face relinked, each met once.
int RelinkFace(JsFace* fc) {
  JsTtAttr* a = fc->attrs;
  if (!a) return 0;
  // The ring is gathered before anything is removed, because TtBaseKillAttr would change the links
  // being followed. The walk ends at a null link, back at the head, or at a million entries.
  std::vector<JsTtAttr*> ring;
  do {
    ring.push_back(a);
    a = a->next;
  } while (a && a != fc->attrs && ring.size() < 1000000);
  for (JsTtAttr* at : ring) {
    if (at->owner != kOwnerSat || at->cls != &JgTtAttrClassSat) continue;
    auto* sat = static_cast<JsTtAttrSat*>(at);
    const int obj = static_cast<int>(sat->extra);
    const bool hole = JgOm && OmBinObjClassIdx(JgOm->activeBin, obj) == kCdClsHole;
    int value = -1;
    if (hole)
      CdTtDbFindHole(ActiveName(), obj, LinkGeneration(), &value);
    else
      CdTtDbFind(ActiveName(), obj, LinkGeneration(), &value);
    // The attribute's object index becomes the index of the copy. With object 12 linked to copy 5,
    // extra goes from 12 to 5; with no link, or a link holding -1, the attribute is removed.
    if (value >= 1) {
      sat->extra = value;
    } else if (int st = TtBaseKillAttr(fc, at)) {
      return st;
    }
  }
  return 0;
}

}  // namespace

int CdTtFromBrepHoles(JsObjHandle* brep, JsApplTopTable* tt) {
  if (!brep || !tt) return DbErrLog(kDbErrNullArg, "CdTtFromBrepHoles");
  try {
    if (!FtrLinks || FtrLinkDisable) return 0;
    JsObjHandle part{-1, nullptr, 0};
    // A brep without a parent has no holes to look for, which counts as success.
    if (CdObjGetPar(brep, &part) != 0 || part.idx < 1) return 0;
    JsObjMsg m;
    // The worker travels as the message's second argument, so its signature must stay that of a
    // handle and message callback.
    ObjMsgMake(&m, kOmMethodTrav, nullptr, reinterpret_cast<const void*>(&HoleWorker));
    if (int st = CdPartTravHoles(&part, &m)) return st;
    if (!HoleAttrFound) return 0;
    for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
      JsShell* shl = nullptr;
      if (JkTtGetPtr(tt->tbl_shell, s, &shl) != 0) return 1;
      if (shl->mod == JK_TT_DELETED) continue;
      for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
        JsFace* fc = nullptr;
        if (JkTtGetPtr(shl->list_face, f, &fc) != 0) return 1;
        if (fc->mod == JK_TT_DELETED) continue;
        if (int st = RelinkFace(fc)) return st;
      }
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdTtFromBrepHoles");
  }
}

namespace {

constexpr int kCopyBinSlot = 4;  // the document's bin that takes the copies of linked objects

// The copy slots of the document kept and put back.
class CopySlotScope {
 public:
  // Takes the values before CopyToBin4 changes them; the destructor restores them on the failing
  // return too.
  explicit CopySlotScope(JsObjDoc* d) : d_(d), src_(d->srcBin), tgt_(d->tgtBin), uid_(JgUidDisable) {}
  ~CopySlotScope() {
    d_->srcBin = src_;
    d_->tgtBin = tgt_;
    JgUidDisable = uid_;
  }
  CopySlotScope(const CopySlotScope&) = delete;
  CopySlotScope& operator=(const CopySlotScope&) = delete;

 private:
  JsObjDoc* d_;
  int32_t src_, tgt_;
  int uid_;
};

// Deletes every object of a copy's net in the active bin (the copy made
// them all): its members are gathered first, then each is deleted as it
// is, so that no handler leaves a member behind.
int DeleteCopy(int obj) {
  std::vector<int> members;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&members);
  // The lambda captures nothing so that it can become a plain function pointer; the vector reaches
  // it through arg1.
  m.arg2 = reinterpret_cast<uintptr_t>(+[](JsObjHandle* h, JsObjMsg* msg) {
    reinterpret_cast<std::vector<int>*>(msg->arg1)->push_back(h->idx);
    return 0;
  });
  JsObjHandle h{obj, nullptr, 0};
  JsObjBin* bin = ObjActiveBin();
  // If the net cannot be walked, a partial list is discarded and only the object itself is
  // deleted.
  if (OmDocNetMsg(JgOm, bin, &h, &m) != 0) members.assign(1, obj);
  int st = 0;
  for (int idx : members) {
    JsObjHandle each{idx, nullptr, 0};
    // One failed deletion does not stop the rest; it only turns the status to 1.
    if (OmDocObjDel(JgOm, bin, &each) != 0) st = 1;
  }
  return st;
}

// The copy of obj's net in bin 4 with its texture inputs gone; *copy -1 and
// nothing left in bin 4 on failure.
int CopyToBin4(int obj, int* copy) {
  *copy = -1;
  JsObjDoc* d = JgOm;
  if (!d || !d->activeBin || !d->bins[kCopyBinSlot]) return DbErrLog(kDbErrBadArg, "CdTtDbRecTargRun: no bin 4");
  ActiveBinKeepScope keepBin;
  {
    CopySlotScope keepSlots(d);
    // The slots hold only for the inner block: they are back before the active bin is switched.
    d->srcBin = d->activeSlot;
    d->tgtBin = kCopyBinSlot;
    JgUidDisable = 1;
    JsObjHandle h{obj, nullptr, 0};
    if (OmNetCopy(&h, copy) != 0) {
      *copy = -1;
      return 1;
    }
  }
  // The copy's index belongs to bin 4, so that bin must be active before the index is used. Bin
  // and slot number change together.
  d->activeBin = d->bins[kCopyBinSlot];
  d->activeSlot = kCopyBinSlot;
  JsObjHandle c{*copy, nullptr, 0};
  if (CdTxtureInpDel(&c) != 0) {
    DeleteCopy(*copy);
    *copy = -1;
    return 1;
  }
  return 0;
}

}  // namespace

int CdTtDbRecTargRun(int obj, int copyNow, int8_t flag1, int* number, int* value) {
  if (number) *number = 0;
  if (value) *value = -1;
  try {
    // Outside a first execution nothing is recorded, and the caller sees status 0 with number 0
    // and value -1.
    if (CdFtrIsFirstExec() == 0) return 0;
    if (!TxtureLinks) return 1;
    if (TxtureLinks->elemSize != static_cast<int>(sizeof(JsTtDbLink))) return JkListSizeError();
    JsTtDbLink rec{};
    JkStrCpy(rec.name, ActiveName(), static_cast<int>(sizeof(rec.name)));
    rec.obj = obj;
    rec.value = -1;
    rec.generation = LinkGeneration();
    rec.flag1 = static_cast<uint8_t>(flag1);
    if (copyNow && CopyToBin4(obj, &rec.value) != 0) return 1;
    if (JkListIns(TxtureLinks, TxtureLinks->count, &rec) != 0) {
      // The copy already exists in bin 4 but no link will name it, so it is deleted there, with
      // bin 4 made active first.
      if (rec.value >= 1) {
        ActiveBinKeepScope keepBin;
        JgOm->activeBin = JgOm->bins[kCopyBinSlot];
        JgOm->activeSlot = kCopyBinSlot;
        DeleteCopy(rec.value);
      }
      return 1;
    }
    if (number) *number = TxtureLinks->count;
    if (value) *value = rec.value;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTtDbRecTargRun");
  }
}
