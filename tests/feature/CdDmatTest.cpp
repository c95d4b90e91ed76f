// Named dimension attributes (class 109): the kinds and their names, the
// copy of the library's attributes, the class check and a failing add.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "feature/CdDmat.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace {

// Makes named dimension attribute records in a fresh document and reads them back by index. SetUp
// puts that document in JgOm and gives the three global attribute sets different prefixes, so a
// stored prefix tells which set was copied. The old sets are kept in saved_ and put back by
// TearDown, before the document is freed. Refused and failed makers are judged by Live(), which
// must not change.
class Dmat : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    CdDmatClassSetup();
    JkErrTestClear();
    saved_[0] = JgCdDimAttr;
    saved_[1] = JgCdPMIDimAttr;
    saved_[2] = JgCdToolsDimAttr;
    std::strcpy(JgCdDimAttr.prefix, "plain");
    std::strcpy(JgCdPMIDimAttr.prefix, "pmi");
    std::strcpy(JgCdToolsDimAttr.prefix, "tools");
  }
  void TearDown() override {
    JgCdDimAttr = saved_[0];
    JgCdPMIDimAttr = saved_[1];
    JgCdToolsDimAttr = saved_[2];
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // Looks the index up anew on each call and gives null when that fails. The class is not checked,
  // so the caller must pass an index of this kind.
  JsCdDmat* Rec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<JsCdDmat*>(h.obj->record) : nullptr;
  }
  // The live objects of the active bin among the first hundred indices.
  int Live() {
    int n = 0;
    for (int i = 1; i <= 100; ++i) n += OmBinObjClassIdx(doc->activeBin, i) != kOmNoClass;
    return n;
  }
  JsObjDoc* doc = nullptr;
  JsDimAttr saved_[3];
};

TEST_F(Dmat, EachKindTakesItsSuffixAndItsAttributes) {
  struct Case {
    int kind;
    const char* name;
    std::string stored;
    const char* prefix;
  };
  // Forty characters are too long for either suffix, so the name is cut and the suffix stays
  // whole: 26 + 5 for "@DMAT" and 21 + 10 for "@TOOLSDMAT" both come to 31.
  const std::string c40(40, 'x');
  const Case cases[] = {
      {kCdDmatPlain, "Part1", "Part1@DMAT", "plain"},
      {kCdDmatPmi, "Part1", "Part1@PMIDMAT", "pmi"},
      {kCdDmatTools, "Part1", "Part1@TOOLSDMAT", "tools"},
      {kCdDmatPlain, nullptr, "@DMAT", "plain"},
      {kCdDmatPlain, c40.c_str(), std::string(26, 'x') + "@DMAT", "plain"},
      {kCdDmatTools, c40.c_str(), std::string(21, 'x') + "@TOOLSDMAT", "tools"},
  };
  for (const Case& c : cases) {
    int idx = -1;
    ASSERT_EQ(CdDmatCreateGlobal(c.kind, c.name, &idx), 0) << c.stored;
    const JsCdDmat* r = Rec(idx);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::string(r->name), c.stored);
    EXPECT_EQ(r->name2[0], '\0');
    EXPECT_EQ(std::string(r->at.prefix), c.prefix);
    JsObjHandle h{idx, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    EXPECT_EQ(h.obj->classId, kCdDmatClass);
    EXPECT_EQ(h.obj->size, static_cast<int>(sizeof(JsCdDmat)));
  }
}

TEST_F(Dmat, AnUnknownKindIsRefusedAndAddsNothing) {
  for (int kind : {-1, 3}) {
    // Starts at a value other than -1, so the check below proves that the refused call wrote it.
    int idx = 5;
    EXPECT_EQ(CdDmatCreateGlobal(kind, "p", &idx), 1) << kind;
    EXPECT_EQ(idx, -1);
  }
  EXPECT_EQ(Live(), 0);
}

TEST_F(Dmat, GetAndSetCheckTheClass) {
  JsDimAttr at{};
  std::strcpy(at.suffix, "mm");
  int idx = -1;
  ASSERT_EQ(CdDmatCreate("d", "second", &at, &idx), 0);
  EXPECT_EQ(std::string(Rec(idx)->name2), "second");
  JsObjHandle h{idx, nullptr, 0};
  JsDimAttr got{};
  ASSERT_EQ(CdDmatGet(&h, &got), 0);
  EXPECT_EQ(std::string(got.suffix), "mm");
  std::strcpy(at.suffix, "in");
  ASSERT_EQ(CdDmatSet(&h, &at), 0);
  ASSERT_EQ(CdDmatGet(&h, &got), 0);
  EXPECT_EQ(std::string(got.suffix), "in");
  // An object of another class.
  int32_t word = 0;
  JsOmAddHead head{};
  head.record = &word;
  head.reqIdx = -1;
  head.size = sizeof word;
  head.classWord = OmClassWord(475, 0);
  int other = -1;
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &other), 0);
  JsObjHandle o{other, nullptr, 0};
  // A marker: the refused read must leave the caller's attributes as they were.
  std::strcpy(got.suffix, "kept");
  EXPECT_EQ(CdDmatGet(&o, &got), 1);
  EXPECT_EQ(std::string(got.suffix), "kept");
  EXPECT_EQ(CdDmatSet(&o, &at), 1);
  EXPECT_EQ(CdDmatGet(nullptr, &got), 1);
}

TEST_F(Dmat, AnAddThatRunsOutOfMemoryAddsNothing) {
  bool failed = false;
  // Each round lets the failure come one allocation later, until the call gets through and the
  // loop ends.
  for (long n = 1; n < 50; ++n) {
    const int before = Live();
    JkMemTestFailAt(n);
    int idx = 7;
    const int st = CdDmatCreateGlobal(kCdDmatPlain, "p", &idx);
    // Switched off before the checks, so that their own look-ups cannot fail.
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(std::string(Rec(idx)->name), "p@DMAT");
      break;
    }
    failed = true;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(Live(), before) << n;
  }
  // Without one failed round the loop would have proved nothing.
  EXPECT_TRUE(failed);
}

}  // namespace
