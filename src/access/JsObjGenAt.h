#pragma once
// The attribute records of methods 35 and 64.
//
// The generic attribute record of method 35: an object's colour, display
// mode, line type and width, layer and surface attributes travel in it, in
// either direction. The record is zeroed whole before use; on a read the
// handler fills the fields it has and sets their valid bytes, on a write it
// takes only the fields whose valid byte is set.
#include <cstddef>
#include <cstdint>

#include "common/JsAttr.h"
#include "geom/GeomRecords.h"

struct JsObjGenAt {
  uint32_t dir;          // 0 asks the object for its attributes, 1 tells it to take them
  uint8_t surf[48];      // surface attribute block
  uint8_t surfByte;      // a further surface attribute byte
  JsWireAt wire;         // colour code, line type (a point's type), width, display mode
  uint8_t layer2;        // a second layer-related byte of some classes
  uint8_t layer;         // the object's layer
  uint8_t validSurf;     // valid bytes of the fields above: the surface block
  uint8_t validWire;     // the wire attribute
  uint8_t validLayer2;   // the second layer byte
  uint8_t validLayer;    // the layer
  uint8_t colorOnly;     // 1: only the colour code is asked or given
  uint8_t extra;         // a class's extra byte (a point's display state in a colour-only read)
  uint16_t colorMode;    // 256 after a colour-only read
  uint8_t surfMask;      // the surface attributes to apply
  uint8_t attr[3];       // three further attribute bytes of some classes (filter codes 8, 10, 15)
  uint8_t validAttr[3];  // their valid bytes
  uint8_t reserved[17];  // zero
};
static_assert(sizeof(JsObjGenAt) == 92, "the generic attribute record is 92 bytes");
static_assert(offsetof(JsObjGenAt, wire) == 53, "the wire attribute follows the surface byte");
static_assert(offsetof(JsObjGenAt, attr) == 69 && offsetof(JsObjGenAt, validAttr) == 72, "further attributes");

// Directions of the record.
constexpr uint32_t kJsObjGenAtRead = 0;
constexpr uint32_t kJsObjGenAtWrite = 1;

// The wire summary of method 64 (also the wire record objects are made
// from): the class, the wire attribute, the layer and the byte stored beside
// it, and the object's defining form: doubles (a point's coordinates first;
// the 19 of a 3D arc at most) or, for a NURBS curve, the curve record.
struct JsObjWire {
  int32_t cls;     // object class
  JsWireAt at;     // wire attribute
  uint8_t layer;   // layer
  uint8_t layer2;  // the byte stored beside the layer
  uint8_t pad[2];  // unused
  union {
    double v[20];    // defining doubles
    JsNurbCurv crv;  // the curve of a NURBS curve (class 54); its arrays are the sender's
  };
};
