// Text helpers: the layout record, the layout with the application's
// rewrite, and image items of display lists turned into file paths.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "FtrClassScope.h"
#include "OmTestAdd.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "base/Es.h"
#include "common/DbCallbacks.h"
#include "core/JkFile.h"
#include "access/AccessHooks.h"
#include "core/JkFnDef.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispTest.h"
#include "feature/CdEmbed.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "pick/CdEchoState.h"
#include "text/CdTxt.h"
#include "text/CdTxtEmbed.h"
#include "font/FontTestFonts.h"
#include "font/FontTextBuf.h"

namespace {

constexpr int kImageCls = 13;
constexpr int kOtherCls = 475;

// A text buffer from its items (the item count is added before them).
float* List(int items, const std::vector<float>& body) {
  float* f = nullptr;
  EXPECT_EQ(JkMemAlloc((body.size() + 1) * sizeof(float), &f), 0);
  f[0] = static_cast<float>(items);
  std::memcpy(f + 1, body.data(), body.size() * sizeof(float));
  return f;
}

// An image item: the path's bytes and their zero, then the box.
std::vector<float> Image(const std::string& text) {
  std::vector<float> v{28.0f, static_cast<float>(text.size() + 1)};
  for (char c : text) v.push_back(static_cast<float>(static_cast<signed char>(c)));
  v.push_back(0.0f);
  v.insert(v.end(), {0.5f, 1.5f, 2.5f, 3.5f});
  return v;
}

std::vector<float> Cat(std::initializer_list<std::vector<float>> parts) {
  std::vector<float> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// The words of a text buffer.
std::vector<float> Floats(const float* f) {
  int words = 0;
  EXPECT_EQ(fnTextBufWords(f, &words), 0);
  return std::vector<float>(f, f + words);
}

class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    EsTestReset();
    ASSERT_EQ(OmInit(), 0);
    JkErrTestClear();
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    std::strcpy(bin->name, "sheet1");
    doc->bins[kCdTargSlot] = bin;
    const unsigned char pixels[] = {'B', 'M', 1, 2, 3, 0xFF};
    JsOmAddHead head = TestAddHead(const_cast<unsigned char*>(pixels), sizeof pixels, OmClassWord(kImageCls, 0));
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &image), 0);
    int32_t word = 0;
    head = TestAddHead(&word, sizeof word, OmClassWord(kOtherCls, 0));
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &other), 0);
    Target(90, other);
    std::snprintf(savedTemp, sizeof savedTemp, "%s", JgPathTemp);
    // A folder of this test's own: the tests run as parallel processes and
    // each writes the same image file name.
    std::string pattern = ::testing::TempDir() + "txt-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    tmp = pattern;
    std::snprintf(JgPathTemp, sizeof JgPathTemp, "%s", tmp.c_str());
  }
  void TearDown() override {
    std::snprintf(JgPathTemp, sizeof JgPathTemp, "%s", savedTemp);
    if (!tmp.empty()) std::filesystem::remove_all(tmp);
    Halvern::Tarvo::Ap::Base::instance()->setFunction(149, static_cast<ApBaseFunc>(nullptr));
    JgTargObj = nullptr;
    JgOm = nullptr;
    OmDocFree(&doc);
    JgCdTxtFieldEval = 1;
    JgEchoIsActive = 0;
  }
  void Target(uint16_t cls, int idx) {
    targ = JsTargObj{};
    targ.cls = cls;
    targ.handle = {idx, nullptr, 0};
    JgTargObj = &targ;
  }
  std::string ImagePath() const { return tmp + "/thmsheet1-" + std::to_string(image) + ".bmp"; }

  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  int image = -1, other = -1;
  JsTargObj targ{};
  char savedTemp[1024] = "";
  std::string tmp;
};

TEST_F(Text, TheAttributeRecordIsFilledInFieldOrder) {
  JsFnTextAttr at;
  std::memset(&at, 0x5A, sizeof at);
  CdTxtAtInit(3.5f, 7.0f, 9.0f, &at);
  // The ten bytes before the fonts: 1, 0, 1, 0, 0, 0, 1, then bold, lines
  // and italic 0.
  const uint8_t head[10] = {1, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(std::memcmp(&at, head, sizeof head), 0);
  EXPECT_STREQ(at.font, JgFnDefName);
  EXPECT_STREQ(at.font2, JgFnDefName);
  EXPECT_EQ(at.fitMode, 0);
  const float run[11] = {0.0f, 1.0f, 0.25f, 3.5f, 0.0f, 1.25f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f};
  EXPECT_EQ(std::memcmp(&at.angle, run, sizeof run), 0);
  EXPECT_EQ(at.mapPoints, 0);
  EXPECT_EQ(at.arcRadius, 0.0f);
  EXPECT_EQ(at.scale, 1.0f);
  EXPECT_EQ(at.point1[0], 7.0f);
  EXPECT_EQ(at.point1[1], 9.0f);
  const float rest[11] = {};
  EXPECT_EQ(std::memcmp(at.point2, rest, sizeof rest), 0);
}

TEST_F(Text, AListWithoutImagesKeepsItsAddress) {
  float* l = List(3, {2, 0, 0, 1, 1, 3, 1, 5, 6, 28, 2, 'x', 0, 0, 0, 0, 0});
  const std::vector<float> before = Floats(l);
  float* was = l;
  ASSERT_EQ(CdTxtEmbedImage(&l), 0);
  EXPECT_EQ(l, was);
  EXPECT_EQ(Floats(l), before);
  JkMemFree(&l);
  float* none = nullptr;
  EXPECT_EQ(CdTxtEmbedImage(&none), 0);
}

// "|" and an image object: the path of its file; the items after it
// (types 4, 21 and 28) still read right, and the item count is what the
// walk follows, not the buffer's length.
TEST_F(Text, AnImageObjectItemBecomesItsTemporaryFilePath) {
  const std::vector<float> code4 = {4, 2, 1, 2, 10, 11, 20, 21, 22, 23};  // 1 + 2 + 2 * 3 operands
  const std::vector<float> code21 = {21, 5, 1, 30, 31};                   // 2 + 2 * 1
  const std::vector<float> plain = Image("x");
  const std::string ref = "|" + std::to_string(image);
  // A fifth image item lies beyond the item count: it stays as it is.
  const std::vector<float> beyond = Image(ref);
  float* l = List(4, Cat({Image(ref), code4, code21, plain, beyond}));
  ASSERT_EQ(CdTxtEmbedImage(&l), 0);
  const std::string path = ImagePath();
  const int m = static_cast<int>(path.size()) + 1;
  size_t bytes = 0;
  ASSERT_EQ(JkMemSize(l, &bytes), 0);
  const int words = static_cast<int>(bytes / sizeof(float));
  EXPECT_EQ(words, 1 + static_cast<int>(Cat({Image(ref), code4, code21, plain, beyond}).size()) -
                       static_cast<int>(ref.size()) - 1 + m);
  EXPECT_EQ(l[0], 4.0f);
  EXPECT_EQ(l[1], 28.0f);
  EXPECT_EQ(l[2], static_cast<float>(m));
  std::string got;
  for (int k = 0; k < m - 1; ++k) got.push_back(static_cast<char>(l[3 + k]));
  EXPECT_EQ(got, path);
  EXPECT_EQ(l[3 + m - 1], 0.0f);
  const std::vector<float> tail(l + 3 + m, l + words);
  EXPECT_EQ(tail, Cat({{0.5f, 1.5f, 2.5f, 3.5f}, code4, code21, plain, beyond}));
  // The file holds the image object's bytes but the last.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char buf[16];
  const size_t n = std::fread(buf, 1, sizeof buf, f);
  std::fclose(f);
  ASSERT_EQ(n, 5u);
  EXPECT_EQ(std::memcmp(buf, "BM\x01\x02\x03", 5), 0);
  JkMemFree(&l);
}

TEST_F(Text, AnItemNamingAnotherClassOrNoNumberStays) {
  for (const std::string& t :
       {"|" + std::to_string(other), std::string("|"), std::string("|12x"), std::string("|999")}) {
    float* l = List(1, Image(t));
    const std::vector<float> before = Floats(l);
    float* was = l;
    ASSERT_EQ(CdTxtEmbedImage(&l), 0) << t;
    EXPECT_EQ(l, was) << t;
    EXPECT_EQ(Floats(l), before) << t;
    JkMemFree(&l);
  }
}

TEST_F(Text, AListThatDoesNotHoldItsItemsFailsWithTheSlotRestored) {
  doc->activeSlot = 0;
  JsObjBin* const active = doc->activeBin;
  struct Case {
    const char* what;
    int items;
    std::vector<float> body;
  };
  const std::vector<Case> cases = {
      {"an item past the end", 2, {2, 0, 0, 0, 0}},
      {"data past the end", 1, {2, 0, 0}},
      {"a negative count", 1, {3, -1}},
      {"a type of no item", 1, {1, 0, 0}},
      {"an image text past the end", 1, {28, 40, 'a'}},
      {"an image text above 511", 1, Image(std::string(512, 'a'))},
  };
  for (const Case& c : cases) {
    float* l = List(c.items, c.body);
    EXPECT_EQ(CdTxtEmbedImage(&l), 1) << c.what;
    EXPECT_EQ(doc->activeSlot, 0) << c.what;
    EXPECT_EQ(doc->activeBin, active) << c.what;
    JkMemFree(&l);
  }
}

TEST_F(Text, AListThatCannotHoldItsItemsOrWithoutADocumentFailsLogged) {
  float* l = nullptr;
  ASSERT_EQ(JkMemAlloc(2 * sizeof(float), &l), 0);
  l[0] = 3.0f;  // three items in a buffer of two words
  l[1] = 2.0f;
  float* const was = l;
  JkErrTestClear();
  EXPECT_EQ(CdTxtEmbedImage(&l), 1);
  EXPECT_EQ(JkErrTestCount(), 1);
  EXPECT_EQ(l, was);
  EXPECT_EQ(l[0], 3.0f);
  EXPECT_EQ(l[1], 2.0f);
  auto* const om = JgOm;
  JgOm = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdTxtEmbedImage(&l), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
  JgOm = om;
  JkMemFree(&l);
}

TEST_F(Text, AnImageFileThatCannotBeOpenedRaises708WithThePath) {
  std::snprintf(JgPathTemp, sizeof JgPathTemp, "%s", (tmp + "/no/such/folder").c_str());
  float* l = List(1, Image("|" + std::to_string(image)));
  EXPECT_EQ(CdTxtEmbedImage(&l), 1);
  ASSERT_EQ(EsTestEntryCount(), 2);
  EsTestEntry e;
  ASSERT_EQ(EsTestGetEntry(0, &e), 0);
  EXPECT_EQ(e.detail, tmp + "/no/such/folder/thmsheet1-" + std::to_string(image) + ".bmp");
  JkMemFree(&l);
}

TEST_F(Text, AnEmbeddedFileIsWrittenToTheTemporaryFolderAndTakesItsPath) {
  FtrClassScope classes;
  // No embedded object of the name: the item takes an empty path.
  float* l = List(1, Image("*logo"));
  ASSERT_EQ(CdTxtEmbedImage(&l), 0);
  EXPECT_EQ(l[2], 1.0f);
  JkMemFree(&l);
  const char bytes[] = {'B', 'M', 7, 0, 9};
  int embed = -1;
  ASSERT_EQ(CdEmbedCreate("logo", bytes, sizeof bytes, &embed), 0);
  l = List(1, Image("*logo"));
  ASSERT_EQ(CdTxtEmbedImage(&l), 0);
  const std::string path = tmp + "/logo";
  EXPECT_EQ(l[2], static_cast<float>(path.size() + 1));
  long size = 0;
  void* written = JkMap(path.c_str(), &size);
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(size, static_cast<long>(sizeof bytes));
  EXPECT_EQ(std::memcmp(written, bytes, sizeof bytes), 0);
  JkUnMap(written);
  JkMemFree(&l);
}

void Rewrite149(char** text, int a, int b) {
  if (a != -1 || b != -1) return;
  char* fresh = nullptr;
  if (JkMemAlloc(4, &fresh) != 0) return;
  std::strcpy(fresh, "AB\n");
  JkMemFree(text);
  *text = fresh;
}

TEST_F(Text, TheApplicationMayRewriteTheTextBeforeLayout) {
  FnTestFonts fonts;
  JsFnTextAttr at;
  CdTxtAtInit(2.0f, 0.0f, 0.0f, &at);
  Halvern::Tarvo::Ap::Base::instance()->setFunction(149, &Rewrite149);
  float* l = nullptr;
  ASSERT_EQ(CdTxtCreateCopData(&at, "a much longer text", 0, &l), 0);
  ASSERT_NE(l, nullptr);
  // Two line items of the test font (10 units wide, 21 high, 7 deep at
  // 2/21 a unit), 1 + 0.25 x 2 apart; the text's two lines (2 high, 2/3
  // deep, 1.25 x 2 between them) stand above the start, the first at
  // 35/6 - 2.
  const std::vector<float> want = {2, 2,           0,           3.83333325f, 0.952380955f, 5.83333302f,
                                   2, 1.45238101f, 3.83333325f, 2.40476203f, 5.83333302f};
  EXPECT_EQ(Floats(l), want);
  JkMemFree(&l);
  // The box as x min, x max, y min, y max: the empty last line is its
  // cell, 2/3 below the start.
  double box[4];
  ASSERT_EQ(CdTxtBboxGet(&at, "ignored", 0, box), 0);
  EXPECT_EQ(std::vector<double>(box, box + 4), (std::vector<double>{0, 2.40476203f, -0.666666746f, 5.83333302f}));
  // The codes of a text leave the caller's record.
  Halvern::Tarvo::Ap::Base::instance()->setFunction(149, static_cast<ApBaseFunc>(nullptr));
  ASSERT_EQ(CdTxtCreateCopData(&at, "[JkHGT2x]A", 0, &l), 0);
  JkMemFree(&l);
  EXPECT_EQ(at.height, 2.0f);
}

TEST_F(Text, WithoutAFontTableTheLayoutFailsAndLeavesNothing) {
  FnNoFontTable none;
  JsFnTextAttr at;
  CdTxtAtInit(2.0f, 0.0f, 0.0f, &at);
  float* l = reinterpret_cast<float*>(&at);
  EXPECT_EQ(CdTxtCreateCopData(&at, "AB", 0, &l), 1);
  EXPECT_EQ(l, nullptr);
  double box[4] = {1, 2, 3, 4};
  EXPECT_EQ(CdTxtBboxGet(&at, "AB", 0, box), 1);
  EXPECT_EQ(std::vector<double>(box, box + 4), (std::vector<double>{0, 0, 0, 0}));
}

TEST_F(Text, FieldsAreEvaluatedOnASheetByTheSwitchAndOnASketchByTheEcho) {
  struct Case {
    uint16_t cls;
    int sw;
    int echo;
    int on;
  };
  for (const Case& c :
       {Case{90, 1, 0, 1}, Case{90, 0, 1, 0}, Case{70, 1, 0, 0}, Case{70, 0, 1, 1}, Case{89, 1, 1, 0}}) {
    Target(c.cls, other);
    JgCdTxtFieldEval = c.sw;
    JgEchoIsActive = c.echo;
    EXPECT_EQ(CdTxtFieldEvalOn(), c.on) << c.cls << " " << c.sw << " " << c.echo;
  }
}

}  // namespace
