#pragma once
// The Cop3 object (class 75): a 3D picture held as one flat stream of floats,
// an item count followed by items of a kind and its values; making, reading,
// extending, converting and trimming such streams.
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdCop3Class = kCdClsPntStream3;

// Item kinds of a stream (the kind number is the first value of an item).
enum CdCop3Kind : int {
  kCop3Line = 2,        // start point, end point
  kCop3Pline = 3,       // n; box; n points (one point: drawn as a point)
  kCop3Circle = 5,      // frame (x, y, z axes, origin); radius
  kCop3Arc = 6,         // frame; radius; start angle; end angle
  kCop3Probe = 10,      // n; n direction vectors
  kCop3Spare = 11,      // one value, ignored
  kCop3PenIdx = 12,     // colour index; line type; a value not read
  kCop3Marker = 13,     // colour index; marker kind; size; position
  kCop3PenRgb = 14,     // red; green; blue
  kCop3Arrow = 15,      // first point; second point; size
  kCop3Text = 16,       // position; n; n character codes
  kCop3SysLbl = 17,     // origin; x direction; normal; label number
  kCop3Push = 18,       // frame pushed on the matrix stack
  kCop3Pop = 19,        // pops the last push
  kCop3Circle2 = 20,    // as a circle, drawn with the form flag set
  kCop3DispAt = 21,     // display attribute block of 21 values
  kCop3PntSet = 22,     // n; box; n points
  kCop3Curve = 23,      // value; a; b; integer; box; a groups of 4; b control points of 4
  kCop3ClrPntSet = 24,  // n; marker kind; size; box; n points; n colours
  kCop3MrkPntSet = 25,  // n; colour index; marker kind; size; box; n points
  kCop3Pen = 26,        // red; green; blue; line type; line width
  kCop3Mesh = 27,       // r, g, b, unread; n; n positions; n normals; s; s strips
};
constexpr int kCop3KindMin = 2;
constexpr int kCop3KindMax = 27;

// A curve record of the curve list (CdCop3GetCrvList): 160 bytes.
struct JsCdCop3Crv {
  int16_t kind;     // class of the matching object: 56 line, 60 circle, 62 arc, 64 point
  uint8_t at0;      // first value of the latest kind-14 item (red), 0 before any
  uint8_t pad3;     // unused, 0
  uint8_t pad4[2];  // unused, 0
  uint8_t at1;      // second value of the latest kind-14 item (green)
  uint8_t at2;      // third value of the latest kind-14 item (blue)
  double geom[19];  // line: start, end; point: the point; circle: 4x4 matrix, radius;
                    // arc: 4x4 matrix, radius, start angle, end angle
};
static_assert(sizeof(JsCdCop3Crv) == 160, "a Cop3 curve record is 160 bytes");
constexpr int kCop3CrvLine = 56;
constexpr int kCop3CrvCircle = 60;
constexpr int kCop3CrvArc = 62;
constexpr int kCop3CrvPoint = 64;

// An STL facet: three vertices, then the unit normal.
struct JsCdStlFacet {
  double v[3][3];  // the vertices
  double n[3];     // the unit normal; zero for a degenerate triangle
};
// An STL facet set.
struct JsCdStlSet {
  int32_t first;         // a word this module does not touch
  int32_t count;         // facets
  JsCdStlFacet* facets;  // JkMemAlloc storage the caller frees; null when count is 0
};

// The number of values an item of kind has after its kind number, read from
// item (its first value). Kinds without values and kinds outside 2..27 give
// 0. The counts inside the item are trusted: use CdCop3ItemLenIn where the
// values left are known.
TARVO_DB_API int CdCop3ItemLen(int kind, const float* item);
// The same, bounded by the left values that follow the kind number: -1 when
// a count inside the item is negative, not a whole number, not finite, or
// makes the item run past left.
TARVO_DB_API int CdCop3ItemLenIn(int kind, const float* item, int left);
// 1 when an item of the stream has that kind, else 0 (also for a null or
// empty stream). The two-argument form trusts the stream's counts; the
// bounded form reads at most nValues values and answers 0 for a stream that
// is not well formed within them.
TARVO_DB_API int CdCop3HasKind(int kind, const float* stream);
TARVO_DB_API int CdCop3HasKind(int kind, const float* stream, int nValues);
// 0 when the nValues values are a well-formed stream: a whole count N >= 0
// first, then N items of kinds 2..27 whose counts fit; else 1.
TARVO_DB_API int CdCop3StreamCheck(const float* stream, int nValues);

// Adds an object whose record is a copy of the count values (head flags 1).
// 1 for a count below 1 or null values (logged), else the object manager's
// status; *index the new object, -1 on failure.
TARVO_DB_API int CdCop3Create(int count, const float* values, int* index);
// Adds an object that takes over *values (JkMemAlloc storage of count
// floats) as its record (head flags 0); on success counts the bytes in the
// object manager's memory (OmMemInc) and clears *values; on failure the
// caller keeps its buffer (1).
TARVO_DB_API int CdCop3Create2(int count, float** values, int* index);
// Puts a stream made while a view is drawn into the display object *field
// names (OmObjCreateDuringDisplay with class 75); its status.
TARVO_DB_API int CdCop3CreateDuringDisplay(int* field, int count, const float* values);

// The points of the stream as float triples in a new JkMemAlloc array
// (*pts, the caller frees it; *count triples): both points of a line, every
// point of a polyline or point set, the position of a marker. 0 and 0/null
// when there is none. 1 on a wrong class or a stream that is not well
// formed (nothing handed back), or the allocation's status.
TARVO_DB_API int CdCop3GetPnts(JsObjHandle* h, int* count, float** pts);
// For a stream of exactly one point set (kind 22, 24 or 25): its n and a
// pointer into the record at its first point; another single item: 0 and
// null. 1 when the stream does not hold exactly one item. The double is not
// read.
TARVO_DB_API int CdCop3InqVtxData(JsObjHandle* h, double unused, int* count, float** vtx);
TARVO_DB_API int CdCop3InqVtxCnt(JsObjHandle* h, double unused, int* count);
// Appends the stream's lines, polyline segments, one-point polylines,
// circles and arcs to list (elements JsCdCop3Crv). 1 when an append fails
// (an element-size mismatch too), the records appended so far kept.
TARVO_DB_API int CdCop3GetCrvList(JsObjHandle* h, JsListObj* list);
// The triangles of the leading meshes as facets into set (its count and a
// new array). 1 for a null set, a wrong class, a record under 4 bytes or a
// stream that is not well formed.
TARVO_DB_API int CdCop3ToSTL(JsObjHandle* h, JsCdStlSet* set);
// The stream as one polyline (JkCop3InqPline): count, points, parameters
// and the polyline's tolerance; the arrays are the caller's.
TARVO_DB_API int CdCop3InqPline(JsObjHandle* h, double tol, int* count, JsPoint** pts, double** params, double* plTol);
// The stream as a list of polylines (JkCop3GetPlineList): *nLines of them,
// (*counts)[i] points in (*lines)[i]; all JkMem storage the caller frees
// (CdCop3PlineListFree). 1 also when the object has no stream.
TARVO_DB_API int CdCop3GetPlineList(JsObjHandle* h, double tol, int* nLines, int** counts, JsPoint*** lines);
TARVO_DB_API void CdCop3PlineListFree(int nLines, int** counts, JsPoint*** lines);
// CdCop3InqPline at the curve display tolerance as float triples in a new
// array; 1 on a wrong class or fewer than 2 points (nothing handed back).
TARVO_DB_API int CdCop3PlineGetF(JsObjHandle* h, int* count, float** pts);
// A display-buffer edge from the float polyline; the status of
// CdCop3PlineGetF.
TARVO_DB_API int CdCrvVBOEdgeCreate(JsObjHandle* h, int id);
// Every polyline of 2 or more points to the display buffer (buffer above 0)
// and the display-buffer set (set above 0); 1 when the object is not a Cop3
// object, has no stream or yields no list.
TARVO_DB_API int CdCrvVBOEdgeAdd(JsObjHandle* h, int edgeId, int buffer, int set);

// Appends the items of a second stream of count values. 1 on a wrong class,
// a count below 1, a second stream that is not well formed within count, or
// a failed resize; the record is then unchanged.
TARVO_DB_API int CdCop3Append(int count, const float* stream, JsObjHandle* h);
// Deletes del items after the first keep. 1 on a wrong class, a negative
// number, keep + del above the item count, or an item to step over of kind
// 4, 7, 8, 9, 20 or outside 2..27; the record is then unchanged.
TARVO_DB_API int CdCop3DelItems(int del, int keep, JsObjHandle* h);

// The registrar: the reader and writer CdCop3Io, messages 9 (the class
// name), 54, 63 and 2 (the generic handlers) and the handlers of
// CdCop3Msg.h (drawing, picking, key points, box, transform, buffers, dump).
TARVO_DB_API void CdCop3ClassSetup();
// Reader and writer: every stream, kind-23 items included, goes through
// OmFloatIo bit for bit.
TARVO_DB_API int CdCop3Io(void* ctx, intptr_t unused, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
// Message 9: the class name (label 150).
TARVO_DB_API int CdCop3ClassName(JsObjHandle* h, JsObjMsg* msg);
