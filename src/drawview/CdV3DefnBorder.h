#pragma once
// Generated border curves of a view marked as associative, the hatches of a
// section view that come from one body (or one feature face) as a hatch,
// and the sub-face labels of a split face.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "om/OmTypes.h"

struct JsV3AssTbl;

constexpr int kCdV3BorderLblWords = 6;                 // {-51, -1, -1, word 1, word 2, 0}
constexpr int kCdV3LblLevelSkip2 = 1250;               // from this label level a view's labels open with -51 twice
constexpr int kCdV3DefnAttrWordAt = 53;                // the attribute word in the general attribute block
constexpr int kCdV3DefnAttrByteAt = 68;                // the attribute byte
constexpr int kCdV3DefnAttrMarkAt = 79;                // set to 1: the curve is a definition border
constexpr int kCdV3LblSplitFace = -129;                // a split face: parent label, count, sub-labels
constexpr int kCdV3AdjHatViewTypes[3] = {20, 37, 38};  // the section views the hatch search handles

// Marks a generated border curve of a view as associative: its general
// attributes (first word 1, *attrWord at byte 53 when given, attrByte at 68,
// byte 79 set), id slot 2 the view reference, slot 3 a new integer array
// (tag 30, its label set to the same words) of the border label
// {-51, -1, -1, word1, word2}; with a table, the item {curve, reference,
// label, state 0, kind 0} entered into its entry 2 (the table then owns the
// label). The path environment and the current document are put back on
// every path. 0 also when the attributes cannot be written (nothing else
// is done then); 1 when an id, the array or the table entry fails (the ids
// made stay).
TARVO_DB_API int CdV3CrDefnBorder(int curve, int viewRef, int word1, int word2, const uint32_t* attrWord,
                                  uint8_t attrByte, JsV3AssTbl* tbl);

// The hatches adjacent to hatch H, appended to result (a list of 4-byte
// object indices): those of H's view reference and view whose key (the
// shell of the body, or for section method group 2 the position code of
// the section feature's face) is H's, among the candidates (4-byte
// indices; negative entries skipped) when given, else among the view's
// section geometry. H alone when its view is no section view (types 20,
// 37, 38) or no key is found. 0 with nothing appended when the reference's
// path has fewer than 2 entries. 1 when H has no readable view reference,
// the path's second entry is no component, the feature cannot be read or
// the hatch's curves cannot be read.
TARVO_DB_API int CdV3FindAdjHat(JsObjHandle* hatch, JsListObj* result, const JsListObj* candidates);

// Appends to list (elements: const int32_t*) a pointer to each sub-label
// of the split face at label position p (len words left, the terminator
// counted); a face made from another first moves to its parent, which must
// be of the feature uid. 0 with nothing listed when the face is not split
// or of another feature; 1 when a sub-label runs past len or is malformed,
// or an append fails (that status; those appended stay).
TARVO_DB_API int CdV3LblSubFaces(const int32_t* p, int len, const int32_t uid[3], JsListObj* list);

// The shell index of the body the face label (len words, the terminator
// counted) names in the part of view reference ref: a sub-face's or the
// face's (or, for a face made from another of the same feature, its
// parent's) entity evaluated in the part and its shell taken. The face part
// starts after the -51 (twice from label level 1250 when the label repeats
// it). -1 when nothing is found, the reference cannot be read or its part
// not located; the active bin, its target and the document put back.
TARVO_DB_API int CdV3HatShellKey(JsObjHandle* ref, const int32_t* label, int len, const int32_t uid[3], int level);
