#pragma once
// The edge match table of sew close: every open edge with its segments
// (stretches carrying polyline samples), the matching that pairs each with
// the stretch of another edge that follows it most closely and cuts both to
// their common stretch, its tests on the samples, the dump and the release.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Segment states.
enum : int {
  JK_EMT_SEG_OPEN = 0,     // not matched yet
  JK_EMT_SEG_MATCHED = 1,  // paired with its partner
  JK_EMT_SEG_MERGED = 3,   // its edge merged with the partner's
};
// Entry states (2 and 3 are only named by the dump).
enum : int {
  JK_EMT_NO_MATCH = 0,  // a segment is still open
  JK_EMT_MATCHED = 1,   // every segment matched
  JK_EMT_MERGED = 2,
  JK_EMT_DONE = 3,
};
// Samples of an open segment.
constexpr int JK_EMT_SAMPLES = 21;

// A stretch of an entry's edge.
struct JsEdgMatchSeg {
  int32_t status;   // JK_EMT_SEG_*
  int32_t mt_edg;   // open: its own entry; matched: the partner's entry
  int32_t mt_seg;   // open: its own position there; matched: the partner's position
  int32_t edg;      // -1 until the edges are split, then the edge holding the stretch
  int32_t vtx[2];   // vertices at the start and at the end of the stretch
  double d_len;     // polyline length of the samples
  double bnds[2];   // parameter range on the entry's curve
  int32_t num_pnt;  // number of samples: JK_EMT_SAMPLES when open, 0 when matched
  JsPoint* pnt;     // the samples, evenly spaced over bnds, the last at bnds[1]; owned (JkMemFree)
};

// One open edge.
struct JsEdgMatchEnt {
  int32_t status;      // JK_EMT_NO_MATCH or JK_EMT_MATCHED
  int32_t edg;         // the topology-table edge
  int32_t lp;          // the loop of the edge's single pre-image
  int32_t pedg;        // the pre-edge position of that pre-image
  int32_t vtx[2];      // the edge's start and end vertex
  JsNurbCurv* crv;     // the edge's curve over its interval; owned (JkCrvFree)
  int32_t num_seg;     // number of segments
  JsEdgMatchSeg* seg;  // the segments in parameter order; owned (JkMemFree)
};

// The table: one entry per open edge, longest first once made.
struct JsEdgMatchTbl {
  int32_t num_edg;     // number of entries
  JsEdgMatchEnt* ent;  // the entries; owned (JkMemFree)
};

// The match tolerance the overlap, split and merge steps read (4 x the
// sewing tolerance); JkSewClose sets it for the length of its call and
// puts the earlier value back on every way out. 0 at start.
extern TARVO_DB_API double JgSewCloseMatchTol;

// Makes the table of the open edges (live, not degenerate, exactly one
// pre-image): mode 1 those of the faces of the listed shells (int32 shell
// indices; DELETED shells passed over; null list: an empty table; an edge
// named twice is entered once), any other mode every edge of the table. Each
// entry gets the edge's curve and one open segment over its range with its
// samples; the entries are sorted by decreasing sampled length (the first of
// equal ones first). *tbl is overwritten, not released. 1 for a null table
// or output; a failing read, list, geometry or allocation gives its status
// with every curve and sample array made freed and *tbl empty.
TARVO_DB_API int SewCloseMkTbl(JsApplTopTable* tt, JsListObj* shells, int mode, JsEdgMatchTbl* tbl);
// Pairs the open segments, entry by entry in array order: each open
// segment with its best partner (SewCloseBestSeg), both cut to their common
// stretch (SewCloseSpltSeg) and linked; an entry without open segments
// becomes JK_EMT_MATCHED. Reads JgSewCloseMatchTol. 1 for a null table; a
// failing split gives its status with the matches made so far kept.
TARVO_DB_API int SewCloseMatch(JsEdgMatchTbl* tbl);
// Frees every sample array, curve, segment array and the entry array;
// num_edg becomes 0. A null table does nothing.
TARVO_DB_API void SewCloseDelTbl(JsEdgMatchTbl* tbl);
// Dumps the table (SewClosePrtTbl) or one entry (SewClosePrtEdg) through
// the core print routine; a null table or an entry out of range prints
// nothing.
TARVO_DB_API void SewClosePrtTbl(const JsEdgMatchTbl* tbl);
TARVO_DB_API void SewClosePrtEdg(const JsEdgMatchTbl* tbl, int entry);

// The first open segment of the entry at or after position from, with a
// copy of it in *seg (may be null; the copy borrows the samples): its
// position, or -1 when the entry is JK_EMT_MATCHED or has none (from 0
// finding none makes the entry JK_EMT_MATCHED).
TARVO_DB_API int SewCloseNxtSeg(JsEdgMatchEnt* ent, int from, JsEdgMatchSeg* seg);
// The best partner of the open segment s among the open segments of the
// other unmatched entries: the overlap found (SewCloseSegOvlp), its
// deviation read (SewCloseSegDev), its span on s at least 1e-9, and the
// smallest deviation per unit of span (the first of equal ones). 1 when one
// was found: *own is s cut to the range on s, *partner the partner cut to
// the range on it, both JK_EMT_SEG_MATCHED without samples and with the
// overlap's vertex pair (the partner's reversed when it runs against s);
// else 0 with the outputs untouched. A failing test counts as no overlap.
TARVO_DB_API int SewCloseBestSeg(JsEdgMatchTbl* tbl, const JsEdgMatchSeg* s, JsEdgMatchSeg* own,
                                 JsEdgMatchSeg* partner);
// Whether the open segments s and t (each naming its entry and position)
// run along each other from s's start: *found 1 with *reversed, the vertex
// pair at the ends of the stretch and the parameter ranges on s and on t
// (forward). *found 0 when a sample of s lies more than 25 match
// tolerances off t's samples, when s starts at an end of t that lies past
// s's first sample piece, or when the two stretches are shorter than the
// match tolerance or differ in length more than threefold. 1 (found 0) for
// a null argument, an entry or position out of range or a failing cut,
// sampling or projection.
TARVO_DB_API int SewCloseSegOvlp(JsEdgMatchTbl* tbl, const JsEdgMatchSeg* s, const JsEdgMatchSeg* t, int* found,
                                 int* reversed, int vtx[2], double rangeS[2], double rangeT[2]);
// The area between s's entry curve over rangeS and t's over rangeT (21
// samples each, PlnAreaDev); 1e20 and the failing status when sampling
// fails, 1 for a null argument or an entry out of range.
TARVO_DB_API int SewCloseSegDev(JsEdgMatchTbl* tbl, const JsEdgMatchSeg* s, const JsEdgMatchSeg* t,
                                const double rangeS[2], const double rangeT[2], double* dev);
// Replaces the segment piece names (entry mt_edg, position mt_seg) by the
// piece's range: the stretches before and after it stay open segments of
// their own, resampled, when their sampled length exceeds the match
// tolerance, else the piece absorbs them; the segments moved tell their
// partners (or themselves) their new positions, and piece->mt_seg gets the
// piece's own. Without a cut the segment only takes the piece's state
// (losing its samples when matched). 1 for a null argument or a piece out
// of range; a failing resampling or allocation gives its status with the
// entry as it was.
TARVO_DB_API int SewCloseSpltSeg(JsEdgMatchTbl* tbl, JsEdgMatchSeg* piece);
// The piece of the entry's curve over the segment's range, the caller's to
// free (JkCrvFree). 1 for an entry or segment position out of range, a
// missing segment array or curve, or a failed cut (*out null).
TARVO_DB_API int SewCloseSegCrv(const JsEdgMatchTbl* tbl, int entry, int seg, JsNurbCurv** out);

// n >= 2 points of the curve evenly spaced over range (the last at
// range[1] exactly) in a new array the caller frees (JkMemFree), and the
// polyline length. 1 for a null argument or n < 2; a failing evaluation
// gives its status with nothing handed out.
TARVO_DB_API int CrvSampleRange(const JsNurbCurv* crv, const double range[2], int n, JsPoint** pts, double* len);
// The point of the polyline of n >= 1 points nearest to p (the first of
// equally near ones): its polyline parameter (k + the local parameter on
// piece k), with the foot and the distance (each may be null). -1 with the
// outputs untouched for a null argument or n < 1.
TARVO_DB_API double PlnProjPnt(const JsPoint* p, int n, const JsPoint* pts, JsPoint* foot, double* dist);
// The area between polyline a and its projection onto polyline b: over
// each piece of a with a[i - 1] and the foot q[i] of a[i] at least 1e-6
// apart, half the distance a[i - 1] q[i] times the sum of the distances of
// q[i - 1] and a[i] from the line through them. 1 for a null argument,
// na < 2 or nb < 1, or when the feet cannot be held (*dev untouched).
TARVO_DB_API int PlnAreaDev(int na, const JsPoint* a, int nb, const JsPoint* b, double* dev);
