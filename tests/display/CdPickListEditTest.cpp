// The document's pick list: its keys, edits and questions, and the count of
// picked objects per drawing view on a sheet.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "TestTarg.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/CdVersion.h"
#include "base/ApBase.h"
#include "common/JkException.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispVbo.h"
#include "display/CdDispAttr.h"
#include "display/CdObjDisp.h"
#include "display/CdPickListDraw.h"
#include "display/CdPickListEdit.h"
#include "display/CdGroupVbo.h"
#include "display/CdPickListVbo.h"
#include "display/DisplayHooks.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdPickListKey.h"
#include "pick/CdPickListObj.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "pick/PickHooks.h"
#include "settings/CdPickListDoc.h"
#include "settings/DbPartDispSettings.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"

namespace {

// Drawing views are the objects whose picked contents are counted while the target is a sheet.
constexpr int kClsView = 87;
constexpr int kClsLine = 54;    // a curve
constexpr int kClsPlain = 477;  // not a curve
constexpr int kClsSheet = 90;
// SetUp writes this number into JgCdUpdPathMsg and gives the four classes a handler for it, so
// activating a path through these bare objects succeeds.
constexpr uint32_t kEnterMethod = 24;
constexpr uint32_t kDrawMethod = 6;

int Entered(JsObjHandle*, JsObjMsg*) { return 0; }
std::vector<int> gHost188;
// Each call appends two numbers, so two calls for object a show up as {a, 1, a, 1}.
int Host188(int last, int one) { return gHost188.push_back(last), gHost188.push_back(one), 0; }
// The pick list's buffers (ids 1 and 2) planted in the display's buffer
// manager, and how many of them are there.
const char* PickListDoc() { return OmNameGet((JgOg ? JgOg : JgOm)->bins[0]); }
// Any buffer under the key is erased first, so each insert meets a free place. The planted objects
// are plain VertexBuffers that merely carry the pick list's type: Buffers() counts them, but the
// cast in Buffer() would give null for them.
void PlantBuffers() {
  for (int id : {1, 2}) {
    YsDi::Module::bufMan().erase(PickListDoc(), id, YsDi::PickListVBO::kType);
    YsDi::Module::bufMan().insert(PickListDoc(), id, new YsDi::VertexBuffer(id, YsDi::PickListVBO::kType));
  }
}
int Buffers() {
  int n = 0;
  for (int id : {1, 2}) n += YsDi::Module::bufMan().find(PickListDoc(), id, YsDi::PickListVBO::kType) != nullptr;
  return n;
}
Halvern::Tarvo::Ap::Base* Host() { return Halvern::Tarvo::Ap::Base::instance(); }

// The fixture builds a sheet as the target, holding a drawing view, a plain object and a curve,
// all in the target's bin. The tests edit the pick list through paths and then look straight into
// the private variables for the entries, the counts per view and the flags.
class PickList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDbInit(0, 0), 0);
    JgOm = JgOg;
    ASSERT_EQ(OmBinSetTarget("pl-sheet", kCdTargSlot, 1), 0);
    savedUpd = JgCdUpdPathMsg;
    // The message that activating a path sends is replaced by a fresh one of method 24. The saved
    // copy goes back in TearDown.
    JsObjMsgInit(&JgCdUpdPathMsg, kEnterMethod);
    for (int k = 0; k < 4; ++k) {
      OmMethodGet(kClasses[k], kEnterMethod, &savedEnter[k]);
      // The draw method is saved here although SetUp leaves it alone. Tests that install DrawSeen
      // can then rely on TearDown to put it back.
      OmMethodGet(kClasses[k], kDrawMethod, &savedDraw[k]);
      OmMethodSet(kClasses[k], kEnterMethod, Entered);
    }
    sheet = Add(kClsSheet);
    view = Add(kClsView);
    a = Add(kClsPlain);
    b = Add(kClsLine);
    targ = TestTarg("pl-sheet", sheet, kClsSheet);
    JgTargObj = &targ;
    JgCdPickListCalls = JsCdPickListCalls{};
    gHost188.clear();
    CdPickListClear();
    JkErrTestClear();
  }
  // The list is cleared while the target and its bin still exist. The methods and the message go
  // back next, then the target pointer is unset, and only then is the bin closed.
  void TearDown() override {
    CdPickListClear();
    JgCdPickListCalls = JsCdPickListCalls{};
    Host()->reset();
    for (int k = 0; k < 4; ++k) {
      OmMethodSet(kClasses[k], kEnterMethod, savedEnter[k]);
      OmMethodSet(kClasses[k], kDrawMethod, savedDraw[k]);
    }
    JgCdUpdPathMsg = savedUpd;
    JgTargObj = nullptr;
    JsObjBin* bin = JgOm->bins[kCdTargSlot];
    OmBinClose(&bin);
    JkDbExit();
  }
  int Add(int cls) {
    int32_t rec = 0;
    JsOmAddHead head = TestAddHead(&rec, sizeof rec, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->bins[kCdTargSlot], &head, &idx), 0);
    return idx;
  }
  static YeDbPriVars& Pri() { return YeDbPriVars::get(nullptr); }
  // savedEnter and savedDraw are indexed by the position in this array. A class added here needs
  // both arrays and the loops over 4 to grow with it.
  static constexpr int kClasses[4] = {kClsView, kClsLine, kClsPlain, kClsSheet};
  JfOmMethodFn savedEnter[4] = {};
  JfOmMethodFn savedDraw[4] = {};
  JsObjMsg savedUpd{};
  JsTargObj targ{};
  int sheet = 0, view = 0, a = 0, b = 0;
};

TEST_F(PickList, KeysFollowTheKindOfThePath) {
  // The first word names the kind of path. For -1 the key takes the target's own path in its
  // place, so {-1, 7} becomes {-2, sheet, 7}. The kinds -2, -3 and -5 are copied unchanged, and
  // the others have no key.
  const int rel[2] = {-1, 7}, abs[3] = {-2, 3, 5}, par[2] = {-3, 4}, glob[2] = {-5, 6}, mat[2] = {-4, 1},
            bad[2] = {-6, 1}, other[2] = {-9, 1};
  const struct {
    const char* what;
    int count;
    const int* words;
    int status;
    std::vector<int32_t> key;
  } cases[] = {
      {"-1: under the target's path", 2, rel, 0, {-2, sheet, 7}},
      {"-2 as it stands", 3, abs, 0, {-2, 3, 5}},
      {"-3 as it stands", 2, par, 0, {-3, 4}},
      {"-5 as it stands", 2, glob, 0, {-5, 6}},
      {"an index under the target's path", 9, nullptr, 0, {-2, sheet, 9}},
      {"-4: none", 2, mat, 1, {}},
      {"-6: none", 2, bad, 1, {}},
      {"another kind: none", 2, other, 1, {}},
      {"count 0: none", 0, abs, 1, {}},
  };
  for (const auto& c : cases) {
    // The key starts with a stray 99, so the cases with status 1 also prove that a failing call
    // empties it.
    JsPickListKey key{99};
    EXPECT_EQ(CdPickListKey(c.count, c.words, &key), c.status) << c.what;
    EXPECT_EQ(key, c.key) << c.what;
  }
  JgTargObj = nullptr;
  JsPickListKey key;
  EXPECT_EQ(CdPickListKey(2, rel, &key), 1) << "-1 without a target";
  EXPECT_EQ(CdPickListKey(9, nullptr, &key), 1) << "an index without a target";
  // A missing target is an ordinary answer of 1 and logs nothing. Only the null key pointer below
  // is logged as an error.
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 0);
  EXPECT_EQ(CdPickListKey(2, abs, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

TEST_F(PickList, AddingTwiceKeepsOneEntryAndDeletingAnAbsentOneChangesNothing) {
  Host()->setFunction(188, &Host188);
  const int pa[2] = {-1, a};
  // The top byte 0x7F is not part of the colour, and the second add for the same key overwrites
  // the first entry, so 0x445566 is what remains.
  ASSERT_EQ(CdPickListAdd(2, pa, kClsPlain, 0x7F112233, 1), 0);
  ASSERT_EQ(CdPickListAdd(2, pa, kClsPlain, 0x00445566, 0), 0);
  ASSERT_EQ(Pri().pickList.size(), 1u);
  // The reference points into the list itself and must not be used after the entry is deleted
  // further down.
  const JsPickListRec& r = Pri().pickList.begin()->second;
  EXPECT_EQ(r.colour, 0x445566u) << "the colour without its top byte; the second add wins";
  EXPECT_EQ(r.cls, kClsPlain);
  EXPECT_EQ(r.mat.ident, JgIdentMat3.ident);
  EXPECT_EQ(CdPickListNonCurve(), 1);
  // The host hears of both adds, though the second made no new entry. Its second argument is 1
  // each time, even though the last argument of the adds was 1 and then 0.
  EXPECT_EQ(gHost188, (std::vector<int>{a, 1, a, 1}));
  EXPECT_EQ(CdPickListCheck(2, pa), 1);
  const int pb[2] = {-1, b};
  EXPECT_EQ(CdPickListCheck(2, pb), 0);
  PlantBuffers();
  EXPECT_EQ(CdPickListDel(2, pb), 0);
  EXPECT_EQ(Pri().pickList.size(), 1u);
  EXPECT_EQ(Buffers(), 0) << "the buffers go even when nothing did";
  PlantBuffers();
  EXPECT_EQ(CdPickListMod(2, pa, 0x01020304), 0);
  EXPECT_EQ(Pri().pickList.begin()->second.colour, 0x020304u);
  EXPECT_EQ(Buffers(), 0) << "a new colour drops the buffers";
  EXPECT_EQ(CdPickListMod(2, pb, 5), 1);
  // The entry's key starts with -2, as the target's path was put in front. Asking with -1 or with
  // -2 therefore finds the same object, while -5 means another root.
  EXPECT_EQ(CdPickListCheckObj(-1, a), 1);
  EXPECT_EQ(CdPickListCheckObj(-2, a), 1);
  EXPECT_EQ(CdPickListCheckObj(-5, a), 0);
  EXPECT_EQ(CdPickListCheckObj(-1, b), 0);
  ASSERT_EQ(CdPickListDel(2, pa), 0);
  EXPECT_EQ(Pri().pickList.size(), 0u);
  EXPECT_EQ(CdPickListNonCurve(), 0) << "cleared when the list empties";
  // A curve does not set the flag.
  ASSERT_EQ(CdPickListAdd(2, pb, kClsLine, 1, 0), 0);
  EXPECT_EQ(CdPickListNonCurve(), 0);
  // A path without a key adds nothing.
  const int mat[2] = {-4, a};
  // An add without a key answers 0 and leaves the list alone, unlike the check and the change of
  // colour, which throw for the same path.
  EXPECT_EQ(CdPickListAdd(2, mat, kClsPlain, 1, 0), 0);
  EXPECT_EQ(Pri().pickList.size(), 1u);
}

// The exception carries a file and a line taken from named constants, so callers see fixed values.
TEST_F(PickList, ModAndCheckThrowForAPathWithoutAKey) {
  const int mat[2] = {-4, a};
  const struct {
    bool check;
    int line;
  } cases[] = {{true, kCdPickListCheckLine}, {false, kCdPickListModLine}};
  for (const auto& c : cases) {
    try {
      if (c.check) {
        CdPickListCheck(2, mat);
      } else {
        CdPickListMod(2, mat, 1);
      }
      // Reached only when the call returned, since a throw jumps straight to the handler.
      ADD_FAILURE() << "no exception, line " << c.line;
    } catch (const JK::JkException& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_EQ(e.file(), kCdPickListSrc);
    }
  }
}

TEST_F(PickList, OnASheetEachDrawingViewCountsItsPickedObjects) {
  const int pa[3] = {-1, view, a}, pb[3] = {-1, view, b};
  // A view is counted under its own key, which is the key of the picked object without the last
  // word.
  const JsPickListKey viewKey{-2, sheet, view};
  ASSERT_EQ(CdPickListAdd(3, pa, kClsPlain, 1, 0), 0);
  ASSERT_EQ(CdPickListAdd(3, pb, kClsLine, 1, 0), 0);
  ASSERT_EQ(CdPickListAdd(3, pb, kClsLine, 1, 0), 0);  // again: not counted twice
  ASSERT_EQ(Pri().pickListIdx.count(viewKey), 1u);
  // Three adds but two distinct objects: a counts one, b counts one, and b again finds its entry
  // already there.
  EXPECT_EQ(Pri().pickListIdx.at(viewKey), 2);
  EXPECT_EQ(CdPickListHasId(view), 1);
  EXPECT_EQ(CdPickListHasId(a), 0);
  EXPECT_EQ(CdPickListHasId(-1), 0);
  ASSERT_EQ(CdPickListDel(3, pa), 0);
  EXPECT_EQ(Pri().pickListIdx.at(viewKey), 1);
  ASSERT_EQ(CdPickListDel(3, pa), 0);  // gone already: the view keeps its count
  EXPECT_EQ(Pri().pickListIdx.at(viewKey), 1);
  ASSERT_EQ(CdPickListDel(3, pb), 0);
  // At 0 the view's entry is removed and not kept with a zero, so the presence of the key alone
  // tells whether the view holds picks.
  EXPECT_EQ(Pri().pickListIdx.count(viewKey), 0u);
  EXPECT_EQ(CdPickListHasId(view), 0);
  // A definition view counts nothing.
  JgCdPickListCalls.v3IsDefn = [](int) { return 1; };
  ASSERT_EQ(CdPickListAdd(3, pa, kClsPlain, 1, 0), 0);
  EXPECT_EQ(Pri().pickListIdx.size(), 0u);
  JgCdPickListCalls.v3IsDefn = nullptr;
  // Off a sheet no view is counted.
  targ.cls = 89;
  ASSERT_EQ(CdPickListAdd(3, pb, kClsLine, 1, 0), 0);
  EXPECT_EQ(Pri().pickListIdx.size(), 0u);
  targ.cls = kClsSheet;
  // After clearing, nothing is left.
  ASSERT_EQ(CdPickListDel(3, pa), 0);
  const int pv[2] = {-1, view};
  ASSERT_EQ(CdPickListAdd(2, pv, kClsView, 1, 0), 0);
  EXPECT_EQ(CdPickListHasId(view), 1) << "a view counts for itself";
  ASSERT_EQ(CdPickListClear(), 0);
  EXPECT_EQ(Pri().pickList.size(), 0u);
  EXPECT_EQ(CdPickListHasId(view), 0);
  EXPECT_EQ(CdPickListNonCurve(), 0);
}

TEST_F(PickList, ARecordedObjectIsAskedThroughTheDrawnHighlightSet) {
  // The drawing code asks through these hooks whether a pick list is active and whether it has a
  // path. They are unhooked at the end of the test.
  JgDbPickListCalls = JsDbPickListCalls{CdPickListDocActive, CdPickListDocHas};
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const int pa[3] = {-1, view, a};
  ASSERT_EQ(CdPickListAdd(3, pa, kClsPlain, 1, 0), 0);
  // The traversal path stands at the view. The index under test is appended to it, so asking for a
  // gives {-1, view, a}, the path that was added above.
  JgPickStd.path.count = 2;
  JgPickStd.path.ent[0] = -1;
  JgPickStd.path.ent[1] = view;
  // An object is recorded as drawn when it is on the list, or at level 2 even when it is not. Only
  // a listed one is answered with 1, and neither no current object nor the current object itself
  // records anything.
  const struct {
    const char* what;
    int hiObject, level, index, want, drawn;
  } cases[] = {
      {"no current object", 0, 1, a, 0, 0},
      {"the current object itself", a, 1, a, 0, 0},
      {"listed", view, 0, a, 1, 1},
      {"not listed", view, 1, b, 0, 0},
      {"level 2 records, answers 0", view, 2, b, 0, 1},
  };
  for (const auto& c : cases) {
    // The drawn set is emptied for each case, otherwise a record of the case before would be
    // counted again.
    CdPickListDrawnClear();
    pv->hiObject = c.hiObject;
    JgCdActHighLightLvl = c.level;
    EXPECT_EQ(CdPickListRecordObj(c.index), c.want) << c.what;
    EXPECT_EQ(CdPickListDrawnCount(), c.drawn) << c.what;
    EXPECT_EQ(CdPickListHasObj(c.index), c.drawn) << c.what;
  }
  pv->hiObject = 0;
  JgCdActHighLightLvl = 0;
  JgPickStd.path.count = 0;
  JgDbPickListCalls = JsDbPickListCalls{};
  CdPickListClear();
  // The last case left b in the drawn set, so this shows that clearing the pick list empties that
  // set as well.
  EXPECT_EQ(CdPickListDrawnCount(), 0);
}

TEST_F(PickList, VerifyClearReportsAListLeftWhileTheMacroTestRuns) {
  const int pa[2] = {-1, a};
  // The three numbers are whether the macro test runs, whether an entry is left, and how many
  // errors get logged. The list is emptied in all three cases, but only a left entry during a
  // macro test is reported.
  const struct { int qa, fill, reports; } cases[] = {{0, 1, 0}, {1, 1, 1}, {1, 0, 0}};
  for (const auto& c : cases) {
    JkErrTestClear();
    JgMacQaIsRunning = c.qa;
    if (c.fill) CdPickListAdd(2, pa, kClsPlain, 1, 0);
    EXPECT_EQ(CdPickListVerifyClear(), 0);
    EXPECT_EQ(Pri().pickList.size(), 0u);
    EXPECT_EQ(DbLoggedCount(kDbErrInternal), c.reports) << c.qa << " " << c.fill;
  }
  JgMacQaIsRunning = 0;
}

// What a drawn object saw: its index, the first highlight colour, the
// level, the highlight byte and the traversal path's length.
struct Drawn {
  int idx;
  uint8_t r;
  int level;
  int hilite;
  int pathCount;
  std::vector<int32_t> stdPath;  // JgCdStdDispPpath
  double tx;                     // the x translation of the current matrix
};
std::vector<Drawn> gDrawn;
// Takes its notes while the object is being drawn. The draw puts the state back afterwards, so
// these values could not be read once it has returned.
int DrawSeen(JsObjHandle* h, JsObjMsg*) {
  YeDispPubVars* v = YeDispPubVars::get(nullptr);
  gDrawn.push_back({h->idx, JgCdHiAt[0].rgb[0], JgCdActHighLightLvl, v->hilite, JgPickStd.path.count,
                    std::vector<int32_t>(JgCdStdDispPpath.ent, JgCdStdDispPpath.ent + JgCdStdDispPpath.count),
                    v->curMat.m[0][3]});
  return 0;
}
int gPmiEnt = -1;  // the entity every object maps to (-1 none)
// Answers 0 only for an index of at least 1. With gPmiEnt at -1 the object has no entity and is
// drawn as itself.
int MapPmi(JsObjHandle*, JsObjHandle* ent) {
  ent->idx = gPmiEnt;
  return gPmiEnt >= 1 ? 0 : 1;
}

TEST_F(PickList, TheDrawShowsEachEntryInItsColourAndPutsTheStateBack) {
  targ.cls = 89;  // a part: no views are counted or drawn
  for (int cls : {kClsPlain, kClsLine}) OmMethodSet(cls, kDrawMethod, DrawSeen);
  const int pa[2] = {-1, a}, pb[2] = {-1, b};
  // The lowest byte of the colour becomes the first highlight component: 0x000011 gives 0x11 for a
  // and 0x000022 gives 0x22 for b. The two entries also differ in the last argument, the depth
  // flag.
  ASSERT_EQ(CdPickListAdd(2, pa, kClsPlain, 0x000011, 0), 0);
  ASSERT_EQ(CdPickListAdd(2, pb, kClsLine, 0x000022, 1), 0);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  JgCdActHighLightLvl = 0;
  // 7 matches neither entry's colour, so finding it again after the draw proves that the old
  // highlight colour was put back.
  JgCdHiAt[0].rgb[0] = 7;
  JgPickStd.path.count = 0;
  gDrawn.clear();
  ASSERT_EQ(CdPickListDraw(), 0);
  ASSERT_EQ(gDrawn.size(), 2u);
  EXPECT_EQ(gDrawn[0].idx, a);
  EXPECT_EQ(gDrawn[0].r, 0x11);
  EXPECT_EQ(gDrawn[1].idx, b);
  EXPECT_EQ(gDrawn[1].r, 0x22);
  for (const Drawn& d : gDrawn) {
    EXPECT_EQ(d.level, 1);
    EXPECT_EQ(d.hilite, 1);
    // For a the key is {-2, sheet, a}, so the path in force while drawing is {-2, sheet}, two
    // words long.
    EXPECT_EQ(d.pathCount, 2) << "the key without its last word";
  }
  EXPECT_EQ(JgCdActHighLightLvl, 0);
  EXPECT_EQ(JgCdHiAt[0].rgb[0], 7);
  EXPECT_EQ(pv->hilite, 0);
  EXPECT_EQ(pv->hiObject, 0);
  EXPECT_EQ(JgPickStd.path.count, 0);
  EXPECT_EQ(CdPickListDrawnCount(), 0);
  // An entry of another generation: its depth flag skips it; in the face
  // phase every such entry is skipped.
  Pri().pickListDefault += 1;
  const struct {
    int phase;
    size_t drawn;
  } cases[] = {{2, 1}, {1, 0}};
  for (const auto& c : cases) {
    pv->drawPhase = c.phase;
    gDrawn.clear();
    ASSERT_EQ(CdPickListDraw(), 0);
    EXPECT_EQ(gDrawn.size(), c.drawn) << c.phase;
  }
  pv->drawPhase = 0;
  // While the dynamic section is on outside its echo mode nothing is drawn.
  pv->dynSection.enabled = 1;
  pv->dynSection.mode = 4;
  gDrawn.clear();
  ASSERT_EQ(CdPickListDraw(), 0);
  EXPECT_EQ(gDrawn.size(), 0u);
  pv->dynSection.enabled = 0;
  pv->dynSection.mode = 0;
}

// Each entry is drawn with the standard path of its container, as the
// manufacturing-information entity it maps to in a part, and in its own
// matrix when that is not the identity.
TEST_F(PickList, TheDrawUsesTheStandardPathTheMappedEntityAndTheOwnMatrix) {
  targ.cls = 89;
  const int comp = Add(88);
  JfOmMethodFn savedCompEnter = nullptr;
  // Class 88 is not among the fixture's classes, so this test saves its enter method and puts it
  // back itself.
  OmMethodGet(88, kEnterMethod, &savedCompEnter);
  OmMethodSet(88, kEnterMethod, Entered);
  for (int cls : {kClsPlain, kClsLine}) OmMethodSet(cls, kDrawMethod, DrawSeen);
  const int pa[2] = {-1, a}, pb[3] = {-1, comp, b};
  ASSERT_EQ(CdPickListAdd(2, pa, kClsPlain, 0x000011, 0), 0);
  ASSERT_EQ(CdPickListAdd(3, pb, kClsLine, 0x000022, 0), 0);
  // The component becomes part of the key, giving {-2, sheet, comp, b}. at() throws if the key was
  // built in another way.
  JsPickListRec& rb = Pri().pickList.at(JsPickListKey{-2, sheet, comp, b});
  rb.mat = JgIdentMat3;
  // The copied identity matrix carries its ident mark along. It must be unset when the matrix gets
  // a translation, since the draw uses an entry's own matrix only when it is not the identity.
  rb.mat.ident = 0;
  rb.mat.m[0][3] = 5.0;
  gDrawn.clear();
  ASSERT_EQ(CdPickListDraw(), 0);
  ASSERT_EQ(gDrawn.size(), 2u);
  EXPECT_EQ(gDrawn[0].idx, a);
  EXPECT_EQ(gDrawn[0].stdPath, (std::vector<int32_t>{-1}));
  EXPECT_EQ(gDrawn[0].tx, 0.0);
  EXPECT_EQ(gDrawn[1].idx, b);
  EXPECT_EQ(gDrawn[1].stdPath, (std::vector<int32_t>{-1, comp}));
  EXPECT_EQ(gDrawn[1].tx, 5.0);
  // The translation of 5 applied to one entry alone and did not stay in the current matrix.
  EXPECT_EQ(YeDispPubVars::get(nullptr)->curMat.m[0][3], 0.0);
  // In a part an object mapped to its manufacturing-information entity is
  // drawn as the entity.
  JgCdPickListCalls.mapPMIEnt = MapPmi;
  // Both objects now map to b, so two draws still happen, and the first entry, which belongs to a,
  // arrives at the handler as b.
  gPmiEnt = b;
  gDrawn.clear();
  ASSERT_EQ(CdPickListDraw(), 0);
  ASSERT_EQ(gDrawn.size(), 2u);
  EXPECT_EQ(gDrawn[0].idx, b);
  gPmiEnt = -1;
  OmMethodSet(88, kEnterMethod, savedCompEnter);
}

}  // namespace

namespace {

// Members' answers to message 118 while the pick list's sets are filled:
// the object, the set and the highlight colour and hatch byte in force.
struct Filled {
  int idx;
  int set;
  uint8_t r;
  uint8_t hatch;
};
std::vector<Filled> gFilled;
// The message's argument points to the number of the set being filled. The handler notes the
// colour in force and adds one line from (0, 0, 0) to (1, 0, 0), so the set has something to load
// and draw.
int Fill118(JsObjHandle* h, JsObjMsg* m) {
  const int set = *reinterpret_cast<const int*>(m->arg1);
  // Filling a set uses highlight entry 1, whereas the direct draw checked by DrawSeen uses entry
  // 0.
  gFilled.push_back({h->idx, set, JgCdHiAt[1].rgb[0], YeDispPubVars::get(nullptr)->hatchInBuf});
  const float p[6] = {0, 0, 0, 1, 0, 0};
  DiWireAttr at{};
  return diVBOSet_AddLine3(set, &at, p, p + 3);
}

// Reuses the pick list's fixture and adds what drawing from buffers needs: handlers for message
// 118 on three classes and instancing switched on.
class PickListVbo : public PickList {
 protected:
  void SetUp() override {
    // The base comes first, because it starts the document and object data on which the rest
    // depends.
    PickList::SetUp();
    for (int cls : {kClsPlain, kClsLine, kClsHatch}) OmMethodSet(cls, 118, Fill118);
    gFilled.clear();
    JgInstArraysEnable = 1;
  }
  void TearDown() override {
    for (int cls : {kClsPlain, kClsLine, kClsHatch}) OmMethodSet(cls, 118, static_cast<JfOmMethodFn>(nullptr));
    JgInstArraysEnable = 0;
    JgCdCompRender = 0;
    YeDispPubVars::get(nullptr)->outputMode = 0;
    // The buffer manager is shared between tests, so the built buffers are dropped before the base
    // closes the document.
    YsDi::Module::bufMan().clear();
    PickList::TearDown();
  }
  // Gives null both when no buffer is filed under the id and when the one found is no real
  // PickListVBO.
  const YsDi::PickListVBO* Buffer(int id) {
    return dynamic_cast<const YsDi::PickListVBO*>(
        YsDi::Module::bufMan().find(PickListDoc(), id, YsDi::PickListVBO::kType));
  }
  static constexpr int kClsHatch = 111;
};

// Each switch is tried alone and put back before the next, so every answer of 1 has a single
// cause. 1 means that nothing was drawn from buffers, and the checks at the end show that no
// object was even asked to fill a set.
TEST_F(PickListVbo, NothingIsBuiltWhileInstancingIsOffOrInOutputMode5) {
  const int pa[2] = {-1, a};
  ASSERT_EQ(CdPickListAdd(2, pa, kClsPlain, 0x11, 0), 0);
  JgInstArraysEnable = 0;
  EXPECT_EQ(CdPickListDrawInst(), 1);
  JgInstArraysEnable = 1;
  YeDispPubVars::get(nullptr)->outputMode = 5;
  EXPECT_EQ(CdPickListDrawInst(), 1);
  YeDispPubVars::get(nullptr)->outputMode = 0;
  JgVBODisp = 0;
  EXPECT_EQ(CdPickListDrawInst(), 1);
  JgVBODisp = 1;
  EXPECT_EQ(Buffers(), 0);
  EXPECT_TRUE(gFilled.empty());
}

TEST_F(PickListVbo, EntriesOfOneMatrixAndRecordShareASetFilledInTheirColour) {
  const int c = Add(kClsPlain);
  const int pa[2] = {-1, a}, pb[2] = {-1, b}, pc[2] = {-1, c};
  ASSERT_EQ(CdPickListAdd(2, pa, kClsPlain, 0x11, 0), 0);
  ASSERT_EQ(CdPickListAdd(2, pb, kClsLine, 0x22, 0), 0);
  ASSERT_EQ(CdPickListAdd(2, pc, kClsPlain, 0x11, 0), 0);
  // 9 is none of the entries' colours, so the check after the draw can tell whether the old one
  // came back.
  JgCdHiAt[1].rgb[0] = 9;
  EXPECT_EQ(CdPickListDrawInst(), 0);
  EXPECT_EQ(JgCdHiAt[1].rgb[0], 9) << "the highlight colour is put back";
  const YsDi::PickListVBO* buf = Buffer(1);
  ASSERT_NE(buf, nullptr);
  // Three entries give two sets: a and c agree in class, colour and matrix and share one, while b
  // has its own. All three objects are still asked to fill.
  ASSERT_EQ(buf->entries().size(), 2u);
  ASSERT_EQ(gFilled.size(), 3u);
  int setOf[3] = {};
  for (const Filled& f : gFilled) {
    const int k = f.idx == a ? 0 : f.idx == b ? 1 : 2;
    setOf[k] = f.set;
    EXPECT_EQ(f.r, k == 1 ? 0x22 : 0x11) << f.idx;
  }
  EXPECT_EQ(setOf[0], setOf[2]);
  EXPECT_NE(setOf[0], setOf[1]);
  for (const auto& e : buf->entries()) {
    DiVboInfo info{};
    ASSERT_EQ(DiTestVboInfo("Set", "", e.set, &info), 0);
    EXPECT_EQ(info.wireTruFace, 1);
    EXPECT_EQ(info.loaded, 1);
    EXPECT_EQ(info.drawn, 1);
  }
  // Unchanged, the buffer is drawn again without a rebuild; a new entry
  // rebuilds it.
  EXPECT_EQ(CdPickListDrawInst(), 0);
  EXPECT_EQ(gFilled.size(), 3u);
  const int pd[2] = {-1, Add(kClsLine)};
  ASSERT_EQ(CdPickListAdd(2, pd, kClsLine, 0x33, 0), 0);
  EXPECT_EQ(CdPickListDrawInst(), 0);
  // A rebuild fills everything again and not just the new entry: 3 fills from the first build plus
  // 4 from the second make 7.
  EXPECT_EQ(gFilled.size(), 7u);
  ASSERT_NE(Buffer(1), nullptr);
  // The new colour 0x33 matches no existing set, so the buffer grows from two sets to three.
  EXPECT_EQ(Buffer(1)->entries().size(), 3u);
}

TEST_F(PickListVbo, RenderMode1KeepsItsOwnBufferAndAHatchFillsWithTheHatchByte) {
  const int h = Add(kClsHatch);
  const int ph[2] = {-1, h};
  ASSERT_EQ(CdPickListAdd(2, ph, kClsHatch, 0x44, 0), 0);
  JgCdCompRender = 1;
  EXPECT_EQ(CdPickListDrawInst(), 0);
  // The id follows the render mode: mode 1 files its buffer under 2, while id 1, used in the tests
  // with mode 0, stays empty.
  EXPECT_EQ(Buffer(1), nullptr);
  ASSERT_NE(Buffer(2), nullptr);
  ASSERT_EQ(gFilled.size(), 1u);
  // The hatch byte is 1 only while the hatch object fills its set, and it has to be 0 again after
  // the draw.
  EXPECT_EQ(gFilled[0].hatch, 1);
  EXPECT_EQ(YeDispPubVars::get(nullptr)->hatchInBuf, 0);
}

TEST_F(PickListVbo, TheDeletionDropsThePickListsBuffersOnly) {
  const int pa[2] = {-1, a};
  ASSERT_EQ(CdPickListAdd(2, pa, kClsPlain, 0x11, 0), 0);
  ASSERT_EQ(CdPickListDrawInst(), 0);
  // A group buffer of index 1 under the same document name is another key:
  // the erasures of each leave the other.
  ASSERT_EQ(YsDi::Module::bufMan().insert(PickListDoc(), 1, new YsDi::VertexBuffer(1, YsDi::GroupVBO::kType)), 0);
  EXPECT_EQ(CdGroupVboDelete(1), 0);
  EXPECT_NE(Buffer(1), nullptr);
  // The group's deletion removed its buffer, so a new one is planted before the opposite direction
  // is tried.
  ASSERT_EQ(YsDi::Module::bufMan().insert(PickListDoc(), 1, new YsDi::VertexBuffer(1, YsDi::GroupVBO::kType)), 0);
  EXPECT_EQ(CdPickListVboDelete(), 0);
  EXPECT_EQ(Buffer(1), nullptr);
  EXPECT_NE(YsDi::Module::bufMan().find(PickListDoc(), 1, YsDi::GroupVBO::kType), nullptr);
}

}  // namespace
