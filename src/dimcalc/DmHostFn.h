#pragma once
// The host application's functions that dimension evaluation and drawing
// tables call, by their number in the application base's table, with the
// arguments the callers pass; each getter answers null when the host does
// not offer the function, and the caller then goes on without it.
#include <cstdint>

#include "DbApi.h"
#include "base/ApBase.h"
#include "core/JsGeom.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "om/OmTypes.h"

// The numbers of the functions.
enum DmHostFnNumber : int {
  kDmHostTextExpand = 149,  // text expansion
  kDmHostHoleText = 160,    // hole-callout text
  kDmHostTblHilite = 174,   // highlight query of a table
  kDmHostTblPicked = 176,   // pick notification of a table
  kDmHostCurObj = 177,      // the object the application works on
  kDmHostTblDrawn = 179,    // table-draw notification
  kDmHostPartMass = 203,    // mass properties and box of a part
  kDmHostShellMass = 204,   // the same of one shell reached through a component
  kDmHostTextOnSrf = 206,   // a text laid on a surface
  kDmHostBlnNumber = 232,   // balloon numbering
};

// Mass properties and box the host answers for a part or a shell.
struct JsDmHostMass {
  uint8_t valid;   // bits: 1 mass, 2 area, 4 volume, 8 box
  uint8_t pad[7];  // 0
  double mass;     // mass
  double area;     // area
  double volume;   // volume
  double box[6];   // minimum X, Y, Z, maximum X, Y, Z
};

// Expands the text in place (the library's number-format mode is 0 for the
// call): the address of the string pointer, -1, -1.
using DmHostTextExpandFn = void(char** text, int a, int b);
// Fills the value and the text list of a hole callout (type 76).
using DmHostHoleTextFn = int(JsDimInfo* info, JsDimAttr* attr, double* value, JsDimVList* text);
// Whether the pick message of a table goes to its highlight anchor too.
using DmHostTblHiliteFn = int(JsObjHandle* table);
// Called after a table was picked: with the piece (a JsCdBrkDesc) and the
// pick record (a JsPickRec) when a piece of a broken table was hit, else
// both null.
using DmHostTblPickedFn = void(JsObjHandle* table, const void* piece, const void* pick);
// Called when a table is drawn.
using DmHostTblDrawnFn = void(JsObjHandle* table);
// The index of the object the application works on (a pre-highlight draws
// only it).
using DmHostCurObjFn = int();
// 0 and the record of a part, or of one shell of a part through a path.
using DmHostPartMassFn = int(JsObjHandle* part, JsDmHostMass* out);
using DmHostShellMassFn = int(JsObjHandle* part, JsObjHandle* path, JsDmHostMass* out);
// The face, origin, angle and scale of a text laid on a surface; a
// non-zero result is the caller's status.
using DmHostTextOnSrfFn = int(int data, JsObjHandle* face, JsPoint* origin, double* angle, double* scale);
// May change the balloon number (it starts at 1) and fill the text list.
using DmHostBlnNumberFn = int(JsDimInfo* info, JsDimAttr* attr, int* number, JsDimVList* text);

// The function of a number as its type F, null when the host gives none.
template <class F>
inline F* dmHostFn(int number) {
  return ApBaseCast<F>(ApBaseGetFunction(ApBase(number)));
}
inline DmHostTextExpandFn* dmHostTextExpand() { return dmHostFn<DmHostTextExpandFn>(kDmHostTextExpand); }
inline DmHostHoleTextFn* dmHostHoleText() { return dmHostFn<DmHostHoleTextFn>(kDmHostHoleText); }
inline DmHostTblHiliteFn* dmHostTblHilite() { return dmHostFn<DmHostTblHiliteFn>(kDmHostTblHilite); }
inline DmHostTblPickedFn* dmHostTblPicked() { return dmHostFn<DmHostTblPickedFn>(kDmHostTblPicked); }
inline DmHostTblDrawnFn* dmHostTblDrawn() { return dmHostFn<DmHostTblDrawnFn>(kDmHostTblDrawn); }
inline DmHostCurObjFn* dmHostCurObj() { return dmHostFn<DmHostCurObjFn>(kDmHostCurObj); }
inline DmHostPartMassFn* dmHostPartMass() { return dmHostFn<DmHostPartMassFn>(kDmHostPartMass); }
inline DmHostShellMassFn* dmHostShellMass() { return dmHostFn<DmHostShellMassFn>(kDmHostShellMass); }
inline DmHostTextOnSrfFn* dmHostTextOnSrf() { return dmHostFn<DmHostTextOnSrfFn>(kDmHostTextOnSrf); }
inline DmHostBlnNumberFn* dmHostBlnNumber() { return dmHostFn<DmHostBlnNumberFn>(kDmHostBlnNumber); }
