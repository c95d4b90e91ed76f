// The not-yet-built services inputs call, one function each.
#include "input/JkInpSeam.h"

#include <cstring>

#include "common/DbCallbacks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "pick/CdPickPathAct.h"

namespace Halvern::Tarvo::Db {

int InpSeamPickPathUpdate(int n, const int* entries) { return CdPickPathAct(n, entries); }

int InpSeamPickParent(int /*n*/, const int* /*entries*/) { return 0; }

int InpSeamPnt3IsLinkLost(JsObjHandle* /*h*/) { return 0; }

int InpSeamCompIsValid(int /*index*/) { return 0; }

int InpSeamFaceInqShell(int face, int* shell) {
  if (shell) *shell = -1;
  if (!JgDbPartCalls.faceInqShell) return DbErrLog(kDbErrNoService, "CdFaceInqShell");
  return JgDbPartCalls.faceInqShell(face, shell);
}

int InpSeamEdgeGetFace(int edge, int* face) {
  if (face) *face = -1;
  if (!JgDbPartCalls.edgeGetFace) return DbErrLog(kDbErrNoService, "CdEdgeGetFace");
  return JgDbPartCalls.edgeGetFace(edge, face);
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

namespace Halvern::Tarvo::Db {

namespace {

constexpr int kPointRecordMin = 89;  // bytes up to the direction kind

const uint8_t* PointRecord(JsObjHandle* h) {
  if (!h || !h->obj || h->obj->classId != kCdClsPnt3 || !h->obj->record || h->obj->size < kPointRecordMin)
    return nullptr;
  return static_cast<const uint8_t*>(h->obj->record);
}

}  // namespace

int InpSeamPnt3InqXyz(JsObjHandle* h, double xyz[3]) {
  const uint8_t* r = PointRecord(h);
  if (!r) return 1;
  std::memcpy(xyz, r, 3 * sizeof(double));
  return 0;
}

int InpSeamPnt3InqDx(JsObjHandle* h, double dir[3]) {
  const uint8_t* r = PointRecord(h);
  if (!r) return 1;
  if (r[88] == 0) {
    dir[0] = dir[1] = dir[2] = 0.0;
  } else {
    std::memcpy(dir, r + 24, 3 * sizeof(double));
  }
  return 0;
}

int InpSeamObjEndPnt(JsObjHandle* /*h*/, int /*which*/, double* /*points*/) {
  return DbErrLog(kDbErrNoService, "CdObjEndPnt");
}

int InpSeamNcurvCreate(const void* curve, int* index) {
  if (index) *index = -1;
  if (!JkDbNcurvCreate) return DbErrLog(kDbErrNoService, "CdNcurvCreate");
  return JkDbNcurvCreate(curve, index);
}

}  // namespace Halvern::Tarvo::Db
