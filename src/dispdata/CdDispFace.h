#pragma once
// The display face (class 457): a pre-triangulated face mesh held in float
// and integer list objects, with its box, plane flag, texture and
// attributes, handed to the display as a triangle-strip descriptor.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "disp/DispTypes.h"
#include "om/OmTypes.h"

// The stored record (176 bytes).
struct JsCdDispFace {
  int32_t nVtx;       // vertices
  int32_t vtxList;    // float list (class 9), 3 floats a vertex; -1 none
  int32_t nNrm;       // normals
  int32_t nrmList;    // float list (class 9), 3 floats a normal; -1 none
  int32_t nTex;       // texture coordinates
  int32_t texList;    // float list (class 9), 2 floats a vertex; -1 none
  int32_t nStrip;     // strip words
  int32_t stripList;  // integer list (class 10) of the strip words; -1 none
  uint8_t pad32[16];  // zero
  double box[6];      // x min, x max, y min, y max, z min, z max
  int32_t texture;    // the face's display texture (class 460); 0 or below none
  int32_t spare100;   // -1, not read
  int32_t spare104;   // -1, not read
  uint8_t pad108[6];  // zero
  uint8_t layer;      // layer (0 at creation)
  uint8_t pad115;     // zero
  uint8_t planar;     // 1 when the face is planar
  uint8_t pad117;     // zero
  JsSurfAt surf;      // surface attribute
  JsWireAt wire;      // wire attribute; wire.last is the visibility byte
  uint8_t pad171[5];  // zero
};
static_assert(sizeof(JsCdDispFace) == 176, "the display face record is 176 bytes");
static_assert(offsetof(JsCdDispFace, box) == 48 && offsetof(JsCdDispFace, texture) == 96 &&
                  offsetof(JsCdDispFace, layer) == 114 && offsetof(JsCdDispFace, planar) == 116 &&
                  offsetof(JsCdDispFace, surf) == 118 && offsetof(JsCdDispFace, wire) == 167,
              "display face layout");

constexpr int kCdDispFaceRevision = 0;
// The strip words: a group count, then groups of a kind, a length n and n
// words.
constexpr int kCdDispStripTris = 1;   // n / 3 separate triangles
constexpr int kCdDispStripStrip = 2;  // one triangle strip
constexpr int kCdDispStripFan = 3;    // one triangle fan

TARVO_DB_API void CdDispFaceClassSetup();

// A new face in the active bin: a list object for each array with a
// positive count (floats count x 3, count x 3 and count x 2; the strip
// words), the box (six doubles), the planar flag, the texture, the surface
// attribute (JgCdSurfAt when null) and the wire attribute (JgCdWireAt when
// null); *index the new face. A failing create deletes the lists made
// before it and adds nothing (its status); 1 (logged) for a null index, a
// negative count or a positive count without its array.
TARVO_DB_API int CdDispFaceCreate(int nVtx, const float* vtx, int nNrm, const float* nrm, int nTex, const float* tex,
                                  int nStrip, const int* strip, int texture, int planar, const double* box,
                                  const JsSurfAt* surf, const JsWireAt* wire, int* index);
// The face's arrays in place; every output may be null and is cleared first
// (the texture to -1). With strip words asked and a strip list, the groups
// are converted (count and indices per strip, a negative count a fan) into
// the module's converted-strip array, valid until the next conversion by
// this call or CdDispFaceGetTrip, and *nStrip is the strips' count; without
// strip words asked *nStrip is the stored word count. 1 for another class
// (logged) or a list that cannot be reached.
TARVO_DB_API int CdDispFaceGetTripData(JsObjHandle* face, int* nVtx, float** vtx, int* nNrm, float** nrm, int* nTex,
                                       float** tex, int* nStrip, int** strips, int* texture);
// The face's triangle-strip descriptor, cleared first (its converted strips
// in the module's array as above). 1 for another class or when the vertex,
// normal, strip or (with a texture) texture-coordinate list cannot be
// reached.
TARVO_DB_API int CdDispFaceGetTrip(JsObjHandle* face, DiTripRec* trip);
// Stores flag != 0 as the planar byte, the face marked changed. 1 for
// another class or a face that cannot be marked (unchanged).
TARVO_DB_API int CdDispFaceSetPlane(JsObjHandle* face, int flag);
// The vertex-buffer fill of one face (the visit callback of a shape's face
// build, also message 118): arg1 of the visit is the shape's index. The
// face goes to the shape's pending face set unless it is not shown, the
// display shows edges only or the shading echo skips it. 0; 1 when its
// descriptor cannot be built.
TARVO_DB_API int CdDispFaceVBOAddFace(JsObjHandle* face, JsObjMsg* visit);
