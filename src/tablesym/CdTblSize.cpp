// Row heights and column widths of a drawing table: the computation's
// entry and the update of a stored table from it.
#include "tablesym/CdTblSize.h"

#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "tablesym/CdTblList.h"
#include "tablesym/TableSymHooks.h"

int CdTblRCSize(JsCdTbl* tbl) {
  if (!tbl) return DbErrLog(kDbErrNullArg, "CdTblRCSize");
  if (!JgCdTblCalls.rcSize) return DbErrLog(kDbErrNoService, "CdTblRCSize");
  return JgCdTblCalls.rcSize(tbl);
}

int CdTblRCSizeUpdate(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdTblRCSizeUpdate");
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  if (OmBinObjClass(bin, h) != kCdClsTable || !h->obj || !h->obj->record ||
      h->obj->size < static_cast<int>(sizeof(JsCdTableRec)))
    return 0;
  const auto* r = static_cast<const JsCdTableRec*>(h->obj->record);
  if (r->rowHgts < 1 && r->colWids < 1) return 0;
  JsCdTbl tbl{};
  int st = CdTableGet(2, h, &tbl);
  if (st == 0) st = CdTblRCSize(&tbl);
  if (st == 0) st = CdTableRCSizeSet(h, 1, tbl.rowHgts);
  if (st == 0) st = CdTableRCSizeSet(h, 2, tbl.colWids);
  CdTblFree(&tbl);
  return st;
}
