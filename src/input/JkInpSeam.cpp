// The not-yet-built services inputs call, one function each.
#include "input/JkInpSeam.h"

#include "common/DbMsg.h"
#include "pick/CdPickPathAct.h"

namespace Halvern::Tarvo::Db {

int InpSeamPickPathUpdate(int n, const int* entries) { return CdPickPathAct(n, entries); }

int InpSeamPickParent(int /*n*/, const int* /*entries*/) { return 0; }

int InpSeamPpathIsPersistent(int /*n*/, const int* /*words*/) { return 0; }

int InpSeamPnt3IsLinkLost(JsObjHandle* /*h*/) { return 0; }

int InpSeamCompIsValid(int /*index*/) { return 0; }

int InpSeamFaceInqShell(int /*face*/, int* shell) {
  if (shell) *shell = -1;
  return DbErrLog(kDbErrNoService, "CdFaceInqShell");
}

int InpSeamEdgeGetFace(int /*edge*/, int* face) {
  if (face) *face = -1;
  return DbErrLog(kDbErrNoService, "CdEdgeGetFace");
}

int InpSeamNrbGet(JsObjHandle* /*h*/, int /*kind*/, int /*optionA*/, int /*optionB*/, void* /*geometry*/) {
  return DbErrLog(kDbErrNoService, "CdNrbGet");
}

int InpSeamGeomGetPickMat(JsObjHandle* /*h*/, const double* /*point*/, JsMat3* /*mat*/) { return 1; }

int InpSeamXformGet(int /*kind*/, JsMat3* mat) {
  if (mat) *mat = JgIdentMat3;
  return 0;
}

int InpSeamTmatCreate(const JsMat3* /*mat*/, int* index) {
  if (index) *index = -1;
  return DbErrLog(kDbErrNoService, "CdTmatCreate");
}

int InpSeamMatCreate(const JsMat3* /*mat*/, int* index) {
  if (index) *index = -1;
  return DbErrLog(kDbErrNoService, "CdMatCreate");
}

}  // namespace Halvern::Tarvo::Db
