#pragma once
// The face object (class 43): the document form of one face of a body, its
// record with the box, tolerance and display settings, its stored form, the
// upgrade of older revisions, its creation for display and the counters of
// faces made and deleted while a table becomes objects.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdFaceClass = kCdClsFace;
constexpr int kCdFaceRevision = 7;
constexpr int kCdFaceSize = 256;

// The record (revision 7, 256 bytes). Words and bytes the class only
// stores, remaps, dumps and exchanges carry their offset in their name.
struct JsCdFace {
  double box[6];        // box of the face: min x, y, z, max x, y, z
  double tol;           // the face's tolerance (object variable 10)
  double cone_axis[3];  // axis of the face's normal cone (a unit vector)
  double cone_limit;  // the face faces away when the reversed view direction dotted with the axis exceeds it; 2.0 never
  float facet_tol;    // facet tolerance
  int32_t idx_tmap;   // texture map; remapped (variable 29)
  int32_t tt_face_idx;     // not stored: position of the face in its shell's face list of the last table written
  int32_t idx_brep;        // brep container (class 40); remapped (variable 59)
  int32_t idx_first_loop;  // first loop object (class 44); remapped
  int32_t idx_shell;       // parent shell object (class 42); remapped
  int32_t idx_geom;        // surface object (class 49); remapped (variable 100)
  int32_t idx_facets;      // facet data (class 66, 157 or 158); remapped (variable 371)
  int32_t idx_disp;        // display object (class 75), a null display object when new; remapped
  int32_t idx_disp_aux;    // a further dependent object, deleted with the face; remapped
  int32_t idx_tmap2;       // second texture-map reference; remapped (variable 28)
  int32_t face_id;         // face number: the automatic name is "F" and it (variable 357)
  int32_t idx_tmap3;       // third texture-map reference; remapped (variable 36)
  int32_t idx_ftr;         // the feature that made the face; remapped
  int32_t idx_tri;         // triangle-strip shading data (class 155, 160, 161) or a null display object; remapped
  int32_t idx_vtx;         // vertex data (class 159 or 154) or a null display object; remapped
  JsSurfAt surf_at;        // surface display attribute; red, green and blue at record bytes 192 to 194
  uint8_t colour;          // colour index
  uint8_t edge_style;      // line style handed with the face's edges drawn as part edges
  uint8_t attr_203;        // stored only; 1 when new
  int8_t mode;             // display mode: 0 shown, negative blanked, -3 (253) for good, -2 (254) pickable
  int8_t face_dir;         // sense on the surface: -1 reversed, otherwise along (variable 342)
  uint8_t solid_side;      // solid side, handed to the table face; 1 when new
  uint8_t iso_on;          // isolines shown
  uint8_t iso_u;           // isolines in u; 255 when new
  uint8_t iso_v;           // isolines in v; 255 when new
  uint8_t ft_indx;         // handed to the table face's ft_indx (variable 79)
  uint8_t geom_mod;        // geometry modified
  uint8_t flag_212;        // stored only
  uint8_t flag_213;        // stored only
  uint8_t layer;           // layer; the active layer when new
  uint8_t flag_215;        // stored only
  uint8_t lock_flags;      // bit 0: the face keeps its own surface attribute (variable 309)
  uint8_t pad_217[3];      // not stored
  int32_t ref_220;         // stored and exchanged through variable 176
  int32_t ref_224;         // stored and exchanged through variable 177
  int32_t idx_228;         // an index, remapped through the single-index map; -1 when new
  int32_t tmp_232;         // not stored; cleared when the face is written into a table (variable 240)
  int32_t idx_236;         // an index, stored and dumped, not remapped
  float sphere[4];         // bounding sphere of box: centre x, y, z and radius
};
static_assert(sizeof(JsCdFace) == kCdFaceSize, "a face record is 256 bytes");
static_assert(offsetof(JsCdFace, tol) == 48 && offsetof(JsCdFace, cone_limit) == 80 &&
                  offsetof(JsCdFace, idx_tmap) == 92 && offsetof(JsCdFace, idx_brep) == 100 &&
                  offsetof(JsCdFace, idx_tmap3) == 136 && offsetof(JsCdFace, idx_vtx) == 148 &&
                  offsetof(JsCdFace, surf_at) == 152 && offsetof(JsCdFace, colour) == 201 &&
                  offsetof(JsCdFace, mode) == 204 && offsetof(JsCdFace, layer) == 214 &&
                  offsetof(JsCdFace, lock_flags) == 216 && offsetof(JsCdFace, ref_220) == 220 &&
                  offsetof(JsCdFace, idx_236) == 236 && offsetof(JsCdFace, sphere) == 240,
              "face fields at their places");

// The stored size of each older revision.
constexpr int kCdFaceSizeRev1 = 168;  // revisions 0 and 1
constexpr int kCdFaceSizeRev2 = 176;
constexpr int kCdFaceSizeRev3 = 192;
constexpr int kCdFaceSizeRev4 = 224;
constexpr int kCdFaceSizeRev6 = 240;  // revisions 5 and 6
// The stored size of revision rev: 168, 176, 192, 224, 240, else 256.
TARVO_DB_API int CdFaceRevSize(int rev);

// The reader and writer: the stored fields in their order, then the label.
// The tolerance goes as 1000 times itself; with a tolerance above 1e-12 each
// box coordinate within a tenth of it of its nearest single-precision value
// is first replaced by that value, in the record too. Display indices go
// through the object layer's display-index transfer (a positive one as -369
// from a record marked as not to be saved). 1 when the encoder cannot be
// opened or closed.
TARVO_DB_API int CdFaceIo(void* ctx, intptr_t unused, JsOmObj* head, void** outRec, int* outSize, void** outEnc);

// Upgrades a record of revisions 0 to 6 to revision 7 (fields moved from the
// old layout, then the defaults of each older revision). 1 when the record
// cannot be grown, the object left at its old revision; 1 (logged) for a
// null header or a record shorter than its revision's size. A current
// record is left as it is (0).
TARVO_DB_API int CdFaceRevise(intptr_t unused, JsOmObj* head);

// Creates a face object for display in the active bin: every index -1, the
// current surface attribute and colour, isolines off (255 each way), solid
// side 1, the active layer, cone limit 2.0, the point tolerance, and three
// new null display objects for the display object, the vertex data and the
// strips. *index the new face. 1 on any failure: *index -1 and the null
// objects made so far deleted again.
TARVO_DB_API int CdFaceCreateDisp(int* index);

// The counters of faces made and deleted while a table becomes objects.
// Below 0: toggles the switch, answers 0. 0: 1 when both counters are above
// 0, else 0. Above 0: the same answer, then both counters reset to 0.
TARVO_DB_API int CdFaceAddDelete(int mode);

// The registrar: revision 7 of 256 bytes with CdFaceRevise, the reader and
// writer and the handlers of messages 0, 1, 2, 5, 9, 14, 22, 40, 48 and 54.
TARVO_DB_API void CdFaceClassSetup();
