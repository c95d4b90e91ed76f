// The dimension datum class (84): registration, reader and writer, upgrade.
#include "annotobj/CdDat.h"

void CdDatClassSetup() {}
int CdDatIo(void*, intptr_t, JsOmObj*, void**, int*, void**) { return 1; }
int CdDatRevise(intptr_t, JsOmObj*) { return 1; }
int CdDatFixup(int, JsCdDat*) { return 1; }
int CdDatPntCntBad(int, int) { return 0; }
int CdDatCreate(int, int, int, int, int, const JsPerDmAttr*) { return 1; }
int CdDatCreateBin(JsObjDoc*, JsObjBin*, int, int, int, int, int, const JsPerDmAttr*) { return 1; }
int CdDatGetAt(JsObjHandle*, JsPerDmAttr*) { return 1; }
int CdDatGrpGetAt(int, int*, JsPerDmAttr**) { return 1; }
int CdDatGet1stPts(int, int*) { return 1; }
int CdDatGet1stPtsBin(JsObjBin*, int, int*) { return 1; }
int CdDatGetOwnAt(JsObjHandle*, JsDimAttr*) { return 1; }
int CdDatHasCritDisp(int) { return 0; }
int CdDatGrpBox(int, double*) { return 1; }
int CdDatGrpCheck(int) { return 1; }
int CdDatDimVal(int, int, int, double*) { return 1; }
int CdDatUpdDimRot(int, double) { return 1; }
int CdDatUpdOverrun(int, double) { return 1; }
int CdDatGrpPutVals(int, const JsDimInfo*) { return 1; }
int CdDatGrpUpdFromInfo(int*, const JsDimInfo*) { return 1; }
int CdDatSetIdxBin(JsObjBin*, int, int, int, int) { return 1; }
int CdDatVerAng(int, int, int) { return 1; }
int CdDatAngFlagsReset(int, int, int) { return 1; }
int CdDatZeroDsp(int) { return 1; }
int CdDatSetDispMode(JsObjHandle*, JsObjMsg*) { return 1; }
int CdDatSetOwnAt(JsObjHandle*, const JsDimAttr*) { return 1; }
