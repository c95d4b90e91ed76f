#pragma once
// Splitting an edge at a curve parameter into two edges on the same curve,
// with every pre-edge that uses it split at the matching parameter of its
// own uv curve, so that the loops stay closed and each pre-edge piece names
// the edge piece that covers the same stretch.
#include <cstddef>
#include <functional>
#include <unordered_map>

#include "DbApi.h"
#include "table/TopTable.h"

// A map of pre-edges {loop, pre-edge} to pre-edges.
struct JsXRef2Hash {
  size_t operator()(const JsXRef2& r) const noexcept {
    return std::hash<long long>()((static_cast<long long>(r.a) << 32) ^ static_cast<uint32_t>(r.b));
  }
};
using JsXRef2Map = std::unordered_map<JsXRef2, JsXRef2, JsXRef2Hash>;

// A split parameter outside the interval, a side other than 0 and 1, or a
// pre-edge whose loop_dir or (worked-out) edge_dir is neither 1 nor -1.
constexpr int JK_EDGSPLT_BAD_SPLIT = 3;

// Copies an edge record without its links: no attributes, no application
// data, no pre-image list, no display representation and both vertices -1.
// Always 0.
TARVO_DB_API int JkEdgCpy(const JsEdge* src, JsEdge* dst);
// Splits the pre-edge at its own parameter *t: it keeps its interval's
// minimum .. t, a new pre-edge (ADDED, on the same uv curve and edge, its
// index in *newPe) gets t .. maximum and joins the loop chain after it in
// loop order. The edge's pre-image list is the caller's. JK_EDGSPLT_BAD_SPLIT when t lies
// outside the interval or loop_dir is neither 1 nor -1; 1 on a failed read
// or a null newPe. The new pre-edge is appended before anything else
// changes, so a failure changes nothing (but an edge_dir worked out), except
// that an attribute whose split handler fails answers 1 with the cut made.
TARVO_DB_API int JkPEdgSpltAtT(JsApplTopTable* tt, int pe, int loop, const double* t, int* newPe);
// Splits the edge at *t into two edges on the same curve: with side 0 the
// edge keeps its interval's minimum .. t from its start vertex to the split
// vertex and a new edge (ADDED, *newEdge, may be null) takes t .. maximum to
// the end vertex; side 1 the other way round. *vtx -1 finds or makes the
// split vertex at the curve point (JgTolPoint, the start vertex's shape) and
// passes it back; another value is the split vertex. Every live pre-image is
// split at the matching parameter (from feature version 2210 kept 1e-8
// inside its interval), its pieces divided over the two edges, and remap
// (may be null) receives {loop, pre-edge} -> {loop, new piece}. A degenerate
// edge is not cut: its pre-images are split and both pieces stay on it.
// A pre-edge whose edge_dir is not known yet has it worked out first.
// JK_EDGSPLT_BAD_SPLIT, with nothing changed but those directions, for t
// outside the edge's interval, another side, or a pre-edge whose loop_dir,
// or edge_dir once worked out, is neither 1 nor -1; 1 on any other failure,
// which also changes nothing but those directions (every cut is worked out
// and room for every record and reference it appends is taken before the
// first write; remap is given back as it was), except that an attribute
// whose split handler fails answers 1 with the split made.
TARVO_DB_API int JkEdgSpltAtTFix(JsApplTopTable* tt, int edge, int side, const double* t, int* newEdge, int* vtx,
                                 JsXRef2Map* remap);
// JkEdgSpltAtTFix with side 0 and no remap: 0 or 1.
TARVO_DB_API int JkEdgSpltAtT(JsApplTopTable* tt, int edge, const double* t, int* newEdge, int* vtx);
// Splits the edge where vertex vtx lies on it (within tol of its curve and
// at least 1e-9 inside its interval; with checkPieceLength no piece shorter
// than tol; from feature version 600 every pre-image's matching parameter at
// least 1e-9 inside its own interval), with vtx as the split vertex.
// *newEdge is -1 when no split was made. 0 when split or not on the edge, 1
// on a failed read or split or a DELETED edge or vertex.
TARVO_DB_API int JkEdgSpltAtVtx(double tol, JsApplTopTable* tt, int edge, int vtx, int checkPieceLength, int* newEdge);
