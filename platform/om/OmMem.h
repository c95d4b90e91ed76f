#pragma once
// Record memory the manager owns once the record is part of an object, and
// the record swap of revise handlers.
#include <cstddef>

#include "om/OmTypes.h"

// A zeroed block of size bytes (through JkMemAlloc).
TARVO_OM_API int OmMemAlloc(int size, void** p);
// Frees *p (size as allocated; null allowed) and clears it.
TARVO_OM_API int OmMemFree(int size, void** p);
// Resizes *p to size bytes keeping its contents; *p kept on failure.
TARVO_OM_API int OmMemResize(int size, void** p);
// Counts bytes handed over to the manager (a buffer that became a record).
TARVO_OM_API int OmMemInc(int bytes);
TARVO_OM_API long OmMemCount();

// For revise handlers: a zeroed record of newSize bytes; the object's label
// stays with its header. Nothing changes in head; on failure nothing is
// allocated. The out arguments come in either order.
TARVO_OM_API int OmLblRevise(JsOmObj* head, int oldSize, int newSize, int* outSize, void** outRec);
TARVO_OM_API int OmLblRevise(JsOmObj* head, int oldSize, int newSize, void** outRec, int* outSize);

template <class T>
inline int OmMemAlloc(int size, T** p) {
  return OmMemAlloc(size, reinterpret_cast<void**>(p));
}
template <class T>
inline int OmMemFree(int size, T** p) {
  return OmMemFree(size, reinterpret_cast<void**>(p));
}
template <class T>
inline int OmMemResize(int size, T** p) {
  return OmMemResize(size, reinterpret_cast<void**>(p));
}
template <class T>
inline int OmLblRevise(JsOmObj* head, int oldSize, int newSize, int* outSize, T** outRec) {
  return OmLblRevise(head, oldSize, newSize, outSize, reinterpret_cast<void**>(outRec));
}
template <class T>
inline int OmLblRevise(JsOmObj* head, int oldSize, int newSize, T** outRec, int* outSize) {
  return OmLblRevise(head, oldSize, newSize, reinterpret_cast<void**>(outRec), outSize);
}
