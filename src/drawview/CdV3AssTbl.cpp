// The view association table: its entries by view reference, the walk
// that enters a view's elements, the orders and the searches that find an
// element again after a regeneration.
#include "drawview/CdV3AssTbl.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "access/CdObjAttr.h"
#include "access/CdObjVar.h"
#include "access/CdUid.h"
#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "drawview/CdV3ref.h"
#include "drawview/CdView3Geom.h"
#include "drawview/JsView3.h"
#include "feature/CdId.h"
#include "feature/CdLblCmp.h"
#include "feature/CdLblWords.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

namespace {

// Builds and searches a table that files a view's geometry and dimension elements under the view
// reference they belong to. CdV3MakeAssTbl frees the old content, lets CdV3PutV3refToTbl enter the
// references, then has Collect run the view's traversals, whose callback CdV3PutElemToTblCb finds
// the entry of each element and adds an item. The entries must be there first, because that
// callback looks them up. gPhase and gKind are shared file state that tell the callback which list
// and kind the running walk fills, so two walks cannot overlap. Items own their label copies,
// which CdV3ATblFree releases.
constexpr int kVarIdx = 15;    // a view variable every view answers
constexpr int kLblHdr = -183;  // the first word of a point-header label
constexpr int kLblHdr2 = -16;  // its second word
constexpr int kHdrWords = 5;   // the header: two markers and three words
constexpr int kMarkedByte = 128;

enum Phase { kPhaseNone, kPhaseGeom, kPhaseDims };
Phase gPhase = kPhaseNone;  // which item list the collecting walk fills
int gKind = 0;              // the kind it gives

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

JsV3AssEnt* Ent(JsListObj* ents, int pos) {
  void* p = nullptr;
  if (!ents || ents->elemSize != static_cast<int>(sizeof(JsV3AssEnt))) {
    JkListSizeError();
    return nullptr;
  }
  return JkListGetPtr(ents, pos, &p) == 0 ? static_cast<JsV3AssEnt*>(p) : nullptr;
}

const JsV3AssItem* Item(const JsListObj* items, int pos) {
  if (!items || pos < 0 || pos >= items->count) return nullptr;
  return static_cast<const JsV3AssItem*>(items->data) + pos;
}

int AppendBlank(JsListObj* ents) {
  JsV3AssEnt e{};
  e.child = e.sibling = -1;
  e.lblObj = -1;
  return JkListSet(ents, ents->count, &e);
}

void FreeItems(JsListObj** items) {
  if (!*items) return;
  for (int k = 0; k < (*items)->count; ++k) {
    auto* it = static_cast<JsV3AssItem*>((*items)->data) + k;
    JkMemFree(&it->lbl);
  }
  JkListDel(items);
}

// A copy of the label words of the label object (its terminator kept).
int CopyLbl(int lblObj, int32_t** out, int* len) {
  *out = nullptr;
  *len = 0;
  const int* words = OmLblPtrIdx(lblObj);
  if (!words) return 1;
  const int n = OmLblLen(words);
  if (n <= 0) return 1;
  if (JkMemAlloc(static_cast<size_t>(n) * sizeof(int32_t), out) != 0) return 1;
  std::memcpy(*out, words, static_cast<size_t>(n) * sizeof(int32_t));
  *len = n;
  return 0;
}

// Each entry chained into its level, newest first; then the entries of
// level k + 1 whose label runs as their parent's but its last word moved
// under that parent, depth first.
int LinkTree(JsListObj* ents) {
  const int n = ents->count;
  // head[level] starts a chain through the sibling fields, and each new entry goes in front:
  // entries 2 and 3 at level 0 give head[0] = 3, and the sibling of 3 is 2.
  std::vector<int> head(static_cast<size_t>(n) + 1, -1);
  bool nested = false;
  for (int k = 1; k < n; ++k) {
    JsV3AssEnt* e = Ent(ents, k);
    if (!e || e->level < 0 || e->level >= n) return 1;
    if (e->v3ref == 0) continue;  // the blank entry 1 has no label
    e->sibling = head[static_cast<size_t>(e->level)];
    head[static_cast<size_t>(e->level)] = k;
    if (e->level > 0) nested = true;
  }
  if (!nested) return 0;
  std::vector<std::pair<int, int>> todo;  // (entry, its level)
  // Pushed newest first, so the oldest top entry is popped first. That order matters, because a
  // child goes to the first parent whose label fits.
  for (int k = head[0]; k >= 0; k = Ent(ents, k)->sibling) todo.emplace_back(k, 0);
  while (!todo.empty()) {
    auto [pos, level] = todo.back();
    todo.pop_back();
    if (level + 1 >= n) continue;
    JsV3AssEnt* e = Ent(ents, pos);
    int en = 0;
    const int* el = CdV3refLblWords(e->lblObj, &en);
    if (!el) return 1;
    // link points at the field that leads to the current candidate, either the chain head or a
    // sibling, so a taken entry is cut out of its level's chain by one assignment. Once out, it
    // cannot be taken by a second parent.
    int* link = &head[static_cast<size_t>(level) + 1];
    while (*link >= 0) {
      JsV3AssEnt* c = Ent(ents, *link);
      int cn = 0;
      const int* cl = CdV3refLblWords(c->lblObj, &cn);
      if (!cl) return 1;
      // The parent's last word is left out of the comparison: a parent of 7 4 9 takes a label
      // starting 7 4 but not one starting 7 5. A parent of one word has nothing to compare and
      // takes everything left on the next level.
      const int cmp = en - 1;
      const bool under = cmp <= 0 || (cn >= cmp && std::memcmp(cl, el, static_cast<size_t>(cmp) * sizeof(int)) == 0);
      if (!under) {
        link = &c->sibling;
        continue;
      }
      const int taken = *link;
      *link = c->sibling;
      c->sibling = e->child;
      e->child = taken;
    }
    for (int k = e->child; k >= 0; k = Ent(ents, k)->sibling) todo.emplace_back(k, level + 1);
  }
  return 0;
}

struct RefWalk {
  JsListObj* ents;
  int failed;
};

// The depth from CdV3refInqPpath becomes the entry's level, and its label object is kept for
// LinkTree; the path words are read into a buffer that is then dropped. A failure is noted in
// RefWalk as well as returned, and CdV3PutV3refToTbl checks both.
int RefCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<RefWalk*>(msg->arg1);
  if (OmBinObjClass(Bin(), h) != kCdV3refClass) return 0;
  JsV3AssEnt e{};
  e.v3ref = static_cast<uint32_t>(h->idx);
  e.child = e.sibling = -1;
  int depth = 0;
  auto path = std::make_unique<int32_t[]>(kCdV3AssPathMax + 1);
  if (CdV3refInqPpath(h, -1, &depth, path.get(), &e.lblObj) != 0 || JkListSet(w->ents, w->ents->count, &e) != 0) {
    w->failed = 1;
    return 1;
  }
  Ent(w->ents, w->ents->count - 1)->level = depth;
  return 0;
}

// Decides which elements without an entry of their own still go into entry 0. A hatch is not among
// them, so the walk drops one whose reference is not in the table; an element with an entry is
// filed whatever its class.
bool EntryClass(int cls) {
  switch (cls) {
    case kCdClsDim:
    case kCdClsLine2:
    case kCdClsCircle2:
    case kCdClsArc2:
    case kCdClsPoint2:
    case kCdClsIcurv:
    case kCdClsNurbCurve:
    case kCdClsText:
    case kCdClsPline: return true;
    default: return false;
  }
}

// The item is stored as it stands, label pointer included, so on success the list owns the label
// and on failure the caller must still free it. The list is made on first use, which leaves
// entries without elements with null lists.
int Add(JsV3AssEnt* e, int list, const JsV3AssItem& it) {
  JsListObj** l = list == 0 ? &e->geom : &e->dims;
  if (!*l && JkListMk(2, sizeof(JsV3AssItem), 1, 1, 0, l) != 0) return 1;
  return JkListSet(*l, (*l)->count, &it);
}

// The item once more with its own copy of the label (freed on failure).
int AddCopy(JsV3AssEnt* e, int list, JsV3AssItem it) {
  // FreeItems frees the label of each item, so two items sharing one pointer would free it twice.
  if (it.lbl) {
    int32_t* copy = nullptr;
    if (JkMemAlloc(static_cast<size_t>(it.lblLen) * sizeof(int32_t), &copy) != 0) return 1;
    std::memcpy(copy, it.lbl, static_cast<size_t>(it.lblLen) * sizeof(int32_t));
    it.lbl = copy;
  }
  if (Add(e, list, it) == 0) return 0;
  JkMemFree(&it.lbl);
  return 1;
}

int Walk(JsObjHandle* view, JsV3AssTbl* tbl, Phase phase, int kind, int (*trav)(JsObjHandle*, JsObjMsg*)) {
  gPhase = phase;
  gKind = kind;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(tbl);
  m.arg2 = reinterpret_cast<uintptr_t>(&CdV3PutElemToTblCb);
  const int st = trav(view, &m);
  gPhase = kPhaseNone;
  return st;
}

int Collect(JsObjHandle* view, JsV3AssTbl* tbl) {
  struct Step {
    Phase phase;
    int kind;
    int (*trav)(JsObjHandle*, JsObjMsg*);
  };
  const Step kGeom[] = {{kPhaseGeom, kCdV3AssKindCentLine, CdView3TravCentLine},
                        {kPhaseGeom, kCdV3AssKindCentLine, CdView3TravHidCentLine},
                        {kPhaseGeom, kCdV3AssKindThread, CdView3TravThread},
                        {kPhaseGeom, kCdV3AssKindThread, CdView3TravHidThread},
                        {kPhaseGeom, kCdV3AssKindThread, CdView3TravThreadEnd},
                        {kPhaseGeom, kCdV3AssKindThread, CdView3TravHidThreadEnd},
                        {kPhaseGeom, kCdV3AssKindOther, CdView3TravGeom},
                        {kPhaseGeom, kCdV3AssKindOther, CdView3TravAssocEnt},
                        {kPhaseGeom, kCdV3AssKindBend, CdView3TravBendLine},
                        {kPhaseGeom, kCdV3AssKindBend, CdView3TravHidBendLine}};
  const Step kDims[] = {
      {kPhaseDims, kCdV3AssKindTopCent, CdView3TravTopCent}, {kPhaseDims, kCdV3AssKindTopCent, CdView3TravHidTopCent},
      {kPhaseDims, kCdV3AssKindOther, CdView3TravDim},       {kPhaseDims, kCdV3AssKindOther, CdView3TravAssocDim},
      {kPhaseDims, kCdV3AssKindOther, CdView3TravPMIDim},    {kPhaseDims, kCdV3AssKindOther, CdView3TravPMISym}};
  if (tbl->collect & kCdV3AssGeom)
    for (const Step& s : kGeom)
      if (Walk(view, tbl, s.phase, s.kind, s.trav) != 0) return 1;
  if (tbl->collect & kCdV3AssDims)
    for (const Step& s : kDims)
      if (Walk(view, tbl, s.phase, s.kind, s.trav) != 0) return 1;
  return 0;
}

bool SameLbl(const JsV3AssItem& it, int lblLen, const int* lbl) {
  return it.lbl && lbl && it.lblLen == lblLen && OmLblSame(it.lbl, lbl);
}

// The body of a point-header label matches the plain one word by word,
// the last word of the body excepted.
bool HdrMatch(const int* withHdr, int withLen, const int* plain, int plainLen) {
  if (withLen < kHdrWords + 1 || withHdr[0] != kLblHdr || withHdr[1] != kLblHdr2) return false;
  if (withLen - kHdrWords != plainLen) return false;
  // The last word before the terminator is not compared. With a plain label 5 6 8 0 and a headed
  // one -183 -16 a b c 5 6 7 0, the lengths agree (9 - 5 = 4), 5 and 6 are compared, and 7 against
  // 8 is ignored, so they match.
  const int body = plainLen - 1;  // words before the terminator
  for (int k = 0; k + 1 < body; ++k)
    if (withHdr[kHdrWords + k] != plain[k]) return false;
  return true;
}

}  // namespace

int CdV3CmpFnIdxDir(const void* a, const void* b) {
  const auto x = static_cast<const JsV3AssEnt*>(a)->v3ref, y = static_cast<const JsV3AssEnt*>(b)->v3ref;
  return x < y ? -1 : x > y ? 1 : 0;
}

// Orders unlabelled items first, by element, then labelled ones by length and then word by word.
// Words compare as unsigned, so -1 sorts after 5. Items with equal labels compare equal whatever
// their element or kind, which lets a search key carry only a label.
int CdV3CmpFnItem(const void* a, const void* b) {
  const auto* x = static_cast<const JsV3AssItem*>(a);
  const auto* y = static_cast<const JsV3AssItem*>(b);
  if (!x->lbl || !y->lbl) {
    if (x->lbl || y->lbl) return x->lbl ? 1 : -1;
    return x->elem < y->elem ? -1 : x->elem > y->elem ? 1 : 0;
  }
  if (x->lblLen != y->lblLen) return x->lblLen < y->lblLen ? -1 : 1;
  for (int k = 0; k < x->lblLen; ++k) {
    const auto p = static_cast<uint32_t>(x->lbl[k]), q = static_cast<uint32_t>(y->lbl[k]);
    if (p != q) return p < q ? -1 : 1;
  }
  return 0;
}

// Only the entry list itself is deleted here, not the items and labels hanging from its entries,
// so a filled table must go through CdV3ATblFree first, as CdV3MakeAssTbl does.
int CdV3InitAssLst(JsV3AssTbl* tbl) {
  if (!tbl) return DbErrLog(kDbErrNullArg, "CdV3InitAssLst");
  JkListDel(&tbl->ents);
  if (JkListMk(2, sizeof(JsV3AssEnt), 10, 10, 0, &tbl->ents) != 0) return 1;
  if (AppendBlank(tbl->ents) != 0) {
    JkListDel(&tbl->ents);
    return 1;
  }
  return 0;
}

int CdV3PutV3refToTbl(JsV3AssTbl* tbl) {
  if (!tbl) return DbErrLog(kDbErrNullArg, "CdV3PutV3refToTbl");
  // Entries 0 and 1 are blanks with v3ref 0: entry 0 takes elements without a reference entry, and
  // references start at position 2. The ascending sort by v3ref keeps the blanks in front.
  if (CdV3InitAssLst(tbl) != 0 || AppendBlank(tbl->ents) != 0) return 1;
  JsObjHandle view{static_cast<int>(tbl->view), nullptr, 0};
  RefWalk w{tbl->ents, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&w);
  m.arg2 = reinterpret_cast<uintptr_t>(&RefCb);
  if (CdView3TravCompDir(&view, &m) != 0 || w.failed) return 1;
  if (CdView3TravShellDir(&view, &m) != 0 || w.failed) return 1;
  if (LinkTree(tbl->ents) != 0) return 1;
  if (tbl->sortMode != 0 && JkListSort(tbl->ents, CdV3CmpFnIdxDir) != 0) return 1;
  return 0;
}

// Entry 0 is passed over, so its lists stay in order of arrival and its sorted field stays unset.
// A later Add appends at the end, so the order holds only until then.
int CdV3SortSubAssLst(JsListObj* ents) {
  if (!ents || ents->count < 2) return 0;
  for (int k = 1; k < ents->count; ++k) {
    JsV3AssEnt* e = Ent(ents, k);
    if (!e) return 1;
    for (JsListObj* l : {e->geom, e->dims})
      if (l && JkListSort(l, CdV3CmpFnItem) != 0) return 1;
    e->sorted = 1;
  }
  return 0;
}

int CdV3SrchSameV3ref(JsListObj* ents, JsListObj* sortIdx, int v3ref, int* ent) {
  if (!ent) return DbErrLog(kDbErrNullArg, "CdV3SrchSameV3ref");
  int pos = -1;
  if (CdV3ATblSrch(ents, sortIdx, v3ref, &pos) != 0) return 1;
  if (pos >= 0) *ent = pos;
  return 0;
}

// A reference that is not there gives 0 with *pos = -1, so callers must test the position as well
// as the status. Asking for 0 finds the first blank entry.
int CdV3ATblSrch(JsListObj* ents, JsListObj* sortIdx, int v3ref, int* pos) {
  if (!pos) return DbErrLog(kDbErrNullArg, "CdV3ATblSrch");
  *pos = -1;
  if (!ents || ents->count == 0) return 0;
  if (ents->elemSize != static_cast<int>(sizeof(JsV3AssEnt))) return JkListSizeError();
  // A scan: the list is sorted only under a non-zero sort mode.
  (void)sortIdx;
  for (int k = 0; k < ents->count; ++k)
    if (static_cast<int>(static_cast<const JsV3AssEnt*>(ents->data)[k].v3ref) == v3ref) {
      *pos = k;
      return 0;
    }
  return 0;
}

int CdV3Info2AssTbl(JsV3AssTbl* tbl, int pos, int list, const JsV3AssItem* item, int* isShell) {
  if (!tbl || !item) return DbErrLog(kDbErrNullArg, "CdV3Info2AssTbl");
  if (isShell) *isShell = 0;
  if (!tbl->ents) return 1;
  int at = pos;
  // A position of 3 or more only says that the item belongs to a reference; the entry is searched
  // again by the item's v3ref, and not finding it is an error. Positions 0 to 2 are used as they
  // are, and one outside the list adds nothing and gives 0.
  if (pos >= 3) {
    at = -1;
    if (CdV3SrchSameV3ref(tbl->ents, tbl->sortIdx, static_cast<int>(item->v3ref), &at) != 0 || at < 0) return 1;
  }
  if (at < 0 || at >= tbl->ents->count) return 0;
  JsV3AssEnt* e = Ent(tbl->ents, at);
  if (!e || Add(e, list, *item) != 0) return 1;
  if (isShell && e->v3ref > 0) {
    JsObjHandle r{static_cast<int>(e->v3ref), nullptr, 0};
    *isShell = CdV3refIsShell(&r);
  }
  return 0;
}

int CdV3PutElemToTblCb(JsObjHandle* elem, JsObjMsg* msg) {
  auto* tbl = reinterpret_cast<JsV3AssTbl*>(msg ? msg->arg1 : 0);
  if (!elem || !tbl) return DbErrLog(kDbErrNullArg, "CdV3PutElemToTblCb");
  if (gPhase == kPhaseNone) return 1;
  JsObjGenAt at{};
  if (OmBinObjClass(Bin(), elem) == kCdClsGroup) return 0;  // the head of a nested group
  if (CdObjGenAt(elem, 0, &at) != 0) return 1;
  if (tbl->skipMarked && at.wire.last >= kMarkedByte) return 0;
  int ref = kCdIdNone;
  if (CdIdGet(elem->idx, kCdIdKindRegion, &ref) != 0) ref = kCdIdNone;
  int32_t* lbl = nullptr;
  int lblLen = 0;
  int pos = -1;
  if (ref > 0) {
    if (tbl->keepLbl) {
      // With keepLbl an element without a usable model label loses its reference and falls to the
      // unreferenced case below, where it is filed without a label.
      int src = kCdIdNone;
      if (CdIdGet(elem->idx, kCdIdKindModel, &src) != 0 || src < 1 || CopyLbl(src, &lbl, &lblLen) != 0) ref = 0;
    }
    if (ref > 0 && CdV3SrchSameV3ref(tbl->ents, tbl->sortIdx, ref, &pos) != 0) {
      JkMemFree(&lbl);
      return 1;
    }
  }
  // Two cases meet here: no usable reference, stored as 0, and a reference the table has no entry
  // for, whose number stays in the item. Both go to entry 0 if EntryClass admits the class.
  if (ref <= 0 || pos < 0) {
    if (!EntryClass(OmBinObjClass(Bin(), elem))) {
      JkMemFree(&lbl);
      return 0;
    }
    pos = 0;
    if (ref <= 0) ref = 0;
  }
  const int list = gPhase == kPhaseGeom ? 0 : 1;
  JsV3AssItem it{static_cast<uint32_t>(elem->idx), static_cast<uint32_t>(ref), lblLen, lbl, {0, 0, 0, 0}, gKind};
  JsV3AssEnt* e = Ent(tbl->ents, pos);
  if (!e || Add(e, list, it) != 0) {
    JkMemFree(&lbl);
    return 1;
  }
  JsObjHandle r{static_cast<int>(e->v3ref), nullptr, 0};
  // An element of a shell reference is filed a second time under entry 2, with its own label copy.
  // The test pos > 2 keeps entry 2 from getting its own elements twice.
  if (pos > 2 && e->v3ref > 0 && CdV3refIsShell(&r)) {
    JsV3AssEnt* e2 = Ent(tbl->ents, 2);
    if (!e2 || AddCopy(e2, list, it) != 0) return 1;
  }
  return 0;
}

int CdV3MakeAssTbl(JsObjHandle* view, JsV3AssTbl* tbl, int walkOpt) {
  if (!view || !tbl) return DbErrLog(kDbErrNullArg, "CdV3MakeAssTbl");
  (void)walkOpt;
  int32_t probe[16] = {};
  // Only the status counts; the values read are not used. The old table is freed before the status
  // is tested, so a failed build leaves no stale entries.
  const int got = CdObjVarGet(view, kVarIdx, probe);
  CdV3ATblFree(tbl);
  if (got != 0) return 1;
  tbl->view = static_cast<uint32_t>(view->idx);
  try {
    if (CdV3PutV3refToTbl(tbl) != 0 || Collect(view, tbl) != 0 ||
        (tbl->sortMode == 2 && CdV3SortSubAssLst(tbl->ents) != 0)) {
      CdV3ATblFree(tbl);
      return 1;
    }
    return 0;
  } catch (...) {
    CdV3ATblFree(tbl);
    return DbErrCaught("CdV3MakeAssTbl");
  }
}

int CdV3ATblFree(JsV3AssTbl* tbl) {
  if (!tbl) return 0;
  JkListDel(&tbl->sortIdx);
  if (!tbl->ents) return 0;
  if (tbl->ents->elemSize != static_cast<int>(sizeof(JsV3AssEnt))) return JkListSizeError();
  // The inner lists hang from the entries, so they go before the entry list that holds the
  // pointers to them.
  for (int k = 0; k < tbl->ents->count; ++k) {
    auto* e = static_cast<JsV3AssEnt*>(tbl->ents->data) + k;
    JkListDel(&e->geomSortIdx);
    JkListDel(&e->dimSortIdx);
    FreeItems(&e->geom);
    FreeItems(&e->dims);
  }
  JkListDel(&tbl->ents);
  return 0;
}

int CdV3ATblPutObj(JsV3AssTbl* tbl, int id, int elem, int kind) {
  if (!tbl) return DbErrLog(kDbErrNullArg, "CdV3ATblPutObj");
  // An id of 0 or less asks for the element's own reference; an element with none is left out
  // without an error, as is one of a class not listed below.
  if (id <= 0 && (CdIdGet(elem, kCdIdKindRegion, &id) != 0 || id <= 0)) return 0;
  int list = 0;
  switch (OmBinObjClassIdx(Bin(), elem)) {
    case kCdClsNurbCurve:
    case kCdClsLine2:
    case kCdClsCircle2:
    case kCdClsArc2:
    case kCdClsPoint2:
    case kCdClsIcurv:
    case kCdClsHatch: break;
    case kCdClsDim: list = 1; break;
    default: return 0;
  }
  int pos = -1;
  if (CdV3ATblSrch(tbl->ents, tbl->sortIdx, id, &pos) != 0) return 1;
  if (pos < 0) pos = 0;
  int src = kCdIdNone;
  int32_t* lbl = nullptr;
  int lblLen = 0;
  if (CdIdGet(elem, kCdIdKindModel, &src) == 0 && src >= 1 && OmLblPtrIdx(src) && CopyLbl(src, &lbl, &lblLen) != 0)
    return 1;
  JsV3AssItem it{static_cast<uint32_t>(elem), static_cast<uint32_t>(id), lblLen, lbl, {0, 0, 0, 0}, kind};
  int shell = 0;
  if (CdV3Info2AssTbl(tbl, pos, list, &it, &shell) != 0) {
    JkMemFree(&lbl);
    return 1;
  }
  if (shell && pos > 2) {
    JsV3AssEnt* e2 = Ent(tbl->ents, 2);
    if (!e2 || AddCopy(e2, list, it) != 0) return 1;
  }
  return 0;
}

int CdSmrtRgnFind(JsV3AssTbl* tbl, int v3ref, int* pos, JsV3AssEnt** ent) {
  if (!tbl || !pos) return DbErrLog(kDbErrNullArg, "CdSmrtRgnFind");
  *pos = -1;
  if (ent) *ent = nullptr;
  if (CdV3ATblSrch(tbl->ents, tbl->sortIdx, v3ref, pos) != 0) return 1;
  if (*pos >= 0 && ent && !(*ent = Ent(tbl->ents, *pos))) return 1;
  return 0;
}

int CdV3SrchSameLbl(JsV3AssEnt* ent, int which, int lblLen, const int* lbl, int* item, int* list) {
  if (!ent || !item) return DbErrLog(kDbErrNullArg, "CdV3SrchSameLbl");
  *item = -1;
  // A value other than 1 (geometry) and 2 (dimensions) searches both, geometry first; *list says
  // which list the position belongs to and is not written when nothing is found.
  if (which != 1 && which != 2) which = 3;
  JsV3AssItem key{0, 0, lblLen, const_cast<int32_t*>(lbl), {0, 0, 0, 0}, 0};
  for (int l = 0; l < 2; ++l) {
    if ((l == 0 && which == 2) || (l == 1 && which == 1)) continue;
    JsListObj* items = l == 0 ? ent->geom : ent->dims;
    if (!items || items->count == 0) continue;
    int pos = kJkListNoPos;
    if (JkListSrch(items, nullptr, &key, CdV3CmpFnItem, &pos) != 0) return 1;
    if (pos != kJkListNoPos) {
      *item = pos;
      if (list) *list = l;
      return 0;
    }
  }
  return 0;
}

// Looks for an identical label of the kind first and falls back to CdV3SrchSimilarLbl only when
// none is accepted. The scan does not need sorted lists.
int CdV3SrchSameLblKind(const JsV3AssEnt* ent, int lblLen, const int* lbl, int kind, int strict) {
  if (!ent || !ent->geom || !lbl) return -1;
  // Strict point labels: the word before the last must be a plain word,
  // equal in both (only labels long enough to hold one).
  const bool marked = strict && (lbl[0] == kLblMarkPoint || lbl[0] == kLblMarkSimilar);
  for (int k = 0; k < ent->geom->count; ++k) {
    const JsV3AssItem* it = Item(ent->geom, k);
    if (it->kind != kind || !SameLbl(*it, lblLen, lbl)) continue;
    if (marked) {
      // Lengths count the terminator, so in m 5 9 0 of length 4 the last word is at 2 and the word
      // before it, 5, at 4 - 3 = 1.
      const int pos = it->lblLen - 3;
      if (lblLen < 3 || pos < 0 || OmLblCheck(it->lbl, pos) != 0 || it->lbl[pos] != lbl[lblLen - 3]) continue;
    }
    return k;
  }
  return CdV3SrchSimilarLbl(ent, lbl, kind, strict, nullptr);
}

namespace {

// The last word of a label (its part's end), 0 for none.
int LastWord(const int* lbl, int len) {
  const int end = CdLblEnd(lbl);
  if (end >= 1 && end < len) return lbl[end - 1];
  return len >= 2 ? lbl[len - 2] : 0;
}

}  // namespace

int CdV3SrchSimilarLbl(const JsV3AssEnt* ent, const int* lbl, int kind, int strict, int* best) {
  if (best) *best = -1;
  if (!ent || !ent->geom || !lbl || lbl[0] == 0) return -1;
  const int len = OmLblLen(lbl);
  const bool marked = lbl[0] == kLblMarkPoint || lbl[0] == kLblMarkSimilar;
  int bestPos = -1, bestScore = 100;
  long long bestDiff = 100000000;
  for (int k = 0; k < ent->geom->count; ++k) {
    const JsV3AssItem* it = Item(ent->geom, k);
    if (it->kind != kind || !it->lbl || it->lblLen < 2 || !LblTypeMatch(it->lbl[0], lbl[0])) continue;
    // Only labels long enough to hold a word before the last are compared there.
    if (strict && marked && (len < 3 || it->lblLen < 3 || lbl[len - 3] != it->lbl[it->lblLen - 3])) continue;
    int score = CdLblCmp(kLblCmpModeSimilar, lbl, it->lbl, nullptr);
    if (score == kLblCmpSpecial) score = 0;
    if (score < 0) continue;
    const long long diff = std::llabs(static_cast<long long>(LastWord(lbl, len)) - LastWord(it->lbl, it->lblLen));
    if (score == 0 && diff == 0) return k;
    // The lower score wins, then the smaller distance of the last words, then the earlier item:
    // for a last word 12, equal scores with 15 and 11 give distances 3 and 1, and the item with 11
    // wins.
    if (score < bestScore || (score == bestScore && diff < bestDiff)) {
      bestPos = k;
      bestScore = score;
      bestDiff = diff;
    }
  }
  if (bestPos < 0) return -1;
  if (bestScore == 0) return bestPos;
  // *best is the position of a near miss, written only at score 1; it stays -1 when the match has
  // score 0, so it must not be read as the result.
  if (best && bestScore < 2) *best = bestPos;
  // An edge or similar label one counter off: one holds 1, the other -1,
  // at the word before the last.
  const JsV3AssItem* b = Item(ent->geom, bestPos);
  if ((lbl[0] == kLblMarkEdge || lbl[0] == kLblMarkSimilar) && bestScore == 1 && bestDiff == 2 && b->lbl[0] == lbl[0] &&
      b->lblLen == len && len >= 3) {
    const int x = lbl[len - 3], y = b->lbl[len - 3];
    if ((x == 1 && y == -1) || (x == -1 && y == 1)) return bestPos;
  }
  return -1;
}

int CdV3SrchPntHdrLbl(const JsV3AssEnt* ent, int which, const int* lbl, int kind, int hdr[3], int* list) {
  if (!ent || !lbl || !hdr) return -1;
  if (which != 1 && which != 2) which = 3;
  const int len = OmLblLen(lbl);
  for (int l = 0; l < 2; ++l) {
    if ((l == 0 && which == 2) || (l == 1 && which == 1)) continue;
    const JsListObj* items = l == 0 ? ent->geom : ent->dims;
    for (int k = 0; items && k < items->count; ++k) {
      const JsV3AssItem* it = Item(items, k);
      if (it->kind != kind || !it->lbl) continue;
      const int* with = nullptr;
      // Either side may carry the header; the three words after its two markers go to hdr, from
      // whichever label has it. hdr is written only on a match.
      if (HdrMatch(lbl, len, it->lbl, it->lblLen))
        with = lbl;
      else if (HdrMatch(it->lbl, it->lblLen, lbl, len))
        with = it->lbl;
      if (!with) continue;
      std::memcpy(hdr, with + 2, 3 * sizeof(int));
      if (list) *list = l;
      return k;
    }
  }
  return -1;
}

int CdV3SrchSameUid(const JsV3AssEnt* ent, const int uid[3], int* list) {
  if (!ent || !uid) return -1;
  for (int l = 0; l < 2; ++l) {
    const JsListObj* items = l == 0 ? ent->geom : ent->dims;
    for (int k = 0; items && k < items->count; ++k) {
      JsUid u{};
      if (CdObjUidIdx(static_cast<int>(Item(items, k)->elem), &u) != 0) continue;
      if (std::memcmp(&u, uid, sizeof(int) * 3) == 0) {
        if (list) *list = l;
        return k;
      }
    }
  }
  return -1;
}

int CdV3SrchGeomLbl(const JsV3AssEnt* ent, int lblLen, const int* lbl) {
  if (!ent || !ent->geom || !lbl) return -1;
  JsV3AssItem key{0, 0, lblLen, const_cast<int32_t*>(lbl), {0, 0, 0, 0}, 0};
  int pos = kJkListNoPos;
  if (JkListSrch(ent->geom, nullptr, &key, CdV3CmpFnItem, &pos) != 0 || pos == kJkListNoPos) return -1;
  // Equal labels lie next to each other once CdV3SortSubAssLst has run, so the scan goes forward
  // over them and ends at the first different one. Items with a non-zero state[2] are skipped.
  for (int k = pos; k < ent->geom->count; ++k) {
    const JsV3AssItem* it = Item(ent->geom, k);
    if (!SameLbl(*it, lblLen, lbl)) return -1;
    if (it->state[2] == 0) return k;
  }
  return -1;
}
