#pragma once
// Internal: a list of the geometry layer's intersection records that purges
// every record and deletes itself at scope exit.
#include "core/JkList.h"
#include "geom/GeomCopy.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

struct JkIsectListOwn {
  JsListObj* list = nullptr;  // JsGenIsect records, owned
  JkIsectListOwn() = default;
  JkIsectListOwn(const JkIsectListOwn&) = delete;
  JkIsectListOwn& operator=(const JkIsectListOwn&) = delete;
  ~JkIsectListOwn() {
    for (int i = 0; i < JkTtCount(list); ++i) {
      JsGenIsect* rec = nullptr;
      if (JkTtGetPtr(list, i, &rec) == 0) JkGenIsectPurge(rec);
    }
    if (list) JkListDel(&list);
  }
};
