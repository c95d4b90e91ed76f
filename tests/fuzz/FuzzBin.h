#pragma once
// Bins as bytes for the fuzz targets over the object-file loader: the bytes a
// save of a bin gives, and a bin loaded from bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/JkMem.h"
#include "om/OmFile.h"

// The bytes of a save of bin into *out; false when the save fails.
inline bool FuzzBinBytes(JsObjBin* bin, std::vector<uint8_t>* out) {
  void* p = nullptr;
  size_t n = 0;
  if (OmBinSaveMem(bin, &p, &n) != 0) return false;
  out->assign(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + n);
  JkMemFree(&p);
  return true;
}

// The bin the bytes load to, named label; null when the loader refuses them.
inline JsObjBin* FuzzBinLoad(const std::vector<uint8_t>& f, const char* label) {
  JsObjBin* bin = nullptr;
  return OmBinLoadMem(f.data(), f.size(), label, &bin) == 0 ? bin : nullptr;
}
