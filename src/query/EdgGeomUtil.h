#pragma once
// Internal: small geometry helpers the edge and vertex gap measures share:
// curve-on-surface entities, owned copies and lists, the owner of a set of
// entities, distances, the smallest sphere around points and evaluation of
// refined pre-edges clamped into their surface.
#include <vector>

#include "common/DbVec3.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

namespace tq {

// {3, uv, srf, no refinement, -1, -1}: a 2D curve on a surface.
JsGeomEnt UvOnSrf(JsNurbCurv* uv, JsNurbSurf* srf);

// Whether a curve kind is one of the circle-like kinds (arcs and circles,
// generic, 2D or 3D).
inline bool ArcLikeKind(int kind) {
  switch (kind) {
    case 2:
    case 11:
    case 15:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24: return true;
    default: return false;
  }
}

inline void Release(JsNurbCurv** crv) { JkCrvFree(crv); }
inline void Release(JsNurbSurf** srf) { JkSrfFree(srf); }
inline void Release(JsListObj** list) { JkListDel(list); }
inline void Release(JsSrfPtMesh** mesh) { SfPtMeshDealloc(mesh); }
inline void Release(JsXRef2** block) { JkMemFree(block); }

// An owned curve or surface copy, list, nearest-point mesh or block of
// references, released on every way out.
template <class T>
struct Owned {
  T* p = nullptr;
  Owned() = default;
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { Release(&p); }
};
using OwnedCrv = Owned<JsNurbCurv>;
using OwnedSrf = Owned<JsNurbSurf>;
using OwnedList = Owned<JsListObj>;

// Entities that own their geometry, released by kind on destruction.
struct GeomEntSet {
  std::vector<JsGeomEnt> ents;
  GeomEntSet() = default;
  GeomEntSet(const GeomEntSet&) = delete;
  GeomEntSet& operator=(const GeomEntSet&) = delete;
  ~GeomEntSet();
};

using dbvec::Dist;
// The radius of the smallest sphere holding every point (0 for one point,
// -1 for none).
double BoundingSphereRadius(const std::vector<JsPoint>& pts);
// (u, v) clamped into the surface's knot domain.
JsPoint2 ClampToDomain(const JsNurbSurf* srf, double u, double v);
// The point of the surface at (u, v) clamped into its domain; false when the
// evaluation fails.
bool SrfPointClamped(const JsNurbSurf* srf, double u, double v, JsPoint* out);
// The model-space point of a refined pre-edge entry at t (its uv pulled onto
// the refinement reference, clamped into the surface); false on failure.
bool RefinedPoint(const JsGeomEnt& ent, double t, JsPoint* out);

}  // namespace tq
