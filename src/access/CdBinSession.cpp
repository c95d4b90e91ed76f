// Bins taken into use and the update of a document.
#include "access/CdBinSession.h"

#include "common/DbMsg.h"
#include "ds/DsDocument.h"
#include "om/OmGlobals.h"

void CdBinInSession(int index) {
  if (!JgOm || index < 0 || index > 5) return;
  JsObjBin* b = JgOm->bins[index];
  if (b && !b->inSession) b->inSession = 1;
}

int YsCdDocUpdate(JsObjDoc* doc, int reason) {
  if (!doc || !doc->owner) return 1;
  try {
    return doc->owner->update(reason);
  } catch (...) {
    return DbErrCaught("YsCdDocUpdate");
  }
}
