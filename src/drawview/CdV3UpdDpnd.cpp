// The suspension of the update of a view's dependents and the broken-out
// views that follow a view.
#include "drawview/CdV3UpdDpnd.h"

#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "drawview/JsView3.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "sheet/CdSheetTrav.h"

namespace {

int gSuspended = 0;  // suspensions not yet resumed

struct Sects {
  int view;
  JsListObj* list;
};

bool Listed(const JsListObj* list, int idx) {
  for (int k = 0; k < list->count; ++k)
    if (static_cast<const int32_t*>(list->data)[k] == idx) return true;
  return false;
}

int SectCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* s = reinterpret_cast<Sects*>(msg->arg1);
  const JsView3* r = OmBinObjClass(JgOm ? JgOm->activeBin : nullptr, h) == kCdView3Class ? CdView3Rec(h, 0) : nullptr;
  if (!r || r->type != kCdV3TypeBrkOut || Listed(s->list, h->idx)) return 0;
  if (r->base != s->view && !Listed(s->list, r->base)) return 0;
  const int32_t idx = h->idx;
  return JkListSet(s->list, s->list->count, &idx) != 0 ? 1 : 0;
}

}  // namespace

void CdV3UpdDpndSuspend(int on) {
  if (on)
    ++gSuspended;
  else if (gSuspended > 0)
    --gSuspended;
}

int CdV3UpdDpndSuspended() { return gSuspended > 0 ? 1 : 0; }

int CdV3BrkSects(JsObjHandle* view, JsListObj** list) {
  if (!view || !list) return DbErrLog(kDbErrNullArg, "CdV3BrkSects");
  if (!CdTargIsSheet() || !JgTargObj) return 1;
  if (!*list && JkListMk(2, sizeof(int32_t), 10, 10, 0, list) != 0) return 1;
  Sects s{view->idx, *list};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&s);
  m.arg2 = reinterpret_cast<uintptr_t>(&SectCb);
  JsObjHandle sheet = JgTargObj->handle;
  return CdSheetTravView(&sheet, &m) >= 1 ? 1 : 0;
}
