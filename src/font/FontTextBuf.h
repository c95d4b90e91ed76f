#pragma once
// The text buffer: the flat array of floats in which a finished text goes
// to the display layer. Word 0 holds the item count; each item is its type
// and its data (floats unless said otherwise):
//   2  line: x1, y1, x2, y2
//   3  polyline: n, then n (x, y) pairs
//   4  polygon: k, the point count of each of the k loops, then all points
//   6  arc: centre x, centre y, radius, start and end angle in radians
//   8  three-point arc: x1, y1, x2, y2, x3, y3
//   9  curve: n, then n (x, y) control points
//   21 triangle group: mode, n, then n (x, y) pairs
//   28 image: m (path length + 1), m path bytes, x, y, width, height
// A buffer is one block from JkMemAlloc; the caller frees it with JkMemFree.
#include "DbApi.h"
#include "font/FontTextItem.h"

// A text buffer being written: the block, its room and the words used
// (word 0 included). All zero before the first character.
struct JsFnTextBuf {
  float* data;   // the block (JkMemAlloc), null before the first character
  int capacity;  // its room in words
  int used;      // the words written, word 0 included
};

// Appends the items of one character: 22 and 98 are written as 2, 23 and
// 99 as 3, an arc's angles in radians; items of other types are left out.
// The first character gets room for its words plus 1000; a character whose
// words would reach the end of the room makes it twice the old room plus
// its words. 0; 1 (logged) for a null argument or when the room cannot be
// made (the buffer then as it was).
TARVO_DB_API int fnTextBufAdd(JsFnTextBuf* buf, int count, const JsFnTextItem* items);

// The box x min, y min, x max, y max of every point of the items of the
// buffer's first words words: the corners of an image, the square round an
// arc, the points of a three-point arc and the control points of a curve.
// All zero without an item. 0; 1 (logged) for a null argument, or when the
// items do not fit the words (a count that is no whole number in range, a
// polygon of more than 65,536 loops, a type of none of the kinds above):
// the box then covers the items before it.
TARVO_DB_API int fnTextBufBox(const float* buf, int words, float box[4]);

// The item at word pos of a buffer of words words (1 for the first): its
// type and the word after it. 0; 1 (logged) when it does not fit the words
// or is of none of the kinds above.
TARVO_DB_API int fnTextBufNext(const float* buf, int words, int pos, int* type, int* next);

// The words the buffer's items take, word 0 included, read within the block
// JkMemAlloc gave the buffer. 0; 1 (logged) for a null argument or a buffer
// that does not hold its items.
TARVO_DB_API int fnTextBufWords(const float* buf, int* words);
