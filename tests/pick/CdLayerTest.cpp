// The layer table, the frozen and visible states of layers, "by layer"
// attributes, layer lookups and lists, over layer objects of a sheet target.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/CdObjAttr.h"
#include "entity/CdPoint3.h"
#include "access/AccessHooks.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "part/CdLayerNew.h"
#include "part/CdLyr.h"
#include "part/CdLyrVar.h"
#include "pick/CdLayer.h"
#include "pick/CdLyrFind.h"
#include "pick/CdLyrList.h"
#include "pick/CdStrObj.h"
#include "pick/PickHooks.h"

namespace {

// Runs the layer calls against a sheet target in bin 4. Layer creates real layer objects and Walk
// reports them as the sheet's own. The hooks are plain function pointers without a context
// argument, so what they share with the tests is static.
class LayerOps : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    // The class setups come before any layer or point is created, since those objects are served
    // by their class's methods.
    CdLyrClassSetup();
    CdPoint3ClassSetup();
    // The layer table is global, so states set by an earlier test would otherwise still be in it.
    CdObjLayerTable(nullptr);
    JkErrTestClear();
    ASSERT_EQ(OmBinSetTarget("targ", 4, 0), 0);  // the target's bin, where its layers live
    // Bin 4 must be active before the sheet is added, so that the sheet and the layers made later
    // lie in the target's bin.
    ASSERT_EQ(OmBinSetActive(4), 0);
    sheet = Add(kCdClsSheet);
    targ = JsTargObj{};
    targ.cls = kCdClsSheet;
    targ.handle = JsObjHandle{sheet, nullptr, 0};
    // targ is a member of the fixture, so the global pointer stays valid for the whole test.
    JgTargObj = &targ;
    // All three hooks are saved here although only the sheet's is replaced; the history test
    // replaces the two for parts and leaves restoring them to TearDown.
    savedTrav = JgDbTargCalls.trav[kDbTargSheet][kDbTravLyr];
    savedPartHist = JgDbTargCalls.trav[kDbTargPart][kDbTravHist];
    savedPartLyr = JgDbTargCalls.trav[kDbTargPart][kDbTravLyr];
    JgDbTargCalls.trav[kDbTargSheet][kDbTravLyr] = Walk;
    // Static members outlive the fixture object, so they are emptied for each test.
    layers.clear();
    blanks.clear();
  }
  // Hooks and target are reset first. Bin 4 is then taken out of its slot and bin 0 made active
  // before the close, so the document keeps no pointer to the closed bin.
  void TearDown() override {
    JgDbTargCalls.trav[kDbTargSheet][kDbTravLyr] = savedTrav;
    JgDbTargCalls.trav[kDbTargPart][kDbTravHist] = savedPartHist;
    JgDbTargCalls.trav[kDbTargPart][kDbTravLyr] = savedPartLyr;
    JgCdLayerCalls = JsCdLayerCalls{};
    JgTargObj = nullptr;
    JsObjBin* target = doc->bins[4];
    doc->bins[4] = nullptr;
    doc->activeBin = doc->bins[0];
    doc->activeSlot = 0;
    OmBinClose(&target);
    JgOm = nullptr;
    OmDocFree(&doc);
    CdObjLayerTable(nullptr);
  }
  // Returns the index of a bare object of the class; a valid index is at least 1.
  int Add(int cls) {
    const int idx = TestAddPlain(doc, cls).idx;
    EXPECT_GE(idx, 1);
    return idx;
  }
  // The sheet's layer traversal: each of layers in order.
  static int Walk(JsObjHandle*, JsObjMsg* msg) {
    // The callback to run on each object travels in the message's arg2, and the same message is
    // handed on to it.
    auto cb = reinterpret_cast<int (*)(JsObjHandle*, JsObjMsg*)>(msg->arg2);
    for (int idx : layers) {
      JsObjHandle h{idx, nullptr, 0};
      // layers can still hold the index of an object deleted since, for instance by
      // CdTargLyrClean; such entries are passed over.
      if (OmUpdHandle(&h) != 0) continue;
      // A nonzero answer from the callback ends the walk early, yet the walk itself still reports
      // 0.
      if (cb(&h, msg) != 0) break;
    }
    return 0;
  }
  // A layer object of the sheet.
  int Layer(const char* name, int id, uint8_t color = 4, uint8_t type = 2, uint8_t width = 3) {
    JsLyrInfo i{};
    std::snprintf(i.name, sizeof i.name, "%s", name);
    i.id = static_cast<uint8_t>(id);
    i.visible = 1;
    i.color = color;
    i.lineType = type;
    i.lineWidth = width;
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdLyrCreate(&i, &h), 0);
    // Without this the object would exist but Walk would not report it, and the calls that go
    // through the target's layers would miss it.
    layers.push_back(h.idx);
    return h.idx;
  }
  // A point object on layer.
  int Point(int layer) {
    const double p[3] = {1, 2, 3};
    const JsWireAt at{2, 3, 1, 0};
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdPoint3Create(p, &at, &h), 0);
    // The layer is set separately after creation, and no layer object of that number has to exist.
    EXPECT_EQ(CdObjSetLyrId(&h, static_cast<uint8_t>(layer)), 0);
    return h.idx;
  }
  // Reads the layer object's own record and not the global table, so a test can tell the two
  // apart. The mask chooses which fields are filled in.
  JsLyrInfo Info(int idx) {
    JsLyrInfo i{};
    i.mask = 0x1FF;
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(CdObjVarGet(&h, kCdLyrInfoVar, &i), 0);
    return i;
  }
  // The blanking double: notes (mode, layer, the layer object's visible byte
  // at the time of the call).
  struct Blank {
    int mode, layer, storedVisible;
  };
  // Looks up the layer object by number and notes its visible byte as stored at that moment. This
  // reveals whether the caller blanks before or after it stores the new state.
  static int BlankAll(int mode, int layer, int) {
    int idx = -1;
    for (int l : layers) {
      JsObjHandle h{l, nullptr, 0};
      JsLyrInfo i{};
      // Only the number and the visible byte are asked for, the two fields this double needs.
      i.mask = kCdLyrInfoNumber | kCdLyrInfoVisible;
      if (CdObjVarGet(&h, kCdLyrInfoVar, &i) == 0 && i.id == layer) idx = l;
    }
    JsObjHandle h{idx, nullptr, 0};
    JsLyrInfo i{};
    i.mask = kCdLyrInfoVisible;
    CdObjVarGet(&h, kCdLyrInfoVar, &i);
    blanks.push_back({mode, layer, i.visible});
    return 0;
  }
  static inline std::vector<int> layers;
  static inline std::vector<Blank> blanks;
  JsObjDoc* doc = nullptr;
  JsTargObj targ{};
  int sheet = -1;
  JfDbTargTrav savedTrav = nullptr;
  JfDbTargTrav savedPartHist = nullptr;  // the part target's history and layer walks
  JfDbTargTrav savedPartLyr = nullptr;
};

// 0 and 255 are the ends of the table and 17 lies between. The outputs start with other values (7
// and "x"), so a call that wrote nothing would show.
TEST_F(LayerOps, AResetTableShowsEveryLayerWithEmptyNames) {
  for (int id : {0, 17, 255}) {
    EXPECT_EQ(CdLayerIsVisible(id), 1) << id;
    char name[32] = "x";
    ASSERT_EQ(CdLayerNameGet(id, name), 0);
    EXPECT_STREQ(name, "") << id;
    int frozen = 7, visible = 7;
    ASSERT_EQ(CdLayerFrozenVisible(id, kCdLyrFvRead, &frozen, &visible), 0);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(visible, 1);
  }
}

TEST_F(LayerOps, NumbersOutsideTheTableAreRefused) {
  int frozen = 5, visible = 5;
  // 256 is the first number past the end and -1 the last before the start. The reading call fails
  // and leaves both outputs at 5, while 255 is still accepted.
  for (int id : {256, -1, 1000}) {
    EXPECT_EQ(CdLayerIsVisible(id), 0) << id;
    EXPECT_EQ(CdLayerFrozenVisible(id, kCdLyrFvRead, &frozen, &visible), 1) << id;
    JsLyrInfo info{};
    EXPECT_EQ(CdLayerInforGet(id, &info), 1) << id;
    EXPECT_EQ(CdLyrFieldsSet(id, &info), 1) << id;
    JsLyrBlankMap map{};
    EXPECT_EQ(CdLyrMapRecordBlankedLayers(id, &map), 1) << id;
  }
  EXPECT_EQ(frozen, 5);
  EXPECT_EQ(visible, 5);
  EXPECT_EQ(CdLayerFrozenVisible(255, kCdLyrFvRead, &frozen, &visible), 0);
  EXPECT_EQ(visible, 1);
}

// There is no layer object of number 9, so this mode writes to the table alone. Modes 3 and -2
// return 0 without touching anything, which is why null pointers do no harm there.
TEST_F(LayerOps, TheTableTakesGivenStatesAndOtherModesDoNothing) {
  int frozen = 1, visible = 0;
  ASSERT_EQ(CdLayerFrozenVisible(9, kCdLyrFvTableSet, &frozen, &visible), 0);
  EXPECT_EQ(CdLayerIsVisible(9), 0);
  int f = 0, v = 1;
  ASSERT_EQ(CdLayerFrozenVisible(9, kCdLyrFvRead, &f, &v), 0);
  EXPECT_EQ(f, 1);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(CdLayerFrozenVisible(9, 3, &f, &v), 0);
  EXPECT_EQ(CdLayerFrozenVisible(9, -2, nullptr, nullptr), 0);
  EXPECT_EQ(CdLayerIsVisible(9), 0);
}

// Filling from a root copies each layer's description into the entry of its number; a null root
// resets the entries again.
TEST_F(LayerOps, TheTableIsFilledFromTheLayersOfARoot) {
  Layer("Walls", 3, 6, 1, 2);
  Layer("Doors", 200, 9, 4, 5);
  JsObjHandle root{sheet, nullptr, 0};
  ASSERT_EQ(CdObjLayerTable(&root), 0);
  JsLyrInfo info{};
  // Reading from the table fills in the fields but neither obeys nor changes the mask, so 77 must
  // still be there afterwards.
  info.mask = 77;
  ASSERT_EQ(CdLayerInforGet(200, &info), 0);
  EXPECT_EQ(info.mask, 77);
  EXPECT_STREQ(info.name, "Doors");
  EXPECT_EQ(info.color, 9);
  EXPECT_EQ(info.lineType, 4);
  EXPECT_EQ(info.lineWidth, 5);
  char name[32];
  ASSERT_EQ(CdLayerNameGet(3, name), 0);
  EXPECT_STREQ(name, "Walls");
  ASSERT_EQ(CdObjLayerTable(nullptr), 0);
  ASSERT_EQ(CdLayerNameGet(3, name), 0);
  EXPECT_STREQ(name, "");
}

// Hiding calls the blanking while the record still says visible (1) and stores 0 afterwards.
// Showing stores 1 first, so the blanking already sees 1.
TEST_F(LayerOps, HidingBlanksBeforeStoringShowingStoresFirst) {
  const int l = Layer("Walls", 12);
  JgCdLayerCalls.blankAll = BlankAll;
  int visible = 0;
  ASSERT_EQ(CdLayerFrozenVisible(12, kCdLyrFvSetBlank, nullptr, &visible), 0);
  ASSERT_EQ(blanks.size(), 1u);
  EXPECT_EQ(blanks[0].mode, kCdBlankHide);
  EXPECT_EQ(blanks[0].layer, 12);
  EXPECT_EQ(blanks[0].storedVisible, 1);  // the record still shown when the objects were blanked
  EXPECT_EQ(Info(l).visible, 0);
  EXPECT_EQ(CdLayerIsVisible(12), 0);  // the table follows the record
  visible = 1;
  ASSERT_EQ(CdLayerFrozenVisible(12, kCdLyrFvSetBlank, nullptr, &visible), 0);
  ASSERT_EQ(blanks.size(), 2u);
  EXPECT_EQ(blanks[1].mode, kCdBlankShow);
  EXPECT_EQ(blanks[1].storedVisible, 1);  // stored before the objects were shown
  // Mode 1 stores without blanking; frozen given alone leaves visible.
  int frozen = 3;
  // The 3 given for frozen is stored as 1. A null pointer for a state means that state is left as
  // it is.
  ASSERT_EQ(CdLayerFrozenVisible(12, kCdLyrFvSet, &frozen, nullptr), 0);
  EXPECT_EQ(blanks.size(), 2u);
  EXPECT_EQ(Info(l).frozen, 1);
  EXPECT_EQ(Info(l).visible, 1);
  // No layer object of the number.
  EXPECT_EQ(CdLayerFrozenVisible(13, kCdLyrFvSet, &frozen, nullptr), 1);
}

// When hiding, the blanking comes before the store. With no hook the call therefore fails and logs
// an error while the record still says visible.
TEST_F(LayerOps, WithoutTheBlankingHidingChangesNothing) {
  const int l = Layer("Walls", 12);
  int visible = 0;
  EXPECT_EQ(CdLayerFrozenVisible(12, kCdLyrFvSetBlank, nullptr, &visible), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(Info(l).visible, 1);
  JsObjHandle h{l, nullptr, 0};
  int frozen = 9, vis = 9;
  ASSERT_EQ(CdLyrFrozenVisible(&h, kCdLyrFvRead, &frozen, &vis), 0);
  EXPECT_EQ(frozen, 0);
  EXPECT_EQ(vis, 1);
}

// The by-layer values are 253 for the color, 254 for the type and 255 for the width, each with a
// meaning only in its own field. In the third row type 253 and width 254 are ordinary values and
// stay.
TEST_F(LayerOps, OnlyByLayerValuesAreReplaced) {
  Layer("Walls", 5, 6, 1, 2);
  JsObjHandle root{sheet, nullptr, 0};
  ASSERT_EQ(CdObjLayerTable(&root), 0);
  const struct {
    uint8_t c, t, w;     // the attribute's values
    uint8_t ec, et, ew;  // after the lookup
  } cases[] = {
      {253, 254, 255, 6, 1, 2},
      {252, 254, 255, 252, 1, 2},
      {253, 253, 254, 6, 253, 254},
      {1, 2, 3, 1, 2, 3},
  };
  for (const auto& c : cases) {
    uint8_t color = c.c, type = c.t, width = c.w;
    ASSERT_EQ(CdLayerWireAtGet(nullptr, 5, &color, &type, &width), 0);
    EXPECT_EQ(color, c.ec);
    EXPECT_EQ(type, c.et);
    EXPECT_EQ(width, c.ew);
  }
  // Below another root the layer object is read; none of the number: 1.
  const int other = Add(kCdClsSheet);
  // A null pointer for type or width means that value is not wanted. When the lookup fails the
  // color keeps its 253, so the caller still holds the by-layer mark.
  JsObjHandle o{other, nullptr, 0};
  uint8_t color = 253;
  EXPECT_EQ(CdLayerWireAtGet(&o, 5, &color, nullptr, nullptr), 0);
  EXPECT_EQ(color, 6);
  color = 253;
  EXPECT_EQ(CdLayerWireAtGet(&o, 6, &color, nullptr, nullptr), 1);
  EXPECT_EQ(color, 253);
  JgTargObj = nullptr;
  EXPECT_EQ(CdLayerWireAtGet(nullptr, 5, &color, nullptr, nullptr), 1);
  EXPECT_EQ(color, 253);
}

// The two kinds of lookup report a miss differently. The calls that fill a handle return 0 with
// idx -1, while CdLayerSearch returns 1 and leaves the number alone.
TEST_F(LayerOps, LookupsByNumberAndName) {
  const int a = Layer("Walls", 3), b = Layer("Doors", 8);
  JsObjHandle h{7, nullptr, 0};
  ASSERT_EQ(CdLyrGetById(8, &h), 0);
  EXPECT_EQ(h.idx, b);
  ASSERT_EQ(CdLyrGetById(9, &h), 0);
  EXPECT_EQ(h.idx, -1);
  ASSERT_EQ(CdLyrGetByName("Walls", &h), 0);
  EXPECT_EQ(h.idx, a);
  ASSERT_EQ(CdLyrGetByName("Roof", &h), 0);
  EXPECT_EQ(h.idx, -1);
  int id = -5;
  ASSERT_EQ(CdLayerSearch("Doors", &id), 0);
  EXPECT_EQ(id, 8);
  id = -5;
  EXPECT_EQ(CdLayerSearch("Roof", &id), 1);
  EXPECT_EQ(CdLayerSearch("", &id), 1);
  EXPECT_EQ(id, -5);
  EXPECT_EQ(CdLayerExists(3), 1);
  EXPECT_EQ(CdLayerExists(4), 0);
  char name[32];
  JsObjHandle la{a, nullptr, 0};
  ASSERT_EQ(CdLyrNameGet(&la, name), 0);
  EXPECT_STREQ(name, "Walls");
  JsObjHandle root{sheet, nullptr, 0};
  ASSERT_EQ(CdLyrGetByIdInObj(&root, 3, &h), 0);
  EXPECT_EQ(h.idx, a);
  // A layer object is no root that has layers, so the search below it finds nothing; this is a
  // miss and not a failure.
  JsObjHandle notRoot{a, nullptr, 0};
  ASSERT_EQ(CdLyrGetByIdInObj(&notRoot, 3, &h), 0);
  EXPECT_EQ(h.idx, -1);
  // With no target there is nothing to search, and that is a failure (1), unlike a number that is
  // merely not found.
  JgTargObj = nullptr;
  EXPECT_EQ(CdLyrGetById(8, &h), 1);
  EXPECT_EQ(CdLyrGetByName("Walls", &h), 1);
}

// A layer object counts as its own layer. For the sheet the call returns 1, resets the handle and
// logs an error.
TEST_F(LayerOps, AnObjectsLayerObject) {
  const int l = Layer("Walls", 3);
  JsObjHandle layer{l, nullptr, 0}, out{-1, nullptr, 0};
  ASSERT_EQ(CdLyrGet(&layer, &out), 0);
  EXPECT_EQ(out.idx, l);
  // An object whose attributes carry no layer.
  JsObjHandle plain{sheet, nullptr, 0};
  EXPECT_EQ(CdLyrGet(&plain, &out), 1);
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoLayer), 1);
}

// Numbers 0, 1 and 3 are taken, so 2 is the lowest free one. The table gives the object index for
// each number, with -1 for a free number.
TEST_F(LayerOps, NewLayersTakeTheLowestFreeNumber) {
  Layer("A", 0);
  Layer("B", 1);
  Layer("C", 3);
  int table[kCdLayerMax];
  ASSERT_EQ(CdLyrObjAll(table), 0);
  EXPECT_EQ(table[0], layers[0]);
  EXPECT_EQ(table[3], layers[2]);
  EXPECT_EQ(table[2], -1);
  int id = 77;
  ASSERT_EQ(CdTargLyrNum(&id), 0);
  EXPECT_EQ(id, 2);
  JsLyrInfo info{};
  // A number of -1 asks CdLayerInit to pick the lowest free one.
  ASSERT_EQ(CdLayerInit(&info, "Roof", -1), 0);
  EXPECT_EQ(info.id, 2);
  EXPECT_STREQ(info.name, "Roof");
  EXPECT_EQ(info.visible, 1);
  EXPECT_EQ(info.frozen, 0);
  EXPECT_EQ(info.lineType, 0);
  EXPECT_EQ(info.objs, nullptr);
}

TEST_F(LayerOps, WithAllNumbersTakenInitFailsAndCreateKeepsTheNumber) {
  // Takes every number from 0 to kCdLayerMax - 1.
  for (int i = 0; i < kCdLayerMax; ++i) Layer(("L" + std::to_string(i)).c_str(), i);
  JsLyrInfo info{};
  EXPECT_EQ(CdLayerInit(&info, "Roof", -1), 1);
  int id = 55;
  // With no number free the call still returns 0 and leaves id at 55, so the status does not tell
  // a caller that the layers are used up.
  ASSERT_EQ(CdTargLyrNum(&id), 0);
  EXPECT_EQ(id, 55);
  // A number given outright is not checked against the existing layers: 40 is taken, yet both init
  // and create accept it.
  ASSERT_EQ(CdLayerInit(&info, "Roof", 40), 0);
  // The sheet takes what is added to it.
  ASSERT_EQ(OmMethodSet(kCdClsSheet, kOmMethodAddTo, [](JsObjHandle*, JsObjMsg*) { return 0; }), 0);
  ASSERT_EQ(OmMethodSet(kCdClsLayer, kOmMethodSetParent, [](JsObjHandle*, JsObjMsg*) { return 0; }), 0);
  int made = 0;
  ASSERT_EQ(CdLayerCreate(&info, &made), 0);
  EXPECT_EQ(made, 40);
}

TEST_F(LayerOps, ListsSortsAndTheSharedLayer) {
  const int w = Layer("Walls", 3), d = Layer("Doors", 8), r = Layer("Attic", 1);
  JsOmList list{};
  ASSERT_EQ(CdLyrObjListGet(&list), 0);
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(list.array[0], w);
  // A sheet's index stands in for a list entry that is no layer.
  const int dead = Add(kCdClsSheet);
  ASSERT_EQ(OmAddToList(&list, dead), 0);  // its description cannot be read: dropped
  ASSERT_EQ(CdLyrObjListSortByName(&list), 0);
  ASSERT_EQ(list.count, 3);
  // By name the order is Attic, Doors, Walls, whatever the numbers are.
  EXPECT_EQ(list.array[0], r);
  EXPECT_EQ(list.array[1], d);
  EXPECT_EQ(list.array[2], w);
  JkMemFree(&list.array);
  JsOmList ids{};
  ASSERT_EQ(CdLyrIdListGet(&ids), 0);
  ASSERT_EQ(ids.count, 3);
  // The numbers come in the order of the traversal (3, 8, 1) and are not sorted.
  EXPECT_EQ(ids.array[0], 3);
  EXPECT_EQ(ids.array[1], 8);
  EXPECT_EQ(ids.array[2], 1);
  JkMemFree(&ids.array);
  // The shared layer: layer objects themselves do not count.
  const int p2a = Point(2), p2b = Point(2), p3 = Point(3);
  // Objects that agree on a layer give its number and a mixture gives -1. In the second case w is
  // on layer 3 but is skipped, so the answer stays 2; with nothing left to count it is -1.
  const struct {
    std::vector<int> objs;
    int expect;
  } cases[] = {
      {{p2a, p2b}, 2}, {{p2a, w, p2b}, 2}, {{p2a, p3}, -1}, {{w}, -1}, {{}, -1},
  };
  for (const auto& c : cases) {
    JsOmList objs{};
    for (int o : c.objs) ASSERT_EQ(OmAddToList(&objs, o), 0);
    int id = 99;
    ASSERT_EQ(CdLyrGetIntersectId(&objs, &id), 0);
    EXPECT_EQ(id, c.expect) << c.objs.size();
    JkMemFree(&objs.array);
  }
  int id = 0;
  EXPECT_EQ(CdLyrGetIntersectId(nullptr, &id), 1);
}

TEST_F(LayerOps, TheBlankedLayersMap) {
  // Despite its name, hidden is passed as the visible state, so its 0 is what hides layer 4.
  int frozen = 0, hidden = 0;
  ASSERT_EQ(CdLayerFrozenVisible(4, kCdLyrFvTableSet, &frozen, &hidden), 0);
  JsLyrBlankMap map{};
  // 255 marks an entry with nothing recorded yet. With fill set, hidden layer 4 becomes 0 and
  // joins the list, while visible layer 5 becomes 1 and does not.
  std::memset(map.map, 255, sizeof map.map);
  map.fill = 1;
  ASSERT_EQ(CdLyrMapRecordBlankedLayers(4, &map), 0);
  ASSERT_EQ(CdLyrMapRecordBlankedLayers(5, &map), 0);
  EXPECT_EQ(map.map[4], 0);
  EXPECT_EQ(map.map[5], 1);
  ASSERT_EQ(map.layers.count, 1);
  EXPECT_EQ(map.layers.array[0], 4);
  // Without fill a 255 stays and is not hidden.
  map.fill = 0;
  ASSERT_EQ(CdLyrMapRecordBlankedLayers(6, &map), 0);
  EXPECT_EQ(map.map[6], 255);
  EXPECT_EQ(map.layers.count, 1);
  JkMemFree(&map.layers.array);
}

TEST_F(LayerOps, DescriptionsByNumberAndFromAnObject) {
  const int l = Layer("Walls", 7);
  JsLyrInfo info{};
  // Only the fields named in the mask are written, so the other fields of the zeroed info do not
  // reach the layer.
  info.mask = kCdLyrInfoColor | kCdLyrInfoName;
  info.color = 11;
  std::snprintf(info.name, sizeof info.name, "Outer");
  ASSERT_EQ(CdLayerInforSet(7, &info), 0);
  EXPECT_EQ(Info(l).color, 11);
  EXPECT_STREQ(Info(l).name, "Outer");
  EXPECT_EQ(CdLayerInforSet(8, &info), 1);  // no layer of the number
  // Read below another root: the object's fields of the mask.
  const int other = Add(kCdClsSheet);
  JsObjHandle o{other, nullptr, 0};
  JsLyrInfo got{};
  got.mask = kCdLyrInfoColor | kCdLyrInfoTexts;
  ASSERT_EQ(CdObjLayerInforGet(&o, 7, &got), 0);
  EXPECT_EQ(got.color, 11);
  EXPECT_EQ(got.objs, nullptr);
  // 9999 is an index with no object behind it, so the root cannot be brought up to date.
  JsObjHandle dead{9999, nullptr, 0};
  EXPECT_EQ(CdObjLayerInforGet(&dead, 7, &got), 1);
  EXPECT_EQ(CdObjLayerInforGet(nullptr, 7, &got), 1);
  JgTargObj = nullptr;
  EXPECT_EQ(CdObjLayerInforGet(&o, 7, &got), 1);
}

// CdLayerInit only prepares a description; it is CdLayerCreate that refuses the name of two
// blanks, sets id to -1 and leaves no object.
TEST_F(LayerOps, ABadNameMakesNoLayer) {
  JsLyrInfo info{};
  ASSERT_EQ(CdLayerInit(&info, "", 0), 0);
  EXPECT_STRNE(info.name, "");  // a generated name
  EXPECT_EQ(CdLayerCheckName(""), kCdLayerNameInvalid);
  EXPECT_EQ(CdLayerCheckName(nullptr), kCdLayerNameInvalid);
  std::snprintf(info.name, sizeof info.name, "  ");
  int id = 5;
  EXPECT_EQ(CdLayerCreate(&info, &id), 1);
  EXPECT_EQ(id, -1);
  int count = 0;
  // Goes through the bin's first indices looking for layer objects, which would show a layer left
  // half made.
  for (int i = 1; i < 64; ++i) count += OmBinObjClassIdx(doc->activeBin, i) == kCdClsLayer ? 1 : 0;
  EXPECT_EQ(count, 0);
  EXPECT_EQ(CdLayerInit(&info, "x", 256), 1);
  EXPECT_EQ(CdLayerInit(nullptr, "x", 0), 1);
}

// Each round makes a later allocation fail, k = 1, 2 and so on, until one create gets through.
// Every failed round must leave the bin as it was.
TEST_F(LayerOps, ACreateThatRunsOutOfMemoryLeavesNoLayer) {
  ASSERT_EQ(OmMethodSet(kCdClsSheet, kOmMethodAddTo, [](JsObjHandle*, JsObjMsg*) { return 0; }), 0);
  ASSERT_EQ(OmMethodSet(kCdClsLayer, kOmMethodSetParent, [](JsObjHandle*, JsObjMsg*) { return 0; }), 0);
  // The objects besides the sheet: the layer and its description text.
  auto layerCount = [&] {
    int n = 0;
    // The conditional binds more loosely than &&, so this adds 1 for each used index other than
    // the sheet.
    for (int i = 1; i < 64; ++i) n += OmBinObjClassIdx(doc->activeBin, i) != kOmNoClass && i != sheet ? 1 : 0;
    return n;
  };
  bool made = false;
  for (int k = 1; k < 40 && !made; ++k) {
    JsLyrInfo info{};
    // Runs before the failure is armed, so that only allocations made by CdLayerCreate are
    // counted.
    ASSERT_EQ(CdLayerInit(&info, "Roof", 0), 0);
    // The description text is stored as an object of its own, so a finished create leaves two
    // objects.
    std::snprintf(info.desc, sizeof info.desc, "the top");
    int id = 0;
    JkMemTestFailAt(k);
    const int st = CdLayerCreate(&info, &id);
    // Disarmed at once, so that the checks and the next round run with normal memory.
    JkMemTestFailAt(0);
    if (st == 0) {
      made = true;
      EXPECT_EQ(layerCount(), 2);
      EXPECT_EQ(id, 0);
    } else {
      EXPECT_EQ(st, 1) << k;
      EXPECT_EQ(layerCount(), 0) << k;
      EXPECT_EQ(id, -1) << k;
    }
  }
  // Guards against a loop that ends after 39 failures without having tested a complete create.
  EXPECT_TRUE(made);
}

std::vector<int> gHist;  // the part target's history objects
// Unlike Walk it ignores the callback's answer, so each history object that can still be refreshed
// is visited.
int WalkHist(JsObjHandle*, JsObjMsg* msg) {
  auto cb = reinterpret_cast<int (*)(JsObjHandle*, JsObjMsg*)>(msg->arg2);
  for (int idx : gHist) {
    JsObjHandle h{idx, nullptr, 0};
    if (OmUpdHandle(&h) == 0) cb(&h, msg);
  }
  return 0;
}

TEST_F(LayerOps, HistoryObjectsOnALayerAreCountedOrMoved) {
  const int walls = Layer("Walls", 3);
  Layer("Base", 0);
  const int on = Point(3), off = Point(4), on2 = Point(3);
  // A text object names its layer by name and not by number, so moving it means rewriting the
  // text.
  const char text[] = "LAYER=Walls";
  JsOmAddHead head = TestAddHead(const_cast<char*>(text), sizeof text, OmClassWord(kCdStrObjClass, 0));
  JsObjHandle str{-1, nullptr, 0};
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &str), 0);
  gHist = {on, off, str.idx, on2};
  JfDbTargTrav* part = JgDbTargCalls.trav[kDbTargPart];
  part[kDbTravHist] = WalkHist;
  part[kDbTravLyr] = Walk;
  // Changing the class is enough to send the calls to the part hooks; the handle still names the
  // sheet, which neither walk looks at.
  targ.cls = kCdClsPart;
  JsObjHandle layer{walls, nullptr, 0};
  EXPECT_EQ(CdTargLyrInHist(&layer, 1), 3);  // two points and the text
  EXPECT_EQ(CdTargLyrInHist(&layer, 0), 3);
  // Moving returns 0 instead of a count. The points on layer 3 go to layer 0 and the text now
  // names "Base", the layer with that number; the point on layer 4 stays.
  EXPECT_EQ(CdTargLyrInHist(&layer, kCdLyrInHistMove), 0);
  auto layerOf = [](int idx) {
    JsObjHandle h{idx, nullptr, 0};
    uint8_t l = 99;
    CdObjGetLyrId(&h, &l);
    return int(l);
  };
  EXPECT_EQ(layerOf(on), 0);
  EXPECT_EQ(layerOf(on2), 0);
  EXPECT_EQ(layerOf(off), 4);
  EXPECT_EQ(CdStrObjFindLayer(&str, "Base"), 1);
  EXPECT_EQ(CdTargLyrInHist(&layer, 0), 0);
  EXPECT_EQ(CdTargLyrInHist(nullptr, kCdLyrInHistMove), 1);
}

// Normally the first layer of each number stays: 1, 2, 1, 2, 3 loses its third and fourth. With
// JgIgesLyr0 set, a first layer 0 gives way to the next one, so 0, 4, 0, 0 keeps its second and
// third.
TEST_F(LayerOps, DuplicateLayersAreRemoved) {
  const struct {
    int igesFirst;             // JgIgesLyr0
    std::vector<int> numbers;  // the layers in order
    std::vector<bool> kept;    // which stay
  } cases[] = {
      {0, {1, 2, 1, 2, 3}, {true, true, false, false, true}},
      {1, {0, 4, 0, 0}, {false, true, true, false}},
      {1, {0, 4}, {true, true}},
  };
  for (const auto& c : cases) {
    layers.clear();
    std::vector<int> made;
    for (size_t i = 0; i < c.numbers.size(); ++i)
      made.push_back(Layer(("D" + std::to_string(i)).c_str(), c.numbers[i]));
    // Set in each round, because the cleaning can reset it.
    JgIgesLyr0 = c.igesFirst;
    ASSERT_EQ(CdTargLyrClean(), 0);
    for (size_t i = 0; i < made.size(); ++i) {
      JsObjHandle h{made[i], nullptr, 0};
      EXPECT_EQ(OmUpdHandle(&h) == 0, c.kept[i]) << c.igesFirst << " " << i;
    }
    // The flag falls to 0 only when the first layer was given up for a later one. With 0, 4 there
    // is no second layer 0, so the layer stays and so does the flag.
    EXPECT_EQ(JgIgesLyr0, c.igesFirst && !c.kept[0] ? 0 : c.igesFirst);
    // Clears the layers that were kept, so the next case starts without them; the result is
    // ignored because some are already gone.
    for (int l : made) OmDocObjDelIdx(JgOm, JgOm->activeBin, l);
  }
  JgIgesLyr0 = 0;
}

}  // namespace
