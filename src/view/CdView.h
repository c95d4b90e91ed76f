#pragma once
// The view object (class 125): a named view of the model, its view matrix,
// four extents, three option bytes, a linked object and a value; made and
// read through two operations, otherwise reached through its handlers.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "core/JsGeom.h"
#include "disp/DispTypes.h"
#include "om/OmTypes.h"

constexpr int kCdViewClass = kCdClsAnnoView;
constexpr int kCdViewRevision = 2;
constexpr int kCdViewNameBytes = 32;  // bytes of the name, its end included
constexpr int kCdViewOldSize = 160;   // the stored size of revisions 0 and 1

// Variables of message 27 (a negative number reads, a positive one writes).
constexpr int kCdViewVarValue = 66;    // the value (4 bytes)
constexpr int kCdViewVarOption = 157;  // the first option byte
constexpr int kCdViewVarObject = 198;  // the linked object (4 bytes)

// The stored record of class 125, revision 2 (168 bytes).
struct JsCdView {
  char name[kCdViewNameBytes];  // the view's name, 0-terminated
  JsMat3 mat;                   // the view matrix
  float ext[4];                 // the four extents (lengths)
  int32_t object;               // the linked object (reached by the network), -1 none
  int32_t value;                // the value, -1 unset
  uint8_t option[3];            // the three option bytes
  uint8_t reserved[5];          // not written, kept for the stored form
};
static_assert(offsetof(JsCdView, mat) == 32 && offsetof(JsCdView, ext) == 136 && offsetof(JsCdView, object) == 152 &&
                  offsetof(JsCdView, value) == 156 && offsetof(JsCdView, option) == 160 && sizeof(JsCdView) == 168,
              "the stored view object");

// Adds a view object to the active bin: the name (cut to 31 bytes), the
// record's three option bytes, matrix (its flag word and twelve values) and
// four extents; no linked object and no value (-1). *index := the new
// object, -1 first. The object manager's status; 1 (logged) for a null
// argument. A failure adds nothing.
TARVO_DB_API int CdViewCreate(const char* name, const JsDview3* rec, int* index);
// The view's name (32 bytes) and its exchange record (zeroed first: options,
// matrix, extents). 1 for a handle that is no view object (class error
// logged), both outputs untouched; 1 (logged) for a null argument.
TARVO_DB_API int CdViewInq(JsObjHandle* view, char* name, JsDview3* rec);

// Upgrade on load: revisions 0 and 1 (160 bytes) become revision 2.
TARVO_DB_API int CdViewRevise(intptr_t ignored, JsOmObj* head);
// The registrar of class 125.
TARVO_DB_API void CdViewClassSetup();
