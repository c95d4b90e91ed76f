#pragma once
// The hooks the display data call upward: the part's face and shell
// operations (src/README.md, Hooks).
#include "DbApi.h"
#include "om/OmTypes.h"

// The face, shell and part operations of the part subsystem that the
// display calls: whether a face is permanently blanked (face handle -> 0 or
// 1), the shell that holds a face (face index, out shell index -> status),
// taking the display's shell-wide settings from a shell (shell index ->
// status) and whether a part, with its components, holds an open shell
// (CdPartShellCompScan: part index, components flag, out found -> status).
// Installed by that subsystem; while null a face is judged by its own mode
// alone and has no shell, and a section draws every part as closed.
struct JsDbDispPartCalls {
  int (*faceIsPermaBlanked)(JsObjHandle* face);
  int (*faceInqShell)(int face, int* shell);
  int (*shellSetGlob)(int shell);
  int (*partShellCompScan)(int part, int withComps, int* found);
};
TARVO_DB_API extern JsDbDispPartCalls JgDbDispPartCalls;

// What the pick list's edits call of operations not built yet: whether a
// drawing view is a definition view (CdV3IsDefn; view index in the active
// bin -> 1 or 0). While null no view counts as a definition view.
//
// And what the pick list's draw calls of the folders above: the
// point-index mesh picks drawn highlighted (CdPinPickListDraw, the picks of
// every field; CdPinPickHiListDisp, the pin highlight set; and
// CdPinPickPreHiliDisp, the prehighlighted entity; each -> status, drawing
// nothing when it has nothing), the own matrix of a datum (class 84)
// pushed for its draw (CdDimMatPush; handle, out pushed flag -> 1 when the
// datum is drawn, 0 when not; what was pushed is popped with CdPopMat), and, in a part, the manufacturing-information
// entity drawn for an entry's object (CdObjMapPMIEnt; object, out entity -> 0 when mapped). While null: no mesh picks
// are drawn, a datum is drawn without its own matrix and an object is drawn as itself.
struct JsCdPickListCalls {
  int (*v3IsDefn)(int view);
  int (*pinPickListDraw)();
  int (*pinHiListDisp)();
  int (*pinPreHiliDisp)();
  int (*dimMatPush)(JsObjHandle* h, int* pushed);
  int (*mapPMIEnt)(JsObjHandle* obj, JsObjHandle* ent);
};
TARVO_DB_API extern JsCdPickListCalls JgCdPickListCalls;

// The ray picking that builds a document's pick data (CdRayPickInit: the
// target's path cut to the pick depth, the whole target path, the pick
// data whose trees and path list it makes, out the target path's index in
// that list, -1 none -> 0, non-zero on failure). While null the pick data
// are not made: no ray-pick trees, CdPickDataInit answers 0.
struct JsDbPickData;
struct JsPickPath;
struct JsCdPickDataCalls {
  int (*rayPickInit)(const JsPickPath* cut, const JsPickPath* target, JsDbPickData* data, int* pathNo);
};
TARVO_DB_API extern JsCdPickDataCalls JgCdPickDataCalls;

// The features' pick method used while the pick echo is picked (CdFtrPick;
// the method-25 handler of class 48). While null features answer the echo's
// pick through their own method.
struct JsCdPickEchoCalls {
  int (*ftrPick)(JsObjHandle* h, JsObjMsg* msg);
};
TARVO_DB_API extern JsCdPickEchoCalls JgCdPickEchoCalls;

// The component render mode read along a pick path (CdCompGetRender:
// component handle, out mode -> status, 1 for another class). While null no
// component has a render mode: CdPickPathDispModeSet finds none.
struct JsCdPickPathCalls {
  int (*compGetRender)(JsObjHandle* comp, int* render);
};
TARVO_DB_API extern JsCdPickPathCalls JgCdPickPathCalls;

// What drawing a pick calls of operations not built here: the assembly
// context moved along the path's standard form for the draw (a flexible
// component's transform pushed: standard path -> the matrices pushed, each
// popped with CdPopMat after the draw) and a drawing view's display limits
// added while an object inside it is drawn highlighted (CdView3DispLimAdd;
// view handle -> status). While null nothing is pushed and no view's
// limits are added.
struct JsCdPickDispCalls {
  int (*ctxMovePush)(const JsPickPath* path);
  int (*view3DispLimAdd)(JsObjHandle* view);
};
TARVO_DB_API extern JsCdPickDispCalls JgCdPickDispCalls;

// The light walk's descent (CdLiteLog): a component's walk passed into the
// root it references (CdCompMsgLink: 0 for an object message, component,
// message -> status), and the own light groups of a part (CdPartLiteGrpMsg)
// and of an animation (CdAnimGrpMsgIdx; handle, message -> status). While
// null the walk does not descend there: logged kDbErrNoService, 1.
struct JsCdLiteCalls {
  int (*compMsgLink)(int net, JsObjHandle* comp, JsObjMsg* msg);
  int (*partLiteGrp)(JsObjHandle* part, JsObjMsg* msg);
  int (*animLiteGrp)(JsObjHandle* anim, JsObjMsg* msg);
};
TARVO_DB_API extern JsCdLiteCalls JgCdLiteCalls;
