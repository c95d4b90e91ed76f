// The label operations behind the label hooks and the path conversions:
// each refuses with 1 (logged) until labels are built.
#include "feature/CdLblOps.h"

#include "common/DbMsg.h"

int IsValidLbl(const int*) { return 0; }

int CdLblFromPath(int, const int*, int**, int*) { return DbErrLog(kDbErrLblEval, "CdLblFromPath"); }
int CdLblToPath(const int*, int*, int*) { return DbErrLog(kDbErrLblEval, "CdLblToPath"); }
int CdLblToPathUtil(int, int, const int*, int*, int*) { return DbErrLog(kDbErrLblEval, "CdLblToPathUtil"); }
int CdLblMapIdx(int*) { return DbErrLog(kDbErrLblEval, "CdLblMapIdx"); }

int CdLblFaceNew(JsApplTopTable*, int, int, const int*, int*) { return DbErrLog(kDbErrLblEval, "CdLblFaceNew"); }
int CdLblFaceIncr(JsApplTopTable*, int, int, int) { return DbErrLog(kDbErrLblEval, "CdLblFaceIncr"); }
int CdLblFaceModLbl(JsApplTopTable*, int, int, const int*) { return DbErrLog(kDbErrLblEval, "CdLblFaceModLbl"); }
int CdLblCompound(void*, void*, void*, void*, void*, void*) { return DbErrLog(kDbErrLblEval, "CdLblCompound"); }
int CdLblFaceSplit(JsApplTopTable*, int, int, int, const JsXRef2*) {
  return DbErrLog(kDbErrLblEval, "CdLblFaceSplit");
}
int CdLblFaceListMatch(JsApplTopTable*, int, int, int, int, const JsXRef2*, int**, int*) {
  return DbErrLog(kDbErrLblEval, "CdLblFaceListMatch");
}
int CdLblGetUtil(int, int, int**) { return DbErrLog(kDbErrLblEval, "CdLblGetUtil"); }
int CdLblUidCache(int) { return DbErrLog(kDbErrLblEval, "CdLblUidCache"); }
