#pragma once
// Shared pieces of the object-file, stream and copy tests: a document with
// its slot-0 bin as the current one, the record classes of OmFileClasses.h,
// and where saved files go.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "OmFileClasses.h"
#include "OmFileSeal.h"
#include "OmTestAdd.h"
#include "TestOut.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace omtest {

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
  JsOmAddHead head = TestAddHead(const_cast<void*>(rec), static_cast<size_t>(size),
                                 OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(rev)));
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
