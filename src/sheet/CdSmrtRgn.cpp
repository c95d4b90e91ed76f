// The smart-region cache: the association table of the view whose smart
// points are being regenerated, and the label search over it.
#include "sheet/CdSmrtRgn.h"

#include <new>

#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "drawview/CdV3AssTbl.h"
#include "drawview/CdV3ref.h"
#include "om/OmLbl.h"
#include "sketch/CdSmrtcns.h"

namespace {

constexpr int kSortItems = 2;  // entries by reference, each entry's items too
constexpr uint32_t kCollectAll = kCdV3AssGeom | kCdV3AssDims;
constexpr int kShellEntry = 2;  // the entry a shell reference's elements go to as well
constexpr int kSearchAny = 3;   // geometry items, then dimension items

JsV3AssTbl* gTbl = nullptr;  // the current table, null none
bool gOwned = true;          // the cache built the table and frees it

void Release(JsV3AssTbl* t) {
  CdV3ATblFree(t);
  JkMemFree(reinterpret_cast<void**>(&t));
}

// Drops the current table: an owned one is freed with its lists, an adopted
// one stays the caller's.
void Drop() {
  if (gTbl && gOwned) Release(gTbl);
  gTbl = nullptr;
}

JsV3AssEnt* Entry(JsListObj* ents, int pos) {
  if (!ents || pos < 0 || pos >= ents->count || ents->elemSize != static_cast<int>(sizeof(JsV3AssEnt))) return nullptr;
  return static_cast<JsV3AssEnt*>(ents->data) + pos;
}

// *elem := the element of the entry's item with the label; 1 when none.
int InEntry(JsV3AssEnt* e, int len, const int* label, int* elem) {
  int item = -1, list = 0;
  if (CdV3SrchSameLbl(e, kSearchAny, len, label, &item, &list) != 0 || item < 0) return 1;
  JsListObj* items = list == 0 ? e->geom : e->dims;
  if (!items || item >= items->count || items->elemSize != static_cast<int>(sizeof(JsV3AssItem))) return 1;
  *elem = static_cast<int>(static_cast<const JsV3AssItem*>(items->data)[item].elem);
  return 0;
}

}  // namespace

int CdSmrtRgnInit(JsObjHandle* view) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdSmrtRgnInit");
  Drop();
  gOwned = true;
  JgSmrtRegenBase = -1;
  JsV3AssTbl* t = nullptr;
  if (JkMemAlloc(sizeof(JsV3AssTbl), reinterpret_cast<void**>(&t)) != 0 || !t) return 1;
  new (t) JsV3AssTbl{};
  t->view = static_cast<uint32_t>(view->idx);
  t->sortMode = kSortItems;
  t->collect = kCollectAll;
  t->keepLbl = 1;
  t->skipMarked = 0;
  if (CdV3MakeAssTbl(view, t, 0) != 0) {
    Release(t);
    return 1;
  }
  gTbl = t;
  JgSmrtRegenBase = view->idx;
  return 0;
}

int CdSmrtRgnClean() {
  Drop();
  JgSmrtRegenBase = -1;
  gOwned = true;
  return 0;
}

int CdSmrtRgnSet(JsV3AssTbl* tbl) {
  if (!tbl || static_cast<int>(tbl->view) < 1) return DbErrLog(kDbErrBadArg, "CdSmrtRgnSet: no table of a view");
  if (tbl != gTbl) Drop();
  gTbl = tbl;
  gOwned = false;
  JgSmrtRegenBase = static_cast<int>(tbl->view);
  return 0;
}

int CdSmrtRgnSrch(const int* label, int reference, int* element) {
  if (element) *element = -1;
  if (!label || !element) return DbErrLog(kDbErrNullArg, "CdSmrtRgnSrch");
  if (JgSmrtRegenBase < 1) return 1;
  if (!gTbl) {
    JsObjHandle v{JgSmrtRegenBase, nullptr, 0};
    if (CdSmrtRgnInit(&v) != 0) return 1;
  }
  JsListObj* ents = gTbl->ents;
  if (!ents || ents->count == 0) return 0;
  const int len = OmLblLen(label);
  if (reference > 0) {
    int pos = -1;
    JsV3AssEnt* e = nullptr;
    if (CdSmrtRgnFind(gTbl, reference, &pos, &e) != 0) return 1;
    if (!e) {
      JsObjHandle r{reference, nullptr, 0};
      if (CdV3refIsShell(&r) == 0) return 1;
      e = Entry(ents, kShellEntry);  // a list shorter than three entries has none
      if (!e) return 1;
    }
    return InEntry(e, len, label, element);
  }
  for (int k = 0; k < ents->count; ++k) {
    JsV3AssEnt* e = Entry(ents, k);
    if (e && InEntry(e, len, label, element) == 0) return 0;
  }
  return 1;
}

JsV3AssTbl* CdSmrtRgnTable(int* owned) {
  if (owned) *owned = gOwned ? 1 : 0;
  return gTbl;
}
