#pragma once
// The display data of a drafting symbol: its evaluated elements as a
// stream of single-precision floats, word 0 the record count, then the
// records, each an opcode and its operands: 14 the layer, 12 a pen
// (colour, line type, width), 9 a colour, 2 a line, 15 a point, 6 an arc
// (centre, radius, start and end angle in radians), 5 a circle, 20 a dot,
// 3 a polyline (n and n points), 4 a filled polygon (1, n, n points), 16 a
// rotation bracket opened (0, angle, centre), 17 the bracket closed, and
// the records of the texts' layouts. A stream is one JkMemAlloc block;
// the caller frees it with JkMemFree.
#include <cstdint>

#include "DbApi.h"
#include "tablesym/CdSym.h"

// The stream opcodes written here.
enum : int {
  kCdSymOpPoint = 15,
  kCdSymOpLine = 2,
  kCdSymOpPline = 3,
  kCdSymOpPolygon = 4,
  kCdSymOpCircle = 5,
  kCdSymOpArc = 6,
  kCdSymOpColor = 9,
  kCdSymOpPen = 12,
  kCdSymOpLayer = 14,
  kCdSymOpPush = 16,
  kCdSymOpPop = 17,
  kCdSymOpDot = 20,
};

constexpr int kCdSymCopRoom = 200;        // words a stream starts with, and its growth step
constexpr int kCdSymCopMaxRecs = 500000;  // records CdSymCopLen walks at most

// A stream being written: the block, its room and the words and records
// written (word 0 counted in words, not in records). All zero before the
// first record.
struct JsCdSymCop {
  float* data;       // the block (JkMemAlloc)
  int32_t capacity;  // its room in words
  int32_t used;      // words written, word 0 included
  int32_t records;   // records written
};

// Makes room for k more words: the first call makes the block of 200
// words; when used + k is not below the room it grows by whole multiples
// of 200 words. 0; 1 (logged) for a null buffer, a negative k or no memory
// (the buffer as it was).
TARVO_DB_API int CdSymCopReserve(JsCdSymCop* buf, int k);

// Record writers: each appends one record and counts it. 0; 1 when the
// room cannot be made (nothing written) or, for CdSymCopPoly, the element
// holds more points than it has room for (logged).
TARVO_DB_API int CdSymCopPoint(JsCdSymCop* buf, double x, double y);
TARVO_DB_API int CdSymCopLine(JsCdSymCop* buf, double x1, double y1, double x2, double y2);
TARVO_DB_API int CdSymCopArc(JsCdSymCop* buf, double cx, double cy, double radius, double start, double end);
// A circle (5), or with dot set a filled circle (20).
TARVO_DB_API int CdSymCopCircle(JsCdSymCop* buf, double cx, double cy, double radius, int dot);
// A filled polygon (4, one loop) or a polyline (3; a closed one repeats
// its first point).
TARVO_DB_API int CdSymCopPoly(JsCdSymCop* buf, const JsCdSymPoly* poly);
// A terminator: 1 to 3 an open arrow head, 4 to 6 a closed one, 7 to 9 a
// filled one, 10 its stroke, 11 a circle, 12 a dot (the radius the x
// distance of its two points); 0 and other types write nothing.
TARVO_DB_API int CdSymCopTerm(JsCdSymCop* buf, const JsCdSymTerm* term);

// The stream of an evaluated symbol of kind 1, 2, 4, 5 or 6: the layer,
// the symbol's pen, every visible element, the texts (left out when bit 0
// of flags is set) laid out by the font layer with the text pen around
// them, and for a surface finish the rotation bracket about its mark. The
// pen is the kind's line attribute; the texts take the kind's text colour
// (kinds 1 and 2) and width 1 for a TrueType font; a dangling symbol is
// drawn in JgDangDimColor. 0 with the stream and its length in words; 1
// with both outputs 0 for another kind, a record without elements, an
// element that cannot be written, a text that cannot be laid out, or no
// memory (logged).
TARVO_DB_API int CdSymCopious(JsCdSym* sym, uint8_t flags, int* words, float** stream);

// The stream of the symbol's terminators alone (kinds 1, 2 and 4; another
// kind gives the layer and pen records only, count 0), the pen that of the
// line attribute as it is, and for each terminator element in list order
// the word position at which its records end (*ends, a JkMemAlloc array
// of *count words, null for none). 0; 1 with every output cleared when
// memory runs out or an argument is missing (logged).
TARVO_DB_API int CdSymTermCopious(JsCdSym* sym, int* words, float** stream, int* count, int32_t** ends);

// The length in words (word 0 included) of a stream in a JkMemAlloc block,
// walked record by record within the block: at most 500,000 records; a
// stream of no records has the length 1. 0; 1 with the length 0 (logged)
// for a null stream, a count that is no whole number from 0 to 500,000, a
// record count or point count that is no whole number, or records that run
// past the block.
TARVO_DB_API int CdSymCopLen(const float* stream, int* words);
