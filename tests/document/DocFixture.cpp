// The document tests' fixture.
#include "DocFixture.h"

#include <cstdio>

#include "OmTestAdd.h"
#include "document/CdDoc.h"
#include "document/CdTargView.h"
#include "om/OmObj.h"

namespace doctest {

App gApp;

namespace {

int NoNewDoc() { return gApp.noNewDoc; }
int Show(const char* text) {
  // A std::string can't be built from a null pointer, so null is kept as empty text.
  gApp.shown = text ? text : "";
  return 0;
}
int Ask(const char* text, int style) {
  gApp.asked = text ? text : "";
  gApp.askStyle = style;
  return gApp.askAnswer;
}

}  // namespace

void DocTest::SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }

void DocTest::TearDownTestSuite() { JkDbExit(); }

void DocTest::SetUp() {
  savedOm_ = JgOm;
  savedTarg_ = JgTargObj;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dir = (std::filesystem::path(TarvoTestOutDir()) / "document" / info->test_suite_name() / info->name()).string();
  // A folder left by an earlier run would otherwise bring its files into this one.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ASSERT_EQ(OmPrjOpen(dir.c_str()), 0);
  std::snprintf(OM.curDir, sizeof(OM.curDir), "%s", dir.c_str());
  gApp = App{};
  auto* base = Halvern::Tarvo::Ap::Base::instance();
  base->setFunction(kCdDocFnNoNewDoc, NoNewDoc);
  base->setFunction(kCdDocFnShow, Show);
  base->setFunction(kCdDocFnAsk, Ask);
  JkErrTestClear();
}

void DocTest::TearDown() {
  auto* sys = Halvern::Tarvo::Ds::System::instance();
  while (sys->count() > 0) sys->closeDocument(sys->document(0));
  // Bins the test documents opened closed with them; bins a test loaded
  // itself, or that passed to the global document, are closed here, but
  // for the global document's own.
  for (int i = OM.binCount - 1; i >= 0; --i) {
    // Going down from the last bin keeps the index right should unmapping shorten the list.
    JsObjBin* b = OM.bins[i];
    if (b && (!JgOg || b != JgOg->bins[0])) OmBinUnMap(b);
  }
  Halvern::Tarvo::Ap::Base::instance()->reset();
  OmPrjClose();
  JgOm = savedOm_;
  JgTargObj = savedTarg_;
}

JsObjDoc* DocTest::Activate(const char* name, int* created) {
  // -5 stays visible to the caller when the activation does not write its answer.
  int c = -5;
  EXPECT_EQ(YsCdDocActivate(name, 0, 0, &c), 0);
  if (created) *created = c;
  return YsCdDocGet(name);
}

int AddRecord(JsObjDoc* doc, JsObjBin* bin, void* record, int size, int cls, int rev, int reqIdx) {
  // The casts cut what does not fit: a rev of 256 would become 0.
  JsOmAddHead head = TestAddHead(record, static_cast<size_t>(size),
                                 OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(rev)));
  head.reqIdx = reqIdx;
  int idx = -1;
  return OmDocObjAdd(doc, bin, &head, &idx) == 0 ? idx : -1;
}

int AddView(JsObjDoc* doc, JsObjBin* bin) {
  JsCdTargView rec = JgCdTargViewDefault;
  return AddRecord(doc, bin, &rec, sizeof(rec), kCdTargViewClass);
}

std::string LastText(int base, int n) {
  JkErrLogEntry e{};
  for (int i = JkErrTestCount() - 1; i >= 0; --i)
    if (JkErrTestEntry(i, &e) == 0 && e.base == base && e.number == n) return e.text;
  return "";
}

// Tells an alert with empty text from none at all, which LastText returns alike as an empty
// string.
bool Logged(int base, int n) {
  JkErrLogEntry e{};
  for (int i = 0; i < JkErrTestCount(); ++i)
    if (JkErrTestEntry(i, &e) == 0 && e.base == base && e.number == n) return true;
  return false;
}

}  // namespace doctest
