// The current default attribute records of texts, tables and hatches, and
// the release of what a drafting symbol record owns.
#include "style/JsStyAttr.h"

#include "common/DbMsg.h"
#include "core/JkMem.h"

JsCdTextAt JgCdTextAt;
JsCdTblAt JgCdTblAt;
JsHatAtInfo JgCdHatAttr;
uint8_t JgBrkLnStyle = 0;
double JgBrkLnGapSiz = 0.0;

int CdSymFree(JsCdSym* sym) {
  if (!sym) return DbErrLog(kDbErrNullArg, "CdSymFree");
  // The element list is a field of every kind: released whatever the kind.
  if (sym->elements) JkListDel(&sym->elements);
  switch (sym->kind) {
    case 2:
      if (sym->weld.jogs) JkMemFree(&sym->weld.jogs);
      if (sym->weld.arrows) JkMemFree(&sym->weld.arrows);
      break;
    case 3:
      if (sym->image.path) JkMemFree(&sym->image.path);
      break;
    case 5: {
      JsCdSymBead& b = sym->bead;
      if (b.curves) JkMemFree(&b.curves);
      if (b.labels) JkMemFree(&b.labels);
      if (b.startParams) JkMemFree(&b.startParams);
      if (b.endParams) JkMemFree(&b.endParams);
      if (b.curveIds) JkListDel(&b.curveIds);
      break;
    }
    default: break;
  }
  return 0;
}
