#pragma once
// The face searches over a hierarchical bounding volume of faces: the face a
// line from a point meets first (or farthest), and the face a point lies on.
// A leaf of the tree stands for one face: with leaf kind 1 its two user words
// are {shell, face}; with leaf kind 0 its second user word is a position in
// the caller's list of JsXRef2 faces. The root's kind must be 3 (a tree of
// 3D boxes). JgTolPoint is tol while a search runs and is given back on
// every way out; each box and face is preceded by the escape poll. Every
// output may be null and is cleared on entry (the face to {-1, -1}).
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// A leaf met by the line, with the line parameter at which the line enters
// its box.
struct JsPntOnFcCand {
  JsHierBndVol* node;
  double entry;
};

// Candidates by entry parameter, ties by the node key: -1, 0, +1.
TARVO_DB_API int JkPntOnFacesCandCmp(const void* a, const void* b);

// The line from point along the unit direction against the leaf's face
// (JkPntOnFace at JgTolPoint). *found 1 with the outputs written on a hit;
// 0 with status 0 when the face gives none; a failing list read or face test
// gives its status.
TARVO_DB_API int JkPntOnFacesHBVLeaf(const double* point, const double* unitDir, JsApplTopTable* tt,
                                     const JsHierBndVol* leaf, JsListObj* faceList, int bothWays, int loose,
                                     int farthest, int keepStart, int leafKind, int* trimmedOut, double* uvOut,
                                     double* pntOut, int* found);

// The line against the faces of the tree's leaves whose boxes it passes (as
// JkPntOnFaces tests boxes), in the search modes of JkPntOnFaces: mode -1
// takes the first face hit in depth-first order; the others test the leaves
// by entry parameter (ties by node key), the nearest search stopping once no
// box left can hold a nearer hit. Each face gives its nearest hit. *faceOut
// receives the chosen leaf's two user words. 0 a hit; -1 no tree or no hit;
// 1 leaf kind 0 without a list, a root of another kind, a zero direction, a
// failing face test, an escape.
TARVO_DB_API int JkPntOnFacesHBV(const double* point, const double* direction, JsApplTopTable* tt, double tol,
                                 JsHierBndVol* tree, JsListObj* faceList, int bothWays, int loose, int mode,
                                 int keepStart, int leafKind, JsXRef2* faceOut, int* trimmedOut, double* uvOut,
                                 double* pntOut);

// The first leaf in depth-first order (through boxes holding the point)
// whose face's surface passes within tol of the point at a foot that lies in
// the face or on its boundary. *faceOut the leaf's user words, *onBoundary 1
// when the foot lies on a loop, *uvOut and *pntOut the foot. 0 found; -1 no
// tree or no such face; 1 leaf kind 0 without a list, a root of another
// kind, a failing fetch or test, an escape.
TARVO_DB_API int JkPntOnFacesHBV2(const double* point, JsApplTopTable* tt, double tol, JsHierBndVol* tree,
                                  JsListObj* faceList, int leafKind, JsXRef2* faceOut, int* onBoundary, double* uvOut,
                                  double* pntOut);
