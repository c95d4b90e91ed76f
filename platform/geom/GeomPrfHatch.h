#pragma once
// Profiles for hatching: the profile tolerance of a set of curve entries,
// the loops around an inside point, the curves of a loop chain handed on as
// entries, the hatch patterns, the hatching of a profile into straight
// segments and those segments as a float-command display list.
#include <cstdint>

#include "geom/GeomApi.h"
#include "geom/GeomPrfMk.h"
#include "geom/GeomRecords.h"

struct JsListObj;

// The profile tolerance of count entries: a record of mode 1 whose tol,
// du0 and dv0 are JgTolPoint, never below 1e-9 of the curves' box diagonal,
// the ranges the box of the curves. Release with JkTol2Del. 1 (logged) for
// null arguments, a count below 1 or an entry without a curve; *tol cleared.
TARVO_GEOM_API int JkPrfCalcTol(int count, const JsPrfCrvEnt* ents, JsTol2* tol);

// The loops of the entries' curves (JkPrfMk at the tolerance's tol) around
// the point: the innermost closed loop holding it becomes the profile's
// only top loop, and the loops inside it that do not hold the point (the
// outermost of them) its holes, linked from its inner; every other loop is
// freed. No loop around the point leaves *out empty with 0. The elements'
// spare[0] take the entries' sources. 1 (logged) for null arguments, a
// count below 1 or a failing maker, *out then empty.
TARVO_GEOM_API int JkPrfMkForHat(const JsPoint2* inside, int count, const JsPrfCrvEnt* ents, const JsTol2* tol,
                                 JsGeomPrf* out);

// The curves of a loop chain (loops linked by next, holes by inner) handed
// on as count new entries (JkMemAlloc storage the caller frees with each
// entry's curve): each element's curve moves into its entry (the element's
// pointer then null) with the element's spare[0] as the source. 1 (logged)
// for null arguments or no memory, *ents null, *count 0 and the chain as it
// was.
TARVO_GEOM_API int JkGetCrvsLpGen(JsPrfLoop* chain, int* count, JsPrfCrvEnt** ents);
// Appends to list (an array list of JsPrfCrvEnt elements) one entry per
// loop element of the profile tree, loops before their holes: a copy of the
// element's curve (the profile keeps its own) with the element's spare[0] as
// the source. 1 (logged) for null arguments, a list of another element size
// or a failed copy; the entries appended before stay and own their curves.
TARVO_GEOM_API int JkPrfToCrvList(const JsGeomPrf* prf, JsListObj* list);
// Frees the curves of count entries (each JkCrvFree, null allowed) and
// clears the entries; the array itself stays the caller's. 0.
TARVO_GEOM_API int JkCrvEntPurge(int count, JsPrfCrvEnt* ents);
// Releases a loop chain whose curves were handed on: the loops, their
// element arrays and polygons (a curve still held goes with its loop);
// clears *chain. 0.
TARVO_GEOM_API int YeLoopGenFreeLoopOnly(JsPrfLoop** chain);

// One family of parallel lines of a hatch pattern.
struct JsHatFam {
  double angle;  // added to the hatch's angle (radians)
  double step;   // distance between lines, a multiple of the hatch's spacing
  double shift;  // offset of the first line from the origin, a fraction of the step
};
// A hatch pattern: up to four families of lines.
struct JsHatPat {
  int32_t nFam;
  JsHatFam fam[4];
};
// The number of patterns HatPatGet knows (numbers 0 to kHatPatCount - 1).
constexpr int kHatPatCount = 5;
// The pattern of a number: 0 single lines, 1 crossed lines (0 and 90
// degrees), 2 paired lines (each line doubled at a fifth of the spacing),
// 3 three families 60 degrees apart, 4 lines crossed at 45 degrees. 1
// (logged) for a null output or a number outside 0..4.
TARVO_GEOM_API int HatPatGet(int number, JsHatPat* pat);

// The segments a hatching produced: x0, y0, x1, y1 each.
struct JsHatRes {
  int32_t count;  // segments
  double* seg;    // 4 * count doubles, JkMemAlloc storage (HatResFree)
};
// Status of JkPrfHatch when the profile holds no hatch line.
constexpr int kHatNothing = 4;
// Hatches every loop of the profile tree (even-odd: a hole's inside is
// outside) with each family of the pattern: lines at angle + the family's
// angle through origin + (k + shift) step spacing along the normal, cut at
// the loops' boundary polygons into segments inside. *res cleared first.
// 0; kHatNothing when no segment results; 1 (logged) for null arguments, a
// spacing that is not a positive finite number, a pattern without families
// or more than ten million lines.
TARVO_GEOM_API int JkPrfHatch(JsGeomPrf* prf, double spacing, const JsPoint2* origin, double angle, const JsHatPat* pat,
                              JsHatRes* res);
// Frees a hatching result's segments and clears it. 0.
TARVO_GEOM_API int HatResFree(JsHatRes* res);
// The segments as a float-command display list: the command count, then
// per segment the line command (2) and x0, y0, x1, y1; *n the floats and
// *floats new JkMemAlloc storage the caller frees (none, 0 for no
// segment). 1 (logged) for null arguments or no memory.
TARVO_GEOM_API int HatRes2Cop2(const JsHatRes* res, int* n, float** floats);
