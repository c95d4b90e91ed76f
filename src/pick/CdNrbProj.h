#pragma once
// Projection of picked points onto the surface of a document object: each
// pick record's point is replaced by its foot on the surface (in the
// target's frame) and its surface parameters set.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The fields of a pick record the projection reads and writes.
struct JsPickProjRec {
  int32_t obj;      // index of the picked object
  int32_t hint;     // kCdPickHintPar: stored belongs to obj's surface
  double pnt[3];    // the picked point, then its foot
  double par[2];    // the foot's surface parameters
  float stored[2];  // parameters stored with the pick
};

constexpr int32_t kCdPickHintPar = 2;

// Projects count records onto the surface of h (a copy, in 3D, brought
// into the target's frame, transform kind 2). Each starts from its stored
// parameters when they belong to this object, else from before the first
// knots. 0 (also for count below 1); 1 when the geometry cannot be had or a
// projection fails (records before it are projected); error 109 and 1 when
// the object has no surface.
TARVO_DB_API int CdNrbProj(JsObjHandle* h, int count, JsPickProjRec* records);
