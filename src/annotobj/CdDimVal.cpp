// The value, link and flag operations of a dimension.
#include "annotobj/CdDimVal.h"

#include <cstring>
#include <vector>

#include "annot/JsCdDim.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDatInt.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "settings/CdUnit.h"

using namespace Halvern::Tarvo::Db;

namespace {

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

JsCdDim* Open(JsObjHandle* dim) {
  if (!dim || OmBinObjCheck(Bin(), dim, kCdClsDim) != 0 || !dim->obj->record ||
      dim->obj->size < static_cast<int>(sizeof(JsCdDim)))
    return nullptr;
  return static_cast<JsCdDim*>(dim->obj->record);
}
JsCdDim* Touched(JsObjHandle* dim) {
  if (!Open(dim) || OmDocObjTouch(JgOm, Bin(), dim) != 0) return nullptr;
  return Open(dim);
}
template <class F>
int Set(JsObjHandle* dim, F f) {
  JsCdDim* r = Touched(dim);
  if (!r) return 1;
  f(r);
  return 0;
}

bool Datums(int dim, std::vector<int>* out) {
  JsObjHandle h{dim, nullptr, 0};
  const JsCdDim* r = Open(&h);
  return r && DatInt::DatGroupMembers(Bin(), r->datGrp, out);
}

}  // namespace

int CdDimTypeNumClass(int type) {
  if ((type >= 48 && type <= 60) || type == 74 || type == -3 || type == -6 || type == -9) return kCdDimNumAngle;
  if (type == -1 || type == -7) return kCdDimNumPlain;
  return kCdDimNumLength;
}

int CdDimSetVal(JsObjHandle* dim, int index, double value) {
  if (index < 0 || index > 1) return 1;
  JsCdDim* r = Touched(dim);
  if (!r) return 1;
  if (index == 0) r->value = value;
  double v = value;
  return CdDatDimVal(r->datGrp, 1, index, &v) != 0 ? 1 : 0;
}

int CdDimGetVal(JsObjHandle* dim, int index, double* value) {
  if (!value) return DbErrLog(kDbErrNullArg, "CdDimGetVal");
  const JsCdDim* r = Open(dim);
  if (!r) return 1;
  if (r->datGrp >= 1) return CdDatDimVal(r->datGrp, 0, index, value) != 0 ? 1 : 0;
  const bool length = CdDimTypeNumClass(r->type) == kCdDimNumLength;
  *value = length && JgCfLin.factor > 0.0 ? r->value / JgCfLin.factor : r->value;
  return 0;
}

int CdDimNumClass(JsObjHandle* dim, int* cls) {
  if (!cls) return DbErrLog(kDbErrNullArg, "CdDimNumClass");
  const JsCdDim* r = Open(dim);
  *cls = r ? CdDimTypeNumClass(r->type) : kCdDimNumLength;
  return 0;
}

int CdDimModTpl(JsObjHandle* dim, char* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdDimModTpl");
  name[0] = '\0';
  if (!dim) return 1;
  const int st = OmBinObjCheck(Bin(), dim, kCdClsDim);
  if (st != 0) return st;
  const JsCdDim* r = Open(dim);
  if (!r) return 1;
  const char* n = "DmGetDst";
  switch (CdDimTypeNumClass(r->type)) {
    case kCdDimNumAngle: n = r->type == -9 ? "CdRotateMod" : "DmGetAng"; break;
    case kCdDimNumPlain: n = r->type == -7 ? "CdScaleMod" : "DmGetNum"; break;
    default: n = r->type == -13 ? "CdFacePntOffMod" : r->type == -11 ? "CdChamMod" : r->type == -4 ? "CdRadMod" : n;
  }
  std::strncpy(name, n, 31);
  name[31] = '\0';
  return 0;
}

int CdDimGetType(JsObjHandle* dim) {
  const JsCdDim* r = Open(dim);
  return r ? r->type : -1;
}

int CdDimGetFirstDat(int dim) {
  std::vector<int> d;
  return Datums(dim, &d) && !d.empty() ? d.front() : -1;
}

int CdDimGetNthDat(int dim, int position) {
  std::vector<int> d;
  if (!Datums(dim, &d) || position < 0 || position >= static_cast<int>(d.size())) return -1;
  return d[static_cast<size_t>(position)];
}

int CdDimGetDatCnt(int dim, int dat, int* position) {
  if (!position) return DbErrLog(kDbErrNullArg, "CdDimGetDatCnt");
  std::vector<int> d;
  if (!Datums(dim, &d)) return 1;
  for (size_t i = 0; i < d.size(); ++i)
    if (d[i] == dat) {
      *position = static_cast<int>(i);
      return 0;
    }
  return 1;
}

int CdDimInq2dXfer(JsObjHandle* dim, int* flag) {
  const JsCdDim* r = Open(dim);
  if (!r || !flag) return 1;
  *flag = r->no2d == 0 ? 1 : 0;
  return 0;
}

int CdDimSet2dXfer(JsObjHandle* dim, int flag) {
  return Set(dim, [&](JsCdDim* r) { r->no2d = flag == 0 ? 1 : 0; });
}

int CdDimGetWeakFlag(JsObjHandle* dim, int* weak) {
  const JsCdDim* r = Open(dim);
  if (!r || !weak) return 1;
  *weak = r->weak;
  return 0;
}

int CdDimGetStack(JsObjHandle* dim) {
  const JsCdDim* r = Open(dim);
  return r ? r->stack : -1;
}
int CdDimSetStack(JsObjHandle* dim, int stack) {
  return Set(dim, [&](JsCdDim* r) { r->stack = stack; });
}
int CdDimGetAssocDimIdx(JsObjHandle* dim) {
  const JsCdDim* r = Open(dim);
  return r ? r->assocDim : -1;
}
int CdDimSetAssocDimIdx(JsObjHandle* dim, int index) {
  return Set(dim, [&](JsCdDim* r) { r->assocDim = index; });
}
int CdDimSetFtr2(JsObjHandle* dim, int value) {
  return Set(dim, [&](JsCdDim* r) { r->ftr2 = value; });
}
int CdDimBlankStIsAt(JsObjHandle* dim) {
  const JsCdDim* r = Open(dim);
  return r ? r->blank : 0;
}

int CdDimInqFtrFldVal(JsObjHandle* dim, int* host, int* ftr, int* number, double* value) {
  const JsCdDim* r = Open(dim);
  if (!r) return 1;
  if (host) *host = r->host;
  if (ftr) *ftr = r->ftr;
  if (number) *number = r->dimNum;
  if (value) *value = r->value;
  return 0;
}
