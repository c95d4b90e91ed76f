#pragma once
// Geometric questions asked of a picked object: the direction it defines,
// a local frame on it at a picked point, whether a point lies on it and the
// projection of a point onto it. Several answers follow the document's
// feature version (JgFtrVersion), so old models keep their answers.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

struct JsCdArc3Form;
// The arc or circle of an object (method 43, argument 2; the radius preset
// to -1.0): 0 when the object answered one with a radius of 0 or more; else
// the message's status or 1.
TARVO_DB_API int CdObjGetArc3(JsObjHandle* h, JsCdArc3Form* arc);

// An origin and a unit direction the object defines near point (null
// allowed from version 1500 on: then 0 with origin and dir unwritten).
// Below 1500 the object's end points decide (its curve evaluated at the two
// ends of its range); from 1500 the frame of its surface at the point's
// foot (flipped for a reversed surface) or of its curve at the end of the
// half the point lies nearest to (flipped for the second half); a circle or
// arc from 1500: its centre and axis (CdObjGetArc3). 0, or the failure
// status: 1 without geometry, for geometry that is neither a curve nor a
// surface, for a circle or arc whose arc cannot be read, and for a null
// point below 1500.
TARVO_DB_API int CdGeomGetDir(JsObjHandle* obj, const double* point, double origin[3], double dir[3]);
// A frame on the object at point: a datum (95) or planar face its own
// frame moved to the point; an arc or circle picked at its centre (within
// JgTolPoint in each coordinate, from version 1300) its own frame (a 2D
// one placed by the current transform); otherwise the frame of its surface
// at the point's foot or of its curve at the parameter nearest the point. 0, or 1
// (nothing written) for geometry that is neither a curve nor a surface.
TARVO_DB_API int CdGeomGetMat(JsObjHandle* obj, const double point[3], JsMat3* mat);
// 1 when CdGeomGetMat succeeded and the document's version lets the frame
// serve a pick: from 1500 always; 1400 to 1499 not for edges; 1300 to 1399
// neither for edges nor curves; below 1300 never. Else 0.
TARVO_DB_API int CdGeomGetPickMat(JsObjHandle* obj, const double point[3], JsMat3* mat);
// The projection of point onto a curve, edge, face or plane object (a
// negative index: that object of the target file). proj is cleared first.
// 0, or 1 for another object, without a target file, or when the foot
// cannot be had.
TARVO_DB_API int CdPntProject(const double point[3], int index, double proj[3]);
// 1 when point lies within 1.1 x JgTolPoint of its projection onto the
// object; 0 otherwise and when there is no projection. A null object or
// point is a bad argument that reads as no, as callers test it as a
// condition: 0 (logged).
TARVO_DB_API int CdPntIsOn(JsObjHandle* obj, const double point[3]);
