#pragma once
// The decimation of a face's triangles into the level words of a triangle
// strip object: each level {tolerance code, length in words, triangle
// count, the three vertex indices of each triangle}, finest first. This
// layer gives one level, the triangles as they are (a loose triangle list).
#include <cstdint>

#include "pin/PinApi.h"

// Level words per triangle, and the words before a level's indices.
inline constexpr int kJkTriLevelHead = 3;
// The tolerance code of a level of tolerance tol (code * 3 / 100000 is the
// tolerance back).
TARVO_PIN_API int32_t JkTriTolCode(double tol);

// Decimates the nTris triangles (three vertex indices and a fourth word not
// read, over nNodes vertices; nodes is not read) at the tolerances tols
// (*levels + 1 of them, the finest first) into *nWords words at *words (a
// JkMemAlloc block, the caller's; cleared first). *levels becomes the number
// of levels made (1). 0; 1 (nothing made) for a bad argument (a negative
// count, a missing array, a vertex index outside 0 .. nNodes - 1) or when
// memory runs out.
TARVO_PIN_API int JkTriDecimate(int nNodes, const void* nodes, int nTris, const int32_t (*tris)[4], int* levels,
                                const double* tols, int* nWords, int32_t** words);
