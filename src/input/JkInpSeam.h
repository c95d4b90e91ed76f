#pragma once
// Internal: the services of other subsystems that inputs call and that are
// not in this build yet, each behind one function so that binding the real
// operation is a change in one place. Each answers as the service's absence
// requires: creators and readers fail with 1 and log the missing service;
// predicates answer "no".
#include "core/JsGeom.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db {

// Activates a pick path of n entries (the pick layer's activation).
int InpSeamPickPathUpdate(int n, const int* entries);
// Records the picked entity's parent for the picking globals.
int InpSeamPickParent(int n, const int* entries);
// Non-zero when a point input lost the link to its entity.
int InpSeamPnt3IsLinkLost(JsObjHandle* h);
// Non-zero when the object is an active component of the target.
int InpSeamCompIsValid(int index);
// The shell of a face; the face of an edge.
int InpSeamFaceInqShell(int face, int* shell);
int InpSeamEdgeGetFace(int edge, int* face);
// The entity's pick matrix at a point: 0 when it gives one.
int InpSeamGeomGetPickMat(JsObjHandle* h, const double* point, JsMat3* mat);
// A matrix object (class 52) made from a matrix.
int InpSeamTmatCreate(const JsMat3* mat, int* index);
// A position-matrix object (class 94) made from a matrix.
int InpSeamMatCreate(const JsMat3* mat, int* index);

}  // namespace Halvern::Tarvo::Db

namespace Halvern::Tarvo::Db {

// A point object's (class 78) position and direction, through the point
// class's slot (JgDbPnt3Calls; 1 and Db 9012 while unset).
int InpSeamPnt3InqXyz(JsObjHandle* h, double xyz[3]);
int InpSeamPnt3InqDx(JsObjHandle* h, double dir[3]);
// Both end points of an entity (which 3: x, y, z of each).
int InpSeamObjEndPnt(JsObjHandle* h, int which, double* points);
// A NURBS curve object made from a curve.
int InpSeamNcurvCreate(const void* curve, int* index);

}  // namespace Halvern::Tarvo::Db
