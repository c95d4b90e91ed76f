#pragma once
// The display of edge objects (class 46): the skip test, the display mode,
// the display polyline and its refresh, the silhouette test, the shading
// data of a side, the curve-on-part polylines of an object, and the call
// table of the display services the edge display reaches before they exist.
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "disp/DispTypes.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"

// A display data record of this size or more keeps its old polyline.
constexpr int kCdEdgeDispMaxBytes = 25000;
// The stored tolerance of a display polyline that records none.
constexpr double kCdEdgeDispNoTol = 1e20;
// The display mode word (YeDispPubVars::entityDrawMode) that forces every
// edge to be refreshed without the view test.
constexpr int kCdEdgeDispModeAll = 8;
// The second mode word (YeDispPubVars::outputMode) that draws through the
// display data instead of vertex buffers.
constexpr int kCdEdgeDispOutDirect = 5;
// Render modes of the display settings the edges test.
constexpr int kCdRndrWire = 1;  // wire: vertex-buffer edges, open-edge colours
constexpr int kCdRndrShade = 2;
constexpr int kCdRndrHidden = 3;  // shaded with edges kept
constexpr int kCdRndrShadeEdge = 4;
constexpr int kCdRndrRealistic = 9;
// The absolute dot product of normal and view direction below which a point
// lies on the silhouette, and the coedge parameter fraction it is taken at.
constexpr double kCdEdgeSilhTol = 0.001;
constexpr double kCdEdgeSilhAt = 0.35;

// Switches of the edge display the host and the configuration set; 0 at load.
// The library's edge override: shaded edges are drawn even in render modes 2
// and 4.
extern TARVO_DB_API int JgCdEdgeDispOverride;
// The library's edge-display selector: 0 and -1 leave the render mode to
// decide, any other value draws the edges.
extern TARVO_DB_API int JgCdEdgeDispSel;
// Seams lying twice on one face are drawn on the silhouette in render modes
// 2, 4 and 9 (the display settings' seam switch).
extern TARVO_DB_API int JgCdSeamSilhDisp;

// One side's vertex data of a shaded-edge request: count words in data, the
// first naming the face the side belongs to (JkMemAlloc storage the build
// takes over and frees). The build sets reversed for a block whose coedge
// runs against the edge's loop direction and replaces data[0] by the
// display tolerance stamp.
struct JsCdShBlock {
  int32_t count;     // words of data; 0 or less: no block
  int32_t reversed;  // set by CdEdgeShBuild: the coedge's edge direction times its loop direction is negative
  int32_t* data;     // the words; data[0] the face (class 43) on the way in
};
// The shaded-edge request of CdEdgeShBuild: the blocks of the two sides.
struct JsCdShEdgeReq {
  JsCdShBlock block[2];  // first and second side
};

// One polyline appended by CdNrbCopDataUpd (44 bytes where pointers have 32
// bits; sizeof gives this build's size).
struct JsCdCopPline {
  int32_t count;        // points, at least 2
  float* pts;           // 3 floats a point (JkMemAlloc storage the list's owner frees)
  int32_t reserved[8];  // 0
  int32_t end;          // 0
};
// The caller's list of polylines: count entries in data, capacity allocated
// (JkMemAlloc storage the caller frees with the points of each entry).
struct JsCdCopPlineList {
  int32_t count;       // entries in use
  int32_t capacity;    // entries allocated
  JsCdCopPline* data;  // the entries
};

// The operations of the curve objects, the display data and the shell
// objects the edge display calls before they exist: one call table, filled
// by those subsystems when they arrive (tests fill it with doubles). While a
// slot is unset its caller logs Db 9012 and fails with 1 (the draw skips).
struct JsCdEdgeDispCalls {
  // Curve objects (CdCrvVBOEdgeCreate): a new edge vertex buffer by the
  // name from the polyline of display object disp. 0 or non-zero.
  int (*crvVboEdgeCreate)(const char* name, int disp);
  // Curve objects (CdCrvVBOEdgeAdd): the polyline of display object disp
  // added as an edge in colour, style and width at to the vertex buffers of
  // the request.
  int (*crvVboEdgeAdd)(int disp, const DiWireAttr* at, void* request);
};
extern TARVO_DB_API JsCdEdgeDispCalls JgCdEdgeDispCalls;

// 1 when the edge is not drawn in the current mode, at the first rule that
// applies: degenerate, without brep or with a negative display state; a seam
// lying twice on one face with continuity not 0 in render modes 2, 4 or 9
// (unless JgCdSeamSilhDisp and on the silhouette) or 3 (unless on the
// silhouette); with shaded edges off, the shading echo in section modes 1
// and 3, else outside render mode 3 without an override and the selector 0
// or -1, render modes 2 and 4 and other section modes; else the shading
// echo. A handle that is no edge answers 1 (not drawn), as does an unset
// render-mode test (logged).
TARVO_DB_API int CdEdgeDispSkip(JsObjHandle* h);
// The display mode: the larger of the first face's display state and the
// second face's; *at (may be null) gets the first face's colour and edge
// style with the mode as display state. -1 for a non-edge or an edge
// without faces (*at untouched).
TARVO_DB_API int CdEdgeDispMode(JsObjHandle* h, JsWireAt* at);
// Refreshes the display polyline: a missing display object is replaced by a
// null placeholder; nothing is done while its stored tolerance is valid for
// the view, its record holds kCdEdgeDispMaxBytes or more, or (outside
// display mode 8) the edge's box lies outside the view; else the curve's
// display list at CdTolCrvDsp, or the marker {1, 11, 0} when the box or the
// list fails (the edge's vertex buffer dropped), goes into the display
// object. *disp (may be null) the display object. 0 for a non-edge and when
// no display object can be had (the vertex buffer dropped); 1 with Db 9012
// while the curve objects' creation is not installed; an object-manager
// status as it is.
TARVO_DB_API int CdEdgeDispData(JsObjHandle* h, JsObjHandle* disp);
// The shading data object of the side whose face is face (-1: the first
// face), made for that face with two entries when no side has it yet; -1
// when the edge has no such face, is no edge, or the data cannot be made.
TARVO_DB_API int CdEdgeShdData(JsObjHandle* h, int face);
// 1 when the face normal at 0.35 of the first coedge's interval is
// perpendicular to the view direction within 0.001; 0 otherwise and when
// anything cannot be read.
TARVO_DB_API int CdEdgeOnSilhouette(int edge);
// Stores the two blocks of the request in the edge's shading data: a block
// goes to the side already holding its face, else to side 0 (the second
// block: side 1) unless that side holds another face. The face word is read
// before it is replaced by the stamp (the display tolerance x 100000), and
// both blocks are freed and their counts cleared on every path. With
// neither block the shading data of each of the edge's faces is made with
// two entries. A block whose face has a coedge of the edge running against
// its loop (edge direction times loop direction negative) is marked
// reversed. 0 for a non-edge; 1 when the placeholders cannot be made; Db
// 9012 and 1 while the display data's operations are not installed; the
// display data's status as it is (blocks placed before stay placed).
TARVO_DB_API int CdEdgeShBuild(JsObjHandle* h, JsCdShEdgeReq* req);
// Appends the polylines of the object's curve at tol to list: for an object
// whose display record is below kCdEdgeDispMaxBytes the curve's display
// list is updated at tol (the record's word count the size hint) and each
// of its polylines of at least two points appended. 0 (nothing appended)
// for an object without a curve or with a large display record; 1 for a
// null argument, a curve that cannot be fetched, a failing update or an
// append that cannot grow the list (logged), the list as it was.
TARVO_DB_API int CdNrbCopDataUpd(JsObjHandle* h, double tol, JsCdCopPlineList* list);
