// The edge object (class 46): its upgrade of older revisions, its stored
// form, its integrity check, its variables, name, attributes and modes, and
// its step of writing a body into a topology table.
#include <cstring>
#include <string>

#include "DumpText.h"
#include "FaceEdgeFixture.h"
#include "access/JsObjGenAt.h"
#include "entity/CdVertex.h"
#include "entity/CdVertexEdge.h"
#include "core/JkGlobals.h"
#include "disp/DispTest.h"
#include "pick/CdPickRec.h"
#include "core/JkList.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmBin.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "om/OmName.h"
#include "om/OmStore.h"
#include "om/OmUndo.h"
#include "part/CdEdgeQuery.h"
#include "part/CdPedge.h"
#include "table/TopTable.h"

namespace {

class EdgeTest : public FaceEdgeTest {
 protected:
  // An edge with its coedge list (kind 4, no entries), display object and
  // both shading data null objects, and the wire colour 3.
  int Edge() {
    JsCdEdge r{};
    r.tol = -1.0;
    r.brep = r.vertex[0] = r.vertex[1] = r.geom = -1;
    r.disp = Null();
    r.shade[0] = Null();
    r.shade[1] = Null();
    int list = -1;
    EXPECT_EQ(OmIdxListCreate(kCdClsIdxList, 0, &list), 0);
    r.pedgeList = list;
    r.wire.color = 3;
    return Add(kCdEdgeClass, kCdEdgeRevision, &r, kCdEdgeSize);
  }
  void SetList(int e, const std::vector<int>& entries) {
    JsObjHandle l{E(e)->pedgeList, nullptr, 0};
    for (size_t k = 0; k < entries.size(); ++k)
      ASSERT_EQ(OmIdxListSet(&l, entries[k], static_cast<int>(k) + 1, 2), 0);
  }
  // A seam over [0, 2] whose list holds one new coedge.
  int SeamWithCoedge() {
    const int e = Edge();
    E(e)->type = 1;
    E(e)->domain[1] = 2.0;
    JsObjHandle p{-1, nullptr, 0};
    EXPECT_EQ(CdPedgeCreate(&p), 0);
    SetList(e, {p.idx});
    E(e)->pedgeCount = 1;
    return e;
  }
};

// A stored record of an older revision: words 0 to 51 numbered, the rest
// set by the test.
std::vector<uint8_t> OldEdge(int size) {
  std::vector<uint8_t> r(static_cast<size_t>(size), 0);
  const double dom[3] = {0.25, 0.75, 0.003};
  std::memcpy(r.data(), dom, sizeof(dom));
  for (int k = 6; k < 13; ++k) {
    const int32_t w = -1;  // words 24 to 51: nothing named
    std::memcpy(r.data() + 4 * k, &w, sizeof(w));
  }
  const int32_t reserved = 77;
  std::memcpy(r.data() + 52, &reserved, sizeof(reserved));
  return r;
}

TEST_F(EdgeTest, OlderRevisionsMoveTheirFieldsToTheirPlaces) {
  struct Case {
    int rev;
    int count, type, exact, ext, cont, wire, layer, listed, shade0, number;
  };
  const int shading = Plain(kCdClsShadeData);
  for (const Case c : {Case{0, 56, 58, 60, -1, 61, 62, -1, -1, -1, -1}, Case{1, 60, 62, 64, -1, 65, 66, -1, -1, -1, 56},
                       Case{2, 60, 62, 64, -1, 65, 66, 71, -1, -1, 56}, Case{3, 60, 62, 64, -1, 65, 66, 71, -1, -1, 56},
                       Case{4, 60, 62, 64, 65, 66, 67, 72, 71, -1, 56}, Case{5, 64, 66, 68, 69, 70, 71, 76, 75, 56, 60}}) {
    std::vector<uint8_t> r = OldEdge(CdEdgeRevSize(c.rev));
    const int16_t count = 2;
    std::memcpy(r.data() + c.count, &count, sizeof(count));
    r[c.type] = 1;
    r[c.exact] = 1;
    if (c.ext >= 0) r[c.ext] = 1;
    r[c.cont] = static_cast<uint8_t>(-1);
    r[c.wire] = 0;  // colour 0 becomes 7
    r[c.wire + 1] = 4;
    r[c.wire + 3] = 255;
    if (c.layer >= 0) r[c.layer] = 9;
    if (c.listed >= 0) r[c.listed] = 1;
    if (c.shade0 >= 0) std::memcpy(r.data() + c.shade0, &shading, sizeof(shading));
    const int32_t number = 12;
    if (c.number >= 0) std::memcpy(r.data() + c.number, &number, sizeof(number));
    const int e = Add(kCdEdgeClass, c.rev, r.data(), static_cast<int>(r.size()));
    EXPECT_EQ(StoredSize(e), c.rev <= 3 ? 72 : 80) << c.rev;
    ASSERT_EQ(CdEdgeRevise(0, Head(e)), 0) << c.rev;
    EXPECT_EQ(Head(e)->revision, 7);
    EXPECT_EQ(Head(e)->size, 88);
    EXPECT_EQ(StoredSize(e), 88);
    const JsCdEdge* n = E(e);
    EXPECT_EQ(n->domain[1], 0.75) << c.rev;
    EXPECT_EQ(n->tol, 0.003) << c.rev;
    EXPECT_EQ(n->reserved, 77) << c.rev;
    EXPECT_EQ(n->pedgeCount, 2) << c.rev;
    EXPECT_EQ(n->type, 1) << c.rev;
    EXPECT_EQ(n->exact, 1) << c.rev;
    EXPECT_EQ(n->ext, c.ext >= 0 ? 1 : 0) << c.rev;
    EXPECT_EQ(n->cont, -1) << c.rev;
    EXPECT_EQ(n->wire.color, 7) << c.rev;
    EXPECT_EQ(n->wire.lineType, 4) << c.rev;
    EXPECT_EQ(n->wire.last, 255) << c.rev;
    EXPECT_EQ(n->layer, c.layer >= 0 ? 9 : 0) << c.rev;
    EXPECT_EQ(n->listed, c.listed >= 0 ? 1 : 0) << c.rev;
    EXPECT_EQ(n->number, c.number >= 0 ? 12 : 0) << c.rev;
    EXPECT_EQ(n->shade[0], c.shade0 >= 0 ? shading : -1) << c.rev;
    EXPECT_EQ(n->shade[1], -1) << c.rev;
    EXPECT_EQ(n->spare, 0) << c.rev;
  }
}

TEST_F(EdgeTest, RevisionSixIsUpgradedInPlaceAndItsListedFlagCleared) {
  const int e = Edge();
  Head(e)->revision = 6;
  E(e)->listed = 1;
  E(e)->wire.color = 0;
  void* const rec = Head(e)->record;
  ASSERT_EQ(CdEdgeRevise(0, Head(e)), 0);
  EXPECT_EQ(Head(e)->record, rec);
  EXPECT_EQ(Head(e)->revision, 7);
  EXPECT_EQ(E(e)->listed, 0);
  EXPECT_EQ(E(e)->wire.color, 7);
  // A shading index that names an object of another class is rebuilt.
  E(e)->shade[1] = Plain(kCdClsVector);
  E(e)->listed = 1;
  ASSERT_EQ(CdEdgeRevise(0, Head(e)), 0);
  EXPECT_EQ(E(e)->listed, 0);
  EXPECT_EQ(Head(E(e)->shade[1])->classId, kCdClsNullDisp);
}

TEST_F(EdgeTest, AReviseThatCannotGrowKeepsTheOldRecord) {
  std::vector<uint8_t> r = OldEdge(72);
  const int e = Add(kCdEdgeClass, 2, r.data(), 72);
  void* const old = Head(e)->record;
  JkMemTestFailAt(1);
  EXPECT_EQ(CdEdgeRevise(0, Head(e)), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(Head(e)->record, old);
  EXPECT_EQ(Head(e)->revision, 2);
  EXPECT_EQ(Head(e)->size, 72);
  const int shortRec = Add(kCdEdgeClass, 4, r.data(), 72);
  JkErrTestClear();
  EXPECT_EQ(CdEdgeRevise(0, Head(shortRec)), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(CdEdgeRevise(0, nullptr), 1);
}

// The reader that takes the place of the edge's to look at the stored
// tolerance: the domain, then the tolerance as stored.
double gStoredTol = 0.0;
int ProbeIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  uint8_t version = 1;
  JsOmEncoder* e = nullptr;
  uint8_t* r = nullptr;
  if (OmEncodeInit(ctx, head, &version, 0, kCdEdgeSize, &e, &r) != 0) return 1;
  double d = 0;
  OmIoDouble(e, &d);
  OmIoDouble(e, &d);
  OmIoDouble(e, &gStoredTol);
  OmEncodeEnd(ctx, e, kCdEdgeSize, outRec, outSize, outEnc);
  return 1;
}

TEST_F(EdgeTest, TheToleranceIsStoredAsAThousandTimesItself) {
  const int e = Edge();
  E(e)->tol = 0.002;
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  std::strcat(bin->name, "~");
  OmIoSet(kCdEdgeClass, ProbeIo);
  JsObjBin* loaded = nullptr;
  OmBinLoadMem(bytes, size, "edges", &loaded);
  if (loaded) OmBinClose(&loaded);
  JkMemFree(&bytes);
  EXPECT_EQ(gStoredTol, 2.0);
}

TEST_F(EdgeTest, StoredFieldsComeBack) {
  const int e = Edge();
  JsCdEdge* r = E(e);
  r->domain[0] = -1.5;
  r->tol = 0.002;
  r->number = 31;
  r->pedgeCount = 2;
  r->type = 2;
  r->spare = 5;
  r->exact = 1;
  r->ext = 1;
  r->cont = -1;
  r->wire = JsWireAt{6, 2, 3, 254};
  r->layer = 17;
  r->reserved = 44;
  r->tableIdx = 9;  // not stored
  r->listed = 1;    // not stored
  JsObjBin* loaded = nullptr;
  SaveLoad(&loaded);
  const JsCdEdge* b = RecIn<JsCdEdge>(loaded, e);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->domain[0], -1.5);
  EXPECT_EQ(b->tol, 0.002);
  EXPECT_EQ(b->number, 31);
  EXPECT_EQ(b->pedgeCount, 2);
  EXPECT_EQ(b->type, 2);
  EXPECT_EQ(b->spare, 5);
  EXPECT_EQ(b->exact, 1);
  EXPECT_EQ(b->ext, 1);
  EXPECT_EQ(b->cont, -1);
  EXPECT_EQ(b->wire.color, 6);
  EXPECT_EQ(b->wire.lineType, 2);
  EXPECT_EQ(b->wire.width, 3);
  EXPECT_EQ(b->wire.last, 254);
  EXPECT_EQ(b->layer, 17);
  EXPECT_EQ(b->reserved, 44);
  EXPECT_EQ(b->tableIdx, 0);
  EXPECT_EQ(b->listed, 0);
  EXPECT_EQ(b->pedgeList, r->pedgeList);
  OmBinClose(&loaded);
}

TEST_F(EdgeTest, TheListCheckRepairsOrOnlyReportsTheCoedgeCount) {
  struct Case {
    int listChk;
    int corruptionOnly;
    int16_t countAfter;
    int errors;  // alerts 617
  };
  for (const Case c : {Case{kCdEdgeListChkOn, 0, 3, 1}, Case{kCdEdgeListChkOn, 1, 2, 1}, Case{0, 1, 2, 1},
                       Case{0, 0, 2, 0}}) {
    const int e = Edge();
    const std::vector<int> coedges = {Plain(kCdClsCoedge), Plain(kCdClsCoedge), Plain(kCdClsCoedge)};
    SetList(e, coedges);
    E(e)->pedgeCount = 2;
    JgCdEdgeListChk = c.listChk;
    JgDbCorruptionCheck = c.corruptionOnly;
    const int objErrors = JgOmObjError;
    JkErrTestClear();
    EXPECT_EQ(Send(e, kOmMethodIdxCheck), 0);
    JgCdEdgeListChk = 0;
    JgDbCorruptionCheck = 0;
    EXPECT_EQ(E(e)->pedgeCount, c.countAfter) << c.listChk << c.corruptionOnly;
    EXPECT_EQ(DbLoggedCount(kDbErrEdgePedgeCount), c.errors) << c.listChk << c.corruptionOnly;
    EXPECT_EQ(JgOmObjError, objErrors + c.errors);
    EXPECT_EQ(List(e), coedges);
  }
}

TEST_F(EdgeTest, TheRepairKeepsOnlyTheLiveCoedgesInTheirOrder) {
  const int e = Edge();
  const int a = Plain(kCdClsCoedge);
  const int b = Plain(kCdClsCoedge);
  const int stranger = Plain(kCdClsVector);
  SetList(e, {a, stranger, b});
  E(e)->pedgeCount = 3;
  JgCdEdgeListChk = kCdEdgeListChkOn;
  JkErrTestClear();
  EXPECT_EQ(Send(e, kOmMethodIdxCheck), 0);
  JgCdEdgeListChk = 0;
  EXPECT_EQ(E(e)->pedgeCount, 2);
  EXPECT_EQ(List(e), (std::vector<int>{a, b}));
  EXPECT_EQ(DbLoggedCount(kDbErrEdgePedgeCount), 1);
  // A sound list is left alone.
  JkErrTestClear();
  JgCdEdgeListChk = kCdEdgeListChkOn;
  EXPECT_EQ(Send(e, kOmMethodIdxCheck), 0);
  JgCdEdgeListChk = 0;
  EXPECT_EQ(DbLoggedCount(kDbErrEdgePedgeCount), 0);
}

TEST_F(EdgeTest, TheCheckClearsModelIndicesOfTheWrongClass) {
  const int stranger = Plain(kCdClsFeature);
  struct Case {
    size_t at;
    bool cleared;
  };
  for (const Case c : {Case{offsetof(JsCdEdge, brep), true}, Case{offsetof(JsCdEdge, vertex), true},
                       Case{offsetof(JsCdEdge, vertex) + 4, true}, Case{offsetof(JsCdEdge, geom), false},
                       Case{offsetof(JsCdEdge, disp), true}, Case{offsetof(JsCdEdge, shade), true}}) {
    const int e = Edge();
    std::memcpy(reinterpret_cast<uint8_t*>(E(e)) + c.at, &stranger, sizeof(stranger));
    EXPECT_EQ(Send(e, kOmMethodIdxCheck), 0);
    int32_t v = 0;
    std::memcpy(&v, reinterpret_cast<uint8_t*>(E(e)) + c.at, sizeof(v));
    EXPECT_EQ(v, c.cleared ? -1 : stranger) << c.at;
  }
}

TEST_F(EdgeTest, VariablesReadAndWriteTheirFields) {
  const int e = Edge();
  const JsCdEdge r = *E(e);
  struct Case {
    int code;
    std::vector<int32_t> value;  // written, or expected when read
    int codeAfter;
  };
  const Case cases[] = {
      {-kCdEdgeVarBrep, {-1}, -kCdEdgeVarBrep},
      {kCdEdgeVarBrep, {41}, kCdEdgeVarBrep},
      {-kCdEdgeVarBrep, {41}, -kCdEdgeVarBrep},
      {kCdEdgeVarGeom, {52}, kCdEdgeVarGeom},
      {-kCdEdgeVarGeom, {52}, -kCdEdgeVarGeom},
      {-kCdEdgeVarDisp, {3, r.disp, r.shade[0], r.shade[1]}, -kCdEdgeVarDisp},
      {-7, {0}, 0},
      {kCdEdgeVarType, {1}, 0},
  };
  for (const Case& c : cases) {
    int32_t code = c.code;
    int32_t data[4] = {0, 0, 0, 0};
    if (c.code > 0) std::copy(c.value.begin(), c.value.end(), data);
    EXPECT_EQ(Send(e, kOmMethodVar, &code, data), 0) << c.code;
    EXPECT_EQ(code, c.codeAfter) << c.code;
    if (c.code < 0 && c.codeAfter != 0) {
      for (size_t k = 0; k < c.value.size(); ++k) EXPECT_EQ(data[k], c.value[k]) << c.code << " " << k;
    }
  }
  E(e)->type = 2;
  int32_t code = -kCdEdgeVarType;
  int32_t data = 0;
  EXPECT_EQ(Send(e, kOmMethodVar, &code, &data), 0);
  EXPECT_EQ(data, 2);
  // Writing the same brep leaves the edge untouched.
  const int mods = Head(e)->modCount;
  code = kCdEdgeVarBrep;
  data = 41;
  EXPECT_EQ(Send(e, kOmMethodVar, &code, &data), 0);
  EXPECT_EQ(Head(e)->modCount, mods);
}

TEST_F(EdgeTest, TheNameFollowsTheFeatureVersion) {
  const int e = Edge();
  E(e)->number = 12;
  struct Case {
    int version;
    const char* name;
  };
  const int saved = JgFtrVersion;
  for (const Case c : {Case{2000, "E12"}, Case{2400, "E12"}, Case{1999, "e12"}}) {
    JgFtrVersion = c.version;
    char text[32] = {};
    JsOmName name;
    OmNameProxy(&name, text, sizeof(text));
    EXPECT_EQ(Send(e, kOmMethodName, nullptr, &name), 0);
    EXPECT_EQ(std::string(text), c.name) << c.version;
  }
  JgFtrVersion = saved;
}

TEST_F(EdgeTest, HidingAndShowingGoWithAnUndoStep) {
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  struct Case {
    uint8_t from, to;
    bool undo;
  };
  for (const Case c : {Case{0, 255, true}, Case{255, 0, true}, Case{0, 3, false}, Case{3, 255, false},
                       Case{254, 254, false}}) {
    const int e = Edge();
    E(e)->wire.last = c.from;
    const int pos = OmXnOpCnt();
    const int mods = Head(e)->modCount;
    uint8_t mode = c.to;
    EXPECT_EQ(Send(e, kOmMethodSetMode, &mode), 0);
    EXPECT_EQ(E(e)->wire.last, c.to);
    int count = 0;
    int codes[8] = {};
    ASSERT_EQ(OmXnOpCodes(pos, &count, codes, 8), 0);
    bool sawUndo = false;
    for (int k = 0; k < count && k < 8; ++k) sawUndo = sawUndo || codes[k] == -27;
    EXPECT_EQ(sawUndo, c.undo) << int(c.from) << "->" << int(c.to);
    EXPECT_EQ(Head(e)->modCount != mods, c.from != c.to) << int(c.from) << "->" << int(c.to);
  }
  doc->undoOn = 0;
}

TEST_F(EdgeTest, AttributesAndLayerAreReadAndSet) {
  const int e = Edge();
  E(e)->layer = 4;
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  EXPECT_EQ(Send(e, kOmMethodGenAt, &g), 0);
  EXPECT_EQ(g.wire.color, 3);
  EXPECT_EQ(g.layer, 4);
  EXPECT_EQ(g.validWire, 1);
  EXPECT_EQ(g.validLayer, 1);
  struct Case {
    uint8_t validWire, colorOnly, validLayer;
    JsWireAt wireAfter;
    uint8_t layerAfter;
  };
  for (const Case c : {Case{1, 0, 0, {9, 8, 7, 0}, 4}, Case{1, 1, 0, {9, 1, 1, 0}, 4}, Case{0, 0, 1, {3, 1, 1, 0}, 6}}) {
    const int x = Edge();
    E(x)->wire = JsWireAt{3, 1, 1, 0};
    E(x)->layer = 4;
    JsObjGenAt s{};
    s.dir = 1;
    s.wire = JsWireAt{9, 8, 7, 0};
    s.layer = 6;
    s.validWire = c.validWire;
    s.colorOnly = c.colorOnly;
    s.validLayer = c.validLayer;
    EXPECT_EQ(Send(x, kOmMethodGenAt, &s), 0);
    EXPECT_EQ(std::memcmp(&E(x)->wire, &c.wireAfter, sizeof(JsWireAt)), 0);
    EXPECT_EQ(E(x)->layer, c.layerAfter);
  }
  // Method 70: layer and display state together.
  const uint8_t lm[2] = {11, 255};
  EXPECT_EQ(Send(e, kOmMethodShellTrav, lm), 0);
  EXPECT_EQ(E(e)->layer, 11);
  EXPECT_EQ(E(e)->wire.last, 255);
  const int mods = Head(e)->modCount;
  EXPECT_EQ(Send(e, kOmMethodShellTrav, lm), 0);
  EXPECT_EQ(Head(e)->modCount, mods);
}

TEST_F(EdgeTest, SmallQueriesAnswerFromTheRecord) {
  const int e = Edge();
  E(e)->brep = 21;
  E(e)->geom = 22;
  E(e)->tableIdx = 5;
  JsObjHandle out{};
  EXPECT_EQ(Send(e, kOmMethodBrep, nullptr, &out), 0);
  EXPECT_EQ(out.idx, 21);
  int32_t geom = 0;
  EXPECT_EQ(Send(e, kOmMethodGeomIdx, nullptr, &geom), 0);
  EXPECT_EQ(geom, 22);
  int32_t ref[2] = {0, 0};
  EXPECT_EQ(Send(e, kOmMethodTtRef, nullptr, ref), 0);
  EXPECT_EQ(ref[0], -1);
  EXPECT_EQ(ref[1], 5);
  int32_t set[2] = {0, 8};
  EXPECT_EQ(Send(e, kOmMethodTtRef, reinterpret_cast<void*>(1), set), 0);
  EXPECT_EQ(E(e)->tableIdx, 8);
  int dim = 0;
  EXPECT_EQ(Send(e, kOmMethodDim, nullptr, &dim), 0);
  EXPECT_EQ(dim, 3);
}

TEST_F(EdgeTest, DeleteTakesItsDisplayObjectsAndList) {
  const int e = Edge();
  const JsCdEdge r = *E(e);
  EXPECT_EQ(Send(e, kOmMethodDelete), 0);
  for (int idx : {e, r.disp, r.shade[0], r.shade[1], r.pedgeList}) EXPECT_EQ(Head(idx), nullptr) << idx;
}

// A table holding only the lists the edge's step writes.
struct SmallTable {
  JsApplTopTable tt{};
  JsListObj* ents = nullptr;
  SmallTable() {
    JkListMk(2, static_cast<int>(sizeof(JsEdge)), 4, 4, 0, &tt.tbl_edge);
    JkListMk(2, static_cast<int>(sizeof(JsDbIdx)), 4, 4, 0, &tt.list_idxs);
    JkListMk(2, static_cast<int>(sizeof(JsTtBrepEnt)), 4, 4, 0, &ents);
  }
  ~SmallTable() {
    for (int k = 0; tt.tbl_edge && k < tt.tbl_edge->count; ++k) {
      JsEdge e{};
      JkListGet(tt.tbl_edge, k, &e);
      JkListDel(&e.list_img);
    }
    JkListDel(&tt.tbl_edge);
    JkListDel(&tt.list_idxs);
    JkListDel(&ents);
  }
};

TEST_F(EdgeTest, WritingIntoATableAddsTheRecordTheEntryAndTheMap) {
  struct Case {
    int modified;
    int dbEntry;
    int dbIdx, dbIdx2;
    int entryDb;  // the entry's second word
  };
  CdPedgeClassSetup();
  for (const Case c : {Case{0, 0, 0, -1, -1}, Case{0, 3, 0, -1, 3}, Case{1, 0, -1, 1, 0}}) {
    const int e = SeamWithCoedge();
    SmallTable t;
    JsTtBrepCtx ctx{&t.tt, t.ents, c.modified, c.dbEntry, 0};
    EXPECT_EQ(Send(e, kOmMethodTtAdd, &ctx), 0);
    ASSERT_EQ(t.tt.tbl_edge->count, 1);
    JsEdge got{};
    ASSERT_EQ(JkListGet(t.tt.tbl_edge, 0, &got), 0);
    EXPECT_EQ(got.type, 1);
    EXPECT_EQ(got.interval[1], 2.0);
    ASSERT_NE(got.list_img, nullptr);
    ASSERT_EQ(got.list_img->count, 1);
    JsXRef2 pair{};
    ASSERT_EQ(JkListGet(got.list_img, 0, &pair), 0);
    EXPECT_EQ(pair, (JsXRef2{-1, List(e)[0]}));
    EXPECT_EQ(got.db_idx, c.dbIdx);
    if (c.modified) {
      EXPECT_EQ(got.db_idx2, c.dbIdx2);
      EXPECT_EQ(t.tt.list_idxs->count, 0);
    } else {
      ASSERT_EQ(t.tt.list_idxs->count, 1);
      JsDbIdx d{};
      ASSERT_EQ(JkListGet(t.tt.list_idxs, 0, &d), 0);
      EXPECT_EQ(d.cnt, 1);
      EXPECT_EQ(d.idx, c.entryDb);
      EXPECT_EQ(d.db, e);
    }
    ASSERT_EQ(t.ents->count, 1);
    JsTtBrepEnt m{};
    ASSERT_EQ(JkListGet(t.ents, 0, &m), 0);
    EXPECT_EQ(m.cls, kCdEdgeClass);
    EXPECT_EQ(m.pos, 0);
    EXPECT_EQ(m.unused, -1);
    EXPECT_EQ(m.obj, e);
    EXPECT_EQ(E(e)->tableIdx, 0);
  }
}

TEST_F(EdgeTest, WritingIntoATableWithoutAReadableEdgeLeavesTheTable) {
  CdPedgeClassSetup();
  // A coedge list entry that names no coedge: the edge cannot be read.
  const int bad = Edge();
  SetList(bad, {Plain(kCdClsLoop)});
  SmallTable t;
  JsTtBrepCtx ctx{&t.tt, t.ents, 0, 0, 0};
  JkErrTestClear();
  EXPECT_EQ(Send(bad, kOmMethodTtAdd, &ctx), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrEdgeNoPedges), 1);
  EXPECT_EQ(t.tt.tbl_edge->count, 0);
  EXPECT_EQ(t.tt.list_idxs->count, 0);
  EXPECT_EQ(t.ents->count, 0);
  // A list that cannot grow takes its database entry back.
  const int e = SeamWithCoedge();
  SmallTable full;
  JsTtBrepCtx ctx2{&full.tt, full.ents, 0, 0, 0};
  int failures = 0;
  for (long n = 1; n < 20; ++n) {
    JkMemTestFailAt(n);
    const int st = Send(e, kOmMethodTtAdd, &ctx2);
    JkMemTestFailAt(0);
    if (st == 0) break;
    ++failures;
    EXPECT_EQ(full.tt.tbl_edge->count, 0) << n;
    EXPECT_EQ(full.tt.list_idxs->count, 0) << n;
  }
  EXPECT_GE(failures, 1);
  EXPECT_EQ(full.tt.tbl_edge->count, 1);
  EXPECT_EQ(Send(e, kOmMethodTtAdd, nullptr), 1);
}

}  // namespace

namespace {

JsMat3 Matrix(double scale, double dx) {
  JsMat3 m{};
  m.ident = 0;
  m.m[0][0] = m.m[1][1] = m.m[2][2] = scale;
  m.m[0][3] = dx;
  return m;
}

class EdgeGeomTest : public EdgeTest {
 protected:
  void SetUp() override {
    EdgeTest::SetUp();
    CdVertexClassSetup();
  }
  // An edge from (0, 0, 0) to (2, 4, 6).
  int Line() {
    const int e = Edge();
    const int a = Vertex(0, 0, 0);
    const int b = Vertex(2, 4, 6);
    E(e)->vertex[0] = a;
    E(e)->vertex[1] = b;
    return e;
  }
};

TEST_F(EdgeGeomTest, PointsAreTheEndsAndTheirMiddle) {
  const int e = Line();
  struct Case {
    int number;
    int counterAfter;
    double p[3];
  };
  for (const Case c : {Case{0, 0, {0, 0, 0}}, Case{1, 1, {2, 4, 6}}, Case{2, 2, {1, 2, 3}}, Case{3, -1, {9, 9, 9}}}) {
    int counter = c.number;
    double p[3] = {9, 9, 9};
    EXPECT_EQ(Send(e, kOmMethodCritPnt, &counter, p), 0);
    EXPECT_EQ(counter, c.counterAfter) << c.number;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(p[k], c.p[k]) << c.number << " " << k;
  }
}

TEST_F(EdgeGeomTest, TheBoxStartsEmpty) {
  const int e = Line();
  double box[6] = {};
  EXPECT_EQ(Send(e, kOmMethodLimits, nullptr, box), 0);
  const double want[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(box[k], want[k]) << k;
}

TEST_F(EdgeGeomTest, ATransformMovesTheVerticesAndAScaleForgetsTheTolerance) {
  struct Case {
    double scale;
    double tolAfter;
    double endX;
  };
  for (const Case c : {Case{1.0, 0.01, 3.0}, Case{2.0, -1.0, 5.0}}) {
    const int e = Line();
    E(e)->tol = 0.01;
    const JsMat3 m = Matrix(c.scale, 1.0);
    EXPECT_EQ(Send(e, kOmMethodXform, &m), 0);
    EXPECT_EQ(E(e)->tol, c.tolAfter) << c.scale;
    EXPECT_EQ(Rec<JsCdVertex>(E(e)->vertex[1])->p[0], c.endX) << c.scale;
  }
  EXPECT_EQ(Send(Line(), kOmMethodXform, nullptr), 1);
}

TEST_F(EdgeGeomTest, TheCleanUpModesManageTheDisplayData) {
  struct Case {
    int mode;
    bool hasMode;
    int status;
    int disp, shade;  // -478 cleared, -2 kept as it was, -5 a new placeholder
    bool deleted;     // the old display objects are gone
  };
  const Case cases[] = {
      {-2, true, 0, -478, -478, false}, {-6, true, 0, -478, -478, true}, {1, true, 0, -2, -2, false},
      {-7, true, 0, -2, -2, false},     {0, false, 0, -2, -478, false},  {-1, true, 0, -2, -2, false},
      {-5, true, 0, -2, -2, false},     {-3, true, 0, -2, -2, false},
  };
  for (const Case& c : cases) {
    const int e = Line();
    const JsCdEdge r = *E(e);
    int words[2] = {-46, 0};
    JsObjHandle h{e, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    ASSERT_EQ(OmLblSet(&h, words), 0);
    JkErrTestClear();
    int mode = c.mode;
    EXPECT_EQ(Send(e, kOmMethodZeroDisp, c.hasMode ? &mode : nullptr), c.status) << c.mode;
    EXPECT_EQ(E(e)->disp, c.disp == -2 ? r.disp : c.disp) << c.mode;
    EXPECT_EQ(E(e)->shade[0], c.shade == -2 ? r.shade[0] : c.shade) << c.mode;
    EXPECT_EQ(E(e)->shade[1], c.shade == -2 ? r.shade[1] : c.shade) << c.mode;
    EXPECT_EQ(Head(r.disp) == nullptr, c.deleted) << c.mode;
    JsObjHandle again{e, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&again), 0);
    EXPECT_EQ(OmLblExists(&again), 0) << c.mode;
    if (c.mode == -1 || c.mode == -5) {
      EXPECT_EQ(Head(e)->procIdx, -9456790) << c.mode;
      EXPECT_EQ(Head(r.disp)->procIdx, -9456789) << c.mode;
    }
    if (c.mode == -7) {
      EXPECT_EQ(Head(r.shade[1])->procIdx, -9456793);
    }
    if (c.mode == -5) {
      // No curve object: the agreement test answers no, nothing is marked.
      EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
    }
  }
}

}  // namespace

namespace {

class EdgeCopyTest : public EdgeGeomTest {
 protected:
  // Copies the net of idx into a new bin in slot 2; the copy's index.
  int CopyOut(int idx) {
    EXPECT_EQ(OmBinSetTarget("copy", 2, 0), 0);
    copy_ = doc->bins[2];
    doc->activeBin = bin;
    doc->activeSlot = 0;
    int out = -1;
    EXPECT_EQ(OmCopyData(0, idx, 2, &out), 0);
    return out;
  }
  void TearDown() override {
    doc->activeBin = bin;
    doc->bins[2] = nullptr;
    if (copy_) OmBinClose(&copy_);
    EdgeGeomTest::TearDown();
  }
  // The live objects of bin b.
  static int LiveIn(JsObjBin* b) {
    int n = 0;
    for (const JsOmObj* o : b->store->objs) n += o != nullptr;
    return n;
  }
  JsObjBin* copy_ = nullptr;
};

TEST_F(EdgeCopyTest, ACopyTakesItsDisplayObjectsAndListAndDropsWhatItDidNotCarry) {
  const int e = Line();
  E(e)->brep = Plain(kCdClsBrep);
  const JsCdEdge r = *E(e);
  const int c = CopyOut(e);
  ASSERT_GE(c, 1);
  const JsCdEdge* k = RecIn<JsCdEdge>(copy_, c);
  ASSERT_NE(k, nullptr);
  // What the net carried names the copies in the new bin.
  for (int32_t v : {k->disp, k->shade[0], k->shade[1]}) {
    JsObjHandle h{v, nullptr, 0};
    ASSERT_EQ(OmBinObjGet(copy_, v, &h), 0) << v;
    EXPECT_EQ(h.obj->classId, kCdClsNullDisp) << v;
  }
  JsObjHandle list{k->pedgeList, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(copy_, k->pedgeList, &list), 0);
  EXPECT_EQ(list.obj->classId, kCdClsIdxList);
  // The brep and vertices were not carried: none in the other bin.
  EXPECT_EQ(k->brep, -1);
  EXPECT_EQ(k->vertex[0], -1);
  EXPECT_EQ(k->vertex[1], -1);
  EXPECT_EQ(k->number, r.number);
}

// A damaged edge or face naming one object in two fields, itself, or an
// object with a net of its own, is copied with each object of its net once;
// deleting the copy's net frees every object the copy made (the deletion
// once took a shared object twice, failed and gave the whole copy back, and
// took a field's object without its net).
TEST_F(EdgeCopyTest, DeletingTheCopyOfADamagedNetFreesWhatTheCopyMade) {
  enum Damage { kShadesShared, kDispIsShade, kShadeIsSelf, kListIsDisp, kListIsAnEdge, kListIsAnEdgeBack, kFaceTriIsDisp };
  struct Case {
    Damage damage;
    int made;  // objects the copy makes
  };
  const Case cases[] = {{kShadesShared, 4}, {kDispIsShade, 4},     {kShadeIsSelf, 4},  {kListIsDisp, 4},
                        {kListIsAnEdge, 9}, {kListIsAnEdgeBack, 8}, {kFaceTriIsDisp, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    int src = -1;
    if (c.damage == kFaceTriIsDisp) {
      ASSERT_EQ(CdFaceCreateDisp(&src), 0);
      JsCdFace* f = Rec<JsCdFace>(src);
      f->idx_tri = f->idx_disp;
    } else {
      src = Edge();
      JsCdEdge* e = E(src);
      if (c.damage == kShadesShared) e->shade[1] = e->shade[0];
      if (c.damage == kDispIsShade) e->disp = e->shade[1];
      if (c.damage == kShadeIsSelf) e->shade[0] = src;
      if (c.damage == kListIsDisp) e->pedgeList = e->disp;
      // The coedge list's field names another edge with a net of its own,
      // whose list names the first edge back in the second case.
      if (c.damage == kListIsAnEdge || c.damage == kListIsAnEdgeBack) {
        const int other = Edge();
        if (c.damage == kListIsAnEdgeBack) E(other)->pedgeList = src;
        E(src)->pedgeList = other;
      }
    }
    const int copy = CopyOut(src);
    ASSERT_GE(copy, 1);
    EXPECT_EQ(LiveIn(copy_), c.made);
    doc->activeBin = copy_;
    doc->activeSlot = 2;
    JsObjHandle h{copy, nullptr, 0};
    EXPECT_EQ(OmDocNetDel(doc, copy_, &h), 0);
    EXPECT_EQ(LiveIn(copy_), 0);
    doc->activeBin = bin;
    doc->activeSlot = 0;
    doc->bins[2] = nullptr;
    OmBinClose(&copy_);
  }
}

TEST_F(EdgeCopyTest, AFaceCopyTakesItsDisplayObjects) {
  int f = -1;
  ASSERT_EQ(CdFaceCreateDisp(&f), 0);
  Rec<JsCdFace>(f)->idx_brep = Plain(kCdClsBrep);
  Rec<JsCdFace>(f)->idx_228 = 17;
  const int c = CopyOut(f);
  ASSERT_GE(c, 1);
  const JsCdFace* k = RecIn<JsCdFace>(copy_, c);
  ASSERT_NE(k, nullptr);
  for (int32_t v : {k->idx_disp, k->idx_tri}) {
    JsObjHandle h{v, nullptr, 0};
    ASSERT_EQ(OmBinObjGet(copy_, v, &h), 0) << v;
    EXPECT_EQ(h.obj->classId, kCdClsNullDisp) << v;
  }
  EXPECT_EQ(k->idx_brep, -1);
  EXPECT_EQ(k->idx_first_loop, -1);
}

TEST_F(EdgeCopyTest, TheEdgeDumpListsItsVerticesAndCoedges) {
  const int e = Line();
  const int a = Plain(kCdClsCoedge);
  const int b = Plain(kCdClsCoedge);
  SetList(e, {a, b});
  const std::string d = DumpOf(doc, e);
  const JsCdEdge r = *E(e);
  for (const std::string& want :
       {" 1 = " + std::to_string(r.vertex[0]) + "\n", " 2 = " + std::to_string(r.vertex[1]) + "\n",
        "= " + std::to_string(a) + "\n", "= " + std::to_string(b) + "\n",
        " = " + std::to_string(r.pedgeList) + " \n"}) {
    EXPECT_NE(d.find(want), std::string::npos) << want << "\n" << d;
  }
}

TEST_F(EdgeCopyTest, TheFaceDumpShowsItsFourBytes) {
  int f = -1;
  ASSERT_EQ(CdFaceCreateDisp(&f), 0);
  Rec<JsCdFace>(f)->colour = 9;
  Rec<JsCdFace>(f)->edge_style = 2;
  Rec<JsCdFace>(f)->mode = -2;
  const std::string d = DumpOf(doc, f);
  EXPECT_NE(d.find("9 2 1 254\n"), std::string::npos) << d;
}

}  // namespace

namespace {

TEST_F(EdgeGeomTest, ASnapOffersTheMiddleOfAStraightEdgeOnlyToTheKeyPointMessages) {
  // The start view shows 100 units in 600 pixels around the origin at the
  // window centre (400, 300): the ends lie at 400 and 580, the middle at 490.
  struct Case {
    uint32_t method;
    int geomCls;
    float snapped;
  };
  for (const Case c : {Case{kOmMethodSnap, kCdClsLine3, 2}, Case{kOmMethodSnapMid, kCdClsLine3, 2},
                       Case{kOmMethodSnapEnd, kCdClsLine3, 1}, Case{kOmMethodSnapEnd2, kCdClsLine3, 1},
                       Case{kOmMethodSnap, kCdClsNurbCurve, 1}}) {
    DiTestReset();
    const int e = Edge();
    E(e)->vertex[0] = Vertex(0, 0, 0);
    E(e)->vertex[1] = Vertex(30, 0, 0);
    E(e)->geom = Plain(c.geomCls);
    JsPickRec rec{};
    rec.devPnt[0] = 500;
    rec.devPnt[1] = 300;
    EXPECT_EQ(Send(e, c.method, &rec), 0);
    EXPECT_EQ(rec.snap[0], c.snapped) << c.method << " " << c.geomCls;
  }
  DiTestReset();
}

}  // namespace

namespace {

constexpr int kClsTestCurve = 299;  // a curve class of the test's own

int CurveLength(JsObjHandle*, JsObjMsg* msg) {
  reinterpret_cast<JsObjNumRec*>(msg->arg2)->value = 12.5;
  return 0;
}

TEST_F(EdgeGeomTest, TheLengthIsTheCurvesWithTheKindOfALength) {
  OmMethodSet(kClsTestCurve, kOmMethodNum, CurveLength);
  struct Case {
    int geomCls;
    double value;
    int kind;
  };
  for (const Case c : {Case{kClsTestCurve, 12.5, kJsObjNumLength}, Case{kCdClsVector, -1.0, 0}}) {
    const int e = Line();
    E(e)->geom = Plain(c.geomCls);
    JsObjNumRec num{};
    num.value = -1.0;
    EXPECT_EQ(Send(e, kOmMethodNum, nullptr, &num), 0);
    EXPECT_EQ(num.value, c.value) << c.geomCls;
    EXPECT_EQ(num.kind, c.kind) << c.geomCls;
  }
}

}  // namespace
