#pragma once
// How a face object (class 43) is drawn and picked: the skip test and the
// shaded draw, the isolines, the hand-over of its triangles to the display's
// vertex buffers, the planar-highlight analysis colour, the ray pick, the
// display-data management and the texture-map operations on faces.
#include <cstdint>

#include "DbApi.h"
#include "disp/DispTypes.h"
#include "om/OmTypes.h"

// ---- The skip test and the shaded draw (messages 6, 114 and 117).

// The skip test's answers besides 0 (drawn).
constexpr int kCdFaceSkip = 1;        // not drawn
constexpr int kCdFaceSkipFaces = -1;  // no shaded draw, only the shaded edges
// 1 when the face is not drawn (display mode not visible, no brep, skipped
// by the shading echo, transparent in a pass without transparent faces, too
// small unless JgCdRefineAll, off screen); -1 when only its shaded edges are
// drawn (the display's transparency check, or the edges-only display state);
// else 0. 1 also for a handle that is not a face.
TARVO_DB_API int CdFaceSkipTest(JsObjHandle* h);

// The material an Eref that draws with one of its own puts in force for the
// faces it draws (its texture-map index; -1 none). The Eref's draw sets it
// and puts it back.
extern TARVO_DB_API int JgCdFaceErefMat;

// ---- Isolines.

// The fallback isoline list stored when the isolines cannot be made: 17
// floats, the box minimum twice.
constexpr int kCdFaceIsoFallbackCount = 17;
// The fallback list of a face with box minimum (x, y, z) into out.
TARVO_DB_API void CdFaceIsoFallback(const double boxMin[3], float out[kCdFaceIsoFallbackCount]);
// Builds the face's isolines into its display object: remade only when the
// stored list's tolerance (1e20 when none) is too coarse for the view
// (CdDispSizeExceeds), at CdTolCrvDsp; nothing when the box test is on and
// the box is out of view; when the trimmed surface or its isolines fail
// twice, an internal error is logged and the fallback list stored with
// iso_on set. 1 for a handle that is not a face or when the list cannot be
// made or stored or the display services are missing: the face is left as
// it was (a display object the store made for it is deleted again).
TARVO_DB_API int CdFaceIsoBuild(JsObjHandle* h);
// Zeroes idx_disp so that the isolines are drawn again; 0 for another class.
TARVO_DB_API int CdFaceZeroIso(JsObjHandle* h);
// The face's isolines into the brep's (request method 11, word 1 the brep)
// or light's (method 118, word 1 the light) line buffers, for a shown face
// with a brep while the display shades: an edge attribute of edge_style,
// JgEdgeThickness and the palette colour nearest the face's colour, the
// isolines made at the curve display tolerance times JgVBOPartEdgeTolFac
// (the face's stored list is not touched). 0 in every case; a missing line
// buffer service is logged.
TARVO_DB_API int CdFaceVBOAddBrepUV(JsObjHandle* h, JsObjMsg* request);

// ---- The hand-over to the display's vertex buffers.

// The face attribute record handed with each face (22 bytes, the display's
// face attribute): the word 0x10000, the double-sided flag, the shading
// bytes of surf_at at record bytes 186 to 191, 184 and 185, and the front
// (red, green, blue: the planar-highlight colour when that analysis is
// active), back and third colours.
TARVO_DB_API void CdFaceVboAttr(JsObjHandle* h, const uint8_t rgb[3], DiFaceAttr* out);
// Hands the face's triangles to the brep vertex-buffer set brepSet
// (diVBOBrepFace_Add) or the vertex-buffer set vboSet (diVBOSet_AddFace);
// -1 for none. Undo recording is off for the call and put back on every
// path; the additions run under one lock shared by every caller. 0 (also
// for a face without triangles or facet data of another kind, and when the
// planar-highlight colour stops the call); 1 for a handle that is not a
// face or a failing service.
TARVO_DB_API int CdFaceVBOProcBrepFace(JsObjHandle* h, int brepSet, int vboSet);
// The faces of one brep collected for its vertex buffers.
struct JsCdBrepFaces {
  int32_t brep;         // the brep container
  int32_t count;        // faces in faces
  int32_t cap;          // room in faces
  int32_t pad;          // unused
  int32_t* faces;       // face indices (JkMemAlloc)
  JsCdBrepFaces* next;  // the next brep's node, null at the end
};
// The faces by brep, kept by the display traversal while buffers are built.
struct JsCdBrepFaceList {
  JsCdBrepFaces* first;  // the first node, null when empty
  int32_t count;         // nodes in the list
  int32_t pad;           // unused
};
// Frees every node of the list and empties it.
TARVO_DB_API void CdFaceBrepListFree(JsCdBrepFaceList* list);
// Traversal callbacks (method 11) of the vertex-buffer build: the first adds
// a shown face with a brep that the shading echo does not skip to the list
// word 1 points to; the second hands such a face to the brep vertex-buffer
// set word 1 points to (an int), with no second set. 0 for faces they skip.
TARVO_DB_API int CdFaceVBOCollectCb(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdFaceVBOSetCb(JsObjHandle* h, JsObjMsg* msg);
// Removes the face's vertex buffers from the display library (its face
// buffer keyed by its bin and index). 0.
TARVO_DB_API int CdFaceVBORemove(JsObjHandle* h);
// The analysis values of face index's vertices: for a per-vertex record and
// no facet set, computed (kind 8) when the record has at least three
// vertices and no analysis of kind 8, by the display's analysis method;
// otherwise the face is brought to the triangle-strip model and its facet
// data built again. 1 for an index that names no face, the display's
// settings unset, a per-vertex record that cannot be read (CdTriVtx2Inq) or
// a failing service (nothing stored).
TARVO_DB_API int CdFaceUpdateAnalz(int index);

// ---- The planar-highlight analysis.

// CdFacePlnHi's answers besides 0 (not parallel, or not planar).
constexpr int kCdFacePlnAlong = 1;    // the face's z axis along the reference z axis
constexpr int kCdFacePlnAgainst = 2;  // against it
// The dot product of the face's in-plane axes with the reference z axis up
// to which the planes are parallel.
constexpr double kCdFacePlnParTol = 1e-12;
// For a planar face parallel to the reference plane (ref: origin in column
// 3, z axis in column 2): 1 or 2 and *dist the signed distance from the
// reference origin to the face's origin along the unit reference z axis;
// else 0 (*dist 0). 0 too for a handle that is not a face or a bad matrix.
TARVO_DB_API int CdFacePlnHi(JsObjHandle* h, const JsMat3* ref, double* dist);
// One band of heights: from its height to the next band's.
struct JsCdPlnHiBand {
  double height;   // where the band starts
  int32_t flag;    // 0: the band shows the base colour (and stops)
  uint8_t rgb[3];  // the band's colour (a 16-bit word, red and green, and a byte, blue)
  uint8_t pad;     // unused
};
static_assert(sizeof(JsCdPlnHiBand) == 16, "a band is 16 bytes");
// The planar-highlight setting of the display.
struct JsCdPlnHiSet {
  int32_t on;                  // the analysis is active
  int32_t side;                // 1 faces along the reference, 2 against, 3 both
  JsMat3 ref;                  // the reference frame
  uint8_t defRgb[3];           // the default colour
  uint8_t useDef;              // the default colour is the base colour (else the face's, and it stops)
  int32_t nBands;              // bands in bands, 0 or more
  const JsCdPlnHiBand* bands;  // by rising height
};
// The setting in force (null: none).
extern TARVO_DB_API const JsCdPlnHiSet* JgCdPlnHiSet;
// The face's planar-highlight colour into out (its own red, green and blue
// without the setting; the base colour when it is not parallel, on another
// side, in a band whose flag is 0 or when there are no bands; the last band
// beyond the span; else its band's) and *stop set when the base colour is
// the face's own or a band shows the base colour. 1 for a null argument or
// a handle that is not a face (out black, *stop 0).
TARVO_DB_API int CdFacePlnHiAnaylzColor(uint8_t out[3], JsObjHandle* h, int* stop);

// ---- Picking (message 25) and the ray pick.

// The answer of a picked object.
constexpr int kCdFacePicked = 99999;
// Picks the face by a ray from the device pick point along the view
// direction: the pick state's callback called with the face when the ray
// hits its trimmed surface; the callback's answer, 0 when nothing is hit or
// the face is skipped. 1 for a null argument or a handle that is not a face.
TARVO_DB_API int CdFaceRayPick(JsObjHandle* h, void* pickState);

// ---- Display-data management (message 101).

// Codes of message 101 (word 1 points to one; none: the default branch).
constexpr int kCdFaceDispVtxRefresh = 1;
constexpr int kCdFaceDispMark = -1;
constexpr int kCdFaceDispClear = -2;
constexpr int kCdFaceDispPlaceholders = -3;
constexpr int kCdFaceDispMarkDelete = -5;
constexpr int kCdFaceDispMarkNet = -6;
// The object header marks.
constexpr int32_t kCdFaceMarkNoSave = -9456790;  // display data not saved
constexpr int32_t kCdFaceMarkNet = -9456789;     // the network processing mark
constexpr int32_t kCdFaceMarkNetOut = -9456793;
// The default branch by face index: 0 for an index below 1.
TARVO_DB_API int CdFaceZeroDispIdx(int index);

// ---- Texture maps.

// For a face with a per-vertex record and no facet set: recorded for undo,
// the coordinates stored, the vertex buffers removed: 0. 1 otherwise, and
// nothing changed.
TARVO_DB_API int CdFaceSetTMap(JsObjHandle* h, const float* uv);
// With undo recording on: the per-vertex record's arrays added to the open
// transaction and idx_tri recorded with code -3. Nothing otherwise.
TARVO_DB_API void CdFaceTMapDspXn(JsObjHandle* h);
// Builds the face's facet data (with its texture coordinates): 0, or 1 when
// that fails.
TARVO_DB_API int CdFaceTMapUpd(JsObjHandle* h);
// In every face of the target part (its bin active for the call and put
// back), the first of idx_tmap, idx_tmap2, idx_tmap3 that is tmap becomes -1
// (the face marked changed); then the cached table is cleared. 0; 1 without
// a target, when a face cannot be marked (the faces before it keep -1, the
// rest their map) or when the table cannot be cleared (every face changed).
TARVO_DB_API int CdFaceResetTMap(int tmap);
// The indices of every face of the part's bin: *count and an array
// (JkMemAlloc, the caller frees; null when none). 0, or 1 (outputs cleared)
// for a handle that is not a part or a failed allocation.
TARVO_DB_API int InqFacesInPartOh(JsObjHandle* part, int* count, int** faces);

// The face's messages of its display, picking and display data (6, 25, 93,
// 101, 114, 117), registered by CdFaceClassSetup.
void CdFaceDispMsgSetup(int cls);
