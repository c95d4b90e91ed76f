#pragma once
// Which hole made a face: the hole object, hole feature and pattern
// instance named by the face's hole-face attribute (attribute kind 16).
#include "DbApi.h"
#include "entity/CdAttribute.h"
#include "common/DbClasses.h"

// The kind of the hole-face attribute.
constexpr int kCdSatHoleFace = 16;
// The hole object class.
constexpr int kCdHoleClass = kCdClsHole;

// The outputs given := -1; the caller's record (or a local one) zeroed and
// filled with the face's hole-face attribute. A face without one: 0 with the
// outputs at -1; a search that fails: 1; else CdFaceHoleFtrGet's status.
TARVO_DB_API int FtHoleFaceAttrGetObj(int face, JsCdSat* record, int* feature, int* pattern, int* hole);
// The outputs given := -1. The object the record names (its integer): a
// hole object gives hole := its index, feature := its feature and pattern :=
// its pattern instance; any other object must be a hole feature, which
// gives feature := its index. 0; 1 for a null record, an object that is
// neither, or a read that fails (the outputs read before it stay).
TARVO_DB_API int CdFaceHoleFtrGet(const JsCdSat* record, int* feature, int* pattern, int* hole);
