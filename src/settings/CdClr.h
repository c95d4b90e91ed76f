#pragma once
// Constraint status in colour codes: a code from 20 to 252 carries a status
// group in its top three bits (code / 32) and a base colour in its low five
// (code mod 32); codes below 20 and from 253 on are plain colours. The
// status colours and show flags that callers install live here too.
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"

// Non-zero while constraint-status colours are shown: a colour code that
// carries a status is then drawn in its status colour (where the status is
// shown), else in its base colour. Set by the sketches, read by the display.
extern TARVO_DB_API int JgC2ColorCode;

// colour := the display's colour of the code's group (DecodeClrTable), base
// := the code's base colour.
TARVO_DB_API void CdClrDecode(uint8_t* colour, uint8_t* base, uint8_t code);
// Copies the four bytes; a colour code carrying a status becomes its base
// colour. A null record is logged and nothing changes (as for the next).
TARVO_DB_API void CdClrStripStatus(const JsWireAt* from, JsWireAt* to);
// The attribute to store over the present one (to): from's four bytes; while
// the target is a 2D or 3D sketch and the present colour carries a status,
// that status is kept on from's base colour.
TARVO_DB_API void CdClrEncodeForProf(const JsWireAt* from, JsWireAt* to);

// ---- The status set, its groups, colours and show flags.
//
// Status s (0 Ignored, 1 Over_defined, 2 Inconsistent, 3 Under_defined,
// 4 Unconstrained, 5 Unsolved, 6 Well_defined, 7 Weak_dimensional) is held
// in a colour code by its group: 6, 1, 7, 3, 4, 2, 5 for statuses 0 to 6;
// status 7 has no group and a colour of its own.
constexpr int kCdC2StatusCnt = 8;
constexpr int kCdC2WeakDim = 7;

// Build the two-way map between statuses 0 to 6 and their groups, and the
// show-flag map (statuses 0 to 7, every flag 1). Both run once when the
// library is loaded, before start-up; calling them again puts the maps back
// as they were built.
TARVO_DB_API void CdSkTableInit();
TARVO_DB_API void CdSkTableInit2();

// The show flag of a status (1 shown, 0 hidden); 0 for a status outside 0
// to 7.
TARVO_DB_API int CdC2GetStatusShowFlag(int status);
// CdC2SetStatusShowFlags' answer when it sets nothing (no flag reads so).
constexpr int kCdC2FlagsNotSet = -1;
// Sets the flags of statuses 0 to 7 in order and answers the last flag
// written: the call's fixed answer is a value, not a status. A null array
// is logged and answers kCdC2FlagsNotSet, nothing set.
TARVO_DB_API int CdC2SetStatusShowFlags(const int flags[8]);
// The colour index drawn for a status: statuses 0 to 6 the display's colour
// of their group (DecodeClrTable), status 7 the weak-dimensional colour; any
// other value answers as status 0.
TARVO_DB_API uint8_t CdC2GetStatusColor(unsigned status);
// The same from the defaults: by group {0, 2, 17, 16, 16, 8, 18, 6}, and 18
// for status 7.
TARVO_DB_API uint8_t CdC2GetStatusDefColor(unsigned status);
// Installs the colours of statuses 0 to 7: entries 0 to 18 of
// EncodeClrTable become 7, then for statuses 0 to 6 in order the group's
// DecodeClrTable entry takes the colour and the colour's EncodeClrTable
// entry the group (a later status owns a shared colour), and status 7's
// colour becomes the weak-dimensional colour. A colour outside 0 to 255
// names no entry of the tables: that status is skipped (logged) and the
// answer is 1, else 0. A null array is logged (1) and changes nothing.
TARVO_DB_API int CdC2SetStatusColor(const int colours[8]);
// The colour code of base shown in a status colour: with colour 0, base
// itself below 20, else its base colour (base mod 32); otherwise the group
// the colour stands for (EncodeClrTable) times 32 plus base mod 32, kept to
// a byte.
TARVO_DB_API uint8_t CdC2EncodeAltColor(uint8_t base, uint8_t colour);
// The show flag of the status a colour code carries: 1 for a plain code
// (group 0), else the flag of the group's status (0 when it has none).
TARVO_DB_API int CdClrStatusLookup(uint8_t code);
