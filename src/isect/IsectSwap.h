#pragma once
// Small routines the pre-image intersections share: the exchange of two
// general intersection records or of two geometry entities, and the scope
// guard of a counted array of records.
#include "DbApi.h"
#include "core/JkMem.h"
#include "geom/GeomRecords.h"

// Exchanges the whole contents of *a and *b (what either owns goes with it).
TARVO_DB_API void JkGenIsectSwap(JsGenIsect* a, JsGenIsect* b);
// Exchanges two geometry entities (the side entities of results).
TARVO_DB_API void JkSwap24(JsGeomEnt* a, JsGeomEnt* b);

// Holds a counted array of records by the addresses of the array and of its
// count: on leaving the scope each of the count records is handed to the
// release function (when there is one), then the array is freed (JkMemFree)
// and its pointer cleared. A null array is left alone; release() lets go
// without freeing.
template <class T>
class TtRecArrFree {
 public:
  using Release = int (*)(T*);
  TtRecArrFree(T** arr, int* count, Release release) : m_arr(arr), m_count(count), m_release(release) {}
  ~TtRecArrFree() {
    if (!m_arr || !*m_arr) return;
    if (m_release && m_count)
      for (int i = 0; i < *m_count; ++i) m_release(&(*m_arr)[i]);
    JkMemFree(m_arr);
  }
  TtRecArrFree(const TtRecArrFree&) = delete;
  TtRecArrFree& operator=(const TtRecArrFree&) = delete;
  void release() { m_arr = nullptr; }

 private:
  T** m_arr;
  int* m_count;
  Release m_release;
};
