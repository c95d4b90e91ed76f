// Loading an object into the current assembly context: the part states it
// asks for and the tree stored for the object's key.
#include "assembly/CdAsmCtxLoad.h"

#include "access/CdAsmCtx.h"
#include "access/CdObjLink.h"
#include "common/DbClasses.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "part/CdPartState.h"

namespace JK::AssyCtx {

namespace {
// The key and part fields of a part object as the context asks for it.
int LoadPart(JkAssemContext* c, JsObjBin* bin, int idx) {
  const char* name = OmDocObjNameIdx(JgOm, bin, idx);
  const int sub = c->GetSubPartState(name ? name : "");
  if (sub >= 0) {
    JsObjHandle ph{idx, nullptr, 0};
    int notFound = 0;
    int key = CdPartRoute(bin, &ph, sub, &notFound);
    if (key < 1) key = idx;
    c->setPartState(idx, CdPartStateIdInqBin(bin, key));
    return key;
  }
  int base = -1, active = -1, deflt = -1;
  if (CdPartStatesInqBin(bin, idx, &base, &active, &deflt) != 0) base = active = deflt = -1;
  if (base >= 1) {
    c->setPartState(base, CdPartStateIdInqBin(bin, idx));
    return idx;
  }
  c->setPartState(idx, -1);
  if (active >= 1) return active;
  return deflt >= 1 ? deflt : idx;
}
}  // namespace

void AssemblyCtxLoadAssemOwnAt(JsObjBin* bin, int idx) {
  JkAssemContext* c = JkAssemCtxManager().current();
  if (!c || !bin) return;
  JsObjHandle h{idx, nullptr, 0};
  if (idx < 1 || OmUpdHandle_Bin(bin, &h) != 0 || !h.obj) return;
  int key = idx;
  if (h.obj->classId == kCdClsPart) key = LoadPart(c, bin, idx);
  BinAttachedAssemOwnAtData* data = BinAttachedAssemOwnAtData::Of(bin);
  if (c->currentNode() || !data) return;
  if (h.obj->classId == kCdClsAnim) {
    JsObjHandle par{-1, nullptr, 0};
    if (CdBinObjGetPar(bin, &h, &par) == 0 && par.idx >= 1) key = par.idx;
  }
  if (const CtxNode* root = data->assemOwnData(key)) c->loadInitialNode(root);
}

}  // namespace JK::AssyCtx
