#pragma once
// The shape, shell and part operations the brep container calls before
// their own classes exist: one call table, filled by those classes when
// they arrive (tests fill it with doubles), and the callers' wrappers, which
// answer 1 with the missing service logged while a slot is unset.
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdShapeShellCalls {
  // Creates a shape for the brep with shell as its first shell (-1 none).
  int (*shapeNewForBrep)(int brep, int shell, int* shape);
  // Sets the shape's first shell.
  int (*shapeSetShell)(int shape, int shell);
  // The shape's first shell (-1 none).
  int (*shapeFirstShell)(int shape, int* shell);
  // *has := non-zero when the shape has a shell.
  int (*shapeHasShell)(int shape, int* has);
  // Adds the shell to the shape's chain.
  int (*shapeAddShell)(int shape, int shell);
  // Sends the request to the shape's outer shells.
  int (*shapeMsgOuterShells)(int shape, JsObjMsg* request);
  // Traversal callback (method 11) that marks the shells enclosed by or
  // attached to others: word 1 points to the pass number (1 to 3); the mark
  // is the shell header's processing index (0 untagged, 3 listed too).
  int (*shellTagCb)(JsObjHandle* h, JsObjMsg* msg);
  // The entities of a shell: count and a JkMemAlloc array the caller frees.
  int (*shellEnt)(int shell, int mode, int* count, int** entities);
  // Sets the shell's brep (its variable 59 and what hangs on it).
  int (*shellSetBrep)(int shell, int brep);
  // Sets the shell's id (variable 176).
  int (*shellIdSet)(int shell, int id);
  // Sends the request to every face of the shell.
  int (*shellTravFaces)(int shell, JsObjMsg* request);
  // Sends the request to every edge of the shell.
  int (*shellTravEdges)(int shell, JsObjMsg* request);
  // Traversal callback (method 11): word 1 points to the int that receives
  // the shell that ends its chain; answers -1 there.
  int (*shellLastCb)(JsObjHandle* h, JsObjMsg* msg);
  // Refreshes the shell's shape feature; 0 when it has one.
  int (*shellShapeFtr)(int shell, int flag);
  // The shell makes its own topological labels.
  int (*shellLblMk)(int shell, int flag, int reserved);
  // The shape class's enclosing operation and its shell-chain update.
  int (*shapeEnclosing)(int shape, JsObjMsg* request);
  int (*shapeShellUpd)(int shape);
  // The shell transform (mode 0; mode 1 marks the shell transparent).
  int (*shellTrans)(int shell, int mode);
  // Traversal callback (method 11) that prepares a shell for drawing.
  int (*shellDrawCb)(JsObjHandle* h, JsObjMsg* msg);
};
TARVO_DB_API extern JsCdShapeShellCalls JgCdShapeShellCalls;

namespace Halvern::Tarvo::Db::Brep {
int SlotShapeNewForBrep(int brep, int shell, int* shape);
int SlotShapeSetShell(int shape, int shell);
int SlotShapeFirstShell(int shape, int* shell);
int SlotShapeHasShell(int shape, int* has);
int SlotShapeAddShell(int shape, int shell);
int SlotShapeMsgOuterShells(int shape, JsObjMsg* request);
int SlotShellTagCb(JsObjHandle* h, JsObjMsg* msg);
int SlotShellEnt(int shell, int mode, int* count, int** entities);
int SlotShellSetBrep(int shell, int brep);
int SlotShellIdSet(int shell, int id);
int SlotShellTravFaces(int shell, JsObjMsg* request);
int SlotShellTravEdges(int shell, JsObjMsg* request);
int SlotShellLastCb(JsObjHandle* h, JsObjMsg* msg);
int SlotShellShapeFtr(int shell, int flag);
int SlotShellLblMk(int shell, int flag, int reserved);
int SlotShapeEnclosing(int shape, JsObjMsg* request);
int SlotShapeShellUpd(int shape);
int SlotShellTrans(int shell, int mode);
int SlotShellDrawCb(JsObjHandle* h, JsObjMsg* msg);
}  // namespace Halvern::Tarvo::Db::Brep
