#pragma once
// Colour-buffer picking of the faces, edges and corners of the point-index
// meshes of a document's blocks: the store of each block's faces and
// triangles with the identifiers they are drawn in, the off-screen view on
// one block, the drawing, the read-back and the decoding into entities.
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "pick/JsPinPickInput.h"

// The largest identifier drawn: colours carry 24 bits and white
// (0xFFFFFF) is the occluders' colour.
constexpr int kPinColorPickMaxId = 0xFFFFFE;

// A block's share of the store: per triangle in walk order its face index
// and its three corners (x, y, z floats). The corners are released once the
// display's pick buffer holds them.
struct PinColorPickEntry {
  std::vector<int> faces;     // face index of each triangle
  std::vector<float> coords;  // nine floats a triangle
};

// (block object index, entity index) pairs a pick found.
using PinColorPickHits = std::set<std::pair<int, int>>;

// Rebuilds the store for the entity kind (kPinPickFaces, kPinPickEdges,
// kPinPickVertices) over the blocks with pins of the active part target:
// identifiers run from 1 over those blocks in order, a block owning one a
// face (faces) or three a face (edges, corners); the display's pick buffers
// are emptied and each block's triangles loaded into its own. A block whose identifiers would pass
// kPinColorPickMaxId ends the store before it (logged kDbErrBadArg). A block
// whose mesh cannot be walked keeps what the walk gave (logged).
TARVO_DB_API void CdPinColorPickDataInit(int kind);
// Empties the store and the display's pick buffers: that call's status.
TARVO_DB_API int CdPinColorPickDataClear();
// The blocks of the store in identifier order, and the entry of a block
// (null when the store has none).
TARVO_DB_API const std::vector<int>& CdPinColorPickBlocks();
TARVO_DB_API const PinColorPickEntry* CdPinColorPickEntryOf(int block);
// The identifier after the last one the store gives out (1 when empty).
TARVO_DB_API int CdPinColorPickNextId();

// Picks the entities of the request's kind among the blocks (object
// indices): with the area flag every identifier of the pick rectangle (the
// whole window with wholeWindow), else the closest to the pick point (2 x 2
// pixels for faces, 14 x 14 for edges and corners); the hits go into
// result. The pick rectangle, draw phase, display device, window, view and
// path environment are as before on every exit; the colour-pick pass switch
// is off.
TARVO_DB_API void CdPinColorPick(bool wholeWindow, const JsPinPickInput& input, const std::vector<int>& blocks,
                                 PinColorPickHits& result);
// 1 when the object's box lies outside the current view box, 0 otherwise
// (also when the box cannot be read).
TARVO_DB_API int CdPinBoxCheck(JsObjHandle* h);
// Draws one block's triangles (nine floats each) with identifiers from
// *next on, for the entity kind; *next moves past them.
TARVO_DB_API void CdPinColorPickDrawBlock(int kind, const std::vector<float>& coords, int* next);
// Narrows the pick rectangle to block's projected box and sets an enlarged
// off-screen view on it; visible gets the blocks of the list that are
// visible and not outside the view. 1 when the rectangle is empty, else 0
// (also when the box cannot be read or misses the rectangle: visible empty,
// the rectangle untouched).
TARVO_DB_API int CdPinColorPickViewSet(JsObjHandle* block, const std::vector<int>& blocks, std::vector<int>& visible);
// The off-screen window for block and the rectangle: at least
// max(8 x faces, 1,000,000) pixels of the rectangle's aspect, within the
// largest texture side. 1 when x0 > x1 or y0 > y1 (w, h untouched), else 0.
TARVO_DB_API int CdPinColorPickBufSize(JsObjHandle* block, float x0, float x1, float y0, float y1, int* w, int* h);

struct JsPickRec;

// Whether point (the block's coordinates) is seen in front of the faces of
// the block's point-index mesh: 0 when it is, 1 when a face hides it, the
// block is not visible or the test cannot run. The point's identifier lies
// past every identifier the faces are drawn in.
TARVO_DB_API int CdColorPickObjs(JsObjHandle* block, const double point[3]);
// The faces of the block's point-index mesh under pixel (x, y) (window
// pixels, y counted down from the top) into *ids, the nearest first; empty
// for an invisible block or a miss. 0, or 1 (ids empty) when the mesh
// cannot be read. Draw phase, context, device and pass switch are kept.
TARVO_DB_API int CdBlockPickPinColor(JsObjHandle* block, float x, float y, std::vector<int>* ids);
// The faces of the block's point-index mesh at the record's pick point
// (its device point) into *ids, by a closest colour pick of faces over the
// colour-pick store (rebuilt for faces when it lacks the block). 0, or 1
// (ids empty) for a null argument.
TARVO_DB_API int CdBlockPickPinList(JsObjHandle* block, const JsPickRec* rec, std::vector<int>* ids);
