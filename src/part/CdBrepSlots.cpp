// The call table of the shape, shell and part operations the brep calls,
// and its wrappers: a missing operation is logged and answers 1.
#include "part/CdBrepSlots.h"

#include "part/CdSlotCall.h"

// Sends shape and shell calls through one shared table of function pointers, so the callers need
// no link to the classes that do the work. A wrapper reads its slot at the moment of the call and
// hands it to SlotCall with a label and the arguments, so a slot filled later takes effect from
// the next call on. The table starts with null in every slot, set before any start-up code runs,
// so filling it from another file's initializer is not overwritten.
JsCdShapeShellCalls JgCdShapeShellCalls{};

namespace Halvern::Tarvo::Db::Brep {

int SlotShapeNewForBrep(int brep, int shell, int* shape) {
  return SlotCall(JgCdShapeShellCalls.shapeNewForBrep, "CdShapeNewForBrep", brep, shell, shape);
}
int SlotShapeSetShell(int shape, int shell) {
  return SlotCall(JgCdShapeShellCalls.shapeSetShell, "CdShapeSetShell", shape, shell);
}
int SlotShapeFirstShell(int shape, int* shell) {
  return SlotCall(JgCdShapeShellCalls.shapeFirstShell, "CdShapeFirstShell", shape, shell);
}
// The return value is only the status; whether the shape has a shell is in *has, to be read after
// a 0.
int SlotShapeHasShell(int shape, int* has) {
  return SlotCall(JgCdShapeShellCalls.shapeHasShell, "CdShapeHasShell", shape, has);
}
int SlotShapeAddShell(int shape, int shell) {
  return SlotCall(JgCdShapeShellCalls.shapeAddShell, "CdShapeAddShell", shape, shell);
}
int SlotShapeMsgOuterShells(int shape, JsObjMsg* request) {
  return SlotCall(JgCdShapeShellCalls.shapeMsgOuterShells, "CdShapeMsgOuterShells", shape, request);
}
// Has the callback's own signature, so its address can go into a traversal message even while the
// slot is still empty.
int SlotShellTagCb(JsObjHandle* h, JsObjMsg* msg) { return SlotCall(JgCdShapeShellCalls.shellTagCb, "CdShellTagCb", h, msg); }
int SlotShellEnt(int shell, int mode, int* count, int** entities) {
  return SlotCall(JgCdShapeShellCalls.shellEnt, "CdShellEnt", shell, mode, count, entities);
}
int SlotShellSetBrep(int shell, int brep) {
  return SlotCall(JgCdShapeShellCalls.shellSetBrep, "CdShellSetBrep", shell, brep);
}
int SlotShellIdSet(int shell, int id) { return SlotCall(JgCdShapeShellCalls.shellIdSet, "CdShellIdSet", shell, id); }
int SlotShellTravFaces(int shell, JsObjMsg* request) {
  return SlotCall(JgCdShapeShellCalls.shellTravFaces, "CdShellTravFaces", shell, request);
}
int SlotShellTravEdges(int shell, JsObjMsg* request) {
  return SlotCall(JgCdShapeShellCalls.shellTravEdges, "CdShellTravEdges", shell, request);
}
// Non-zero has two meanings here: -1 is the normal stop at the end of the chain, 1 is an empty
// slot.
int SlotShellLastCb(JsObjHandle* h, JsObjMsg* msg) { return SlotCall(JgCdShapeShellCalls.shellLastCb, "CdShellLastCb", h, msg); }
// An empty slot answers 1, which a plain non-zero test cannot tell from a shell without a shape
// feature.
int SlotShellShapeFtr(int shell, int flag) {
  return SlotCall(JgCdShapeShellCalls.shellShapeFtr, "CdShellShapeFtr", shell, flag);
}
int SlotShellLblMk(int shell, int flag, int reserved) {
  return SlotCall(JgCdShapeShellCalls.shellLblMk, "CdShellLblMk", shell, flag, reserved);
}
int SlotShapeEnclosing(int shape, JsObjMsg* request) {
  return SlotCall(JgCdShapeShellCalls.shapeEnclosing, "the shape's enclosing operation", shape, request);
}
int SlotShapeShellUpd(int shape) {
  return SlotCall(JgCdShapeShellCalls.shapeShellUpd, "the shape's shell-chain update", shape);
}
int SlotShellTrans(int shell, int mode) { return SlotCall(JgCdShapeShellCalls.shellTrans, "CdShellTrans", shell, mode); }
int SlotShellDrawCb(JsObjHandle* h, JsObjMsg* msg) {
  return SlotCall(JgCdShapeShellCalls.shellDrawCb, "the shell's draw preparation", h, msg);
}
}  // namespace Halvern::Tarvo::Db::Brep
