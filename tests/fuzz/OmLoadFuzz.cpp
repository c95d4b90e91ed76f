// Loads arbitrary bytes as an object file into a fresh bin and, when it
// loads, uses it: saving gives bytes that load and save again to the same
// bytes; every group's count and member list agree; a net message reaches
// each object once at most; a net copy that fails adds nothing to its
// target; a touch and a net deletion under undo, rolled back, leave the bin's
// bytes as they were; and closing everything frees every block.
// A format 2 input's length and CRC-32 are made to match first, so that the
// mutations reach the reader instead of the checksum.
// The seeds are the files the object-manager tests save into
// $TARVO_TEST_OUT/om-seeds/; the classes those tests register
// (tests/om/OmFileClasses.cpp) are registered here too, so every reading
// path of the seeds runs: own reader/writer, raw, float array, upgraded on
// load, never upgraded.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzBin.h"
#include "OmFileClasses.h"
#include "OmFileSeal.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmCopy.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "om/OmStore.h"
#include "om/OmUndo.h"

namespace {

JsObjDoc* gDoc = nullptr;
std::vector<uint8_t> gEmpty;  // the file of an empty bin: the net copy's target

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "om_load_fuzz: %s\n", what.c_str());
  std::abort();
}

std::vector<uint8_t> Bytes(JsObjBin* bin) {
  std::vector<uint8_t> v;
  if (!FuzzBinBytes(bin, &v)) Fail("a loaded bin does not save");
  return v;
}

JsObjBin* Load(const std::vector<uint8_t>& f, const char* label) { return FuzzBinLoad(f, label); }

// What the loader logs when it refuses f.
std::string WhyNot(const std::vector<uint8_t>& f) {
  JkErrEnable();
  JkErrTestClear();
  if (JsObjBin* bin = Load(f, "refused")) OmBinClose(&bin);
  std::string why;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0) why += std::string(e.text) + "; ";
  }
  JkErrDisable();
  return why;
}

int Count(JsObjHandle*, JsObjMsg* msg) {
  ++*reinterpret_cast<long*>(msg->arg1);
  return 0;
}

void Use(JsObjBin* bin, const std::vector<uint8_t>& saved) {
  const int range = static_cast<int>(bin->store->objs.size());
  std::vector<int> objects;  // the first 64 objects are used
  long present = 0;
  for (int i = 1; i < range; ++i) {
    JsObjHandle h{i, nullptr, 0};
    if (OmBinObjGet(bin, i, &h) != 0) continue;
    ++present;
    if (objects.size() < 64) objects.push_back(i);
  }
  for (int i : objects) {
    JsObjHandle h{i, nullptr, 0};
    int group = 0;
    if (OmBinObjIsGrp(bin, &h, &group) == 0 && group) {
      int count = -1;
      int listed = -1;
      int* members = nullptr;
      const int a = OmBinGrpCnt(bin, &h, &count);
      const int b = OmDocGrpList(gDoc, bin, i, &listed, &members);
      JkMemFree(&members);
      if (a == 0 && b == 0 && count != listed) Fail("group " + std::to_string(i) + " counts apart from its list");
    }
    long reached = 0;
    JsObjMsg m;
    JsObjMsgInit(&m, 11);
    m.arg1 = reinterpret_cast<uintptr_t>(&reached);
    m.arg2 = reinterpret_cast<uintptr_t>(&Count);
    if (OmDocNetMsg(gDoc, bin, &h, &m) == 0 && reached > present) Fail("a net message reached an object twice");
  }
  for (size_t k = 0; k < objects.size() && k < 4; ++k) {
    const int i = objects[k];
    // A net copy that fails adds nothing.
    JsObjBin* dst = Load(gEmpty, "fuzz-target");
    if (!dst) Fail("the empty bin does not load");
    const std::vector<uint8_t> empty = Bytes(dst);
    gDoc->bins[1] = bin;
    gDoc->bins[2] = dst;
    int copy = 0;
    if (OmCopyData(1, i, 2, &copy) != 0 && Bytes(dst) != empty) Fail("a failed net copy added to its target");
    gDoc->bins[1] = gDoc->bins[2] = nullptr;
    OmBinClose(&dst);
    // A touch and a net deletion, rolled back.
    gDoc->undoOn = 1;
    OmXnStart(0);
    const int pos = OmXnOpCnt();
    OmDocObjTouchIdx(gDoc, bin, i);
    OmDocNetDelIdx(gDoc, bin, i);
    if (OmXnUndoTo(pos) != 0) Fail("the roll-back of object " + std::to_string(i) + " failed");
    gDoc->undoOn = 0;
    OmDocXnlListDelete(gDoc);
    if (Bytes(bin) != saved) Fail("the roll-back of object " + std::to_string(i) + " left other bytes");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::getenv("TARVO_DATA_DIR")) setenv("TARVO_DATA_DIR", TARVO_FUZZ_DATA_DIR, 0);
  OmInit();
  omtest::RegisterClasses();
  if (OmDocNew(nullptr, &gDoc) != 0) Fail("no document");
  JgOm = gDoc;
  gEmpty = Bytes(gDoc->bins[0]);
  JkErrDisable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file(data, data + size);
  omtest::Reseal(&file);
  const long live = JkMemTestLiveBlocks();
  if (JsObjBin* bin = Load(file, "fuzz")) {
    // The file names its bin, and a name is open once: the first bin closes
    // before its saved bytes load.
    const std::vector<uint8_t> saved = Bytes(bin);
    OmBinClose(&bin);
    JsObjBin* again = Load(saved, "fuzz-again");
    if (!again) Fail("a saved bin does not load: " + WhyNot(saved));
    if (Bytes(again) != saved) Fail("save, load, save gave other bytes");
    Use(again, saved);
    OmBinClose(&again);
  }
  if (JkMemTestLiveBlocks() != live) Fail("blocks left after the bins closed");
  // The revise class notes its calls for the tests; drop them per input.
  omtest::gEvents.clear();
  JkErrTestClear();
  return 0;
}
