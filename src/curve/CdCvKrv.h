#pragma once
// Curvature analysis of free-form curves: the curvature comb (teeth along the
// curvature normal and the outline through their tips), inflection points,
// curvature peaks with the minimum radius, and the control polygon.
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"

// Sampling modes of a comb: what a tooth's value and direction are.
constexpr int kCdKrvCurvature = 0;  // the curvature, along the curvature vector
constexpr int kCdKrvSpeed = 1;      // the first derivative's length, along the curvature vector
constexpr int kCdKrvDeriv1 = 2;     // the first derivative's length, along it
constexpr int kCdKrvDeriv2 = 3;     // the second derivative's length, along it

// Colour kinds of the comb (adjusted against the view's background).
constexpr int kCdKrvClrTeethHi = 0;  // teeth of a highlighted curve; the first pen of a stream
constexpr int kCdKrvClrOutline = 1;  // the outline through the tips
constexpr int kCdKrvClrTeeth = 2;    // teeth of a curve that is not highlighted

// One tooth of a comb (the element of a tooth list).
struct JsCdKrvTooth {
  double t;               // parameter of the sample
  double value;           // curvature, or a derivative's length, by the mode
  double pnt[3];          // the point on the curve
  double dir[3];          // unit direction; after scaling the tooth vector (tip = pnt + dir)
  int32_t side;           // evaluated from the right (1) or, at a span's end, from the left (-1)
  const JsNurbCurv* crv;  // the curve sampled (borrowed)
};

// One segment of the comb outline.
struct JsCdKrvSeg {
  double p0[3];  // start: a tooth's tip
  double p1[3];  // end: the next tooth's tip
};

// A point on a curve: the element of inflection and peak lists.
struct JsCdCrvPnt {
  double pnt[3];  // the point
  double t;       // its parameter
};

// A curvature peak.
struct JsCdKrvPeak {
  double t;       // parameter
  double k;       // curvature
  double pnt[3];  // point on the curve
  double vec[3];  // curvature direction
};

// The comb settings: teeth per curve (150 at load) and the length factor
// (1.0 at load), and their readers.
extern TARVO_DB_API int JgCvKrvTeeth;
extern TARVO_DB_API double JgCvKrvTeethScale;
TARVO_DB_API int CdCvKrvTeeth();
TARVO_DB_API double CdCvKrvTeethScale();

// Greville abscissa (node) of control point i: the mean of the degree knots
// after knot i. 1 (logged) for a null curve or an index out of range.
TARVO_DB_API int GetCtrlPtNode(const JsNurbCurv* crv, int i, double* node);
// Sorts the n values ascending and drops repeats (within 1e-12); *n becomes
// the count kept. 1 (logged) for a null array or a negative count.
TARVO_DB_API int SortRemoveDuplicate(int* n, double* values);

// Samples one curve into the tooth list (see CdCvCombTeethGet): per knot
// span of [t0, t1] the larger of the order and teeth x span / interval
// samples; the span's end is evaluated from the left. The geometry
// library's status of a failed evaluation; a list failure's status.
TARVO_DB_API int CdCvCombSample(const JsNurbCurv* crv, int mode, int teeth, JsListObj* list);
// The teeth of the curves in a new list (*out, JsCdKrvTooth elements), each
// tooth's direction scaled by value x the view's scale x scale (negated
// with flip). On failure *out is null and nothing is left.
TARVO_DB_API int CdCvCombTeethGet(int count, const JsNurbCurv* const* curves, double scale, int teeth, int flip,
                                  int mode, JsListObj** out);
// The outline of a tooth list in a new segment list (*out): tip to tip along
// each curve, closed curves also last tip to first.
TARVO_DB_API int CdCvCombOutline(const JsListObj* teeth, JsListObj** out);

// Draws the comb of the curves through the display library: the teeth in
// colour kind 0 (highlighted) or 2, in mode 0 the outline in kind 1.
TARVO_DB_API int CdCvDrawCombTeeth(int count, const JsNurbCurv* const* curves, double scale, int teeth, int mode,
                                   int flip, int highlighted);
// The stream writers below append to a primitive stream (*n values, a new
// one when *n <= 0; CdCopStreamGrow of query/CopData.h); the items appended
// before a failure stay.
// Appends the comb: a pen (kind 26, colour kind 0), then CdCvKrvGetCop.
TARVO_DB_API int CdCvKrvGetDispData(int count, const JsNurbCurv* const* curves, double scale, int teeth, int flip,
                                    int mode, int* n, float** values);
// Appends the teeth as line items, the end crosses and, in mode 0, a pen of
// colour kind 1 and the outline.
TARVO_DB_API int CdCvKrvGetCop(int count, const JsNurbCurv* const* curves, double scale, int teeth, int flip, int mode,
                               int* n, float** values);
// The comb's teeth (mode 0) as line objects added to the block: 2D lines
// when dim is 2, else 3D lines (a tooth of zero length makes none), with
// the wire attribute. A failing create or add ends the walk with its
// status; the lines made before it stay in the block.
TARVO_DB_API int CdAddCvCmb2Blk(int count, const JsNurbCurv* const* curves, double scale, int teeth, int flip, int dim,
                                const JsWireAt* at, int block);

// Flags of CdCvDrawNetNoUse.
constexpr int kCdNetPoints = 1;  // the control points as markers
constexpr int kCdNetLines = 2;   // the control polygon
// Draws the control polygon: points in colour pntColor of the colour table
// (64, 180, 210 when negative) as markers of markerKind, lines in lineColor
// with lineStyle.
TARVO_DB_API int CdCvDrawNetNoUse(const JsNurbCurv* crv, int pntColor, int markerKind, int lineColor, int lineStyle,
                                  int flags);

// Application functions CdCvHiliteState asks.
constexpr int kCdKrvApFnSketchEnt = 180;  // whether a sketch object takes part
constexpr int kCdKrvApFnSkip = 88;        // whether analysis objects are skipped
constexpr int kCdKrvApFnCurrent = 187;    // the object being edited
// The state in which a curve's analysis is drawn: 0 none, 1 plain, 2
// highlighted.
TARVO_DB_API int CdCvHiliteState(JsObjHandle* h);

// The inflection points of the curve in a new list (*out, JsCdCrvPnt
// elements). A curve with fewer than 4 control points, of kind 1 or shape
// code 2 gives *out null and 0. 1 when the interval cannot be extracted; a
// failure deletes what was found (*out null).
TARVO_DB_API int CdCvInflectionPntGet(const JsNurbCurv* crv, JsListObj** out);
// The minimum radius: the greatest curvature peak's parameter, radius,
// point and direction; every peak also appended to *peaks when given (a new
// list of JsCdCrvPnt; null when there are none). Curves of kind 1 or shape
// code 2, and curves without a peak, give nothing (outputs cleared, radius
// 0) and 0.
TARVO_DB_API int CdCvMinRadGet(const JsNurbCurv* crv, double* t, double* radius, double pnt[3], double vec[3],
                               JsListObj** peaks);
// One point-marker item per inflection point; none on an empty stream
// leaves the stream {0}. 1 for a curve that cannot be searched.
TARVO_DB_API int CdCvInflectionPntGenDisp(const JsNurbCurv* crv, int* n, float** values);
// Peak markers (mode 1 or more) and the minimum-radius label (mode other
// than 1); without a peak nothing is added.
TARVO_DB_API int CdCvPeakPntGenDisp(const JsNurbCurv* crv, int mode, int* n, float** values);
