#pragma once
// Internal to the folder: the drawing and picking the facet and strip
// object classes share over a facet header: the draw through the display's
// facet entry, the pick pass of message 25 and the shaded triangle test of
// message 28.
#include "om/OmTypes.h"
#include "pick/CdPickRec.h"
#include "tess/CdFctHdr.h"

namespace Halvern::Tarvo::Db::FctObj {

// The display keeps facets from drawing: no display record, or only edges
// are shown (the edge switch on, the face switch off).
bool FacetsHidden();

// The header drawn through the display's facet entry (diDrawFacets) under
// the object's file and index; the entry's status.
int HdrDraw(JsObjHandle* h, const JsCdFacetHdr& hdr);

// Message 25 over the header: the object pushed on the record's pick path,
// the header drawn in the pick pass; a hit (a vertex number) takes, when the
// record wants a point, the point on the edge that ends at the hit vertex
// (the edge it starts when it has none before it), then the record's
// callback answers (99999, the traversal's decision, without one). No hit:
// 0. 1 (logged) for a null record or a pick path that is full.
int HdrPick(JsObjHandle* h, JsObjMsg* msg, const JsCdFacetHdr& hdr);

// Message 28 over the header: the vertex nearest the cursor becomes the
// pick point (VertexPick); in shaded display other than render mode 3
// every triangle is then tested against the pick ray (the record's device
// point brought into object space, along the view direction): a triangle
// whose doubled area is not above the square of the display facet
// tolerance is skipped, the ray cuts the plane of the others (a parallel
// ray never does) and a cut inside the triangle (its three edges, within
// 1e-12 in barycentric terms) nearest along the ray becomes the pick point
// (pntSet 1, the current matrix kept; the snapped vertex stays). 0; 1
// (logged) for a null record.
int HdrSnap(JsObjMsg* msg, const JsCdFacetHdr& hdr);

}  // namespace Halvern::Tarvo::Db::FctObj
