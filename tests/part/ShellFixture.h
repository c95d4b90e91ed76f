#pragma once
// The brep fixture with the shape, shell, part-entity and face classes
// registered: shells, shapes and breps made through their own operations.
#include <cstring>
#include <vector>

#include "BrepFixture.h"
#include "om/OmBin.h"
#include "part/CdBrepOps.h"
#include "part/CdFace.h"
#include "part/CdPent.h"
#include "part/CdShape.h"
#include "part/CdShellOps.h"

class ShellTest : public BrepTest {
 protected:
  void SetUp() override {
    BrepTest::SetUp();
    CdClass41Setup();
    CdShellClassSetup();
    CdPentClassSetup();
    CdFaceClassSetup();
  }
  // A shell made by CdShellCreate and added to the brep (when one is given).
  int Shell(int brep = -1) {
    int s = -1;
    EXPECT_EQ(CdShellCreate(brep, &s), 0);
    if (brep >= 1) {
      JsObjHandle b{brep, nullptr, 0};
      JsObjHandle h{s, nullptr, 0};
      EXPECT_EQ(CdBrepAddObj(&b, &h), 0);
    }
    return s;
  }
  JsCdShell* Sh(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<JsCdShell*>(o->record) : nullptr;
  }
  JsCdShape* Sp(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<JsCdShape*>(o->record) : nullptr;
  }
  JsCdPentRec* Pe(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<JsCdPentRec*>(o->record) : nullptr;
  }
  int Face() {
    int f = -1;
    EXPECT_EQ(CdFaceCreateDisp(&f), 0);
    return f;
  }
  // The chain of a shape, from its first shell along the next-shell words.
  std::vector<int> Chain(int shape) {
    std::vector<int> out;
    for (int s = Sp(shape)->firstShell; s >= 1 && out.size() < 1000; s = Sh(s)->nextShell) out.push_back(s);
    return out;
  }
  // An object of class cls stored at an older revision: size bytes of the
  // given record.
  int OldRecord(int cls, int revision, const void* rec, int size) {
    JsOmAddHead head = TestAddHead(const_cast<void*>(rec), static_cast<size_t>(size),
                                   OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(revision)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  // Saves the active bin and loads it again as the active bin; Restore
  // closes it and puts the first bin back.
  void SaveLoad() {
    void* bytes = nullptr;
    size_t size = 0;
    ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
    std::strcat(bin->name, "~");
    ASSERT_EQ(OmBinLoadMem(bytes, size, "shells", &loaded), 0);
    JkMemFree(&bytes);
    doc->activeBin = loaded;
  }
  void TearDown() override {
    if (loaded) {
      doc->activeBin = bin;
      OmBinClose(&loaded);
    }
    BrepTest::TearDown();
  }
  JsObjBin* loaded = nullptr;
};
