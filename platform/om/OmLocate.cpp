// Locating an object by the name of its file and its own name, with the
// four-key form that also looks in a folder and under a former name.
#include "om/OmLocate.h"

#include <cstdio>

#include "om/OmBin.h"
#include "om/OmBinFile.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"
#include "om/OmStore.h"

namespace {

bool Given(const char* s) { return s && *s; }

// The bin of file (the active bin for none), by the name it is known by;
// null when it cannot be had. The caller's active slot and bin are kept.
JsObjBin* FileBin(JsObjDoc* d, const char* file, const char* folder, char* known) {
  known[0] = '\0';
  if (!Given(file)) return d->activeBin;
  JsObjBin* b = nullptr;
  if (OmBinLocate(file, &b) == 0 && b) {
    std::snprintf(known, 1024, "%s", file);
    return b;
  }
  if (!Given(folder)) return nullptr;
  char name[256];
  char path[1024];
  if (OmPathName(file, name) != 0 || OmPathCompose(folder, name, path) != 0) return nullptr;
  if (OmBinLocate(path, &b) != 0 || !b) return nullptr;
  std::snprintf(known, 1024, "%s", path);
  return b;
}

int Locate(const char* file, const char* obj, const char* folder, const char* former, int* outIdx, int mode,
           const char* who) {
  if (outIdx) *outIdx = -1;
  if (!Given(obj) || !outIdx) return OmStoreErr(kOmErrBadArg, who);
  JsObjDoc* d = OmStoreDoc(nullptr);
  if (!d) return OmStoreErr(kOmErrNoDoc, who);
  char known[1024];
  JsObjBin* b = FileBin(d, file, folder, known);
  JsObjHandle h{-1, nullptr, 0};
  bool found = b && OmBinRootGet(b, obj, &h) == 0;
  if (!found && b && Given(former)) found = OmBinRootGet(b, former, &h) == 0;
  if (!found) {
    if (!(mode & kOmLocateQuiet)) {
      char text[600];
      std::snprintf(text, sizeof(text), "%s,%s", file ? file : "", obj);
      OmErrStr(kOmErrNotLocated, text);
    }
    return 1;
  }
  // Only a file found by its name is bound: the active bin stays as it is.
  if (known[0] && OmBinSetTarget(known, kOmLocateSlot, 0) != 0) return 1;
  *outIdx = h.idx;
  return 0;
}

}  // namespace

int OmObjLocate(const char* file, const char* obj, int* outIdx, int mode) {
  return Locate(file, obj, nullptr, nullptr, outIdx, mode, "OmObjLocate");
}

int OmObjLocate3(const char* file, const char* obj, const char* folder, const char* former, int* outIdx, int mode) {
  return Locate(file, obj, folder, former, outIdx, mode, "OmObjLocate3");
}
