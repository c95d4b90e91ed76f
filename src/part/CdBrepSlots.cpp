// The call table of the shape, shell and part operations the brep calls,
// and its wrappers: a missing operation is logged and answers 1.
#include "part/CdBrepSlots.h"

#include "common/DbMsg.h"

JsCdShapeShellCalls JgCdShapeShellCalls{};

namespace Halvern::Tarvo::Db::Brep {
namespace {
// The slot's answer, or 1 with the missing operation logged.
template <class F, class... A>
int Call(F f, const char* name, A... args) {
  if (!f) return DbErrLog(kDbErrNoService, name);
  return f(args...);
}
}  // namespace

int SlotShapeNewForBrep(int brep, int shell, int* shape) {
  return Call(JgCdShapeShellCalls.shapeNewForBrep, "CdShapeNewForBrep", brep, shell, shape);
}
int SlotShapeSetShell(int shape, int shell) {
  return Call(JgCdShapeShellCalls.shapeSetShell, "CdShapeSetShell", shape, shell);
}
int SlotShapeFirstShell(int shape, int* shell) {
  return Call(JgCdShapeShellCalls.shapeFirstShell, "CdShapeFirstShell", shape, shell);
}
int SlotShapeHasShell(int shape, int* has) {
  return Call(JgCdShapeShellCalls.shapeHasShell, "CdShapeHasShell", shape, has);
}
int SlotShapeAddShell(int shape, int shell) {
  return Call(JgCdShapeShellCalls.shapeAddShell, "CdShapeAddShell", shape, shell);
}
int SlotShapeMsgOuterShells(int shape, JsObjMsg* request) {
  return Call(JgCdShapeShellCalls.shapeMsgOuterShells, "CdShapeMsgOuterShells", shape, request);
}
int SlotShellTagCb(JsObjHandle* h, JsObjMsg* msg) { return Call(JgCdShapeShellCalls.shellTagCb, "CdShellTagCb", h, msg); }
int SlotShellEnt(int shell, int mode, int* count, int** entities) {
  return Call(JgCdShapeShellCalls.shellEnt, "CdShellEnt", shell, mode, count, entities);
}
int SlotShellSetBrep(int shell, int brep) {
  return Call(JgCdShapeShellCalls.shellSetBrep, "CdShellSetBrep", shell, brep);
}
int SlotShellIdSet(int shell, int id) { return Call(JgCdShapeShellCalls.shellIdSet, "CdShellIdSet", shell, id); }
int SlotShellTravFaces(int shell, JsObjMsg* request) {
  return Call(JgCdShapeShellCalls.shellTravFaces, "CdShellTravFaces", shell, request);
}
int SlotShellLastCb(JsObjHandle* h, JsObjMsg* msg) { return Call(JgCdShapeShellCalls.shellLastCb, "CdShellLastCb", h, msg); }
int SlotShellShapeFtr(int shell, int flag) {
  return Call(JgCdShapeShellCalls.shellShapeFtr, "CdShellShapeFtr", shell, flag);
}
int SlotShellLblMk(int shell, int flag, int reserved) {
  return Call(JgCdShapeShellCalls.shellLblMk, "CdShellLblMk", shell, flag, reserved);
}
int SlotPartGotoOriginIdx(int part, int* origin) {
  return Call(JgCdShapeShellCalls.partGotoOriginIdx, "CdPartGotoOriginIdx", part, origin);
}
int SlotShapeEnclosing(int shape, JsObjMsg* request) {
  return Call(JgCdShapeShellCalls.shapeEnclosing, "the shape's enclosing operation", shape, request);
}
int SlotShapeShellUpd(int shape) {
  return Call(JgCdShapeShellCalls.shapeShellUpd, "the shape's shell-chain update", shape);
}
int SlotShellTrans(int shell, int mode) { return Call(JgCdShapeShellCalls.shellTrans, "CdShellTrans", shell, mode); }
int SlotFaceTransShell(int face) { return Call(JgCdShapeShellCalls.faceTransShell, "CdFaceTransShell", face); }
int SlotEdgeTolReset(int edge) { return Call(JgCdShapeShellCalls.edgeTolReset, "CdEdgeTolReset", edge); }
int SlotShellDrawCb(JsObjHandle* h, JsObjMsg* msg) {
  return Call(JgCdShapeShellCalls.shellDrawCb, "the shell's draw preparation", h, msg);
}
}  // namespace Halvern::Tarvo::Db::Brep
