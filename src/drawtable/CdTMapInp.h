#pragma once
// Internal: the fields of a texture map's input data that its placement and
// matrices read, and the face a field names.
#include "core/JkMem.h"
#include "input/JkInp.h"
#include "input/JkInpEnt.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::TMap {

constexpr int kFieldFaces = 1;     // the faces (mapping types other than 1)
constexpr int kFieldPick = 3;      // the picked face with its point (type 1)
constexpr int kFieldRef = 4;       // the reference frame (types 3 to 5)
constexpr int kFieldLoc = 5;       // location type
constexpr int kFieldTrans = 6;     // transparency percentage
constexpr int kFieldHeight = 7;    // height
constexpr int kFieldWidth = 8;     // width
constexpr int kFieldAngle = 9;     // angle in degrees
constexpr int kFieldType = 10;     // mapping type
constexpr int kFieldOrigin1 = 12;  // origin point (type 1)
constexpr int kFieldU = 17;        // u of the origin on the face's surface
constexpr int kFieldV = 18;        // v of the origin on the face's surface
constexpr int kFieldRepeat = 20;   // repeat switch
constexpr int kFieldOrigin2 = 25;  // origin point (type 2)
constexpr int kGeomSurface = 2;    // the geometry kind of a surface

// The handle of the first entity of a field: 1 when the field is empty or
// its first input cannot be resolved.
inline int FirstEntity(int data, int field, JsObjHandle* h) {
  int count = 0;
  int* list = nullptr;
  int st = JkInpList(data, field, &count, &list);
  if (st == 0 && count < 1) st = 1;
  if (st == 0) st = JkInpOh(list[0], h) == 0 ? 0 : 1;
  JkMemFree(&list);
  return st;
}

}  // namespace Halvern::Tarvo::Db::TMap
