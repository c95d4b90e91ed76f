// The library's own object classes, as start-up registers them, through the
// object-file loader. An input is either an object file (first byte even; a
// format 2 file is resealed so that mutations reach the reader) or a recipe
// of objects (first byte odd: per object a class byte, picking one of the
// registered classes with a record, a form byte choosing the record's length
// (the class's size, or shorter) and revision (the current one, or the one
// before), and the record's bytes), saved (no writer reads past a record)
// and loaded. Whatever loads holds no record shorter than its class reads,
// and is touched and dumped object by object, saved, loaded again and saved
// again: the two saves hold the same objects (index, class, revision, record
// size), and closing the bins frees every block the load made.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzBin.h"
#include "OmFileSeal.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "om/OmStore.h"
#include "startup/DbInit.h"

namespace {

JsObjDoc* gDoc = nullptr;
std::vector<uint8_t> gEmpty;  // the file of an empty bin: what a recipe's objects go into
std::vector<int> gClasses;    // the registered classes with a record
FILE* gSink = nullptr;        // where dumps go

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "classes_fuzz: %s\n", what.c_str());
  std::abort();
}

std::vector<uint8_t> Bytes(JsObjBin* bin, const char* when) {
  std::vector<uint8_t> v;
  if (!FuzzBinBytes(bin, &v)) Fail(std::string("a bin does not save ") + when);
  return v;
}

JsObjBin* Load(const std::vector<uint8_t>& f, const char* label) { return FuzzBinLoad(f, label); }

// A bin of the recipe's objects, saved; empty when an object is refused.
std::vector<uint8_t> Cook(const uint8_t* data, size_t size) {
  JsObjBin* bin = Load(gEmpty, "fuzz-recipe");
  if (!bin) Fail("the empty bin does not load");
  size_t at = 0;
  bool refused = false;
  while (at < size && !refused) {
    const int cls = gClasses[data[at++] % gClasses.size()];
    const OmClassEntry* e = OmClassAt(cls);
    // The form byte: low two bits 0 the class's size, else a share of it;
    // the top bit an older revision, where the class upgrades one.
    const uint8_t form = at < size ? data[at++] : 0;
    const int bytes = (form & 3) == 0 ? e->size : e->size * (form >> 2 & 0x1F) / 32;
    int rev = e->revision;
    if ((form & 0x80) && e->revise && e->revision != kOmNoRevision && e->revision > 0) rev = e->revision - 1;
    std::vector<uint8_t> rec(static_cast<size_t>(bytes), 0);
    const size_t take = size - at < rec.size() ? size - at : rec.size();
    if (take > 0) std::memcpy(rec.data(), data + at, take);
    at += take;
    JsOmAddHead h{};
    h.record = rec.data();
    h.reqIdx = -1;
    h.size = bytes;
    h.classWord = OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(rev));
    int index = -1;
    refused = OmDocObjAdd(gDoc, bin, &h, &index) != 0;
  }
  std::vector<uint8_t> out;
  // A record the save or a class's writer refuses is an answer, not a
  // finding; so is one a reader refuses (a reader may check more than its
  // writer).
  if (!refused && !FuzzBinBytes(bin, &out)) out.clear();
  OmBinClose(&bin);
  return out;
}

// Every object's record at least as long as its class reads at its revision.
void CheckSizes(JsObjBin* bin) {
  for (int i = 1; i < static_cast<int>(bin->store->objs.size()); ++i)
    if (const JsOmObj* o = bin->store->objs[static_cast<size_t>(i)])
      if (o->size < OmRecordNeed(OmClassAt(o->classId), o->revision))
        Fail("object " + std::to_string(i) + " of class " + std::to_string(o->classId) + " loaded with " +
             std::to_string(o->size) + " bytes");
}

// Each object touched and dumped, its bin the active one (the handlers look
// records up in the active bin, as the application's commands have them).
void Use(JsObjBin* bin) {
  gDoc->bins[1] = bin;
  if (OmBinSetActive(1) != 0) Fail("the loaded bin cannot be made active");
  const int range = static_cast<int>(bin->store->objs.size());
  int used = 0;
  for (int i = 1; i < range && used < 64; ++i) {
    JsObjHandle h{i, nullptr, 0};
    if (OmBinObjGet(bin, i, &h) != 0) continue;
    ++used;
    OmDocObjTouchIdx(gDoc, bin, i);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodDump);
    m.arg1 = reinterpret_cast<uintptr_t>(gSink);
    m.depth = 250;
    OmDocObjMsgIdx(gDoc, bin, i, &m);
  }
  std::rewind(gSink);
  OmBinSetActive(0);
  gDoc->bins[1] = nullptr;
}

// Index, class, revision and record size of each object.
std::string Objects(JsObjBin* bin) {
  std::string s;
  for (int i = 1; i < static_cast<int>(bin->store->objs.size()); ++i)
    if (const JsOmObj* o = bin->store->objs[static_cast<size_t>(i)])
      s += std::to_string(i) + ":" + std::to_string(o->classId) + "." + std::to_string(o->revision) + "/" +
           std::to_string(o->size) + " ";
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::getenv("TARVO_DATA_DIR")) setenv("TARVO_DATA_DIR", TARVO_FUZZ_DATA_DIR, 0);
  if (JkDbInit(0, 0) != 0) Fail("the library does not start");
  if (OmDocNew(nullptr, &gDoc) != 0) Fail("no document");
  JgOm = gDoc;
  gEmpty = Bytes(gDoc->bins[0], "when empty");
  for (int c = 1; c < OmClassInqMax(); ++c) {
    const OmClassEntry* e = OmClassAt(c);
    if (e && e->reviseSet && e->size > 0) gClasses.push_back(c);
  }
  if (gClasses.empty()) Fail("start-up registered no class with a record");
  gSink = std::tmpfile();
  if (!gSink) Fail("no file for the dumps");
  JkErrDisable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const long live = JkMemTestLiveBlocks();
  std::vector<uint8_t> file;
  if (data[0] % 2 == 0) {
    file.assign(data + 1, data + size);
    omtest::Reseal(&file);
  } else {
    file = Cook(data + 1, size - 1);
  }
  if (JsObjBin* bin = file.empty() ? nullptr : Load(file, "fuzz")) {
    CheckSizes(bin);
    Use(bin);
    const std::vector<uint8_t> saved = Bytes(bin, "after a touch and a dump");
    const std::string objects = Objects(bin);
    OmBinClose(&bin);
    JsObjBin* again = Load(saved, "fuzz-again");
    if (!again) Fail("a saved bin does not load");
    CheckSizes(again);
    // The objects survive whole; their bytes need not, nor the file's
    // length: a rigid matrix is stored as its rotation angles, whose sines
    // come back within a unit of the last place, and one read back as the
    // identity takes its flag and is stored as the identity next time.
    Bytes(again, "after loading again");
    if (Objects(again) != objects) Fail("save, load, save gave other objects");
    OmBinClose(&again);
  }
  if (JkMemTestLiveBlocks() != live) Fail("blocks left after the bins closed");
  JkErrTestClear();
  return 0;
}
