#pragma once
// The placed reference object (class 132): a frame with a kind and two
// sizes, drawn as a point, a coordinate frame, a line or a rectangle,
// picked, transformed and described as reference geometry (method 94).
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "core/JsGeom.h"

constexpr int kCdPjClass = 132;
constexpr int kCdPjRevision = 0;
constexpr int kCdPjBytes = 128;  // the stored record

// Kinds (the record's last byte).
constexpr uint8_t kCdPjKindNone = 1;   // drawn as nothing
constexpr uint8_t kCdPjKindPoint = 2;  // a marker at the origin
constexpr uint8_t kCdPjKindFrame = 3;  // a coordinate frame
constexpr uint8_t kCdPjKindLine = 4;   // a line along the frame's z axis, b long
constexpr uint8_t kCdPjKindRect = 5;   // a rectangle a by b in the frame's xy plane
// The reference-geometry method and what it answers.
constexpr int kCdPjMethodRefGeom = 94;
// Messages of the library's message file: the kind names follow the base.
constexpr int kCdPjMsgKindBase = 462;  // 462 + kind
constexpr int kCdPjMsgClassName = 462;
// The marker bytes of a point (kind 2).
constexpr uint8_t kCdPjPointType = 3;
constexpr uint8_t kCdPjPointWidth = 5;

// Record of class 132, revision 0 (every field written by CdPjCreate).
struct JsCdPj {
  JsMat3 mat;      // placement frame: x, y, z columns and the origin
  double a;        // size a: the rectangle's side along x
  double b;        // size b: the line's length, the rectangle's side along y
  JsWireAt at;     // wire attribute; its last byte (signed) is the display state
  uint8_t layer;   // layer (CdLayerActiveGet at creation)
  uint8_t layer2;  // second attribute byte (0 at creation)
  uint8_t sub;     // sub-kind byte, handed on by method 94
  uint8_t kind;    // kCdPjKind*, 1 to 5
};
static_assert(offsetof(JsCdPj, mat) == 0 && offsetof(JsCdPj, a) == 104 && offsetof(JsCdPj, b) == 112 &&
                  offsetof(JsCdPj, at) == 120 && offsetof(JsCdPj, layer) == 124 && offsetof(JsCdPj, layer2) == 125 &&
                  offsetof(JsCdPj, sub) == 126 && offsetof(JsCdPj, kind) == 127,
              "placed reference fields at their stored places");
static_assert(sizeof(JsCdPj) == kCdPjBytes, "a placed reference record is 128 bytes");

// What method 94 reports (word 1 of the message points at it): nothing is
// written for a kind outside 1 to 5.
struct JsCdPjRefGeom {
  int32_t code;   // reference code of the kind: 4, 2, 6, 3, 5 for kinds 1 to 5
  int32_t flag;   // 1 for kind 1, else 0
  int32_t valid;  // 1 once filled
  int32_t sub;    // the record's sub-kind byte
  double v[11];   // b, a, the origin, the y column, the x column
};
static_assert(sizeof(JsCdPjRefGeom) == 104, "the reference description is four words and eleven doubles");

// Adds a placed reference to the active bin: kind, sizes and sub-kind as
// given, the matrix (null: JgIdentMat3), the wire attribute (null: the
// document default JgCdWireAt), the layer CdLayerActiveGet, the second
// attribute byte 0. The object manager's status, the new index in *newIdx;
// a failure adds nothing. 1 (logged) for a null newIdx.
TARVO_DB_API int CdPjCreate(unsigned char kind, const JsMat3* mat, double a, double b, unsigned char sub,
                            const JsWireAt* wire, int* newIdx);
// Registers class 132: the stored size, the dump, display (6, 115, 117),
// class name, matrix out (23), matrix push (24), pick (25), attributes
// (35), matrix replace (69), transform (77) and the reference description
// (94). The handlers that change the record answer 1 when the object cannot
// be touched, the record then unchanged; every other one answers 0.
TARVO_DB_API void CdPjClassSetup();
