// The part's display, section and record routines: the pass test, the skip
// test, the walk filters, the section curves, caps and section display,
// the name counter copy with the outer shells' visibility, the position
// code of an explicit component's label and the animation override.
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "PartStateFixture.h"
#include "access/CdTarg.h"
#include "access/JsObjGenAt.h"
#include "common/DbCallbacks.h"
#include "common/DbVarBlock.h"
#include "disp/DispPass.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "ds/DsGlobals.h"
#include "gl/GlRec.h"
#include "om/OmLbl.h"
#include "part/CdBrep.h"
#include "part/CdPartDisp.h"
#include "feature/CdLblWords.h"
#include "part/CdPent.h"
#include "part/CdShape.h"
#include "part/CdShell.h"
#include "settings/YeDbVars.h"

namespace {

// Objects of this class carry a four-word record, and the handlers below turn those words into a
// box, a colour, a plane or a parent. Drawing and mode messages sent to them end up in gSeen, so a
// case sets the words, calls the routine and compares the list of objects reached, their order and
// the message each one got.
constexpr int kRec = 250;  // a recording class

// What a recording object saw: the object, the message and its word 1.
struct Seen {
  int idx;
  int method;
  uintptr_t arg1;
  // Comparing whole vectors of Seen with EXPECT_EQ needs this; order and repeats count, so an
  // object drawn twice must be listed twice.
  bool operator==(const Seen& o) const { return idx == o.idx && method == o.method && arg1 == o.arg1; }
};
// Global because the message handlers are plain functions with no context argument. SetUp empties
// it, and a test that loops over cases has to empty it again before each call it checks.
std::vector<Seen> gSeen;
int Record(JsObjHandle* h, JsObjMsg* msg) {
  gSeen.push_back({h->idx, static_cast<int>(msg->method), msg->arg1});
  return 0;
}
// Method 91: the display mode given.
int RecMode(JsObjHandle* h, JsObjMsg* msg) {
  // Word 1 of this message is the address of a byte. The byte is stored instead of the address, so
  // that an expected value can be written as a plain number such as 253.
  gSeen.push_back({h->idx, static_cast<int>(msg->method), *reinterpret_cast<const uint8_t*>(msg->arg1)});
  return 0;
}
// Method 64: a wire attribute of colour 6.
int RecWire(JsObjHandle*, JsObjMsg* msg) {
  auto* w = reinterpret_cast<JsObjWire*>(msg->arg2);
  w->at.color = 6;
  return 0;
}
// A recording object's box: x from its first two words, y and z 0 to 1.
int RecBox(JsObjHandle* h, JsObjMsg* msg) {
  // The pairs run minimum then maximum for each axis. Words {0, 5} give x from 0 to 5, while {5,
  // 0} give a minimum above the maximum, which is how a case makes an empty box.
  const auto* w = static_cast<const int32_t*>(h->obj->record);
  const double b[6] = {double(w[0]), double(w[1]), 0, 1, 0, 1};
  std::memcpy(reinterpret_cast<void*>(msg->arg2), b, sizeof b);
  return 0;
}
// Its attribute: the front colour from its third word's low three bytes.
int RecGenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* at = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  const auto* w = static_cast<const uint8_t*>(h->obj->record);
  // The bytes are taken in memory order, so on a little-endian machine the word 0x00302010 gives
  // red 0x10, green 0x20 and blue 0x30.
  std::memcpy(at->surf + 40, w + 8, 3);
  at->validSurf = 1;
  return 0;
}
// Its variable 78 is its fourth word; its parent (method 33) its second.
int RecVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  // A variable is asked for by its negated number. For another number the code is set to 0, which
  // tells the sender that the variable is unknown, while the answer itself stays 0.
  if (*code != -kCdPartVarSectPlane) {
    *code = 0;
    return 0;
  }
  *reinterpret_cast<int32_t*>(msg->arg2) = static_cast<const int32_t*>(h->obj->record)[3];
  return 0;
}
// The parent shares its word with the box's upper x, so one object can serve a test of boxes or a
// test of parents, but hardly both. The handle written carries an index only, with no object
// pointer.
int RecParent(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  *out = JsObjHandle{static_cast<const int32_t*>(h->obj->record)[1], nullptr, 0};
  return 0;
}

// A traversal message whose word 1 is the drawing message sent on.
struct Holder {
  explicit Holder(int method) {
    JsObjMsgInit(&draw, static_cast<uint32_t>(method));
    JsObjMsgInit(&holder, kOmMethodTrav);
    // The holder keeps the address of its own draw member. A copied Holder would still point at
    // the draw message of the one it was copied from, so build it in place and keep it alive
    // during the call.
    holder.arg1 = reinterpret_cast<uintptr_t>(&draw);
  }
  JsObjMsg draw;
  JsObjMsg holder;
};

// Gives each test recording handlers and reset display variables, and puts back the globals that
// the tests overwrite.
class PartDispTest : public PartStateTest {
 protected:
  void SetUp() override {
    PartStateTest::SetUp();
    // The 16 bytes match the four 32-bit words that Obj stores and that the handlers read.
    OmReviseSet(kRec, nullptr, 0, 16);
    // The real curve, shell, component and animation classes get the same handlers as kRec, so a
    // routine that first checks the class still ends in gSeen. This runs after the base SetUp, so
    // these handlers are the ones in force during the test.
    for (int c : {kRec, int(kCdClsNurbCurve), int(kCdClsShell), int(kCdClsComp), int(kCdClsAnim)}) {
      for (int m : {kOmMethodDisp, kOmMethodDispFaces}) OmMethodSet(c, m, Record);
      OmMethodSet(c, kOmMethodSetMode, RecMode);
      OmMethodSet(c, kOmMethodWire, RecWire);
      OmMethodSet(c, kOmMethodLimits, RecBox);
      OmMethodSet(c, kOmMethodGenAt, RecGenAt);
      OmMethodSet(c, kOmMethodVar, RecVar);
      OmMethodSet(c, kOmMethodParent, RecParent);
    }
    DiTestReset();
    DiPassVarsReset();
    GlRecClear();
    gSeen.clear();
    // Saved because tests point JgTargObj at a local variable and overwrite the wire attribute.
    // Without the restore in TearDown the pointer would outlive the test's stack frame.
    savedTarg_ = JgTargObj;
    savedWire_ = JgActiveWireAt;
  }
  void TearDown() override {
    JgTargObj = savedTarg_;
    JgActiveWireAt = savedWire_;
    JgActiveAnim = -1;
    DiPassVarsReset();
    DiTestReset();
    PartStateTest::TearDown();
  }
  int Obj(int cls, std::vector<int32_t> w) {
    // Short lists are padded with zeros, so {0, 4} becomes {0, 4, 0, 0} and the handlers can read
    // the fourth word. Words past the fourth are dropped.
    w.resize(4, 0);
    return Plain(cls, w);
  }
  JsCdPart* P(int idx) { return Rec(idx); }
  // The document's library block, with the dynamic section's mode.
  void PubVars(int sectMode) {
    // The block is stored with the owner of JgOg, so the system instance is asked for first and
    // both pointers are checked. A failed ASSERT here leaves only this helper; the calling test
    // goes on with the failure recorded.
    YeDbPubVars block;
    block.dynSect.mode = sectMode;
    Halvern::Tarvo::Ds::System::instance();
    ASSERT_NE(JgOg, nullptr);
    ASSERT_NE(JgOg->owner, nullptr);
    ASSERT_EQ(Halvern::Tarvo::Db::DocBlockStore(*JgOg->owner, Halvern::Tarvo::Ds::Variable::DbPubVars, block), 0);
  }
  JsTargObj* savedTarg_ = nullptr;
  DiWireAttr savedWire_{};
};

// Pass 1 draws modes 3 and 16 but not 15, pass 2 draws 12 and 13 but not 1, and pass 3 draws 1 and
// 4 but not 12. With the switch at 0, pass 1 refuses even mode 1. The marks follow the pass and
// not the answer: pass 3 sets shadedMark for the refused mode 12 too, and pass 9 sets analysisMark
// for the refused mode 2.
TEST_F(PartDispTest, ThePassChoosesTheRenderModesDrawn) {
  const struct {
    int passSwitch, pass, mode, answer, shaded, analysis;
  } cases[] = {
      {0, 1, 1, 0, 0, 0},  {1, 1, 16, 1, 0, 0}, {1, 1, 15, 0, 0, 0}, {1, 1, 3, 1, 0, 0},  {1, 2, 12, 1, 0, 0},
      {1, 2, 13, 1, 0, 0}, {1, 2, 1, 0, 0, 0},  {1, 4, 13, 1, 0, 0}, {1, 4, 14, 0, 0, 0}, {1, 3, 4, 1, 1, 0},
      {1, 3, 1, 1, 1, 0},  {1, 3, 12, 0, 1, 0}, {1, 9, 14, 1, 0, 1}, {1, 9, 2, 0, 0, 1},  {1, 5, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // The call leaves marks behind in these variables, so without the reset a mark from pass 3
    // would show up in the rows after it.
    DiPassVarsReset();
    JgDispPassVars.passSwitch = c.passSwitch;
    JgDispPassVars.pass = c.pass;
    JgDispPassVars.renderMode = c.mode;
    EXPECT_EQ(CdPartDispPass(), c.answer) << c.pass << " " << c.mode;
    EXPECT_EQ(JgDispPassVars.shadedMark, c.shaded) << c.pass << " " << c.mode;
    EXPECT_EQ(JgDispPassVars.analysisMark, c.analysis) << c.pass << " " << c.mode;
  }
}

// The pass is left at its reset value, and the stored document mode takes its place. With document
// mode 2, render mode 12 is drawn, just as pass 2 draws it in the table above, and render mode 2
// is not.
TEST_F(PartDispTest, PassZeroTakesTheDocumentsDisplayMode) {
  YeDbPubVars block;
  block.dispMode = 2;
  Halvern::Tarvo::Ds::System::instance();
  ASSERT_EQ(Halvern::Tarvo::Db::DocBlockStore(*JgOg->owner, Halvern::Tarvo::Ds::Variable::DbPubVars, block), 0);
  JgDispPassVars.passSwitch = 1;
  JgDispPassVars.renderMode = 12;
  EXPECT_EQ(CdPartDispPass(), 1);
  JgDispPassVars.renderMode = 2;
  EXPECT_EQ(CdPartDispPass(), 0);
}

TEST_F(PartDispTest, APartWhoseBoxWasNeverMadeAnswersTwo) {
  const int part = MakePart();
  JsObjHandle h{part, nullptr, 0};
  // The display would answer 1 here, so getting kCdPartDispNoBox shows that the missing box
  // decides the result.
  DiTestAnswers()->boxCheck = 1;
  EXPECT_EQ(CdPartDispSkip(&h, nullptr), kCdPartDispNoBox);
}

TEST_F(PartDispTest, TheSkipTestAsksTheDisplayUnlessThePartIsBeingEdited) {
  const int part = MakePart();
  // The part itself has no box and would answer kCdPartDispNoBox. Passing this object as the
  // limits supplies a box from x 0 to 4, so the test gets as far as the display's checks.
  const int limits = Obj(kRec, {0, 4});
  JsObjHandle h{part, nullptr, 0}, lim{limits, nullptr, 0};
  JsTargObj targ{};
  // The part sits second in the path. A pathCount of 3 therefore finds it, while a count of 1
  // covers only the entry -2, and the part is skipped like any other.
  targ.pathCount = 3;
  targ.path[0] = -2;
  targ.path[1] = part;
  targ.path[2] = 77;
  // Each row changes little from the visible one. Being off screen skips the part only when
  // offScreenSkip is set and skipHold is clear. A box outside the view is overruled by
  // kDiSkipModeNone or by an edited sketch whose path holds the part, but not by a target of class
  // part.
  const struct {
    const char* what;
    int box, offScreen, offScreenSkip, hold, skipMode, targCls, pathCount, answer;
  } cases[] = {
      {"visible", 0, 0, 0, 0, 0, 0, 0, 0},
      {"outside the view", 1, 0, 0, 0, 0, 0, 0, 1},
      {"off screen", 0, 1, 1, 0, 0, 0, 0, 1},
      {"off screen not asked", 0, 1, 0, 0, 0, 0, 0, 0},
      {"off screen held", 0, 1, 1, 1, 0, 0, 0, 0},
      {"skip mode 5", 1, 0, 0, 0, kDiSkipModeNone, 0, 0, 0},
      {"edited sketch holds it", 1, 0, 0, 0, 0, kCdClsSketch, 3, 0},
      {"edited 3D sketch holds it", 1, 0, 0, 0, 0, kCdClsSketch3, 3, 0},
      {"sketch path too short", 1, 0, 0, 0, 0, kCdClsSketch, 1, 1},
      {"part target", 1, 0, 0, 0, 0, kCdClsPart, 3, 1},
  };
  for (const auto& c : cases) {
    DiPassVarsReset();
    DiTestAnswers()->boxCheck = c.box;
    DiTestAnswers()->skipOffScreen = c.offScreen;
    JgDispPassVars.offScreenSkip = c.offScreenSkip;
    JgDispPassVars.skipHold = c.hold;
    JgDispPassVars.skipMode = c.skipMode;
    targ.cls = static_cast<uint16_t>(c.targCls);
    targ.pathCount = c.pathCount;
    JgTargObj = c.targCls ? &targ : nullptr;
    EXPECT_EQ(CdPartDispSkip(&h, &lim), c.answer) << c.what;
  }
}

TEST_F(PartDispTest, AnObjectThatIsNoPartIsNeverSkippedAndNothingIsLogged) {
  const int other = Obj(kRec, {0, 4});
  JsObjHandle h{other, nullptr, 0};
  // With this answer a part would be skipped, so the 0 below comes from the class check.
  DiTestAnswers()->boxCheck = 1;
  JkErrTestClear();
  EXPECT_EQ(CdPartDispSkip(&h, nullptr), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
}

// The two filters differ in what they let through: CdPartDispFilt answers 0 for shells, blocks,
// faces and strips alike, while CdPartDispFiltNoBlk answers 0 for the block alone among these
// classes.
TEST_F(PartDispTest, TheWalkFiltersByClass) {
  const struct {
    int cls, filt, noBlk;
  } cases[] = {{kCdClsShell, 0, 1},    {kCdClsBlock, 0, 0},     {kCdClsFace, 0, 1},
               {kCdClsTriStrip, 0, 1}, {kCdClsNurbCurve, 1, 1}, {kRec, 1, 1}};
  for (const auto& c : cases) {
    const int idx = Obj(c.cls, {});
    EXPECT_EQ(CdPartDispFilt(idx), c.filt) << c.cls;
    EXPECT_EQ(CdPartDispFiltNoBlk(idx), c.noBlk) << c.cls;
  }
}

// The object's fourth word holds its plane number plus one. The value 3 means plane 2, which
// matches sectPlane 2 and is drawn; the value 2 means plane 1 and is not. In kDiSectModeSecond the
// comparison is with sectPlane2 instead, so the value 1, plane 0, matches there. A value of 0
// would mean plane -1, but it must not match a sectPlane2 of -1, which stands for no plane.
TEST_F(PartDispTest, OnlyCurvesOfTheActivePlaneAreDrawnInTheirOwnStyle) {
  const struct {
    const char* what;
    int cls, cutPlus1, sectMode, plane, plane2;
    bool drawn;
  } cases[] = {
      {"active plane", kCdClsNurbCurve, 3, 0, 2, -1, true},
      {"another plane", kCdClsNurbCurve, 2, 0, 2, -1, false},
      {"second plane in mode 4", kCdClsNurbCurve, 1, kDiSectModeSecond, 2, 0, true},
      {"first plane in mode 4", kCdClsNurbCurve, 3, kDiSectModeSecond, 2, 0, false},
      {"no second plane", kCdClsNurbCurve, 0, kDiSectModeSecond, 2, -1, false},
      {"not a curve", kRec, 3, 0, 2, -1, false},
  };
  Holder held(kOmMethodDisp);
  JsObjMsg& holder = held.holder;
  for (const auto& c : cases) {
    DiPassVarsReset();
    JgDispPassVars.sectMode = c.sectMode;
    JgDispPassVars.sectPlane = c.plane;
    JgDispPassVars.sectPlane2 = c.plane2;
    const int idx = Obj(c.cls, {0, 0, 0, c.cutPlus1});
    JsObjHandle h{idx, nullptr, 0};
    gSeen.clear();
    // The callback answers 0 whether or not it draws, so the recorded messages are what tells the
    // two apart.
    EXPECT_EQ(CdPartSectCrvCb(&h, &holder), 0) << c.what;
    EXPECT_EQ(gSeen.size(), c.drawn ? 1u : 0u) << c.what;
  }
}

// The object is drawn twice, each time after a diSectSetup, and then one cap is drawn over its
// box. The cap's colour is the object's own front colour unless the override is on. An override
// part of 0.5 becomes 127, since 0.5 * 255 = 127.5 is cut and not rounded. Transparency 100 goes
// with the opaque facet setup and 60 with the transparent one.
TEST_F(PartDispTest, TheCapIsDrawnInTheObjectsColourOrTheOverride) {
  const int obj = Obj(kRec, {0, 5, 0x00302010, 0});
  JsObjHandle h{obj, nullptr, 0};
  Holder held(kOmMethodDispFaces);
  JsObjMsg& holder = held.holder;
  const struct {
    const char* what;
    uint8_t overrideOn;
    int transparency;
    uint8_t rgb[3];
    const char* facets;
  } cases[] = {
      {"own colour", 0, 100, {0x10, 0x20, 0x30}, "diDrawSetupFacetsOpaque"},
      {"override", 1, 60, {255, 127, 0}, "diDrawSetupFacetsTransFront"},
  };
  for (const auto& c : cases) {
    DiPassVarsReset();
    JgDispPassVars.overrideOn = c.overrideOn;
    JgDispPassVars.overrideColor[0] = 1.0f;
    JgDispPassVars.overrideColor[1] = 0.5f;
    JgDispPassVars.transparency = c.transparency;
    GlRecClear();
    gSeen.clear();
    // Kept to compare byte for byte after the call: drawing the cap must leave the active wire
    // attribute as it found it.
    const DiWireAttr before = JgActiveWireAt;
    EXPECT_EQ(CdPartSectCap(&h, &holder), 0) << c.what;
    EXPECT_EQ(gSeen, (std::vector<Seen>{{obj, kOmMethodDispFaces, 0}, {obj, kOmMethodDispFaces, 0}})) << c.what;
    EXPECT_EQ(GlRecCountOf("diSectSetup"), 2) << c.what;
    EXPECT_EQ(GlRecCountOf(c.facets), 1) << c.what;
    const int cap = GlRecFind("diSectCap", 0);
    ASSERT_NE(cap, kGlRecNone) << c.what;
    GlRecEntry e{};
    ASSERT_EQ(GlRecGet(cap, &e), 0);
    EXPECT_EQ(e.state.rgb[0], c.rgb[0]) << c.what;
    EXPECT_EQ(e.state.rgb[1], c.rgb[1]) << c.what;
    EXPECT_EQ(e.state.rgb[2], c.rgb[2]) << c.what;
    // The points are stored as x, y, z in a row, so points[3] is the x of the second one. The two
    // are the box's low and high corners, with x 0 and 5 from the object's words.
    ASSERT_EQ(e.nPoints, 2);
    EXPECT_EQ(e.points[0], 0.0);
    EXPECT_EQ(e.points[3], 5.0);
    EXPECT_EQ(JgDispPassVars.overrideOn, c.overrideOn) << c.what;
    EXPECT_EQ(std::memcmp(&JgActiveWireAt, &before, sizeof before), 0) << c.what;
  }
}

TEST_F(PartDispTest, AnObjectWithoutABoxGetsNoCap) {
  const int obj = Obj(kRec, {5, 0, 0, 0});  // x minimum above x maximum: empty
  JsObjHandle h{obj, nullptr, 0};
  Holder held(kOmMethodDisp);
  JsObjMsg& holder = held.holder;
  // An empty box answers 1 before anything is drawn, not even the two passes over the object's
  // faces.
  EXPECT_EQ(CdPartSectCap(&h, &holder), 1);
  EXPECT_EQ(gSeen, std::vector<Seen>{});
  EXPECT_EQ(GlRecCountOf("diSectCap"), 0);
}

TEST_F(PartDispTest, APartOutsideTheSectionIsNotDrawn) {
  PubVars(1);  // only listed components take part: none are listed
  const int part = MakePart();
  JsObjHandle h{part, nullptr, 0};
  JsObjMsg draw;
  JsObjMsgInit(&draw, kOmMethodDisp);
  // The part has no box either, which answers 1 in the next test. The 0 here shows that a part
  // left out by the section is settled first and is not treated as a failure.
  EXPECT_EQ(CdPartSectDisp(&h, &h, &draw, 0), 0);
  EXPECT_EQ(GlRecCountOf("diSectSetup"), 0);
}

// The table covers an object or limits of the wrong class, a held cap and a part with no box. Each
// must answer 1 without reaching diSectSetup.
TEST_F(PartDispTest, AFailingPreconditionAnswersOneAndPutsTheDisplayBack) {
  PubVars(0);
  const int part = MakePart();
  const int other = Obj(kRec, {0, 4});
  JsObjMsg draw;
  JsObjMsgInit(&draw, kOmMethodDisp);
  const struct {
    const char* what;
    int part, limits, capHold;
  } cases[] = {
      {"not a part", other, part, 0},
      {"limits not a part", part, other, 0},
      {"cap held", part, part, 1},
      {"no box", part, part, 0},
  };
  for (const auto& c : cases) {
    DiPassVarsReset();
    // These values differ from what a drawing would leave, so the checks below notice a display
    // state that was changed on the way and not put back on an early return.
    JgDispPassVars.passSwitch = 3;
    JgDispPassVars.overrideOn = 1;
    JgDispPassVars.sectCapHold = c.capHold;
    JgActiveWireAt = DiWireAttr{0, {9, 8, 7}, 1, 2};
    GlRecClear();
    JsObjHandle a{c.part, nullptr, 0}, b{c.limits, nullptr, 0};
    EXPECT_EQ(CdPartSectDisp(&a, &b, &draw, 0), 1) << c.what;
    EXPECT_EQ(GlRecCountOf("diSectSetup"), 0) << c.what;
    EXPECT_EQ(JgDispPassVars.passSwitch, 3) << c.what;
    EXPECT_EQ(JgDispPassVars.overrideOn, 1) << c.what;
    EXPECT_EQ(JgActiveWireAt.rgb[0], 9) << c.what;
    EXPECT_EQ(JgActiveWireAt.rgb[2], 7) << c.what;
  }
}

TEST_F(PartDispTest, ThePartsGeometryIsDrawnInBothPassesThenTheCap) {
  PubVars(0);
  const int part = MakePart();
  P(part)->dataLevel = kCdPartDataLevel;  // the stored box is trusted
  // The box holds a minimum and a maximum per axis, here 0 to 2 on each, at positions 2k and 2k +
  // 1.
  for (int k = 0; k < 3; ++k) {
    P(part)->box[2 * k] = 0.0;
    P(part)->box[2 * k + 1] = 2.0;
  }
  const int curve = Obj(kRec, {});
  const int block = Obj(kCdClsBlock, {});
  AddTo(part, &JsCdPart::idxGeom, curve);
  AddTo(part, &JsCdPart::idxGeom, block);
  // The block records too, so that its absence from gSeen proves it was filtered out and not
  // merely silent.
  OmMethodSet(kCdClsBlock, kOmMethodDisp, Record);
  JsObjHandle h{part, nullptr, 0};
  JsObjMsg draw;
  JsObjMsgInit(&draw, kOmMethodDisp);
  const int st = CdPartSectDisp(&h, &h, &draw, 0);
  EXPECT_EQ(st, 0);
  // The curve appears twice, once for each of the two passes, and each pass has its own
  // diSectSetup. The single cap follows them.
  EXPECT_EQ(gSeen, (std::vector<Seen>{{curve, kOmMethodDisp, 0}, {curve, kOmMethodDisp, 0}}));
  EXPECT_EQ(GlRecCountOf("diSectSetup"), 2);
  EXPECT_EQ(GlRecCountOf("diSectCap"), 1);
}

TEST_F(PartDispTest, CountersAreCopiedAndTheOuterShellsOfANonRootPartFollow) {
  // A brep whose first shape's chain holds two shells.
  int brep = -1;
  ASSERT_EQ(CdBrepCreate(&brep), 0);
  std::vector<int> gOuter(2, -1);
  for (int& s : gOuter) ASSERT_EQ(CdShellCreate(brep, &s), 0);
  int shape = -1;
  ASSERT_EQ(CdShapeNewForBrep(brep, gOuter[0], &shape), 0);
  ASSERT_EQ(CdShapeAddShell(shape, gOuter[1]), 0);
  // Direction 1 copies from the second part to the first, so both end with 20; direction 0 copies
  // the other way and both end with 10. Only a non-root first part passes the change on to its
  // outer shells: they get mode 0 after direction 1 and mode 253 after direction 0.
  const struct {
    int direction;
    uint8_t notRoot;
    int32_t partGets, otherGets;  // counter 5 of each after the copy
    int mode;                     // the outer shells' new display mode, -1 none
  } cases[] = {{1, 0, 20, 20, -1}, {0, 0, 10, 10, -1}, {1, 1, 20, 20, 0}, {0, 1, 10, 10, 253}};
  for (const auto& c : cases) {
    const int a = MakePart(), b = MakePart();
    P(a)->nameCounters0[5] = 10;
    // A counter in another array is set one above the first, so the check on partGets + 1 shows
    // that the copy reaches beyond nameCounters0.
    P(a)->nameCounters2[99] = 11;
    P(b)->nameCounters0[5] = 20;
    P(b)->nameCounters2[99] = 21;
    P(a)->notRoot = c.notRoot;
    P(a)->idxBrep = brep;
    gSeen.clear();
    JsObjHandle ha{a, nullptr, 0}, hb{b, nullptr, 0};
    EXPECT_EQ(CdPartNameCntCopy(c.direction, &ha, &hb), 0) << c.direction << int(c.notRoot);
    EXPECT_EQ(P(a)->nameCounters0[5], c.partGets);
    EXPECT_EQ(P(b)->nameCounters0[5], c.otherGets);
    EXPECT_EQ(P(a)->nameCounters2[99], c.partGets + 1);
    // Both shells of the shape's chain are expected, in chain order, with the mode byte that
    // RecMode reads out. A root part expects an empty list.
    std::vector<Seen> want;
    if (c.mode >= 0)
      for (int s : gOuter) want.push_back({s, kOmMethodSetMode, static_cast<uintptr_t>(c.mode)});
    EXPECT_EQ(gSeen, want) << c.direction << int(c.notRoot);
  }
  // A non-root part without a brep has no shells to mark.
  {
    const int a = MakePart(), b = MakePart();
    P(a)->notRoot = 1;
    P(b)->nameCounters0[5] = 4;
    gSeen.clear();
    JsObjHandle ha{a, nullptr, 0}, hb{b, nullptr, 0};
    EXPECT_EQ(CdPartNameCntCopy(1, &ha, &hb), 0);
    EXPECT_EQ(P(a)->nameCounters0[5], 4);
    EXPECT_EQ(gSeen, std::vector<Seen>{});
  }
  // Nothing happens unless both are parts.
  const int a = MakePart();
  const int other = Obj(kRec, {});
  P(a)->nameCounters0[5] = 3;
  JsObjHandle ha{a, nullptr, 0}, ho{other, nullptr, 0};
  // Both directions are tried, because either one could have written into a record that is no
  // part's.
  EXPECT_EQ(CdPartNameCntCopy(0, &ha, &ho), 0);
  EXPECT_EQ(CdPartNameCntCopy(1, &ha, &ho), 0);
  EXPECT_EQ(P(a)->nameCounters0[5], 3);
}

// A component's label takes the counter only when it starts with the body, names an existing
// feature whose backupKind is 2, and still has -1 as its code. Then {body, feature, -1, -1}
// becomes {body, feature, 7, -1} and the counter moves from 7 to 8. In the other rows both label
// and counter stay as they were.
TEST_F(PartDispTest, AnExplicitComponentsLabelTakesTheCounter) {
  JsObjHandle pent{-1, nullptr, 0};
  ASSERT_EQ(CdPentCreate("feature", -1, -1, 0, 0, &pent), 0);
  const int ftr = pent.idx;
  // An index far above the feature's own, used as one that names no object.
  const int gone = ftr + 100;
  const std::vector<int> parented{kLblParent, kLblBody, ftr, -1, -1, 0};
  const struct {
    const char* what;
    int cls;
    std::vector<int> label;
    int kind;
    int counterAfter;
    std::vector<int> labelAfter;
  } cases[] = {
      {"explicit", kCdClsComp, {kLblBody, ftr, -1, -1, 0}, 2, 8, {kLblBody, ftr, 7, -1}},
      {"has a code", kCdClsComp, {kLblBody, ftr, 3, -1, 0}, 2, 7, {kLblBody, ftr, 3, -1}},
      {"has a parent", kCdClsComp, parented, 2, 7, {kLblParent, kLblBody, ftr, -1, -1}},
      {"not explicit", kCdClsComp, {kLblBody, ftr, -1, -1, 0}, 1, 7, {kLblBody, ftr, -1, -1}},
      {"no feature", kCdClsComp, {kLblBody, gone, -1, -1, 0}, 2, 7, {kLblBody, gone, -1, -1}},
      {"not a component", kRec, {kLblBody, ftr, -1, -1, 0}, 2, 7, {kLblBody, ftr, -1, -1}},
  };
  for (const auto& c : cases) {
    // The cases share one feature, so its kind is written into the record each time and nothing
    // carries over from the row before.
    static_cast<JsCdPentRec*>(Head(ftr)->record)->backupKind = static_cast<uint8_t>(c.kind);
    const int comp = Obj(c.cls, {});
    JsObjHandle h{comp, nullptr, 0};
    ASSERT_EQ(OmLblSet(&h, c.label.data()), 0);
    int counter = 7;
    EXPECT_EQ(CdPartExpCompLblNum(&h, &counter), 0) << c.what;
    EXPECT_EQ(counter, c.counterAfter) << c.what;
    std::vector<int> got;
    // A label is a list of words ended by 0. The loop stops there, which is why the expected
    // labels leave the final 0 out.
    for (const int* w = OmLblPtr(&h); w && *w; ++w) got.push_back(*w);
    EXPECT_EQ(got, c.labelAfter) << c.what;
  }
}

// The answer is 1 only when an animation is active, its parent is this part and the part's
// animOverride is set. Each of the other rows takes away one of the three.
TEST_F(PartDispTest, TheAnimationOverridesOnlyItsOwnParentPart) {
  const int part = MakePart(), otherPart = MakePart();
  const struct {
    const char* what;
    bool playing;
    int parent;
    uint8_t animOverride;
    int answer;
  } cases[] = {
      {"its part", true, part, 1, 1},
      {"not playing", false, part, 1, 0},
      {"no override", true, part, 0, 0},
      {"another part's", true, otherPart, 1, 0},
  };
  for (const auto& c : cases) {
    // The second word is the parent that RecParent hands out, so the link from animation to part
    // goes through the parent message.
    const int anim = Obj(kCdClsAnim, {0, c.parent});
    JgActiveAnim = c.playing ? anim : -1;
    P(part)->animOverride = c.animOverride;
    JsObjHandle h{part, nullptr, 0};
    EXPECT_EQ(CdPartAnimOverride(&h), c.answer) << c.what;
  }
}

TEST_F(PartDispTest, AnItemValueOfAnObjectThatIsNoAttributeWritesNothing) {
  const int other = Obj(kRec, {});
  char buf[8] = "keep";
  JsObjHandle owner{MakePart(), nullptr, 0};
  EXPECT_EQ(CdPartAtItemValue(&owner, other, 0, 2, buf, sizeof buf), 0);
  EXPECT_EQ(std::string(buf), "keep");
  // Size 0 asks for the yes/no byte, which would overwrite the k with 0 or 1. The unchanged text
  // shows that an index of -1 writes nothing in that form either.
  EXPECT_EQ(CdPartAtItemValue(&owner, -1, 0, 2, buf, 0), 0);
  EXPECT_EQ(std::string(buf), "keep");
}

}  // namespace
