#pragma once
// The Cop2 object (class 74): a ready-made 2D picture held as a stream of
// drawing commands coded as floats (a command count, then per command its
// kind and operands); making, measuring, exploding and drawing such streams.
#include <cstdint>

#include "DbApi.h"
#include "access/CdScope.h"
#include "common/DbClasses.h"
#include "core/JkList.h"
#include "om/OmTypes.h"

constexpr int kCdCop2Class = kCdClsPntStream2;

// Command kinds of a stream (the kind is the first float of a command).
enum CdCop2Kind : int {
  kCop2Point = 1,      // x, y
  kCop2Line = 2,       // x1, y1, x2, y2
  kCop2Pline = 3,      // n, then n points
  kCop2PlineSet = 4,   // m, then m polylines each as n and n points
  kCop2Circle = 5,     // cx, cy, r
  kCop2Arc = 6,        // cx, cy, r, a0, a1 (radians)
  kCop2PntList = 7,    // n, then n points
  kCop2Pen = 8,        // colour code, line type, width
  kCop2Color = 9,      // colour index
  kCop2Two10 = 10,     // two values
  kCop2Value = 11,     // one value; the first is the stream's reference value
  kCop2PenIdx = 12,    // colour index, line type, width
  kCop2Extent = 13,    // x min, y min, x max, y max, diagonal
  kCop2Layer = 14,     // layer (its low byte)
  kCop2Two15 = 15,     // two values
  kCop2Push = 16,      // mode, angle, x, y: pushes a display transform
  kCop2Pop = 17,       // pops the transform of the last kind 16
  kCop2Ten18 = 18,     // ten values
  kCop2Circle20 = 20,  // as a circle
  kCop2Area = 21,      // mode (4, 5 or 6), n, then n points: triangles
  kCop2Circle22 = 22,  // as a circle
  kCop2Image = 28,     // n, n character codes, then x, y, width, height
};
constexpr int kCop2KindMax = 28;
// Floats of the extent prefix: its kind and five operands.
constexpr int kCop2PrefixFloats = 6;

// Status of a stream whose commands run past the record (message 14 also
// reports it with error 281).
constexpr int kCdCop2ErrCorrupt = 281;
// CdCop2AddBox's failure, apart from its 1 (made) and 0 (none to make).
constexpr int kCdCop2BoxFailed = -1;

// At scope exit frees a float stream a caller made (no element function).
using CdMemArrScopeFree2 = CdRecArrayFree<float>;

// Enables the extent prefix and the culling of pictures under five pixels
// (initially 1).
extern TARVO_DB_API int JgAutoHide;
// The turn of direction (degrees) at which an exploded polyline is split
// into pieces fitted apart (initially 30).
extern TARVO_DB_API double JgCdCornerAng;

// The number of operands that follow the kind of a command starting at
// cmd[0] (its kind), bounded by the left floats after the kind: -1 when a
// count inside it is negative, not whole, or runs past left. A kind outside
// 1..28 has none.
TARVO_DB_API int CdCop2CmdLen(int kind, const float* operands, int left);

// Adds a Cop2 object of n floats (n > 0: a copy; n < 0: -n floats whose
// JkMemAlloc storage the object takes over). With the extent prefix the
// prefixed copy becomes the record and a handed-over stream is freed. The
// flag byte goes into the object's head. 1 for n 0 or a null stream
// (logged), 1 when a prefixed copy fails to add (the copy freed; a
// handed-over stream then stays the caller's), else the object manager's
// status. *index the new object (-1 on failure).
TARVO_DB_API int CdCop2Create(uint8_t flag, int n, float* stream, int* index);
// A transient Cop2 object while drawing (OmObjCreateDuringDisplay in bin).
// *n >= 1: with boxFlag set and a prefix made, the prefixed copy replaces
// *stream (the old one JkMemFree'd, *n updated). *n < 1: the stream
// {1, 11, 0} is used. The object manager's status; *stream and *n are
// unchanged on failure.
TARVO_DB_API int CdCop2CreateDuringDisplay(int bin, int boxFlag, int* n, float** stream);
// The prefixed copy of a stream of n floats into *outN/*out (a new
// JkMemAlloc array of n + 6 floats the caller frees): 1 when one is made,
// 0 when none is to be made (JgAutoHide clear, an echo drawing, n 0, a null
// stream, a stream of one point or line command, an empty box), and
// kCdCop2BoxFailed, logged, for a null output, a stream not well formed
// or no memory; *out null but for 1. The 1-for-made answer is
// the call's fixed one, not a status: callers take only 1 for a copy, so a
// failure keeps their stream as it is.
TARVO_DB_API int CdCop2AddBox(int n, const float* stream, int* outN, float** out);
// Replaces *stream (JkMemAlloc storage) by its prefixed copy when one is
// made (the old one freed); 1 when replaced, else 0.
TARVO_DB_API int CdCop2AddBoxInPlace(int* n, float** stream);
// *value := 1e20, then the value of the first kind-11 command: 0; 1 when
// there is none, on a wrong class (logged) or a stream not well formed.
TARVO_DB_API int CdCop2StreamScan(JsObjHandle* h, double* value);
// The summed length of every drawn curve and its first moment (x, y; z 0).
// Outputs cleared first; 1 on a wrong class or a stream running past its
// record (the sums so far kept).
TARVO_DB_API int CdCop2CGLen(JsObjHandle* h, double moment[3], double* length);
// The stream as 160-byte wire records (JsCdCop3Crv layout) appended to list
// in model space. 1 on a wrong class, a list of another element size, a
// failed append or a stream running past its record (records so far kept).
TARVO_DB_API int CdCop2GetCrvList(JsObjHandle* h, JsListObj* list);
// Nearest point of the stream to query: replaces *best and closest only by
// a point nearer than *best - JgTolPoint. 1 on a wrong class, else 0.
TARVO_DB_API int CdFindEntCbWork(JsObjHandle* h, const double query[3], double closest[3], double* best);
// The 3D box (JkBndBoxInit(3)) of the stream's drawn commands: 6 doubles,
// x min, x max, y min, y max, z min, z max. 1 on a wrong class or a stream
// running past its record.
TARVO_DB_API int CdCop2StreamBox(JsObjHandle* h, double box[6]);

// The registrar: OmFloatIo and the message handlers below.
TARVO_DB_API void CdCop2ClassSetup();
// Message 1: the dump.
TARVO_DB_API int CdCop2Prt(JsObjHandle* h, JsObjMsg* msg);
// Messages 6, 115, 116, 117: draw through the display's stream entry.
TARVO_DB_API int CdCop2Disp(JsObjHandle* h, JsObjMsg* msg);
// Message 9: the class name (label 141).
TARVO_DB_API int CdCop2ClassName(JsObjHandle* h, JsObjMsg* msg);
// Message 14: the integrity check of the command count.
TARVO_DB_API int CdCop2IdxCheck(JsObjHandle* h, JsObjMsg* msg);
// Message 25: pick drawing.
TARVO_DB_API int CdCop2PickDisp(JsObjHandle* h, JsObjMsg* msg);
// Messages 28 and 92: the closest key point (the object on top of the path).
TARVO_DB_API int CdCop2SnapPnt(JsObjHandle* h, JsObjMsg* msg);
// Message 62: the 2D box of the stream into the caller's box.
TARVO_DB_API int CdCop2Limits(JsObjHandle* h, JsObjMsg* msg);
// Message 73: grows the caller's box by every command's points.
TARVO_DB_API int CdCop2BndBox(JsObjHandle* h, JsObjMsg* msg);
// Message 77: transforms every point in place (rigid: radii kept).
TARVO_DB_API int CdCop2Xform(JsObjHandle* h, JsObjMsg* msg);
// Message 104: explodes into 2D wires, each added to the two-dimensional
// target (CdObjAddTo) and to the list of argument 2; polylines of four or
// more points are split at their corners (JgCdCornerAng) and their pieces
// fitted (a piece the geometry layer cannot fit stays as its segments). 1
// for another target, no target object or a stream running past its record
// (nothing made); a failing step leaves the wires made before it, its own
// wire deleted.
TARVO_DB_API int CdCop2Explode(JsObjHandle* h, JsObjMsg* msg);
// Message 118: adds the stream to a vertex-buffer set.
TARVO_DB_API int CdCop2VBOSetAdd(JsObjHandle* h, JsObjMsg* msg);
