// The component list of a bill of materials: the walk of a component's
// subtree (message 86) with its visit, the shell rows of the component's
// own part, and the release of the rows.
#include "tablesym/CdBomCompLst.h"

#include <cstring>

#include "access/CdNameText.h"
#include "access/ActiveBinKeepScope.h"
#include "access/CdObjVar.h"
#include "access/PathEnvScope.h"
#include "assembly/CdComp.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "feature/CdEntAt.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdPartAt.h"
#include "part/CdPartShell.h"
#include "part/CdPartState.h"
#include "part/CdShellOps.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kRowSize = static_cast<int>(sizeof(JsBOMRefData));
constexpr int kInhCls = 3;      // the inherited sub-object a part may hold
constexpr int kInhKind = 103;   // and its kind
constexpr int kPathStart = -1;  // the first entry of a row's path

int ClassOf(JsObjHandle* h) {
  if (!h) return -1;
  if (!h->obj && OmUpdHandle(h) != 0) return -1;
  return h->obj ? h->obj->classId : -1;
}

// A byte variable of an object; 0 when it has none.
uint8_t ByteVar(int index, int number) {
  int32_t v = 0;
  return CdObjVarGetIdx(index, number, &v) == 0 ? static_cast<uint8_t>(v) : 0;
}

void Copy(char* dst, const char* src) { JkStrCpy(dst, src ? src : "", kCdBOMRefNameBytes); }

// The part's share of a component's row: flag, stamp, inherited sub-object.
void PartFields(int part, JsBOMRefData* rec) {
  rec->flags[0] = ByteVar(part, kCdBomVarPartKind) != 2 ? ByteVar(part, kCdBomVarPartFlag) : 1;
  int32_t stamp = 0;
  if (CdObjVarGetIdx(part, kCdBomVarPartStamp, &stamp) == 0) rec->uid[2] = stamp;
  JsObjHandle ph{part, nullptr, 0}, sub{-1, nullptr, 0};
  rec->inherited = OmBinObjGetInhSub(JgOm->activeBin, &ph, kInhCls, kInhKind, &sub) == 0 && sub.idx >= 1 ? 1 : 0;
}

// The row of one shell of the component's part; 1 when a step fails.
int ShellRow(const CdCompDesc& comp, int component, int shell, int labels, JsBOMRefData* rec) {
  CdBomRecClear(rec);
  Copy(rec->name1, comp.file);
  Copy(rec->name2, comp.root);
  JsObjHandle sh{shell, nullptr, 0};
  char name[272] = "";
  if (CdObjNameForList(&sh, name) != 0) return 1;
  Copy(rec->name3, name);
  rec->pathCount = 2;
  rec->path[0] = kPathStart;
  rec->path[1] = component;
  rec->parentRef = 1;
  rec->index = shell;
  int open = 0;
  if (CdShellInqOpen(nullptr, shell, &open) != 0) return 1;
  rec->isShell = open ? kCdBomShellOpen : kCdBomShellClosed;
  uint8_t layer = 0;
  if (CdShellGetDisp(shell, &layer, nullptr) == 0) rec->display = layer;
  const int at = CdObjEntAtInq(&sh);
  if (at >= 1) {
    JsObjHandle ah{at, nullptr, 0};
    JsCdAtItem item{};
    if (CdPartAtItemGet(&ah, kCdBomShellItem, nullptr, nullptr, &item) == 0)
      rec->shellItem = static_cast<uint8_t>(static_cast<int>(item.number));
  }
  if (labels) {
    int* words = nullptr;
    int len = 0;
    if (OmLblGet(&sh, &words, &len) != 0) return 1;
    rec->list = words;
    rec->listCount = len;
  }
  return 0;
}

// The shell rows of the component's part into the closed and open lists.
int ShellRows(int component, int labels, JsListObj* closed, JsListObj* open) {
  CdCompDesc comp{};
  if (CdCompInqComp_ActBin(component, &comp) != 0) return 1;
  const int part = CdPartLocate(comp.file, comp.root, comp.partState);
  if (part < 1) return 0;
  int count = 0;
  int* shells = nullptr;
  if (CdPartInqShell2(part, &count, &shells) != 0) return 1;
  int st = 0;
  for (int k = 0; k < count && st == 0; ++k) {
    if (CdShellIsSuppressedIdx(shells[k])) continue;
    JsBOMRefData rec;
    st = ShellRow(comp, component, shells[k], labels, &rec);
    JsListObj* to = rec.isShell == kCdBomShellOpen ? open : closed;
    if (st == 0 && JkListSet(to, to->count, &rec) != 0) st = 1;
    if (st != 0) CdBOMRefFree(&rec);
  }
  JkMemFree(&shells);
  return st;
}

// Appends the rows first..end - 1 of from to to, each cleared in from once
// moved, so that what a row owns has one owner; on a failure the rows not
// moved stay in from.
int MoveRows(JsListObj* from, int first, int end, JsListObj* to) {
  for (int k = first; k < end; ++k) {
    JsBOMRefData rec;
    if (JkListGet(from, k, &rec) != 0 || JkListSet(to, to->count, &rec) != 0) return 1;
    std::memset(static_cast<char*>(from->data) + static_cast<size_t>(k) * kRowSize, 0, kRowSize);
  }
  return 0;
}

}  // namespace

void CdBomRecClear(JsBOMRefData* rec) {
  if (rec) std::memset(rec, 0, sizeof(*rec));
}

void CdBOMRefFree(JsBOMRefData* rec) {
  if (!rec) return;
  JkMemFree(&rec->list);
  rec->listCount = 0;
}

void CdBomListFree(JsListObj** list) {
  if (!list || !*list) return;
  if ((*list)->elemSize == kRowSize)
    for (int k = 0; k < (*list)->count; ++k) {
      void* p = nullptr;
      if (JkListGetPtr(*list, k, &p) == 0 && p) CdBOMRefFree(static_cast<JsBOMRefData*>(p));
    }
  JkListDel(list);
}

int CdBomCompCollect(JsCdPartPickTrav* walk, JsObjHandle* visited) {
  auto* state = walk ? static_cast<JsCdBomWalk*>(walk->user) : nullptr;
  if (!state || !state->list) return 1;
  const int depth = walk->path.count - 1;
  if (depth < 0 || depth >= kJsPickPathMax) return 0;
  const int cls = ClassOf(visited);
  state->isPart[depth] = cls == kCdClsPart ? 1 : 0;
  if (cls != kCdClsComp) return 0;
  PathEnvScope env;
  ActiveBinKeepScope bin;
  CdCompDesc comp{};
  if (CdCompInqComp_ActBin(visited->idx, &comp) != 0) return 1;
  int32_t merged = 0;
  if (CdObjVarGetIdx(visited->idx, kCdBomVarCompMerged, &merged) != 0) return 1;
  if ((merged & 0xff) != 0) return 0;
  JsBOMRefData rec;
  CdBomRecClear(&rec);
  for (int k = 0; k <= depth; ++k)
    if (!state->isPart[k]) rec.path[rec.pathCount++] = walk->path.ent[k];
  if (rec.pathCount >= kCdBOMRefPathMax) return 0;  // no room for the path's end: the row is left out
  rec.path[rec.pathCount] = 0;
  rec.parentRef = rec.pathCount - 2;  // the components above this one
  rec.index = visited->idx;
  rec.display = ByteVar(visited->idx, kCdBomVarCompLayer);
  int updated = 1;
  const int part = CdPartLocateBinUpdate(comp.file, comp.root, comp.partState, nullptr, &updated);
  if (part < 1) return 0;
  rec.config = updated ? 0 : comp.partState;
  Copy(rec.name1, comp.file);
  Copy(rec.name2, comp.root);
  PartFields(part, &rec);
  return JkListSet(state->list, state->list->count, &rec) != 0 ? 1 : 0;
}

int CdBomTblGetCompLst(int component, int shells, int labels, JsListObj** out) {
  if (!out) return 1;
  *out = nullptr;
  if (component <= 0) return 0;
  if (!JgOm || !JgOm->activeBin) return 1;
  JsObjHandle h{component, nullptr, 0};
  if (ClassOf(&h) != kCdClsComp) return 1;
  PathEnvScope env;
  ActiveBinKeepScope bin;
  JsCdBomWalk state{};
  if (JkListMk(2, kRowSize, kCdBomWalkRoom, 1, 0, &state.list) != 0) return 1;
  JsCdPartPickTrav walk{};
  walk.path.count = 1;
  walk.path.ent[0] = kPathStart;
  walk.visitNotRoot = 1;
  walk.descend = 1;
  walk.skipSuppressed = 1;
  walk.pre = CdBomCompCollect;
  walk.user = &state;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVisit);
  m.arg1 = reinterpret_cast<uintptr_t>(&walk);
  JsObjBin* const caller = JgOm->activeBin;
  if (OmDocObjMsg(JgOm, caller, &h, &m) != 0) {
    CdBomListFree(&state.list);
    return 1;
  }
  JgOm->activeBin = caller;
  if (state.list->count == 0) {
    CdBomListFree(&state.list);
    return 0;
  }
  if (!shells) {
    *out = state.list;
    return 0;
  }
  JsListObj *closed = nullptr, *open = nullptr, *result = nullptr;
  int st = JkListMk(2, kRowSize, kCdBomShellRoom, kCdBomShellRoom, 0, &closed) != 0 ||
                   JkListMk(2, kRowSize, kCdBomShellRoom, kCdBomShellRoom, 0, &open) != 0 ||
                   JkListMk(2, kRowSize, state.list->count, kCdBomShellRoom, 0, &result) != 0
               ? 1
               : 0;
  if (st == 0) st = ShellRows(component, labels, closed, open);
  JgOm->activeBin = caller;
  // the walk's first row, then the closed shells, the open shells, the rest
  if (st == 0 &&
      (MoveRows(state.list, 0, 1, result) != 0 || MoveRows(closed, 0, closed->count, result) != 0 ||
       MoveRows(open, 0, open->count, result) != 0 || MoveRows(state.list, 1, state.list->count, result) != 0))
    st = 1;
  CdBomListFree(&closed);
  CdBomListFree(&open);
  CdBomListFree(&state.list);
  if (st != 0) {
    CdBomListFree(&result);
    return 1;
  }
  *out = result;
  return 0;
}
