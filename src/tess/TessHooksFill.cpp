// The triangulation's fills of the hooks lower folders call: an empty
// per-vertex facet record for the object access layer's display indices.
#include "tess/TessHooksFill.h"

#include <cstdint>

#include "access/AccessHooks.h"
#include "common/DbHookFill.h"
#include "tess/CdTriVtx2.h"

namespace {

// An empty record: its lists null objects, its box empty.
int TriVtx2New(int dispFlag, int* index) {
  int32_t id[3] = {-1, 0, 0};
  const int st = CdTriVtx2Create(dispFlag, 0, nullptr, nullptr, nullptr, nullptr, nullptr, id);
  if (index) *index = id[0];
  return st;
}

}  // namespace

void TessHooksFill() { DbHookFill(JkDbTriVtx2Create, TriVtx2New); }
