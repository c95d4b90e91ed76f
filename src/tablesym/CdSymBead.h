#pragma once
// The weld bead (kind 5: arcs or slanted strokes along curves, continuous
// or intermittent, centred or to one side), the quadrant mark (kind 4: a
// circle with two opposite quarters filled) and the drawing view that owns
// a symbol's geometry.
#include "DbApi.h"
#include "style/JsStyAttr.h"

// The class of the drawing views and of their view references.
constexpr int kCdSymViewCls = 87;
constexpr int kCdSymViewRefCls = 139;
// The display mode of a hidden curve, skipped when the owner view asks.
constexpr uint8_t kCdSymHiddenMode = 253;
// Marks a bead may put on one curve.
constexpr int kCdSymBeadMaxMarks = 100000;
// Segments a filled quarter of the quadrant mark has at most.
constexpr int kCdSymQuadMaxSegs = 17;

// The weld bead along each curve of the record, into a new element list:
// half width R = size / 2 and step p = size / 4, both times the owner
// view's scale (CdSymOwnerView, variable 2, default 1); curves of display
// mode 253 skipped when the view's attributes switch the hidden-curve test
// on (hidden lines off, or the hidden line kind's type 255); per curve the
// part between its start and end parameters (partial flag), at least 4
// marks. 1 for a size of 0, an intermittent bead whose length is not below
// its pitch (or a pitch not above 0), a view scale not above 0, a stroke
// angle of 0 (no slant), more than kCdSymBeadMaxMarks marks on a curve,
// an unreadable curve or view, or a failed
// geometry call or store: the elements already stored stay in the list,
// the curves' geometry is released on every path.
TARVO_DB_API int CdSymBeadEval(JsCdSym* sym);

// The quadrant mark into a new element list: a placeholder element, the
// quarter arcs pi/2 to pi and 3pi/2 to 2pi about the centre, then two
// filled closed polygons over [0, pi/2] and [pi, 3pi/2] ending in the
// centre, each of at most 17 segments. 1 for a radius not above 0 or not
// finite (the placeholder then stored), or a failed store.
TARVO_DB_API int CdSymQuadEval(JsCdSym* sym);

// The drawing view (class 87) that owns the symbol's geometry, found with
// slot 4 active (the caller's bin and slot put back): only when a sheet is
// the target, the symbol's owner when it is a view; else for a bead the
// creator (id kind 2) of its first curve, for an end treatment of its
// first wire, when that is a view reference whose parent is a view. -1
// when there is none (also for a null record).
TARVO_DB_API int CdSymOwnerView(const JsCdSym* sym);
