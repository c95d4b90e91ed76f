#pragma once
// Drawing and picking a block's point-index mesh: the display library's
// vertex-buffer list of the pin (built on first use, edge by edge when it
// cannot be), and the pick of the pin's faces, edges and points.
#include <vector>

#include "DbApi.h"
#include "block/YePin.h"
#include "om/OmTypes.h"

// The list record of pin: per face (walk order) its three corners, each its
// position and the face's unit normal in single precision ((0, 0, 1) for a
// normal shorter than 5e-9): 18 floats a face in tris; the indices 0, 1, 2,
// ... one a corner in idx; per linked half-edge its start and the start of
// the next: 6 floats in edges. The vectors are replaced. Throws
// JK::JkException(JK::kYePinSrc, JK::kYePinLineNode) for a node outside the
// mesh.
TARVO_DB_API void CdPinListRecord(const JK::PIN& pin, std::vector<float>& tris, std::vector<int>& idx,
                                  std::vector<float>& edges);

// Draws the block's pin: nothing (0) when the block's box cannot be had or
// lies outside the view, or while the display writes no vertex buffers;
// the list drawn when it exists; else the list made from the block's pin
// and drawn. A list that cannot be made or drawn draws the edges one by one
// in the edge pass of the colour pick (draw phase 2, context 15), else
// nothing; 0 either way. 1 when the pin cannot be loaded or drawing throws.
TARVO_DB_API int CdBlockPinListDraw(JsObjHandle* block);

// Picks the block's pin with the pick message (arg1 the pick record):
// 99999 when the block counts as hit, 0 otherwise.
TARVO_DB_API int CdBlockPickPin(JsObjHandle* block, JsObjMsg* msg);
