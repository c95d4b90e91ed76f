#pragma once
// The display and pick streams of an evaluated dimension: the element
// lists of its output record written as flat float records (pen, line,
// polyline, polygon, circle, arc, critical point, text group and box, and
// the text outlines), the writer of each element kind and the length walk.
#include <cstdint>

#include "DbApi.h"
#include "dimeval/JsDimOut.h"
#include "font/FontTextRec.h"

// Record codes of a stream (the codes the text outline converter writes
// in between are its own: 1, 4, 7 to 11, 13, 21, 22, 28).
enum : int {
  kDmCopLine = 2,        // x1, y1, x2, y2
  kDmCopPolyline = 3,    // n, then n points
  kDmCopPolygon = 4,     // loops, the point count of each loop, then the points
  kDmCopCircle = 5,      // cx, cy, r
  kDmCopArc = 6,         // cx, cy, r, start, end (radians)
  kDmCopPen = 12,        // colour, line style, line width
  kDmCopHeader = 14,     // layer word: the first record of a display stream
  kDmCopCritPoint = 15,  // x, y (pick stream)
  kDmCopTextOpen = 16,   // 0, angle, frame centre x, y
  kDmCopTextClose = 17,  // none
  kDmCopTextBox = 18,    // loops (1), n, then n points: a text's box, no pen
  kDmCopDisc = 20,       // cx, cy, r: a filled circle
};
// Record counts a finished stream may hold.
constexpr int kDmCopMaxRecords = 500000;

// A stream being written: a block of floats (JkMemAlloc) whose word 0
// holds the record count once the stream is finished, the words used
// (word 0 included), its room and the records written so far.
struct JsDmCopBuf {
  float* data;       // the block; null before the first reservation
  int32_t used;      // words written, the count slot included
  int32_t capacity;  // room in words
  int32_t records;   // records written
};

// Makes room for count more words: when used + count reaches the room, it
// grows by count rounded up to a multiple of 200 (a buffer without a block
// gets one, its count slot used). 0; 1 (logged) for a null buffer, a
// negative count, a size past the int range or a failed resize (the
// buffer then as it was).
TARVO_DB_API int dmCopReserve(int count, JsDmCopBuf* buf);

// The element writers. Each appends a visible element (flag word 1) as a
// pen record and its shape and adds 2 to the record count; an element of
// any other flag writes nothing. An element's line style below 0 is
// written, and left in the element, as 0, its width below 1 as 1. The
// room for the whole element is made first: 1 when it cannot be (nothing
// written) or for a null argument (logged); else 0.
TARVO_DB_API int dmCopLine(JsDmLine* line, JsDmCopBuf* buf);
// Code 4 (one loop) when filled, else code 3, the first point repeated at
// the end when closed.
TARVO_DB_API int dmCopPolyline(JsDmPline* pline, JsDmCopBuf* buf);
// Code 20 when filled, else 5.
TARVO_DB_API int dmCopCircle(JsDmCircle* circle, JsDmCopBuf* buf);
TARVO_DB_API int dmCopArc(JsDmArc* arc, JsDmCopBuf* buf);
// A terminator by its shape, in its colour with line style 0 and width 1:
// 1 to 3 an open polyline of its first three points; 4, 5, 6, 13, 15 a
// closed one; 7, 8, 9, 14, 16 a filled triangle; 10 the line from its
// first to its second point; 11 a circle, 12 a disc, centred on the first
// point with the radius the second point's x less the first's; 17 a filled
// quadrilateral. Other shapes write nothing.
TARVO_DB_API int dmCopTerm(const JsDmTerm* term, JsDmCopBuf* buf);
// A critical point (code 15), for the pick stream.
TARVO_DB_API int dmCopPoint(JsDmCritPnt* point, JsDmCopBuf* buf);
// A polyline's points as a text box (code 18, no pen; the record count
// plus 1).
TARVO_DB_API int dmCopTextBox(const JsDmPline* pline, JsDmCopBuf* buf);
// A visible text bundle: with frame flags its text group (code 16 ... 17),
// each text line's outline in the bundle's colour and line width (left out
// in text mode 1) and its decorations (bit 0 a box, bit 1 a line along the
// text, bit 2 the arc-length arc), the bundle's text box when its width and
// height are positive, and its frame (type 1 a box, 2 a slot: sides as
// long as the width, half circles at their ends, round the text as the
// block layout leaves it, moved along by half the height). 0; 1 when a line's outline cannot be made or the room runs
// out (what the bundle wrote is taken back; logged), or for a null argument.
TARVO_DB_API int dmCopTextBndl(JsDimTextBndl* bundle, int textMode, JsDmCopBuf* buf);

// The flag word of element i of a list (by its kind's element layout);
// 0 for an index outside the list or a null list.
TARVO_DB_API int32_t dmVLElemFlag(const JsDimVList* list, int i);

// Builds the display stream (header record 14 with the output's layer
// word, then its lines, polylines, circles, arcs, lines 2, terminators and
// text bundles) and the pick stream (its critical points) and gives them
// to the output record as its display and pick streams (kind 3, owned,
// capacity and count the words used), releasing the streams it held.
// Group 0 takes every element; a group g > 0 only the elements of the
// g-th group of each list (groups end at elements whose flag is -99).
// Text mode 1 leaves the text outlines out. An element the streams have no
// room for is left out (logged). 0; 1 when a stream cannot be allocated
// (the output as it was), for a null output or a negative group (logged).
TARVO_DB_API int dmCopious(int group, int textMode, JsDimOut* out);

// The length in words of a finished stream, the count slot included,
// walked record by record. The stream is a block of the core's memory
// (JkMemAlloc), as every stream of the module and of the text converter
// is; the walk stays within it. A record count below 1 gives 1. 1 and
// length 0 (logged) for a record count above 500000 or not whole, a
// record whose count is negative, not whole or reaches past the block, or
// a null argument.
TARVO_DB_API int dmCopiousLen(const float* stream, int* length);

// Fills the text attribute record the text converter takes for text line
// `line` of a bundle: alignment word 0x10001, the bundle's font type,
// bold when its first font is a TrueType font and its line width 2, its
// underline byte, both font names, character aspect and spacing, the
// line's character height, the bundle's angle in degrees, line spacing and
// slant, expansion and scale 1, the line's insertion point. 0; 1 (logged)
// for a null argument or a line index outside the bundle's lines (the
// record then cleared).
TARVO_DB_API int dmTxtGetBndl(int line, const JsDimTextBndl* bundle, JsFnTextAttr* at);
