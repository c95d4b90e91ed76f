#pragma once
// The render frame: a best-fit frame of the geometry drawn, fitted to a
// buffer of points the drawing collects, and the weighted centroid of the
// faces handed to the vertex buffers that orients it. Module state of the
// caller's thread.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "geom/GeomRecords.h"

// Appends the control points of a three-dimensional NURBS curve to the
// point buffer, a rational curve's divided by their weights; a curve of
// another dimension or without points adds nothing. 0; 1 for a null curve
// (logged) or when the buffer cannot grow (it keeps what it had).
TARVO_DB_API int CdDispPntBufAppend(const JsNurbCurv* crv);
// Fits a frame to the buffer's points (JkPntsGetFrame at 0.01) and makes it
// the render frame; in documents of feature version below 2100 a
// left-handed frame has its third axis reversed. The buffer is emptied in
// every case; an empty buffer or a failed fit keeps the render frame. 0.
TARVO_DB_API int CdDispPntBufFrame();
// The render frame as a placement (identity flag 0, columns x, y, z and the
// origin); all three axes reversed when z points away from the last
// centroid (z . centroid < 0). 0; 1 for a null out (logged).
TARVO_DB_API int CdDispRndrFrameGet(JsMat3* out);
// Adds weight x point to the centroid sums and weight to their total. 0; 1
// for a null point (logged, nothing added).
TARVO_DB_API int CdFaceVBOAccumCentroid(const double point[3], double weight);
// The centroid of the sums (sums / total, the raw sums when |total| is
// below 1e-12) into out (may be null) and kept as the last centroid; the
// sums and total start again from 0. 0.
TARVO_DB_API int CdFaceVBOCentroidGet(double out[3]);
