#pragma once
// The radial order of the faces around an edge: the edge's pre-images are
// put in the order in which their faces are met when turning about the edge,
// and the edge remembers that it is sorted.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The geometry of pre-image i: its face's surface and its 2D curve (copies
// the sort owns), the parameter examined, the product of face_dir, edge_dir
// and loop_dir, the directions and solid side, and the face {shell, face}.
struct RadSortImage {
  JsNurbSurf* surface;
  JsNurbCurv* curve2d;
  double t;
  int32_t prod;
  int32_t loop_dir;
  int32_t face_dir;
  int32_t solid_side;
  int32_t shell;
  int32_t face;
};

// The sort record of pre-image index: the direction w from the edge into the
// face across the edge, its components on the in-plane axes, its angle
// (-pi, pi], the pre-image's angular tolerance and the face's normal
// curvature in the direction w, signed by face_dir.
struct RadSortKey {
  double w[3];
  double x;
  double y;
  double angle;
  double rel_tol;
  double curv;
  int32_t index;
};

// Rebuilds the edge's list_img in radial order, sets sorted and touches the
// edge; 0 at once when it is sorted already. tol is a distance (JgTolPoint
// at every call site). 1 on any failure, also for an edge without
// pre-images: the edge keeps its list_img, sorted and mod (a pre-edge
// direction set on the way stays set). Two faces whose first and last places
// keep swapping across the angle +-pi are swapped at most once per
// pre-image.
TARVO_DB_API int JkEdgRadSort(JsApplTopTable* tt, int edge, double tol);
// 1 when a goes before b, else -1 or 0: by angle outside the tolerance, then
// by signed curvature, then by the solid-side, face-index and orientation
// rules. images is indexed by the keys' index.
TARVO_DB_API int EdgRadSortCmp(const RadSortKey& a, const RadSortKey& b, const RadSortImage images[], double tol);
