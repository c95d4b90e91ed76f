#pragma once
// The object handle: the object manager fills it, and the layers below the
// manager (the display's skip answer) read its index without linking it.
#include <cstdint>

struct JsOmObj;  // the manager's entry of the object (om/OmTypes.h)

// Names an object: {index (from 1; < 1 none), header (filled by the manager), 0}.
struct JsObjHandle {
  int32_t idx;   // the object's index in its bin, from 1; < 1 names none
  JsOmObj* obj;  // the manager's entry, filled by the manager; null until then
  uint32_t z;    // always 0
};
