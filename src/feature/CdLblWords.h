#pragma once
// The words of a topological label: its marker words, how its parts are
// laid out (generation, position, counter), and the walks over them that
// the comparison, the evaluation and the label makers share. The layout is
// written out in this folder's README.
#include <cstdint>

#include "DbApi.h"

// Marker words. Each part of a label opens with one of them.
constexpr int kLblUid = -16;         // inside a generation: three unique-id words follow
constexpr int kLblShell = -42;       // a shell: generation, position, counter
constexpr int kLblFace = -43;        // a face made by a feature: generation, position, counter
constexpr int kLblLoop = -44;        // a loop: generation, position, counter
constexpr int kLblEdge = -46;        // an edge: two face parts (or -1 each) and two positions
constexpr int kLblVertex = -47;      // a vertex: generation, position, counter
constexpr int kLblSkip = -51;        // a word to skip: the part after it is the label
constexpr int kLblGeom = -69;        // a model geometry object: generation, two words
constexpr int kLblSketchGeom = -70;  // a sketch geometry object: generation, two words
constexpr int kLblPoint = -106;      // a point entity: generation, position, counter
constexpr int kLblCompound = -129;   // a blend face: generation, a count n and n words
constexpr int kLblDerived = -130;    // a face made from another: the parent part, position, counter
constexpr int kLblMerged = -148;     // a face merged from others: the first source's part, count, counter
constexpr int kLblFtrFace = -173;    // a face found by its feature's unique id: generation, position, counter
constexpr int kLblLead = -181;       // a leading word stepped over (a label made from a pick path)
constexpr int kLblParent = -183;     // the part after it names the parent entity
constexpr int kLblBody = -305;       // a body: generation, position, counter

// The word written for a generation without a feature, and for a position
// or counter of 0 (a label holds no 0 before its terminator).
constexpr int kLblNone = -1;
// Nesting of parts beyond this depth makes a label malformed.
constexpr int kLblMaxDepth = 256;

// One past the end of the label part that starts at p; null when p is null,
// at the terminator, or the part is malformed (an unknown marker, a word 0
// inside the part, or nesting past kLblMaxDepth).
TARVO_DB_API const int* CdLblPartEnd(const int* p);
// CdLblPartEnd as the position (word offset) after the part; -1 malformed.
TARVO_DB_API int CdLblEnd(const int* label);
// Non-zero when the words start a valid label: a well-formed part whose
// marker is one of the above.
TARVO_DB_API int IsValidLbl(const int* words);
// Non-zero for the marker words of face labels (-43, -129, -130, -148,
// -173); IsFaceType3 for those of faces made from other faces, which carry
// a parent part (-130, -148).
TARVO_DB_API int IsFaceType(int word);
TARVO_DB_API int IsFaceType3(int word);
// Non-zero when two marker words are of one type: equal, or both faces.
TARVO_DB_API int LblTypeMatch(int a, int b);
// The position of the parent part: 1 for a label that opens with -183,
// -130 or -148 (the part right after the marker), -1 for any other.
TARVO_DB_API int CdLblGetPar(const int* label);
// The word offset of the generation word (or the -16 of a unique id) of
// the first part that has one, past wrappers and parents; -1 when none.
TARVO_DB_API int CdLblGenPos(const int* label);
// The position code of the label's first part: a pointer to it in place,
// null when the part has none (edges, compounds, malformed labels).
// CdLblPosCode gives the word (kLblNone when there is none).
TARVO_DB_API int* CdLblPosCodePtr(int* label);
TARVO_DB_API const int* CdLblPosCodePtr(const int* label);
TARVO_DB_API int CdLblPosCode(const int* label);
// The counter word of the label's first part in place, null when none.
TARVO_DB_API int* CdLblCounterPtr(int* label);
// The unique id of the feature the label names: the first -16 generation
// met walking the label (past wrappers and parents). uid[3] is set to 0s
// first; a null label or a label without one leaves it so. 0 when found,
// -1 when not.
TARVO_DB_API int CdLblFtrUid(const int* label, int32_t uid[3]);
// Non-zero when some part of the 0-terminated label holds the uid as a
// generation.
TARVO_DB_API int CdLblHasUid(const int* label, const int32_t uid[3]);
