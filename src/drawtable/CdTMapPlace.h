#pragma once
// Texture-map placement: the mapping type, origin, angle, size, anchor and
// repeat switch of a texture map, read from its input data with the JgTMap
// settings as defaults, for the texture matrices and for the texture's frame.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The placement of a texture map (cleared before it is filled).
struct JsTMapPlace {
  int32_t type;      // mapping type 1 to 5; other values leave a texture matrix as it was
  double angle;      // rotation of the image in degrees
  double height;     // image height in model units
  double width;      // image width in model units
  double origin[3];  // the placement origin
  float trans;       // transparency factor: the percentage / 100
  int32_t locType;   // anchor of the image on the origin, 0 to 4
  int32_t repeat;    // 1 when the image repeats
};
static_assert(sizeof(JsTMapPlace) == 72 && offsetof(JsTMapPlace, origin) == 32 && offsetof(JsTMapPlace, trans) == 56 &&
                  offsetof(JsTMapPlace, repeat) == 64,
              "placement record layout");

// The application function that places a text image on a surface:
// (data, face out, origin out, angle out in degrees, scale out) -> status.
constexpr int kCdTMapAppTextPlace = 206;
using JfCdTMapTextPlace = int(int data, JsObjHandle* face, double origin[3], double* angle, double* scale);

// The feature version from which a regenerated map without a repeat field
// takes JgTMapRepeat (older ones do not repeat).
constexpr int kCdTMapRepeatVersion = 1320;

// None of these changes a stored object; the active slot and bin are put
// back on every way out. Null outputs give 1, logged.

// *place := the placement of the input data (missing fields take the JgTMap
// defaults). A type-1 map without a field-3 point takes the origin of the
// last type-1 map read (zero at first); field 12's point and then the
// surface point (CdTMapSrfPntGet) replace it. 0.
TARVO_DB_API int CdTMapPlaceGet(int data, JsTMapPlace* place);
// The point of the placed face's surface at (u, v) of fields 17 and 18 (the
// face is the first entity of field 3 for type 1, of field 1 otherwise).
// 1 when u or v is missing, the face cannot be had or is no surface; the
// surface's evaluation status otherwise. point is set only on 0.
TARVO_DB_API int CdTMapSrfPntGet(int data, double point[3]);
// The placement of a text laid on a surface (a "CdTextOnSurf2" record) and
// its face: type 1, location 4, no repeat; width sx * scale and height
// (image height * sy / image width) * scale, with the origin, angle and
// scale of the application's function 206 (all 0 without it). The image is
// measured once per name. Returns the first failing status (image, the
// application, the face; an image that cannot be measured or has no width
// 1, nothing remembered); *place is then partly filled.
TARVO_DB_API int CdTMapTextPlaceGet(int data, JsTMapPlace* place, JsObjHandle* face);
// The frame of a texture map for its display: height, width, angle (degrees),
// origin and location type, all cleared first. index is a texture carrier
// (taken as its input data; 1 when it is none) or the input data. Mode 1
// reads the stored items (CdTMapSizeFromItems). Only an image map reads
// more than the size; a type-1 origin on a datum (class 95) at (u, v) is
// its target frame's point (u, v, 0), with the datum's matrix pushed unless
// noPush is set, and popped on every path. The display's matrix state is
// put back. 0, or 1 for no carrier.
TARVO_DB_API int CdTMapGetSize(int mode, int noPush, int index, double* height, double* width, double* angle,
                               double origin[3], int* locType);
// Height (item 7), width (item 8), angle (item 9) and origin (point item 12)
// read from the stored items, each with its default (zero for the origin).
TARVO_DB_API int CdTMapSizeFromItems(int index, double* height, double* width, double* angle, double origin[3]);

#ifdef TARVO_TEST_HOOKS
// Forgets the last type-1 origin and the last measured text image.
TARVO_DB_API void CdTMapPlaceTestReset();
#endif  // TARVO_TEST_HOOKS
