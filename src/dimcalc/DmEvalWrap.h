#pragma once
// The protocol every dimension evaluator follows: the wrappers that run a
// type family's body on the work record of the document's private block
// (a whole dimension at once, member by member, or interactively into the
// chain output) and hand its graphics to the caller's output record, and
// the steps of a body around the family's own geometry.
#include <cstdint>

#include "DbApi.h"
#include "dimcalc/DmTextInfo.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// The evaluation modes of an information record: 1 and 2 evaluate into
// the chain output member by member (interactively); 2 without formatting
// the text (its saved size stands for it); other modes evaluate a whole
// dimension, 3 and 4 placing its texts on the sheet.
constexpr int kDmEvalInteractive = 1;
constexpr int kDmEvalDrag = 2;

// Which failures release the chain output of the private block: those in
// mode 2 only, or in mode 1 or 2 (the type table's column).
enum : int {
  kDmChainFree2 = 2,
  kDmChainFree12 = 12,
};
// The wrapper forms of the type table.
enum : int {
  kDmWrapNone = 0,    // no evaluator here
  kDmWrapSingle = 1,  // the single wrapper
  kDmWrapLoop = 2,    // the member-loop wrapper
  kDmWrapOnce = 3,    // the single wrapper that always runs the whole-dimension sequence (66)
};
// Flags of the member-loop wrapper.
enum : int {
  kDmLoopColour = 1,      // the colour override of a lost, modified or unscaled reference
  kDmLoopClearFrame = 2,  // the first member's text frame cleared first (type 91)
};

// The wrapper of a dimension type: its form, the failures that release
// the chain output and the loop's flags.
struct JsDmEvalWrap {
  int32_t form;   // kDmWrap...
  int32_t chain;  // kDmChainFree2 or kDmChainFree12
  int32_t flags;  // kDmLoop...
};
// The wrapper of type 1 to 91 (types without an evaluator of their own
// here: form kDmWrapNone).
TARVO_DB_API JsDmEvalWrap dmEvalWrapOf(int type);

// The single wrapper. In modes 1 and 2 (unless once is set) the body runs
// on the work record, its graphics go into the chain output (over its last
// group when the evaluated-member count is not above the chain output's
// group count, else as a new group) and the chain output is copied into
// out (a plain copy: its lists stay the chain output's). Otherwise the
// evaluated-member count becomes 0, the work record and the chain output
// are released, the body runs, its graphics are appended to out as one
// group and the work record is released (out owns what it took); the count
// is 0 again. 0; 1 when the body or the hand-over fails: the count 0, the
// chain output released when the mode is in `chain`, out released in the
// whole-dimension modes and zeroed in modes 1 and 2, the work record
// released with what its elements own.
TARVO_DB_API int dmEvalSingleWrap(int (*body)(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work), int chain, int once,
                                  JsDimInfo* info, JsDimAttr* attr, JsDimOut* out);
// The member-loop wrapper. Outside modes 1 and 2: for k = 1 to the member
// count the body evaluates member k as the last of a set of k (on a copy of
// the information record), each appending one group to out; with
// kDmLoopColour and a reference status -1, -2 or -3, member k's four colours
// are the attribute record's first for its body and are restored after it.
// In modes 1 and 2 the work record is released first when the member count
// is above the evaluated-member count (with kDmLoopColour), then as the
// single wrapper. kDmLoopClearFrame clears the first member's text frame
// first. 0 (also for no members); 1 as for the single wrapper, at the first
// member that fails.
TARVO_DB_API int dmEvalLoopWrap(int (*body)(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work), int chain, int flags,
                                JsDimInfo* info, JsDimAttr* attr, JsDimOut* out);
// Runs a body in the wrapper the information record's type has
// (dmEvalWrapOf). 1 (logged) for a type without one.
TARVO_DB_API int dmEvalWrapRun(int (*body)(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work), JsDimInfo* info,
                               JsDimAttr* attr, JsDimOut* out);

// An evaluator body: the graphics of the current member of info into the
// work record; 0, or 1 (the wrapper releases what it built).
using DmEvalBodyFn = int (*)(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
// The body of a type, or null for a type whose evaluator is not here.
TARVO_DB_API DmEvalBodyFn dmEvalBodyOf(int type);
// The entry of a type: its body (dmEvalBodyOf) run in its wrapper
// (dmEvalWrapRun), for plain and multi-instance evaluations alike. 0; 1 for
// a null argument, a type without a body here or a failed evaluation.
TARVO_DB_API int dmEvalDimByType(JsDimInfo* info, JsDimAttr* attr, JsDimOut* out);

// The elements a family's body builds: the size of each work list.
struct JsDmEvalSizes {
  int32_t lines;     // kind 5
  int32_t leaders;   // kind 6
  int32_t shapes;    // kind 7
  int32_t arcs;      // kind 8
  int32_t ctrLines;  // kind 5
  int32_t terms;     // kind 9
  int32_t crits;     // kind 13
};

// The first steps of a body: the text-information record of the member
// (dmDimTextInfoGet; *before the evaluated-member count it found), the
// work record's type, its lists made ready (for the same member count as
// last time their elements emptied, what the polylines and text bundles
// own released first and the lists grown to the sizes; else the lists
// allocated to the sizes) with their counts the sizes, and the value text:
// formatted into the first text bundle outside mode 2; in mode 1 its size
// kept in the private block and its lines released, in mode 2 that size
// taken back, the bundle then drawn as its box (visible, frame type 1).
// 0; 1 at the first step that fails (the record's own lists released).
TARVO_DB_API int dmEvalBodyBegin(JsDimInfo* info, JsDimAttr* attr, const JsDmEvalSizes* sizes, JsDimTextPlace* tp,
                                 JsDimWork* work, int* before);
// The first steps apart, for bodies whose list sizes follow the member's
// break counts or that measure their value before the text: the text
// information (dmEvalBodyInfo: the record filled, *before the evaluated-
// member count it found, the work record's type), the lists
// (dmEvalBodyLists, `before` that count) and the value text
// (dmEvalBodyText), each as dmEvalBodyBegin does it. A failure releases
// the record's own lists; 1.
TARVO_DB_API int dmEvalBodyInfo(JsDimInfo* info, JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work, int* before);
TARVO_DB_API int dmEvalBodyLists(const JsDmEvalSizes* sizes, int before, JsDimTextPlace* tp, JsDimWork* work);
TARVO_DB_API int dmEvalBodyText(JsDimInfo* info, JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work);
// What the interactive modes keep of a formatted value text: mode 1 its
// size, remembered for the drag, the block released; mode 2 (the drag) the
// remembered size on an empty, shown block; the other modes the block as
// it is. 0; 1 when the module's variables cannot be read.
TARVO_DB_API int dmEvalBodyTextSize(int evalMode, JsDimTextBndl* text);
// The last steps: in modes 3 and 4 the texts of both bundles placed at
// their origins and angles and, when measured is given, the value stored
// in the member being evaluated (the last of the information record's
// list; `before` is not read); the style's display attributes written into the
// elements; the record's own lists released (on every path). 0; 1 when a
// text cannot be placed.
TARVO_DB_API int dmEvalBodyEnd(JsDimInfo* info, JsDimAttr* attr, int before, const double* measured, JsDimTextPlace* tp,
                               JsDimWork* work);
// A whole body: dmEvalBodyBegin, the family's geometry (which may set the
// measured value when measures is set), dmEvalBodyEnd. 0; 1 at the first
// step that fails.
TARVO_DB_API int dmEvalBodyRun(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work, const JsDmEvalSizes* sizes,
                               int (*geometry)(const JsDimTextPlace* tp, JsDimInfo* info, JsDimAttr* attr,
                                               JsDimWork* work, double* measured),
                               int measures);
