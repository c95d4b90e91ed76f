// Names, proxies, name lists, roots; slots and bins.
#include <gtest/gtest.h>

#include <string>

#include "OmCoreFixture.h"
#include "om/OmBin.h"
#include "om/OmName.h"
#include "om/OmUndo.h"

using namespace omcore;

TEST_F(OmCoreTest, NamesHoldTextThroughTheBinTable) {
  JsOmName n{};
  ASSERT_EQ(OmNameCreate(doc, bin, &n, "Sketch1"), 0);
  EXPECT_STREQ(OmNameGet(&n), "Sketch1");
  EXPECT_EQ(OmNameEmpty(&n), 0);
  JsOmName copy{};
  ASSERT_EQ(OmNameCpy(&copy, &n), 0);
  ASSERT_EQ(OmNameModify(doc, bin, &n, "Sketch2"), 0);
  EXPECT_STREQ(OmNameGet(&copy), "Sketch1");  // a copy keeps its own text
  EXPECT_STREQ(OmNameGet(&n), "Sketch2");
  EXPECT_EQ(OmNameCmp(&n, &copy) > 0, true);
  ASSERT_EQ(OmNameSet(&n, "L%d", 12), 0);
  EXPECT_STREQ(OmNameGet(&n), "L12");
  ASSERT_EQ(OmNameSet(&n, "100%"), 0);  // plain text: no formatting
  EXPECT_STREQ(OmNameGet(&n), "100%");
  ASSERT_EQ(OmNameDel(&n), 0);
  EXPECT_EQ(OmNameEmpty(&n), 1);
  EXPECT_STREQ(OmNameGet(&n), "");
  JsOmName junk{12345, 0, 999, {}};  // names an id of no open bin
  EXPECT_STREQ(OmNameGet(&junk), "");
}

TEST_F(OmCoreTest, ProxyNamesWriteTheCallersBuffer) {
  char buf[256] = "";
  JsOmName p{};
  ASSERT_EQ(OmNameProxy(&p, buf, sizeof(buf)), 0);
  std::snprintf(OmNamePtr(&p, 0), OmNameCap(&p), "Arc%d", 3);
  EXPECT_STREQ(buf, "Arc3");
  EXPECT_STREQ(OmNameGet(&p), "Arc3");
  JsOmName stored{};
  ASSERT_EQ(OmNameCreate(doc, bin, &stored, ""), 0);
  ASSERT_EQ(OmNameCpy(&stored, &p), 0);
  buf[0] = 0;
  EXPECT_STREQ(OmNameGet(&stored), "Arc3");
  std::string tooLong(300, 'x');
  EXPECT_NE(OmNameSet(&p, tooLong.c_str()), 0);
  EXPECT_LT(std::strlen(buf), sizeof(buf));
}

TEST_F(OmCoreTest, NameListsAndRoots) {
  int env = -1;
  ASSERT_EQ(OmStringCreate("env text", 0, &env), 0);
  int entry = -1;
  EXPECT_NE(OmBinNameListGet(bin, "jk_cad_env", 10, &entry), 0);
  ASSERT_EQ(OmDocNameListIns(doc, bin, entry, "jk_cad_env", env, 10), 0);
  ASSERT_EQ(OmBinNameListGet(bin, "jk_cad_env", 10, &entry), 0);
  EXPECT_EQ(entry, env);
  int env2 = -1;
  ASSERT_EQ(OmStringCreate("newer", 0, &env2), 0);
  ASSERT_EQ(OmDocNameListSet(doc, bin, entry, "jk_cad_env", env2, 10), 0);
  ASSERT_EQ(OmBinNameListGet(bin, "jk_cad_env", 10, &entry), 0);
  EXPECT_EQ(entry, env2);

  int p1 = Add(kRec, {}), p2 = Add(kMsg, {});
  ASSERT_EQ(OmRootAdd("Part1", p1), 0);
  ASSERT_EQ(OmRootAdd("Part2", p2), 0);
  EXPECT_NE(OmRootAdd("Part1", p2), 0);
  EXPECT_EQ(OmRootGetIdx("Part2"), p2);
  EXPECT_EQ(OmRootCnt(), 2);
  EXPECT_EQ(OmRootCntClass2(kMsg), 1);
  EXPECT_EQ(OmBinNameListNth(bin, 2), p2);
  EXPECT_STREQ(OmDocObjNameIdx(doc, bin, p1), "Part1");
  ASSERT_EQ(OmRootMod2("Part1", "Body", p1), 0);
  JsObjHandle h{};
  ASSERT_EQ(OmBinRootGet(bin, "Body", &h), 0);
  EXPECT_EQ(h.idx, p1);
  int n = 0;
  char* names = nullptr;
  ASSERT_EQ(OmBinRootListGetAll(bin, &n, &names), 0);
  ASSERT_EQ(n, 2);
  EXPECT_STREQ(names, "Body");
  EXPECT_STREQ(names + 256, "Part2");
  JkMemFree(&names);
  OmNameListFilt([](JsObjBin* b, int idx) { return OmBinObjClassIdx(b, idx) == kMsg ? 1 : 0; });
  EXPECT_EQ(OmRootCnt(), 1);
  OmNameListFilt(nullptr);
  ASSERT_EQ(OmRootDel("Body"), 0);
  EXPECT_EQ(OmRootGetIdx("Body"), -1);

  // A name-list object.
  int nl = -1;
  ASSERT_EQ(OmDocNameListCreate(doc, bin, 0, -1, 8, &nl), 0);
  JsObjHandle lh{nl, nullptr, 0};
  ASSERT_EQ(OmDocNameListIns(doc, bin, &lh, "file-a", -1, 8), 0);
  int pos = -1;
  ASSERT_EQ(OmBinNameListGet(bin, &lh, "file-a", &pos), 0);
  EXPECT_NE(OmBinNameListGet(bin, &lh, "file-b", &pos), 0);
}

TEST_F(OmCoreTest, NamedRecordsSurviveRollBack) {
  struct NamedRec {
    JsOmName name;
  } r{};
  ASSERT_EQ(OmNameCreate(doc, bin, &r.name, "Before"), 0);
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  head.size = sizeof(r);
  head.classWord = OmClassWord(kRec, 0);
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  int pos = OmXnOpCnt();
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmDocObjTouch(doc, bin, &h), 0);
  auto* rec = static_cast<NamedRec*>(h.obj->record);
  ASSERT_EQ(OmNameModify(doc, bin, &rec->name, "After"), 0);
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_STREQ(OmNameGet(&static_cast<NamedRec*>(h.obj->record)->name), "Before");
}

TEST_F(OmCoreTest, SlotsBindAndActivateBins) {
  ASSERT_EQ(OmBinSetTarget("om-core-test-bin", 4, 0), 0);
  EXPECT_EQ(doc->activeSlot, 4);
  EXPECT_EQ(JgOmActiveVBOFile, -1);
  EXPECT_STREQ(OmActiveFile(), "om-core-test-bin");
  EXPECT_STREQ(OmFileName(4), "om-core-test-bin");
  JsObjBin* named = OmBinPtr("om-core-test-bin");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(OmBinIsMapped("om-core-test-bin"), 1);
  ASSERT_EQ(OmBinSetActive(0), 0);
  EXPECT_EQ(doc->activeBin, bin);
  EXPECT_NE(OmBinSetActive(3), 0);  // no bin there
  EXPECT_NE(OmBinSetActive(9), 0);
  EXPECT_EQ(doc->activeBin, bin);
  ASSERT_EQ(OmBinUnMap(named), 0);
  EXPECT_EQ(doc->bins[4], nullptr);
  EXPECT_EQ(OmBinPtr("om-core-test-bin"), nullptr);
  char part[256];
  ASSERT_EQ(OmPathName("/a/b/c.jk3", part), 0);
  EXPECT_STREQ(part, "c.jk3");
  ASSERT_EQ(OmPathDir("/a/b/c.jk3", part), 0);
  EXPECT_STREQ(part, "/a/b");
}
