// The not-yet-built services inputs call, one function each.
#include "input/JkInpSeam.h"

#include <cstring>

#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "input/InputHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "pick/CdPickParent.h"
#include "pick/CdPickPathAct.h"

namespace Halvern::Tarvo::Db {

// Links input code to services of other subsystems, in three ways. The two pick calls go straight
// to their functions, the point, face, edge and curve calls go through slots tested on each call,
// and the others give a fixed answer. Index outputs are set to -1 first, so a failed call leaves
// no stale index.
int InpSeamPickPathUpdate(int n, const int* entries) { return CdPickPathAct(n, entries); }

int InpSeamPickParent(int n, const int* entries) { return CdPickParent(n, entries); }

// The unset slot returns 0 and not the logged error's status, since a non-zero answer would mean
// that the link is lost.
int InpSeamPnt3IsLinkLost(JsObjHandle* h) {
  if (!JgDbPnt3Calls.isLinkLost) {
    DbErrLog(kDbErrNoService, "CdPnt3IsLinkLost");
    return 0;
  }
  return JgDbPnt3Calls.isLinkLost(h);
}

int InpSeamCompIsValid(int /*index*/) { return 0; }

int InpSeamFaceInqShell(int face, int* shell) {
  if (shell) *shell = -1;
  if (!JgDbInpPartCalls.faceInqShell) return DbErrLog(kDbErrNoService, "CdFaceInqShell");
  return JgDbInpPartCalls.faceInqShell(face, shell);
}

int InpSeamEdgeGetFace(int edge, int* face) {
  if (face) *face = -1;
  if (!JgDbInpPartCalls.edgeGetFace) return DbErrLog(kDbErrNoService, "CdEdgeGetFace");
  if (!face) return DbErrLog(kDbErrNullArg, "CdEdgeGetFace");
  // The input records take the edge's first face.
  JsObjHandle h{edge, nullptr, 0};
  // The slot gets room for two faces. The first is handed on whatever the status, and stays -1
  // when nothing was written.
  int faces[2] = {-1, -1};
  const int st = JgDbInpPartCalls.edgeGetFace(&h, faces);
  *face = faces[0];
  return st;
}

// Answers 1 without logging, unlike the creators below; mat keeps what the caller had in it.
int InpSeamGeomGetPickMat(JsObjHandle* /*h*/, const double* /*point*/, JsMat3* /*mat*/) { return 1; }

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

int InpSeamPnt3InqXyz(JsObjHandle* h, double xyz[3]) {
  if (!JgDbPnt3Calls.inqXyz) return DbErrLog(kDbErrNoService, "CdPnt3InqXyz");
  return JgDbPnt3Calls.inqXyz(h, xyz);
}

int InpSeamPnt3InqDx(JsObjHandle* h, double dir[3]) {
  if (!JgDbPnt3Calls.inqDx) return DbErrLog(kDbErrNoService, "CdPnt3InqDx");
  return JgDbPnt3Calls.inqDx(h, dir);
}

int InpSeamObjEndPnt(JsObjHandle* /*h*/, int /*which*/, double* /*points*/) {
  return DbErrLog(kDbErrNoService, "CdObjEndPnt");
}

int InpSeamNcurvCreate(const void* curve, int* index) {
  if (index) *index = -1;
  // The -1 is stored before this test, so it also covers an unset slot.
  if (!JkDbNcurvCreate) return DbErrLog(kDbErrNoService, "CdNcurvCreate");
  return JkDbNcurvCreate(curve, index);
}

}  // namespace Halvern::Tarvo::Db
