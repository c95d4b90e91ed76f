// Component objects (class 88): creation, the description, the basic
// queries and setters, and the undo mark that keeps run-time fields out of
// undo copies.
#include "assembly/CdComp.h"

#include "assembly/CdAssyOwnAt.h"
#include "assembly/CdCompGrp.h"
#include "assembly/CdCompRec.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "access/CdAsmCtx.h"
#include "access/CdNameText.h"
#include "access/CdObjMat.h"
#include "access/CdTarg.h"
#include "access/CdTargMsg.h"
#include "access/CdTargName.h"
#include "access/CdTargSet.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkTime.h"
#include "display/CdDispAttr.h"
#include "geom/GeomXform.h"
#include "feature/CdFtr.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "settings/DbPartSettings.h"

int JgCdCompCombFlag = 0;
int JgCdCompFtrPick = 0;

namespace {

using R = JsCdComp;
constexpr int kSize = kCdCompSizeRev5;
constexpr int kTargetSlot = 4;

// Returns null when no document is open, so callers need to test just the bin.
JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

// The record of a live class-88 object of bin (null: the active bin); null
// for another class (reported by the class check) or a short record.
R* Comp(JsObjBin* bin, JsObjHandle* h, bool quiet = false) { return CdCompRecOf(bin, h, quiet); }

// The destination must hold kCdCompNameCap bytes; longer text is cut and terminated, and null text
// becomes empty.
void CopyText(char* out, const char* text) { std::snprintf(out, kCdCompNameCap, "%s", text ? text : ""); }

// Makes the target's bin active when one is bound.
void TargetBinActive() {
  // Without a bound target the currently active bin stays in use.
  if (JgOm && JgOm->bins[kTargetSlot]) OmBinSetActive(kTargetSlot);
}

// A setter of one byte or int field: nothing when the value is already
// stored; else marked changed (the run-time fields kept out of the undo
// copy) and written.
template <class F, class V>
int SetField(JsObjBin* bin, JsObjHandle* h, F R::*field, V value) {
  R* r = Comp(bin, h);
  if (!r) return 1;
  // The value is converted before the comparison, so both sides have the stored type. For a
  // one-byte field 257 becomes 1 and equals a stored 1; compared as an int it would differ and
  // cause a needless touch.
  const F v = static_cast<F>(value);
  if (r->*field == v) return 0;
  if (!bin) bin = ActiveBin();
  if (CdDocCompTouch(JgOm, bin, h) != 0) return 1;
  // The record is reached through the handle again because the touch may have moved it.
  static_cast<R*>(h->obj->record)->*field = v;
  return 0;
}

}  // namespace

int CdDocCompTouch(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h) {
  if (!bin) bin = ActiveBin();
  R* r = Comp(bin, h);
  if (!r) return 1;
  const int8_t reentry = r->reentry;
  const int32_t rtMat = r->rtMat;
  const uint8_t rtFlag = r->rtFlag;
  const int32_t level = r->level;
  // The run-time fields get neutral values while the touch takes its copy, so an undo does not
  // bring back stale state. The saved values are put back afterwards.
  r->reentry = 0;
  r->rtMat = -1;
  r->rtFlag = 0;
  // The low byte of level is stored data and stays in the undo copy, while the upper bits are
  // run-time state: 515 becomes 3 during the touch.
  r->level = level & 0xFF;
  const int st = OmDocObjTouch(doc, bin, h);
  // The touch may have moved the record; the run-time fields go back
  // whether it was refused or not.
  if (OmUpdHandle_Bin(bin, h) == 0 && h->obj && h->obj->record) {
    r = static_cast<R*>(h->obj->record);
    r->reentry = reentry;
    r->rtMat = rtMat;
    r->rtFlag = rtFlag;
    r->level = level;
  }
  return st != 0 ? 1 : 0;
}

int CdCompCreate(const CdCompDesc* desc, int* idx) {
  if (!desc || !idx) return DbErrLog(kDbErrNullArg, "CdCompCreate");
  *idx = -1;
  JsObjBin* bin = ActiveBin();
  if (!bin) return DbErrLog(kDbErrNullArg, "CdCompCreate: no active bin");
  R r{};
  // The two arrays run in parallel, and the fourth name starts with the same text as the first.
  JsOmName* names[] = {&r.base, &r.file, &r.root, &r.alt};
  const char* texts[] = {desc->base, desc->file, desc->root, desc->base};
  int made = 0;
  // The counter holds the number of finished names, so a failure at the third (made is 2) deletes
  // the first two. Returning 1 lets callers end with this call.
  auto undo = [&]() {
    for (int k = 0; k < made; ++k) OmNameDel(names[k]);
    return 1;
  };
  for (; made < 4; ++made) {
    char text[kCdCompNameCap];
    // The full capacity is read from the description, so its text fields must be at least that
    // large. The forced terminator cuts text that fills the buffer.
    std::memcpy(text, texts[made], sizeof(text));
    text[kCdCompNameCap - 1] = 0;
    if (OmNameCreate(JgOm, bin, names[made], text) != 0) return undo();
  }
  r.mat = desc->mat;
  r.partState = desc->partState;
  r.rootCls = desc->rootCls;
  // These references start at -1; the readers treat an index below 1 as absent.
  r.rtMat = r.dep = r.owner = r.alignGrp = r.asmFtr = r.expMat = r.altGrp = -1;
  r.pnameGrp = r.cfgGrp = r.i248 = r.relPath = -1;
  r.wire = JgCdWireAt;
  // 255 has bit 0x80 set, which is the bit CdCompInqComp_ActBin tests to report the component as
  // blanked.
  if (desc->blanked) r.wire.last = 255;
  r.layer = static_cast<uint8_t>(CdLayerActiveGet());
  r.b200 = desc->b200;
  r.b156 = desc->b156;
  r.suppressed = desc->suppressed;
  r.unresolved = desc->unresolved;
  r.flex = desc->flex;
  r.render = 0;
  r.subPart = static_cast<uint8_t>(JgCreateSubPart);
  r.level = 1;
  r.bom = 0;
  r.surf = JgCdSurfAt;
  // These bytes are addressed by offset and not by field, so a change of the record layout must be
  // carried over here.
  std::memset(reinterpret_cast<uint8_t*>(&r) + 340, 0, 3);
  // A stamp below 1 counts as not given and is replaced by the current time.
  r.stamp = desc->stamp >= 1 ? desc->stamp : JkTime();
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  head.size = kSize;
  head.classWord = OmClassWord(kCdCompClass, kCdCompRevision);
  if (OmDocObjAdd(JgOm, bin, &head, idx) != 0) {
    *idx = -1;
    // The names were made before the record, so they must be deleted when the record cannot be
    // added.
    return undo();
  }
  return 0;
}

int CdAddComp(const CdCompDesc* desc, int* idx) {
  if (!desc || !idx) return DbErrLog(kDbErrNullArg, "CdAddComp");
  *idx = -1;
  // The target's bin is selected before the creation, because CdCompCreate adds to whichever bin
  // is active.
  if (CdTargBin() != 0) return 1;
  if (CdCompCreate(desc, idx) != 0) return 1;
  JsObjHandle h{*idx, nullptr, 0};
  return CdTargAddTo(&h, -1) != 0 ? 1 : 0;
}

int CdCompInqComp_ActBin(int idx, CdCompDesc* desc) {
  if (!desc) return DbErrLog(kDbErrNullArg, "CdCompInqComp");
  JsObjHandle h{idx, nullptr, 0};
  R* r = Comp(nullptr, &h);
  if (!r) return 1;
  JsObjBin* bin = ActiveBin();
  for (JsOmName* n : {&r->base, &r->file, &r->root, &r->alt}) OmNameUpdate(bin, n);
  // The names' update may have grown the name table, never the record.
  *desc = CdCompDesc{};
  CopyText(desc->base, OmNameGet(&r->base));
  CopyText(desc->file, OmNameGet(&r->file));
  CopyText(desc->root, OmNameGet(&r->root));
  // The exploded matrix is reported while the exploded display is on and the component has one;
  // otherwise the normal placement is used.
  desc->mat = JgCdDispExplode && r->expMat >= 1 ? r->expMat : r->mat;
  desc->partState = r->partState;
  desc->rootCls = r->rootCls;
  desc->blanked = (r->wire.last & 0x80) ? 1 : 0;
  // The overrides the assemblies above keep for this instance, while a
  // traversal visits it.
  if (const JsAssemOwnCompAt* at = JK::AssyCtx::AssemCtxComponentAt(&r->uid)) {
    if (at->GetOverFlag() & kCdAssyOwnAtMode) desc->blanked = at->GetMode() < 0 ? 1 : 0;
    if (at->GetOverFlag() & kCdAssyOwnAtDatum) desc->asmAt = static_cast<uint8_t>(at->GetDtmMode());
  }
  desc->b200 = r->b200;
  desc->b156 = r->b156;
  desc->merged = r->merged;
  desc->suppressed = r->suppressed;
  desc->unresolved = r->unresolved;
  desc->b151 = r->b151;
  desc->kind = r->kind;
  // This is the same low byte that CdDocCompTouch treats as stored data.
  desc->b212 = static_cast<uint8_t>(r->level & 0xFF);
  desc->flex = r->flex;
  desc->stamp = r->stamp;
  return 0;
}

int CdCompInqComp(int idx, CdCompDesc* desc) {
  TargetBinActive();
  return CdCompInqComp_ActBin(idx, desc);
}

int CdCompInstCpy(JsObjHandle* h, const JsMat3* matrix, const char* suffix, int* idx) {
  if (!h || !matrix || !suffix || !idx) return DbErrLog(kDbErrNullArg, "CdCompInstCpy");
  *idx = -1;
  CdCompDesc d;
  // The source's description serves as a template: the matrix, the blanking and the base name are
  // replaced, the rest is inherited. The inquiry runs first, so its failure leaves no matrix
  // behind.
  if (CdCompInqComp_ActBin(h->idx, &d) != 0) return 1;
  // The matrix service is a callback that may not be installed.
  if (!JgDbObjCalls.matCreate) return DbErrLog(kDbErrNoService, "CdCompInstCpy: CdMatCreate");
  int mat = -1;
  if (JgDbObjCalls.matCreate(matrix, -1, &mat) != 0) return 1;
  d.mat = mat;
  // The copy is visible even if its source is blanked.
  d.blanked = 0;
  char name[kCdCompNameCap];
  if (CdNameConcat(d.base, suffix, name, sizeof(name)) != 0) return 1;
  std::memcpy(d.base, name, sizeof(name));
  if (CdCompCreate(&d, idx) != 0) {
    // The new matrix belongs to no copy.
    OmDocNetDelIdx(JgOm, ActiveBin(), mat);
    return 1;
  }
  return 0;
}

// Accepts a component just when it belongs to the current target. The lookup is quiet because a
// wrong class is an ordinary answer here, and h is filled on success alone.
int CdCompIsValid(int idx, JsObjHandle* h) {
  if (idx < 1 || !JgTargObj || CdTargIdx() < 1) return 0;
  JsObjHandle probe{idx, nullptr, 0};
  const R* r = Comp(nullptr, &probe, true);
  if (!r || r->owner != CdTargIdx()) return 0;
  if (h) *h = probe;
  return 1;
}

int CdIsCompMerged(JsObjHandle* h) {
  if (!h) {
    DbErrLog(kDbErrNullArg, "CdIsCompMerged");
    return 0;
  }
  const R* r = Comp(nullptr, h, true);
  return r && r->merged ? 1 : 0;
}

int CdCompIsSuppressed(JsObjHandle* h) {
  if (!h) {
    DbErrLog(kDbErrNullArg, "CdCompIsSuppressed");
    return 0;
  }
  const R* r = Comp(nullptr, h, true);
  // The stored value is returned as it is, not reduced to 0 or 1. An object that is no component
  // gives 0 as well.
  return r ? r->suppressed : 0;
}

int CdCompIsFtrset(JsObjHandle* h) {
  if (!h) {
    DbErrLog(kDbErrNullArg, "CdCompIsFtrset");
    return 0;
  }
  const R* r = Comp(nullptr, h, true);
  // subPart is taken from JgCreateSubPart when the component is created; the value 2 is the one
  // tested here.
  return r && r->subPart == 2 ? 1 : 0;
}

int CdCompGetFlex(JsObjHandle* h, int* flex) {
  if (!flex) return DbErrLog(kDbErrNullArg, "CdCompGetFlex");
  const R* r = Comp(nullptr, h);
  if (!r) return 1;
  *flex = r->flex;
  return 0;
}

int CdCompSetFlex(JsObjHandle* h, int flex) { return SetField(nullptr, h, &R::flex, flex); }

int CdCompBomStructGet(JsObjHandle* h) {
  const R* r = Comp(nullptr, h, true);
  return r ? r->bom : 0;
}

int CdCompBomStructSet(JsObjHandle* h, int bom) { return SetField(nullptr, h, &R::bom, bom); }

int CdCompGetRender(JsObjHandle* h, int* render) {
  if (!render) return DbErrLog(kDbErrNullArg, "CdCompGetRender");
  const R* r = Comp(nullptr, h);
  if (!r) return 1;
  *render = r->render;
  return 0;
}

int CdCompSetRender(JsObjHandle* h, int render) { return SetField(nullptr, h, &R::render, render); }

int CdCompPartStateIdInq(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  const R* r = Comp(nullptr, &h, true);
  return r ? r->partState : 0;
}

// Takes the bin as a parameter, so the id can be set without switching the active bin.
int CdCompPartStateIdSet_Bin(JsObjBin* bin, int idx, int id) {
  JsObjHandle h{idx, nullptr, 0};
  return SetField(bin, &h, &R::partState, id);
}

// Only the index changes; the previous matrix object stays in the document and remains the
// caller's concern.
int CdCompReplaceMatIdxWithoutDel(JsObjHandle* h, int matIdx) { return SetField(nullptr, h, &R::mat, matIdx); }

int CdCompInqXform(int idx, double* matrix) {
  if (!matrix) return DbErrLog(kDbErrNullArg, "CdCompInqXform");
  // The matrix lookup takes a bare index, so the target's bin has to be active first.
  TargetBinActive();
  JsMat3 m{};
  if (CdObjGetMat(idx, &m) != 0) return 1;
  return JkMat3ToMatrix(&m, matrix) != 0 ? 1 : 0;
}

int CdCompOldAlign(JsObjHandle* h, int* count, int** list) {
  if (!count || !list) return DbErrLog(kDbErrNullArg, "CdCompOldAlign");
  *count = 0;
  *list = nullptr;
  const R* r = Comp(nullptr, h);
  if (!r) return 1;
  // No alignment group is a success with count 0 and a null list. Otherwise the list comes from
  // the same call whose result CdCompGetPName releases with JkMemFree.
  if (r->alignGrp < 1) return 0;
  return OmDocGrpList(JgOm, ActiveBin(), r->alignGrp, count, list) != 0 ? 1 : 0;
}

int CdCompFromAsmFtr(JsObjHandle* h) {
  const R* r = Comp(nullptr, h, true);
  if (!r || r->asmFtr < 1) return 0;
  JsObjHandle f{r->asmFtr, nullptr, 0};
  return CdFtrIsAsmFtr(&f) ? 1 : 0;
}

int CdCompCombFlagSet(int flag) {
  JgCdCompCombFlag = flag;
  return 0;
}

// Returns the mode just set, not a status, so a non-zero result is no failure.
int CdCompFtrPick(int mode) {
  JgCdCompFtrPick = mode;
  return mode;
}

int CdCompAddPName(int idx, int stringIdx) {
  JsObjHandle h{idx, nullptr, 0};
  R* r = Comp(nullptr, &h);
  if (!r) return 1;
  if (CdDocCompTouch(JgOm, ActiveBin(), &h) != 0) return 1;
  JsObjHandle member{stringIdx, nullptr, 0};
  JsObjHandle owner{idx, nullptr, 0};
  // The group call gets the field's address in the touched record, so a newly made group is stored
  // there directly.
  return OmDocGrpAddTo(JgOm, ActiveBin(), &owner, &member, &static_cast<R*>(h.obj->record)->pnameGrp) != 0 ? 1 : 0;
}

int CdCompGetPName(int idx, char* buf, int size) {
  if (!buf || size < 1) return DbErrLog(kDbErrNullArg, "CdCompGetPName");
  buf[0] = 0;
  JsObjHandle h{idx, nullptr, 0};
  const R* r = Comp(nullptr, &h);
  if (!r) return 1;
  // A component without the group succeeds with an empty text, which tells it apart from a group
  // whose text cannot be read.
  if (r->pnameGrp < 1) return 0;
  int count = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, ActiveBin(), r->pnameGrp, &count, &members) != 0) return 1;
  int st = 1;
  // The text is the second member. A group with a single member returns 1 and leaves the buffer
  // empty.
  if (count >= 2) {
    char* text = nullptr;
    if (OmBinStringInqStringPtr(ActiveBin(), members[1], &text) == 0 && text) {
      std::snprintf(buf, static_cast<size_t>(size), "%s", text);
      st = 0;
    }
  }
  // Both outcomes pass through here, so the member list is released whether or not the text was
  // found.
  JkMemFree(&members);
  return st;
}

int CdCompDelPName(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  R* r = Comp(nullptr, &h);
  if (!r) return 1;
  if (r->pnameGrp < 1) return 0;
  // The touch follows the emptiness test, so a component with nothing to delete is not marked
  // changed.
  if (CdDocCompTouch(JgOm, ActiveBin(), &h) != 0) return 1;
  return CdCompGrpNetDel(JgOm, ActiveBin(), &static_cast<R*>(h.obj->record)->pnameGrp);
}

int CdCompCheckConfig(JsObjHandle* h, int* supp, int* partCfg, int* colour) {
  const R* r = Comp(nullptr, h);
  if (!r) return 1;
  // Three independent bits are unpacked, and null outputs are skipped. A cfgFlags value of 5 gives
  // supp 1, partCfg 0 and colour 1.
  if (supp) *supp = r->cfgFlags & 1;
  if (partCfg) *partCfg = (r->cfgFlags >> 1) & 1;
  if (colour) *colour = (r->cfgFlags >> 2) & 1;
  return 0;
}
