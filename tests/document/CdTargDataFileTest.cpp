// Target data through the object file: the current form round-trips, an
// old revision is upgraded on load, a form of an unknown size stays as
// stored and cannot be fetched; fetching creates the record once.
#include <cstring>
#include <vector>

#include "DocFixture.h"
#include "DumpText.h"
#include "access/CdTarg.h"
#include "core/JkMem.h"
#include "document/CdTargData.h"
#include "core/JkMsg.h"
#include "om/OmFile.h"
#include "om/OmMsg.h"

#include <cstdio>
#include <string>
#include "om/OmObj.h"

namespace doctest {
namespace {

// Stores target data records as raw bytes or through the active document, sends them through a bin
// file, and checks what the fetch calls and the dump make of them. The fixture binds "old_forms"
// at slot 4; AddRaw puts bytes of any size and revision there, and SaveAndLoad returns a second
// bin read from the file, which the caller has to close. The later tests work on the active
// document's own record, reached through JgTargObj.
class TargFile : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    doc = Activate("doc_targ");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(OmBinSetTarget("old_forms", 4, 0), 0);
    bin = doc->bins[4];
  }
  int AddRaw(const std::vector<uint8_t>& bytes, int revision) {
    // AddRecord takes a pointer to non-const data, hence the cast.
    const int idx = AddRecord(doc, bin, const_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()),
                              kCdTargDataClass, revision);
    // An ASSERT would not compile in a function that returns a value, so a failure is only
    // recorded and the index is still returned.
    EXPECT_GE(idx, 1);
    return idx;
  }
  JsObjBin* SaveAndLoad() {
    const std::string p = dir + "/old_forms.tvom";
    std::strcpy(bin->path, p.c_str());
    bin->tempPath[0] = '\0';
    EXPECT_EQ(OmBinSave(0, bin, 0), 0);
    // The bin save leaves its output under tempPath. Moving it to the final path is up to the
    // caller, and tempPath is then cleared because that file is gone.
    EXPECT_EQ(std::rename(bin->tempPath, p.c_str()), 0);
    bin->tempPath[0] = '\0';
    JsObjBin* back = nullptr;
    EXPECT_EQ(OmBinLoad(p.c_str(), "old_forms_back", &back), 0);
    return back;
  }
  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
};

// Builds a revision 0 record byte by byte. The caller gives the offset of the first matrix, and
// the second follows 104 bytes later. In both sizes used the matrices fill the end: 1104 - 896 and
// 1096 - 888 are both 208.
std::vector<uint8_t> Rev0(int size, int mat) {
  std::vector<uint8_t> b(static_cast<size_t>(size), 0);
  // Seven bytes leave out the closing NUL; the zero-filled buffer supplies it.
  std::memcpy(b.data(), "old_bin", 7);
  const uint16_t cls = 90;
  std::memcpy(b.data() + 868, &cls, 2);
  JsMat3 m = JgIdentMat3;
  m.m[0][3] = 3.0;
  std::memcpy(b.data() + mat, &m, sizeof(m));
  std::memcpy(b.data() + mat + 104, &JgIdentMat3, sizeof(m));
  return b;
}

TEST_F(TargFile, OldRevisionsAreUpgradedOnLoad) {
  // The two old sizes differ by the 8 bytes in front of the matrices. With the wrong offset the
  // 3.0 would not turn up in its element.
  const int a = AddRaw(Rev0(1104, 896), 0);
  const int b = AddRaw(Rev0(1096, 888), 0);
  JsObjBin* back = SaveAndLoad();
  ASSERT_NE(back, nullptr);
  for (int idx : {a, b}) {
    JsTargObj* t = nullptr;
    ASSERT_EQ(CdTargDataGet(back, idx, &t), 0) << idx;
    EXPECT_STREQ(t->fileName, "old_bin");
    EXPECT_EQ(t->cls, 90);
    EXPECT_EQ(t->mat.m[0][3], 3.0);
    EXPECT_EQ(std::memcmp(&t->inv, &JgIdentMat3, sizeof(JsMat3)), 0);
  }
  OmBinClose(&back);
}

TEST_F(TargFile, AFormOfAnUnknownSizeStaysAsStoredAndIsNotFetched) {
  // 1200 bytes is neither of the two old sizes, so the load has no rule for upgrading it.
  std::vector<uint8_t> odd(1200, 0x5A);
  const int idx = AddRaw(odd, 0);
  JsObjBin* back = SaveAndLoad();
  ASSERT_NE(back, nullptr);
  JsTargObj* t = nullptr;
  EXPECT_EQ(CdTargDataGet(back, idx, &t), 1);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(back, idx, &h), 0);
  // The fetch is refused, yet the object is still there with its size, revision and every byte, so
  // nothing from the file is lost.
  EXPECT_EQ(h.obj->size, 1200);
  EXPECT_EQ(h.obj->revision, 0);
  EXPECT_EQ(std::memcmp(h.obj->record, odd.data(), odd.size()), 0);
  OmBinClose(&back);
}

TEST_F(TargFile, FetchingMakesTheRecordOnceWithIdentityMatrices) {
  JsTargObj* first = nullptr;
  ASSERT_EQ(CdTargDataFetch(doc, &first), 0);
  JsTargObj* again = nullptr;
  ASSERT_EQ(CdTargDataFetch(doc, &again), 0);
  // The same pointer shows that the second fetch found the record and did not make another.
  EXPECT_EQ(first, again);
  EXPECT_EQ(std::memcmp(&first->mat, &JgIdentMat3, sizeof(JsMat3)), 0);
  EXPECT_EQ(doc->undoOn, 0);
  char name[256] = "x";
  std::strcpy(first->fileName, "named");
  // The first argument picks the bin: 2 gives the target's file name, and 3 has no name here and
  // gives 1.
  EXPECT_EQ(CdTargDataBin(2, name), 0);
  EXPECT_STREQ(name, "named");
  EXPECT_EQ(CdTargDataBin(3, name), 1);
}

TEST_F(TargFile, ZeroingClearsTheRecordAndKeepsIdentityMatrices) {
  std::strcpy(JgTargObj->fileName, "gone");
  JgTargObj->mat.m[0][3] = 4.0;
  EXPECT_EQ(CdTargDataZero(), 0);
  EXPECT_STREQ(JgTargObj->fileName, "");
  // Clearing to plain zeros would leave matrices that map everything to the origin, so the
  // identity is put back after the clearing.
  EXPECT_EQ(std::memcmp(&JgTargObj->mat, &JgIdentMat3, sizeof(JsMat3)), 0);
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

TEST_F(TargFile, TheDumpNamesTheBinsAndTheTargetsClass) {
  std::strcpy(JgTargObj->fileName, "dumped_bin");
  std::strcpy(JgTargObj->rootName, "dumped_root");
  // Without a target class, message 9 below answers with the text of message 138.
  JgTargObj->cls = kCdTargNoClass;
  const std::string all = DumpOf(doc, 2, doc->bins[0]);
  EXPECT_NE(all.find(std::string(JkMsg(JkDbMsgID(), 182)) + " dumped_bin"), std::string::npos) << all;
  EXPECT_NE(all.find(std::string(JkMsg(JkDbMsgID(), 68)) + " dumped_root"), std::string::npos) << all;
  // The target data is object 2 of the document's first bin, the same object that is dumped above.
  JsObjHandle h{2, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(doc->bins[0], 2, &h), 0);
  JsObjMsg m;
  JsObjMsgInit(&m, 9);
  ASSERT_EQ(OmDocObjMsg(doc, doc->bins[0], &h, &m), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(m.arg2), JkMsg(JkDbMsgID(), 138));
}

TEST_F(TargFile, ADumpShowsANameThatFillsItsFieldWithoutReadingPastIt) {
  // A record loaded from a damaged file may fill either name to the last
  // byte with no NUL after it: the dump shows that field's 256 bytes and
  // stops there, before the field that follows it.
  const std::string full(sizeof JgTargObj->fileName, 'n');
  struct Case {
    // A pointer to member lets one loop body fill either name field.
    char (JsTargObj::*filled)[256];
    std::string file, root;  // the two name lines' texts
  };
  for (const Case& c :
       {Case{&JsTargObj::fileName, full, "dumped_root"}, Case{&JsTargObj::rootName, "dumped_bin", full}}) {
    // Both names are set anew in each round, because the round before has overwritten one of them
    // completely.
    std::strcpy(JgTargObj->fileName, "dumped_bin");
    std::strcpy(JgTargObj->rootName, "dumped_root");
    // All 256 bytes are filled, including the one that would hold the NUL.
    std::memset(JgTargObj->*c.filled, 'n', sizeof JgTargObj->fileName);
    JgTargObj->pathCount = 0x41414141;  // "AAAA" after the second name
    JgTargObj->cls = kCdTargNoClass;
    const std::vector<std::string> lines = DumpLines(DumpOf(doc, 2, doc->bins[0]));
    ASSERT_EQ(lines.size(), 4u) << c.file;
    // The whole line is compared, not searched, so even one character read beyond the field would
    // fail.
    EXPECT_EQ(lines[1], std::string(JkMsg(JkDbMsgID(), 182)) + " " + c.file);
    EXPECT_EQ(lines[2], std::string(JkMsg(JkDbMsgID(), 68)) + " " + c.root);
  }
}

}  // namespace
}  // namespace doctest
