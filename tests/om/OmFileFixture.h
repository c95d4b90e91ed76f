#pragma once
// Shared pieces of the object-file, stream and copy tests: a document with
// its slot-0 bin as the current one, small record classes, and where saved
// files go.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestOut.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace omtest {

// Class ids of these tests (apart from the ones other manager tests use).
constexpr int kRawClass = 440;     // raw 24-byte record
constexpr int kIoClass = 441;      // record moved by its own reader/writer
constexpr int kReviseClass = 442;  // revision 2 with an upgrade from revision 1
constexpr int kFrozenClass = 443;  // revision 255: never upgraded
constexpr int kFloatClass = 444;   // float array through OmFloatIo
constexpr int kNetClass = 445;     // record with a stored index, for copies

struct RawRec {
  int32_t a;
  int32_t b;
  double c;
  int32_t d;
  int32_t e;
};
static_assert(sizeof(RawRec) == 24);

struct IoRec {
  double x;
  double y;
  int32_t n;
  int16_t s;
  char c;
  char pad;
  JsOmName name;
  JsUid uid;
  char text[20];
};

// Record of the copy class: a stored index, a second one, an identifier.
struct NetRec {
  int32_t ref;
  int32_t other;
  JsUid uid;
};

extern std::vector<std::string> gEvents;  // calls reaching the revise class
extern int gFrozenRevises;                // revise calls of the revision-255 class
// Registers the revise class at revision 1 (no upgrade) or 2.
void RegisterReviseClass(int revision);

inline std::string OutDir(const char* sub) {
  std::filesystem::path p = TarvoTestOutDir();
  p /= sub;
  std::filesystem::create_directories(p);
  return p.string();
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void WriteSeed(const std::string& name, const void* bytes, size_t n) {
  std::ofstream f(OutDir("om-seeds") + "/" + name, std::ios::binary | std::ios::trunc);
  f.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(n));
}

// The bytes of the object file of bin.
inline std::vector<uint8_t> Bytes(JsObjBin* bin) {
  void* p = nullptr;
  size_t n = 0;
  if (OmBinSaveMem(bin, &p, &n) != 0) return {};
  std::vector<uint8_t> v(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + n);
  JkMemFree(&p);
  return v;
}

// Adds a record of class cls at revision rev; returns its index.
inline int Add(JsObjBin* bin, int cls, int rev, const void* rec, int size) {
  JsOmAddHead head{};
  head.record = const_cast<void*>(rec);
  head.reqIdx = -1;
  head.size = size;
  head.classWord = OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(rev));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(JgOm, bin, &head, &idx), 0);
  return idx;
}

inline JsOmObj* Obj(JsObjBin* bin, int idx) {
  JsObjHandle h{idx, nullptr, 0};
  if (OmBinObjGet(bin, idx, &h) != 0) return nullptr;
  return h.obj;
}

// Gives the object a label of n words (the manager's label memory).
inline void SetLabel(JsOmObj* o, std::initializer_list<int32_t> words) {
  JkMemFree(&o->lbl);
  int32_t* w = nullptr;
  ASSERT_EQ(JkMemAlloc(sizeof(int32_t) * (words.size() + 1), &w), 0);
  size_t i = 0;
  for (int32_t x : words) w[i++] = x;
  w[i] = 0;
  o->lbl = w;
  o->lblLen = static_cast<int32_t>(words.size());
}

// Whether the error log holds an entry of the manager's alert n whose text
// mentions what.
inline bool Logged(int n, const std::string& what) {
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkOmErrID() && e.number == n &&
        std::string(e.text).find(what) != std::string::npos)
      return true;
  }
  return false;
}

// Registers the test classes (their current revisions as the tests expect
// them at the start: the revise class at 2).
void RegisterClasses();

// A document of its own, current while the test runs.
class DocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    RegisterClasses();
    savedOm = JgOm;
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->bins[0];
    JkErrTestClear();
  }
  void TearDown() override {
    JgOm = savedOm;
    OmDocFree(&doc);
  }
  JsObjDoc* savedOm = nullptr;
  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
};

}  // namespace omtest
