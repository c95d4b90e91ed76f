// The constraint-status colour configuration writer and the hiding and
// showing of one object by its display mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/JsObjGenAt.h"
#include "sketch/CdClrCfg.h"
#include "sketch/CdHiDeHi.h"
#include "core/JkConfig.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "settings/CdClr.h"

namespace {

// The colours, show flags and configuration store are global, so each test begins by putting them
// into a known state.
class ColourConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    DiGlobalsReset();
    CdSkTableInit2();
    // The default of each of the eight statuses is read first and then installed as one set, which
    // replaces colours an earlier test left.
    int defaults[8];
    for (unsigned s = 0; s < 8; ++s) defaults[s] = CdC2GetStatusDefColor(s);
    CdC2SetStatusColor(defaults);
    JkConfigTestClear();
    JkErrTestClear();
  }
  void TearDown() override {
    DiGlobalsReset();
    CdSkTableInit2();
    JkConfigTestClear();
  }
  // What the writer writes in mode, and its answer.
  static std::string Written(int mode, int* answer) {
    FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    *answer = CdC2ColorCfgWrite(f, mode);
    std::string text;
    // The same stream is written and then read, and C requires a repositioning call between the
    // two. The character is kept in an int so that a byte of 255 is not taken for EOF.
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    return text;
  }
  // A failed lookup gives a marker text, so a key that was never set differs from one set to an
  // empty value.
  static std::string Config(const char* key) {
    char buf[64] = {};
    return JkConfigString(key, sizeof buf, buf) == 0 ? std::string(buf) : std::string("<unset>");
  }
};

TEST_F(ColourConfig, ModesOtherThanTwoAndFourWriteNothingAndAnswerTheMode) {
  for (int mode : {0, 1, 3, 5, -2}) {
    int answer = -100;
    EXPECT_EQ(Written(mode, &answer), "") << mode;
    EXPECT_EQ(answer, mode);
  }
  EXPECT_EQ(Config("K4.Ignored"), "<unset>");
  // Both null calls answer 1, so the log count is what tells them apart: mode 1 is answered before
  // the file is looked at, while mode 2 reports the null argument.
  EXPECT_EQ(CdC2ColorCfgWrite(nullptr, 1), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 0);
  EXPECT_EQ(CdC2ColorCfgWrite(nullptr, 2), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

TEST_F(ColourConfig, TheDefaultsAreWrittenStatusByStatus) {
  for (int mode : {2, 4}) {
    int answer = 0;
    const std::string text = Written(mode, &answer);
    const std::string last = "K4.Weak_dimensional_Clr = \"med-grey\"\n";
    // The answer is the length of the last line written, 37 characters here, and not that of the
    // whole text.
    EXPECT_EQ(answer, static_cast<int>(last.size())) << mode;
    const std::string head =
        "\n# Ignored show flag \nK4.Ignored = \"yes\"\n"
        "\n# Ignored color \nK4.Ignored_Clr = \"med-grey\"\n"
        "\n# Over_defined show flag \nK4.Over_defined = \"yes\"\n"
        "\n# Over_defined color \nK4.Over_defined_Clr = \"red\"\n";
    EXPECT_EQ(text.substr(0, head.size()), head) << mode;
    EXPECT_EQ(text.substr(text.size() - last.size()), last) << mode;
  }
  // The writer also stores each of these settings in the configuration, besides writing the text.
  // The store is not cleared between the two modes, so these checks see the state after both.
  const struct {
    const char* key;
    const char* value;
  } cases[] = {{"K4.Ignored", "yes"},
               {"K4.Ignored_Clr", "med-grey"},
               {"K4.Over_defined_Clr", "red"},
               {"K4.Inconsistent_Clr", "dark-magenta"},
               {"K4.Under_defined_Clr", "black"},
               {"K4.Unconstrained_Clr", "black"},
               {"K4.Unsolved_Clr", "yellow"},
               {"K4.Well_defined_Clr", "dark-blue"},
               {"K4.Weak_dimensional", "yes"},
               {"K4.Weak_dimensional_Clr", "med-grey"}};
  for (const auto& c : cases) EXPECT_EQ(Config(c.key), c.value) << c.key;
}

TEST_F(ColourConfig, HiddenStatusesAndInstalledColoursAreWritten) {
  // The zeros stand at positions 0, 2 and 7, and three statuses are expected to read "no" below. A
  // hidden status still gets its colour written.
  const int flags[8] = {0, 1, 0, 1, 1, 1, 1, 0};
  CdC2SetStatusShowFlags(flags);
  const int colours[8] = {1, 12, 6, 16, 3, 17, 8, 14};
  ASSERT_EQ(CdC2SetStatusColor(colours), 0);
  int answer = 0;
  const std::string text = Written(2, &answer);
  EXPECT_NE(text.find("\n# Unconstrained color \nK4.Unconstrained_Clr = \"brown\"\n"), std::string::npos);
  const struct {
    const char* key;
    const char* value;
  } cases[] = {{"K4.Ignored", "no"},
               {"K4.Ignored_Clr", "green"},
               {"K4.Over_defined_Clr", "rose"},
               {"K4.Inconsistent", "no"},
               {"K4.Unconstrained_Clr", "brown"},
               {"K4.Weak_dimensional", "no"},
               {"K4.Weak_dimensional_Clr", "light-grey"}};
  for (const auto& c : cases) EXPECT_EQ(Config(c.key), c.value) << c.key;
}

// ---- hiDeHiObj over a test class whose handlers keep the display mode
// and log every drawing pass.
constexpr int kCls = 300;
struct Probe {
  JsWireAt at;  // the record: a wire attribute
};
// The handlers are plain functions without access to the fixture, so they share these globals with
// it. With a null list Disp6 records nothing.
std::vector<int>* gPasses = nullptr;  // the draw operation of each display message
int gReadStatus = 0;                  // what a read answers
int gWriteStatus = 0;                 // what a write answers

// One method serves both directions, chosen by dir. An injected status returns before anything is
// copied, so a failed read fills in no wire and a failed write leaves the record as it was.
int Attr35(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  auto* r = static_cast<Probe*>(h->obj->record);
  if (g->dir == kJsObjGenAtRead) {
    if (gReadStatus != 0) return gReadStatus;
    g->wire = r->at;
    g->validWire = 1;
    return 0;
  }
  if (gWriteStatus != 0) return gWriteStatus;
  if (g->validWire) r->at = g->wire;
  return 0;
}

int Disp6(JsObjHandle*, JsObjMsg*) {
  if (gPasses) gPasses->push_back(YeDispPubVars::get(nullptr)->drawOp);
  return 0;
}

// The object lives in slot 4 while another bin is active, so the call under test has to reach it
// there and then put the active bin, slot and state back.
class HideShow : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    // hiDeHiObj is given just a mode and an index; the document is made known through this global.
    JgOm = doc;
    OmMethodSet(kCls, 35, Attr35);
    OmMethodSet(kCls, 6, Disp6);
    // The input bin in slot 4, with the object; slot 0 stays active.
    home = doc->activeBin;
    ASSERT_EQ(OmBinSetTarget("input", 4, 0), 0);
    ASSERT_NE(doc->bins[4], nullptr);
    // The colour is 3 and the last byte, which holds the display mode, starts at 0.
    Probe p{{3, 1, 1, 0}};
    JsOmAddHead head = TestAddHead(&p, sizeof p, OmClassWord(kCls, 0));
    ASSERT_EQ(OmDocObjAdd(doc, doc->bins[4], &head, &obj), 0);
    doc->activeBin = home;
    doc->activeSlot = 0;
    // An arbitrary value that ExpectRestored looks for after the call.
    doc->state = 77;
    gPasses = &passes;
    gReadStatus = gWriteStatus = 0;
    JkErrTestClear();
  }
  void TearDown() override {
    gPasses = nullptr;
    gReadStatus = gWriteStatus = 0;
    OmMethodSet(kCls, 35, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kCls, 6, static_cast<JfOmMethodFn>(nullptr));
    // The bin is taken out of the document before it is closed, so that OmDocFree does not meet a
    // closed bin in slot 4.
    JsObjBin* input = doc->bins[4];
    doc->bins[4] = nullptr;
    doc->activeBin = home;
    OmBinClose(&input);
    JgOm = nullptr;
    OmDocFree(&doc);
    DiTestReset();
  }
  // The index is resolved in the active bin, so the input bin is made active for the lookup. The
  // old one is put back even if the lookup fails, which keeps Rec from disturbing ExpectRestored.
  Probe* Rec() {
    JsObjHandle h{obj, nullptr, 0};
    JsObjBin* saved = doc->activeBin;
    doc->activeBin = doc->bins[4];
    const int st = OmUpdHandle(&h);
    doc->activeBin = saved;
    return st == 0 ? static_cast<Probe*>(h.obj->record) : nullptr;
  }
  void ExpectRestored() {
    EXPECT_EQ(doc->activeBin, home);
    EXPECT_EQ(doc->activeSlot, 0);
    EXPECT_EQ(doc->state, 77);
    EXPECT_EQ(JgOmActiveVBOFile, -1);
  }
  JsObjDoc* doc = nullptr;
  JsObjBin* home = nullptr;
  int obj = -1;
  std::vector<int> passes;
};

TEST_F(HideShow, AChangedModeErasesStoresAndDrawsAgain) {
  const struct {
    // The mode is stored as an unsigned byte, so -3 becomes 256 - 3 = 253. The order matters: the
    // stored mode goes from 0 to -1, -3, 0 and 5, so each call is a real change. A repeated mode
    // would give no passes.
    int mode;
    uint8_t stored;
  } cases[] = {{-1, 255}, {-3, 253}, {0, 0}, {5, 5}};
  for (const auto& c : cases) {
    passes.clear();
    EXPECT_EQ(hiDeHiObj(c.mode, obj), 0) << c.mode;
    ASSERT_NE(Rec(), nullptr);
    EXPECT_EQ(Rec()->at.last, c.stored) << c.mode;
    // The colour shares the wire attribute with the mode, so it shows that the rest of the
    // attribute survives the write.
    EXPECT_EQ(Rec()->at.color, 3);
    EXPECT_EQ(passes, (std::vector<int>{2, 1})) << c.mode;  // erase, then draw
    ExpectRestored();
  }
}

TEST_F(HideShow, ThePresentModeIsNeitherErasedNorDrawn) {
  Rec()->at.last = 255;  // hidden, -1 as a signed byte
  EXPECT_EQ(hiDeHiObj(-1, obj), 0);
  EXPECT_TRUE(passes.empty());
  EXPECT_EQ(Rec()->at.last, 255);
  ExpectRestored();
}

TEST_F(HideShow, ANegativeIndexFailsAndTheBinIsRestored) {
  EXPECT_EQ(hiDeHiObj(0, -1), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_TRUE(passes.empty());
  ExpectRestored();
}

// The read comes before the erase, so its failure draws nothing. The write comes after it, so its
// failure needs a second pass to bring the object back. The passes list is still empty when the
// second call starts, so 2 and 1 both come from that call.
TEST_F(HideShow, AFailedReadOrWriteIsAnsweredWithItsStatus) {
  gReadStatus = 6;
  EXPECT_EQ(hiDeHiObj(-1, obj), 6);
  EXPECT_TRUE(passes.empty());
  EXPECT_EQ(Rec()->at.last, 0);
  ExpectRestored();
  gReadStatus = 0;
  gWriteStatus = 4;
  EXPECT_EQ(hiDeHiObj(-1, obj), 4);
  EXPECT_EQ(Rec()->at.last, 0);
  EXPECT_EQ(passes, (std::vector<int>{2, 1}));  // erased, and shown again as it was
  ExpectRestored();
}

}  // namespace
