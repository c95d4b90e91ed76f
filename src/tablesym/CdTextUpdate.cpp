// The text display update of the active sheet or sketch and the visit of
// the sheet's dimensions and symbols.
#include "tablesym/CdTextUpdate.h"

#include <cstdint>

#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "annotobj/CdDimCreate.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "dimeval/JsDimInfo.h"
#include "disp/DispVbo.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "sheet/CdDrawingFormat.h"
#include "sheet/CdSheetTrav.h"
#include "sheet/CdSymbol.h"
#include "sketch/CdProfTrav.h"

namespace {

// Has the texts, dimensions and symbols of the active target drop their display data, then clears
// the display buffers of the active file. CdTextUpdate activates the target and takes the sheet or
// the sketch route; on a sheet, CdTextUpdateVisit is the callback of two walks and hands an object
// to VisitDim or VisitSym by its class.
constexpr uint32_t kMsgZeroDisp = 101;

JsObjMsg ZeroDisp() {
  JsObjMsg m;
  JsObjMsgInit(&m, kMsgZeroDisp);
  return m;
}

int ClassOf(JsObjHandle* h) { return h && OmUpdHandle(h) == 0 && h->obj ? h->obj->classId : -1; }

// 1 when one of the dimension's members holds data in its text list.
bool HasListData(const JsDimInfo& info) {
  const auto* m = static_cast<const JsPerDmAttr*>(info.members.data);
  for (int k = 0; m && k < info.members.count; ++k)
    if (m[k].text.data) return true;
  return false;
}

int VisitDim(JsObjHandle* h) {
  JsDimInfo info{};
  if (const int st = CdDimGet(1, h, &info); st != 0) {
    // Freed after a failure too, since the record may have been filled in part.
    dmFreeDimInfo(&info);
    return st;
  }
  // The answer is taken before the free, which releases the members it is read from.
  const bool clear = HasListData(info);
  dmFreeDimInfo(&info);
  if (!clear) return 0;
  JsObjMsg m = ZeroDisp();
  return OmDocObjMsg(JgOm, JgOm->activeBin, h, &m);
}

int VisitSym(JsObjHandle* h) {
  uint8_t kind = 1;
  if (CdObjVarGet(h, kCdTextUpdSymKindVar, &kind) != 0) return 1;
  if (kind != 0) return 0;
  JsObjMsg m = ZeroDisp();
  return CdSymbolTravObj(h, &m);
}

}  // namespace

int CdTextUpdateVisit(JsObjHandle* h, JsObjMsg*) {
  if (!h || !JgOm) return 0;
  // A copy, because ClassOf refreshes the handle it is given and the traversal's own should stay
  // as it is.
  JsObjHandle obj{h->idx, nullptr, 0};
  switch (ClassOf(&obj)) {
    case kCdClsDim: return VisitDim(&obj);
    case kCdClsSymbol: return VisitSym(&obj);
    default: return 0;
  }
}

int CdTextUpdate() {
  // Activation has to come first: the target handle and the active bin are read after it.
  if (const int st = CdTargAct(); st != 0) return st;
  JsObjMsg zero = ZeroDisp();
  JsObjHandle target = JgTargObj->handle;
  if (CdTargIsSheet()) {
    CdSheetTravAllText(&target, &zero);
    JsObjMsg visit;
    JsObjMsgInit(&visit, kOmMethodTrav);
    // CdTextUpdateVisit ignores its message, so arg1 needs no context.
    visit.arg2 = reinterpret_cast<uintptr_t>(static_cast<JfOmTravCb>(CdTextUpdateVisit));
    CdSheetTravAllDim(&target, &visit);
    CdSheetTravAllSym(&target, &visit);
    CdDrawingFormatRegen();
  } else if (CdTargIsProf()) {
    CdProfTravText(&target, &zero);
  }
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  return diVBOClearFile(bin ? bin->name : nullptr);
}
