// The small accessors of a dimension object: each checks the class, reads
// or writes one field of the record, and touches only when a value changes.
#include "annot/CdDim.h"

#include <cstring>

#include "access/CdObjMat.h"
#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace {

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

// The record of a dimension after the class check (reported when report is
// set); null on a wrong class or a record too short for these fields.
uint8_t* Open(JsObjHandle* dim, bool report) {
  if (!dim) {
    if (report) DbErrLog(kDbErrNullArg, "dimension accessor");
    return nullptr;
  }
  const int st =
      report ? OmBinObjClassErr(ActiveBin(), dim, kCdDimClass) : OmBinObjCheck(ActiveBin(), dim, kCdDimClass);
  if (st != 0) return nullptr;
  if (!dim->obj->record || dim->obj->size < kCdDimMinRec) {
    if (report) DbErrLog(kDbErrBadArg, "dimension accessor: short record");
    return nullptr;
  }
  return static_cast<uint8_t*>(dim->obj->record);
}

int32_t Word(const uint8_t* r, int off) {
  int32_t v;
  std::memcpy(&v, r + off, sizeof v);
  return v;
}
void SetWord(uint8_t* r, int off, int32_t v) { std::memcpy(r + off, &v, sizeof v); }

// Touches the dimension; the record may move, so it is opened again.
uint8_t* Touched(JsObjHandle* dim) {
  if (OmDocObjTouch(JgOm, ActiveBin(), dim) != 0) return nullptr;
  return Open(dim, true);
}

int SetFlag(JsObjHandle* dim, int32_t bit, int on) {
  const uint8_t* r = Open(dim, true);
  if (!r) return 1;
  const int32_t flags = Word(r, kCdDimOffFlags);
  const int32_t want = on ? (flags | bit) : (flags & ~bit);
  if (want == flags) return 0;
  uint8_t* w = Touched(dim);
  if (!w) return 1;
  SetWord(w, kCdDimOffFlags, want);
  return 0;
}

int Flag(JsObjHandle* dim, int32_t bit) {
  const uint8_t* r = Open(dim, false);
  return r && (Word(r, kCdDimOffFlags) & bit) != 0 ? 1 : 0;
}

}  // namespace

int CdDimInqFtr(JsObjHandle* dim, int* ftr, int* ftr2) {
  const uint8_t* r = Open(dim, true);
  if (!r) return 1;
  if (ftr) *ftr = Word(r, kCdDimOffFtr);
  if (ftr2) *ftr2 = Word(r, kCdDimOffFtr2);
  return 0;
}

int CdDimFtrMatch(JsObjHandle* dim, int ftr, int number) {
  const uint8_t* r = Open(dim, false);
  if (!r || dim->obj->size < static_cast<int>(sizeof(JsCdDim))) return 0;
  return Word(r, kCdDimOffFtr) == ftr && Word(r, offsetof(JsCdDim, dimNum)) == number ? 1 : 0;
}

int CdDimMarkConfigured(JsObjHandle* dim, int flag) { return SetFlag(dim, kCdDimConfigured, flag); }
int CdDimIsConfigured(JsObjHandle* dim) { return Flag(dim, kCdDimConfigured); }
int CdDimAddToVar(JsObjHandle* dim, int flag) { return SetFlag(dim, kCdDimAddToVar, flag); }
int CdDimIsAddToVar(JsObjHandle* dim) { return Flag(dim, kCdDimAddToVar); }

int CdDimSetState(JsObjHandle* dim, int state) {
  if (!Open(dim, true)) return 1;
  uint8_t* w = Touched(dim);
  if (!w) return 1;
  SetWord(w, kCdDimOffState, state);
  SetWord(w, kCdDimOffDisp, 0);
  return 0;
}

int CdDimGetState(JsObjHandle* dim) {
  const uint8_t* r = Open(dim, false);
  return r ? Word(r, kCdDimOffState) : 0;
}

int CdDimGetMat(JsObjHandle* dim, JsMat3* mat) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdDimGetMat");
  *mat = JgIdentMat3;
  const uint8_t* r = Open(dim, true);
  if (!r) return 1;
  const int32_t m = Word(r, kCdDimOffMat);
  return m >= 1 ? CdObjGetMat(m, mat) : 0;
}
