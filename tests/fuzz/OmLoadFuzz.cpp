// Loads arbitrary bytes as an object file into a fresh bin, then frees it.
// The seeds are the files the object-manager tests save into
// $TARVO_TEST_OUT/om-seeds/; the classes those tests register
// (tests/om/OmFileClasses.cpp) are registered here too, so every reading
// path of the seeds runs: own reader/writer, raw, float array, upgraded on
// load, never upgraded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "OmFileClasses.h"
#include "core/JkMsg.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::getenv("TARVO_DATA_DIR")) setenv("TARVO_DATA_DIR", TARVO_FUZZ_DATA_DIR, 0);
  OmInit();
  omtest::RegisterClasses();
  JkErrDisable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  JsObjBin* bin = nullptr;
  if (OmBinLoadMem(data, size, "fuzz", &bin) == 0) OmBinClose(&bin);
  // The revise class notes its calls for the tests; drop them per input.
  omtest::gEvents.clear();
  JkErrTestClear();
  return 0;
}
