#pragma once
// Pick-list vertex buffers: the pick list drawn highlighted from instanced
// buffer sets, one set per distinct pair of placement matrix and entry
// record, cached in the display's buffer manager under the global
// document's name with id 1 (id 2 while render mode 1 is in force).
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "disp/DispVbo.h"
#include "pick/CdPickList.h"

static_assert(sizeof(JsPickListRec) == 120, "a pick-list entry record is 120 bytes");

namespace YsDi {

class TARVO_DB_API PickListVBO : public VertexBuffer {
 public:
  // The buffer type the pick list's buffers are kept under, apart from the
  // group buffers of the same document and index.
  static constexpr int kType = 12;
  struct Entry {
    int32_t set;        // the buffer set (true-face wires)
    int32_t reserved;   // kept for the entry's layout
    JsMat3 mat;         // the display's current matrix the set was filled under
    JsPickListRec rec;  // the entry record the set was made for
  };
  explicit PickListVBO(int id);
  ~PickListVBO() override;
  PickListVBO(const PickListVBO&) = delete;
  PickListVBO& operator=(const PickListVBO&) = delete;
  // Draws every set under its matrix in its entry's colour: non-zero only
  // when every set drawn drew.
  int draw() override;
  // The set for a matrix and an entry record: found (same matrix and the
  // same 120 bytes) or appended; kDiNoSet when none can be made.
  int setFor(const JsMat3& mat, const JsPickListRec& rec);
  // Loads every set.
  void load();
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace YsDi

// Erases the pick list's buffers (ids 1 and 2) of the global document. 0.
TARVO_DB_API int CdPickListVboDelete();
// Draws the global document's pick list from its buffers, built on the
// first draw, when its draw answers 0 or when the list changed since the
// build: 0 when drawn, 1 when the caller must draw the list itself (buffers
// or instanced arrays off, output mode 5, nothing could be drawn).
TARVO_DB_API int CdPickListDrawInst();
