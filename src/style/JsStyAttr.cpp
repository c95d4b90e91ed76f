// The current default attribute records of texts, tables and hatches, and
// the release of what a drafting symbol record owns.
#include "style/JsStyAttr.h"

#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"

JsCdTextAt JgCdTextAt;
JsCdTblAt JgCdTblAt;
JsHatAtInfo JgCdHatAttr;
uint8_t JgBrkLnStyle = 0;
double JgBrkLnGapSiz = 0.0;

int CdSymFree(JsCdSym* sym) {
  if (!sym) return DbErrLog(kDbErrNullArg, "CdSymFree");
  switch (sym->kind) {
    case kCdSymSurF: JkListDel(&sym->u.surF.elements); break;
    case kCdSymWeld:
      JkListDel(&sym->u.weld.elements);
      JkMemFree(&sym->u.weld.jogs);
      JkMemFree(&sym->u.weld.arrows);
      break;
    case kCdSymImage: JkMemFree(&sym->u.image.path); break;
    case kCdSymQuad: JkListDel(&sym->u.quad.elements); break;
    case kCdSymBead: {
      JsCdSymBead& b = sym->u.bead;
      JkListDel(&b.elements);
      JkMemFree(&b.curves);
      JkMemFree(&b.labels);
      JkMemFree(&b.starts);
      JkMemFree(&b.ends);
      JkListDel(&b.curveIds);
      break;
    }
    case kCdSymEndTt: JkListDel(&sym->u.endTt.elements); break;
    default: break;
  }
  return 0;
}
