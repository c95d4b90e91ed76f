// Deleting every member of a group an assembly record names.
#include "assembly/CdCompGrp.h"

#include "core/JkMem.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

int CdCompGrpNetDel(JsObjDoc* doc, JsObjBin* bin, int* field) {
  if (!field) return 1;
  if (*field < 1) return 0;
  int count = 0;
  int* members = nullptr;
  if (OmDocGrpList(doc, bin, *field, &count, &members) != 0) return 1;
  int st = 0;
  // Each member goes by its index: a member's net may already have taken a
  // later member with it.
  for (int k = 0; k < count && st == 0; ++k) {
    JsObjHandle h{members[k], nullptr, 0};
    if (OmUpdHandle_Bin(bin, &h) == 0 && OmDocNetDel(doc, bin, &h) != 0) st = 1;
  }
  JkMemFree(&members);
  if (st == 0) *field = -1;
  return st;
}
