#pragma once
// The visitors of a block's point-index mesh: drawing its edges, the line
// pick of its edges, the pick of its vertices, edges and faces against a pin
// pick request (the best hit, or every hit through the request's callback),
// and the collection of its faces for colour picking.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "block/PinVisitor.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"
#include "pick/JsPinPickInput.h"

// Entity kinds a pin pick reports.
constexpr int kPinPickFace = 1;
constexpr int kPinPickEdge = 2;
constexpr int kPinPickVtx = 3;

// The caller's pick request of the pick visitors.
struct JsPinPickRequest {
  JsPinPickInput input;  // the view and pick point; input.pnt the point of the hit kept
  int32_t keepBest;      // keep the best hit instead of calling back
  int32_t pad;           // zero
  // The hit callback: (entity kind, block object index, entity index, the
  // request) -> nonzero to stop; null: no callback.
  int (*hit)(int kind, int obj, int idx, JsPinPickRequest* req);
};

// Draws every edge it visits through the display's line entry; goes on.
class TARVO_DB_API PinDrawVisitor : public PinVisitor {
 public:
  int VisitEdge(int e, const JsPoint* p0, const JsPoint* p1) override;
};

// The line pick of the edges: each edge offered to the display's line entry
// in the pick pass; a hit counts and, when the pick record wants points,
// finds the picked point on the edge; the line entry's answer stops the walk.
class TARVO_DB_API BlockPickPinVisitor : public PinVisitor {
 public:
  explicit BlockPickPinVisitor(JsObjMsg* msg) : msg(msg) {}
  int VisitEdge(int e, const JsPoint* p0, const JsPoint* p1) override;

  JsObjMsg* msg = nullptr;  // the pick message (arg1 the pick record)
  int hits = 0;             // edges hit
};

// The pick of vertices, edges and faces for a request. A primitive the
// display's pick entry misses is passed over. With keepBest the hit nearest
// the eye along the target's view direction is kept (best depth, object,
// entity) and the walk goes on; without it the request's callback decides
// (a positive answer stops).
class TARVO_DB_API PinPickVisitor : public PinVisitor {
 public:
  PinPickVisitor() = default;
  explicit PinPickVisitor(JsPinPickRequest* req) : req(req) {}
  PinPickVisitor(const PinPickVisitor&) = default;
  PinPickVisitor(PinPickVisitor&&) = default;
  PinPickVisitor& operator=(const PinPickVisitor&) = default;
  PinPickVisitor& operator=(PinPickVisitor&&) = default;
  int VisitVtx(int v, const JsPoint* p) override;
  int VisitEdge(int e, const JsPoint* p0, const JsPoint* p1) override;
  int VisitFace(int f, const JsPoint* p0, const JsPoint* p1, const JsPoint* p2) override;

  JsPinPickRequest* req = nullptr;  // the request (the caller's)
  double bestDepth = -1e20;         // depth of the best hit kept
  int bestObj = -1;                 // its block
  int bestEnt = -1;                 // its entity

 private:
  int Hit(int kind, int idx, const JsPoint& at);
};

// Every hit handed to the request's callback: 1 when it answers a positive
// value, else 0.
class TARVO_DB_API PinPickAllVisitor : public PinVisitor {
 public:
  PinPickAllVisitor() = default;
  explicit PinPickAllVisitor(JsPinPickRequest* req) : req(req) {}
  PinPickAllVisitor(const PinPickAllVisitor&) = default;
  PinPickAllVisitor(PinPickAllVisitor&&) = default;
  PinPickAllVisitor& operator=(const PinPickAllVisitor&) = default;
  PinPickAllVisitor& operator=(PinPickAllVisitor&&) = default;
  int VisitVtx(int v, const JsPoint* p) override;
  int VisitEdge(int e, const JsPoint* p0, const JsPoint* p1) override;
  int VisitFace(int f, const JsPoint* p0, const JsPoint* p1, const JsPoint* p2) override;

  JsPinPickRequest* req = nullptr;  // the request (the caller's); null: nothing is called

 private:
  int Call(int kind, int idx);
};

// The faces for a colour pick: each face's index into faces and its three
// corners (nine floats) into coords; goes on.
class TARVO_DB_API PinColorPickVisitor : public PinVisitor {
 public:
  PinColorPickVisitor(std::vector<int>* faces, std::vector<float>* coords) : faces(faces), coords(coords) {}
  int VisitFace(int f, const JsPoint* p0, const JsPoint* p1, const JsPoint* p2) override;

  std::vector<int>* faces;     // the caller's
  std::vector<float>* coords;  // the caller's
};
