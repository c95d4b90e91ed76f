// Adding a light to the active target from its stored record, or writing
// the record over the light being edited, with the undo steps around it.
#include "display/CdAddLite.h"

#include "access/CdTargSet.h"
#include "access/CdTargTrav.h"
#include "common/DbMsg.h"
#include "display/CdDraw.h"
#include "display/CdLite.h"
#include "om/OmTypes.h"

int JgCdLitesChanged = 0;

int CdAddLite(const JsCdLite* rec) {
  try {
    if (!rec) return DbErrLog(kDbErrNullArg, "CdAddLite");
    if (CdTargActivate() != 0) return 1;
    CdLiteXn();
    JsObjHandle lite{-1, nullptr, 0};
    if (CdLiteTargCheck(JgLiteIndex, &lite) == 1) {
      CdErase(&lite);
      if (CdLiteSetData(&lite, rec) != 0) return 1;
    } else if (CdLiteMake(rec, &lite) != 0) {
      return 1;
    }
    CdDraw(&lite);
    JgCdLitesChanged = 1;
    JgLiteIndex = 0;
    if (CdTargLiteAct() != 0) return 1;
    CdLiteXn();
    return 0;
  } catch (...) {
    return DbErrCaught("CdAddLite");
  }
}
