// The dump lines, read back from the stream of their context.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "OmTestAdd.h"
#include "common/DbCallbacks.h"
#include "settings/SettingsHooks.h"
#include "common/DbMsg.h"
#include "common/JsAttr.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "core/JsGeom.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"
#include "settings/CdUnit.h"
#include "startup/DbInit.h"

namespace {

// Expected texts are looked up by message number, so the tests check which message is printed and
// not its wording.
std::string M(int n) { return JkMsg(JkDbMsgID(), n); }

// The printers write to the stream whose pointer sits in arg1 of the context. Each test gets a
// temporary file there, calls printers and reads the text back through Out or Take. The unit and
// the callback table are globals, so they are restored after each test.
class CdPrt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  static void TearDownTestSuite() { JkDbExit(); }
  void SetUp() override {
    ASSERT_EQ(CdCfSetLin(1), 0);
    f_ = std::tmpfile();
    ASSERT_NE(f_, nullptr);
    JsObjMsgInit(&ctx_, 1);
    ctx_.arg1 = reinterpret_cast<uintptr_t>(f_);
    // The depth counts down from 250, the top level without indentation, so a smaller number means
    // a deeper line.
    ctx_.depth = 249;  // one level: two blanks
    saved_ = JgDbPrtCalls;
  }
  void TearDown() override {
    std::fclose(f_);
    JgDbPrtCalls = saved_;
    CdCfSetLin(1);
  }
  // C requires a flush or a reposition when a stream turns from writing to reading, and again on
  // the way back. The text stays in the file, and later output would overwrite it from the start;
  // a test that prints in several steps uses Take.
  std::string Out() {
    std::fflush(f_);
    std::rewind(f_);
    std::string s;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), f_)) > 0) s.append(buf, n);
    std::rewind(f_);
    return s;
  }
  std::string Take() {
    std::string s = Out();
    std::fclose(f_);
    f_ = std::tmpfile();
    // The context still holds the closed stream, so it must be pointed at the new one before the
    // next print.
    ctx_.arg1 = reinterpret_cast<uintptr_t>(f_);
    return s;
  }
  FILE* f_ = nullptr;
  JsObjMsg ctx_{};
  JsDbPrtCalls saved_{};
};

}  // namespace

TEST_F(CdPrt, PlainLinesAreIndentedByTheDepth) {
  const uint8_t rgb[3] = {255, 0, 7};
  const double p[3] = {25.4, 50.8, 0.5};
  const float pf[3] = {25.4f, 0.0f, 1.0f};  // 25.4f is a little below 25.4
  CdPrtLine(&ctx_, "x");
  CdPrtText(&ctx_, "a", "b");
  CdPrtText2(&ctx_, "a", "b", "c");
  CdPrtName(&ctx_, "n", "v");
  CdPrtInt(&ctx_, "i", -3);
  CdPrtInt2(&ctx_, "i", 1, 2);
  CdPrtInt3(&ctx_, rgb, "rgb");
  CdPrtIdx(&ctx_, "idx", 7);
  CdPrtIdx2(&ctx_, "a", "b", 7);
  CdPrtIdx3(&ctx_, "a", 1, 2);
  CdPrtNameEqInt(&ctx_, "a", "b", "c", 4);
  CdPrtVal(&ctx_, "v", 0.1);
  CdPrtAng(&ctx_, "ang", 90.0);
  CdPrtPnt2(&ctx_, p, "p");
  CdPrtPnt3(&ctx_, p, "p");
  CdPrtStrUnit(&ctx_, "s", "12", "mm");
  // A unit that is blank or null drops the square brackets as well.
  CdPrtStrUnit(&ctx_, "s", "12", "  ");
  CdPrtStrUnit(&ctx_, "s", "12", nullptr);
  // From here on the unit is the inch. The printers called below divide by 25.4: 50.8 prints as 2
  // and 0.5 as 0.0196850393701. The calls above printed the stored numbers as they are.
  ASSERT_EQ(CdCfSetLin(4), 0);
  CdPrtValUnit(&ctx_, "len", 25.4);
  CdPrtPnt2Unit(&ctx_, p, "p");
  CdPrtPnt3Unit(&ctx_, p, "p");
  CdPrtPnt3f(&ctx_, pf, "pf");
  CdPrtNewLine(&ctx_);
  EXPECT_EQ(Out(),
            "  x\n  a : b\n  a b : c\n  n = v\n  i : -3\n  i : 1, 2\n  rgb: 255, 0, 7\n  idx = 7\n"
            "  a b = 7\n  a 1 = 2\n  a b c = 4\n  v :          0.1\n  ang :           90 (deg)\n"
            "  p :         25.4,         50.8\n  p :         25.4,         50.8,          0.5\n"
            "  s = 12 [mm]\n  s = 12\n  s = 12\n  len :            1 (in)\n"
            "  p :            1,            2 (in)\n"
            "  p :            1,            2, 0.0196850393701 (in)\n"
            "  pf : 0.999999984982,            0, 0.0393700787402 (in)\n\n");
  // A null text is refused with 1.
  EXPECT_EQ(CdPrtText(&ctx_, nullptr, "b"), 1);
}

// The value is divided by 1024 only while it is above 1024, so exactly 1024 bytes keep no suffix
// and 1536 become 1.50KB. Terabytes are the last step, which leaves 2048 of them undivided.
TEST_F(CdPrt, MemorySizesStopAtTerabytes) {
  struct Case {
    double bytes;
    const char* text;
  } cases[] = {{1024.0, "m : 1024.00\n"},
               {1536.0, "m : 1.50KB\n"},
               {3.0 * 1024 * 1024, "m : 3.00MB\n"},
               {2048.0 * 1024 * 1024 * 1024 * 1024, "m : 2048.00TB\n"}};
  ctx_.depth = 250;
  for (const Case& c : cases) {
    CdPrtMemSize(&ctx_, "m", c.bytes);
    EXPECT_EQ(Take(), c.text);
  }
}

TEST_F(CdPrt, XformCleansEntriesAndShowsTheTranslationInTheUnit) {
  // Held by rows with the translation at positions 3, 7 and 11, so 25.4 and 50.8 come out as xt=1
  // and zt=2 in inches. The array must be writable, because the printer stores its cleaned entries
  // back: 1.0000000001 becomes 1.
  double m[16] = {1.0000000001, -1e-9, 0, 25.4, 0, 1, 0, 0, 0, 0, -1, 50.8, 0, 0, 0, 1};
  ctx_.depth = 250;
  ASSERT_EQ(CdCfSetLin(4), 0);
  CdPrtXform(&ctx_, m);
  EXPECT_EQ(m[0], 1.0);
  EXPECT_EQ(m[1], 1e-9);
  // The columns are as wide as the longest entry, here the five characters of 1e-09, plus two
  // blanks. The matrix test below has one-character entries and so gets narrower columns.
  EXPECT_EQ(Out(),
            "xx=1      yx=1e-09  zx=0      xt=1 (in)\n"
            "xy=0      yy=1      zy=0      yt=0 (in)\n"
            "xz=0      yz=0      zz=-1     zt=2 (in)\n"
            "0      0      0      1    \n");
}

TEST_F(CdPrt, MatrixGoesThroughItsTransform) {
  JsMat3 mat = JgIdentMat3;
  // The copy of the identity brings its flag along; it is cleared because the translation of 5
  // makes this a different matrix.
  mat.ident = 0;
  mat.m[0][3] = 5.0;
  ctx_.depth = 250;
  CdPrtMat(&ctx_, &mat);
  EXPECT_EQ(Out(),
            "xx=1  yx=0  zx=0  xt=5 (mm)\nxy=0  yy=1  zy=0  yt=0 (mm)\nxz=0  yz=0  zz=1  zt=0 (mm)\n"
            "0  0  0  1\n");
}

TEST_F(CdPrt, WireAttributes) {
  ctx_.depth = 250;
  // The colour 5 prints a message text, 253 its number with a keyword, and 69 its number with the
  // name of its base colour. The last field selects the closing message: 0 gives 748, 1 gives 749
  // and 0xFF gives 747.
  JsWireAt w{5, 0, 2, 0};
  CdPrtWireAt(&ctx_, &w);
  EXPECT_EQ(Take(),
            M(2) + ": " + M(801) + "\n" + M(3) + ": 0  _________\n" + M(4) + ": 2\n" + M(66) + ": " + M(748) + "\n");
  w = JsWireAt{253, 7, 255, 0xFF};
  CdPrtWireAt(&ctx_, &w);
  EXPECT_EQ(Take(), M(2) + ": 253 = by layer\n" + M(3) + ": 7 (" + M(1458) + ")\n" + M(4) + ": 255 (" + M(1909) +
                        ")\n" + M(66) + ": " + M(747) + "\n");
  // 32 * 2 + 5 = 69: the base colour is the remainder by 32, so 69 is named after colour 5, while
  // the number printed is the full 69.
  w = JsWireAt{32 * 2 + 5, 254, 1, 1};
  CdPrtWireAt(&ctx_, &w);
  EXPECT_EQ(Take(), M(2) + ": 69 = med-blue\n" + M(3) + ": 254 (" + M(1909) + ")\n" + M(4) + ": 1\n" + M(66) + ": " +
                        M(749) + "\n");
}

TEST_F(CdPrt, WireColourWithAStatusNamesItsBaseColour) {
  ctx_.depth = 250;
  JsWireAt w{69, 4, 1, 0};
  CdPrtWireAt(&ctx_, &w);
  EXPECT_EQ(Take(),
            M(2) + ": 69 = med-blue\n" + M(3) + ": 4  _ ... _ ... _\n" + M(4) + ": 1\n" + M(66) + ": " + M(748) + "\n");
  // The name has to be found without an error about a missing service in the log.
  EXPECT_FALSE(JkErrIsLogged(JkDbErrID(), kDbErrNoService));
}

TEST_F(CdPrt, FixedLabels) {
  ctx_.depth = 250;
  // Three pairs of lower and upper limit, one per axis. CdPrtLim2 reads the first two pairs,
  // CdPrtLim3 all of them.
  const double lim[6] = {0, 25.4, -25.4, 50.8, 1, 2};
  CdPrtLim2(&ctx_, lim);
  EXPECT_EQ(Take(),
            M(19) + "=0                " + M(20) + "=25.4\n" + M(21) + "=-25.4            " + M(22) + "=50.8\n");
  ASSERT_EQ(CdCfSetLin(4), 0);
  CdPrtLim3(&ctx_, lim);
  EXPECT_EQ(Take(), M(19) + "=0                " + M(20) + "=1  (in)\n" + M(21) + "=-1               " + M(22) +
                        "=2  (in)\n" + M(23) + "=0.03937          " + M(24) + "=0.0787402  (in)\n");
  // Passes the third pair alone. The inch is still set, yet 1 and 2 are printed unconverted and
  // without a unit.
  CdPrtLim1(&ctx_, lim + 4);
  EXPECT_EQ(Take(), M(41) + "=1                " + M(42) + "=2\n");
  CdPrtHeader(&ctx_, "Part", 89);
  EXPECT_EQ(Take(), "Part (89)\n(" + M(1359) + ")\n\n");
  const int v[3] = {23, 0, 1};
  CdPrtVersion(&ctx_, v);
  EXPECT_EQ(Take(), M(545) + " = 23.0.1\n");
  CdPrtNameVal(&ctx_, 12);
  EXPECT_EQ(Take(), M(51) + " = " + M(1619) + "\n");
  struct StrCase {
    int kind, msg;
  } strs[] = {{1, 142}, {15, 148}, {22, 147}, {32, 756}, {4, 349}};
  for (const StrCase& s : strs) {
    CdPrtStr(&ctx_, s.kind);
    EXPECT_EQ(Take(), M(757) + " : " + M(s.msg) + "\n") << s.kind;
  }
  ctx_.depth = 248;  // these two are not indented
  CdPrtMsgPair(&ctx_, "on", 3);
  CdPrtMsgFlag(&ctx_, -3);
  CdPrtMsgFlag(&ctx_, -1);
  EXPECT_EQ(Take(), "on: " + M(2440) + "\n" + M(66) + ": " + M(2524) + "\n" + M(66) + ": " + M(747) + "\n");
  ctx_.depth = 250;
  CdPrtSection(&ctx_, "T", 1, -2, 3, 4);
  EXPECT_EQ(Take(),
            "T\n--------------------\n" + M(26) + "\n" + M(755) + " : -2\n" + M(754) + " : 3\n" + M(753) + " : 4\n\n");
}

TEST_F(CdPrt, LabelsPrintTheirWordsAndNothingWhenEmpty) {
  ctx_.depth = 250;
  // A label is a list of words ended by 0. One that starts with 0 is empty, and all three printers
  // then write nothing, not even the heading.
  const int empty[1] = {0};
  CdPrtLbl(empty, &ctx_);
  CdPrtIdxList(empty, &ctx_);
  CdPrtLblList(&ctx_, empty);
  EXPECT_EQ(Take(), "");
  const int words[3] = {-7, 12, 0};
  CdPrtIdxList(words, &ctx_);
  EXPECT_EQ(Take(), "\n" + M(882) + "\n[0] = -7\n[1] = 12\n\n\n");
  // The readable form of a label comes from this callback, which hands out a heap copy made with
  // JkStrDup. Having no captures, the lambda fits a plain function pointer; TearDown puts the old
  // table back.
  JgDbPrtCalls.lblPrintNice = [](const int*, char** text) {
    *text = JkStrDup("nice");
    return 0;
  };
  CdPrtLblList(&ctx_, words);
  EXPECT_EQ(Take(), "\n" + M(882) + "\n[0] = -7\n[1] = 12\n\n\n" + M(883) + "nice\n");
  // CdPrtLbl puts the words on one line, while CdPrtLblList gives each its index; both close with
  // the callback's text.
  CdPrtLbl(words, &ctx_);
  EXPECT_EQ(Take(), "\n" + M(882) + "\n-7 12\n\n" + M(883) + "nice\n");
}

TEST_F(CdPrt, ListsComeLineByLineBehindTheTitle) {
  const double p[4] = {1, 2, 3, 4};
  CdPrtTokLines(&ctx_, "pts", 0, 2, 2, p);
  EXPECT_EQ(Take(), "  pts\n  { (1, 2),\n    (3, 4) }\n");
  // A null title drops the title line, but the list keeps the indentation of the depth.
  CdPrtTokLines2(&ctx_, nullptr, 80, 4, p);
  EXPECT_EQ(Take(), "  { 1, 2, 3, 4 }\n");
}

// Without a context there is no depth and no stream to read, so the lines start at the margin and
// go to standard output, captured here in place of the temporary file.
TEST_F(CdPrt, ANullContextWritesToStandardOutputAtTopLevel) {
  ::testing::internal::CaptureStdout();
  CdPrtInt(nullptr, "n", 5);
  CdPrtClass(nullptr, "Cls", 9);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "n : 5\nCls (9)\n");
}

TEST_F(CdPrt, SurfaceAttributes) {
  ctx_.depth = 250;
  // Everything starts at 0. Both colours are printed even where their parts are 0, but of the
  // properties only the one set to 40 gets a line.
  JsSurfAt s{};
  std::strcpy(s.name, "Steel");
  s.prop[3] = 40;
  s.front[0] = 10;
  s.front[1] = 20;
  s.front[2] = 30;
  s.back[2] = 255;
  CdPrtSurfAt(&ctx_, &s);
  EXPECT_EQ(Take(), "Steel\n" + M(85) + ": 10, 20, 30\n" + M(86) + ": 0, 0, 255\n" + M(90) + " : 40\n");
  CdPrtNameVal(&ctx_, 13);
  EXPECT_EQ(Take(), M(51) + " = " + M(1620) + "\n");
}

TEST_F(CdPrt, ObjectsAndGroupsOfADocument) {
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JsObjDoc* before = JgOm;
  // CdPrtGrp is given only an index and finds the group through the current document, so the
  // test's own document has to be current while it prints.
  JgOm = doc;
  ctx_.depth = 250;
  int32_t rec = 0;
  JsOmAddHead head = TestAddHead(&rec, sizeof(rec), OmClassWord(3, 1));
  int a = -1, b = -1;
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &a), 0);
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &b), 0);
  JsObjHandle grp{};
  ASSERT_EQ(OmDocHeadCreate(doc, doc->activeBin, 0, 0, &grp.idx), 0);
  ASSERT_EQ(OmGrpAppend(grp.idx, a), 0);
  ASSERT_EQ(OmGrpAppend(grp.idx, b), 0);
  // The expected count is asked of the group itself, so the check does not fix how the manager
  // counts members.
  int count = 0;
  ASSERT_EQ(OmGrpCntIdx(grp.idx, &count), 0);
  CdPrtGrp(&ctx_, grp.idx, 0, "G");
  EXPECT_EQ(Take(), "G (" + std::to_string(grp.idx) + ")\n   " + M(440) + " = " + std::to_string(count) + "\n");
  int* members = nullptr;
  int n = 0;
  ASSERT_EQ(OmDocGrpList(doc, nullptr, grp.idx, &n, &members), 0);
  std::string listed = "   " + M(440) + " = " + std::to_string(n) + "\n";
  for (int i = 0; i < n; ++i) listed += "   [" + std::to_string(i) + "] = " + std::to_string(members[i]) + "\n";
  // The member list was allocated for the caller, who has to free it. Its numbers are already in
  // the expected text.
  JkMemFree(&members);
  // With 1 as the third argument the members follow the count. The null title drops the heading,
  // while the lines below keep their three blanks.
  CdPrtGrp(&ctx_, grp.idx, 1, nullptr);
  EXPECT_EQ(Take(), listed);
  CdPrtGrp(&ctx_, 9999, 0, nullptr);  // a failed query prints nothing
  EXPECT_EQ(Take(), "");
  JsObjHandle h{a, nullptr, 0};
  // The handle holds only an index until it is updated; the printer needs the object behind it to
  // show the class name and the 1 given to OmClassWord.
  ASSERT_EQ(OmUpdHandle(&h), 0);
  CdPrtIdxVal(&ctx_, &h);
  EXPECT_EQ(Take(), std::string(OmClassName(3)) + " (1) = " + std::to_string(a) + "\n");
  // Restored before the document is freed, so that JgOm never points to a freed document.
  JgOm = before;
  OmDocFree(&doc);
}
