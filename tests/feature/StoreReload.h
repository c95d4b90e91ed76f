#pragma once
// Saving a bin and loading it back, and loading one raw record of a
// class, for the tests of the folder's stored classes.
#include <gtest/gtest.h>

#include <cstring>

#include "OmTestAdd.h"
#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmObj.h"

namespace feature_store_test {

// Saves the bin and loads it back: the loaded bin (null when the load
// failed, its status in *st). The saved bin's name takes a "~" so that the
// two can stand side by side.
inline JsObjBin* Reloaded(JsObjBin* bin, int* st) {
  void* bytes = nullptr;
  size_t size = 0;
  EXPECT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  std::strcat(bin->name, "~");
  JsObjBin* loaded = nullptr;
  *st = OmBinLoadMem(bytes, size, "reloaded", &loaded);
  JkMemFree(&bytes);
  return loaded;
}

// Adds a record of the class as raw bytes, saves the bin and loads it
// back; the load's status.
inline int LoadRaw(JsObjDoc* doc, JsObjBin* bin, int cls, const void* rec, int size) {
  JsOmAddHead h = TestAddHead(const_cast<void*>(rec), static_cast<size_t>(size), OmClassWord(cls, 0));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
  int st = -1;
  JsObjBin* loaded = Reloaded(bin, &st);
  if (loaded) OmBinClose(&loaded);
  return st;
}

}  // namespace feature_store_test
