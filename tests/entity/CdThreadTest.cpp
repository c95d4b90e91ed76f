// The thread object (class 156) and the transformation-matrix object (class
// 52): records, operations, upgrades and handlers.
#include <cmath>
#include <cstring>
#include <vector>

#include "DbSettingsScope.h"
#include "DbLogged.h"
#include "om/OmFile.h"
#include "OmTestAdd.h"
#include "PointFixture.h"
#include "access/CdObjMat.h"
#include "access/JsObjGenAt.h"
#include "entity/CdThread.h"
#include "entity/CdTmat.h"
#include "display/CdDispAttr.h"
#include "feature/CdObjGeneric.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "startup/DbInit.h"

namespace {

// Adds the thread and matrix classes to the point fixture, so that one bin can hold points,
// threads and matrices side by side. T and M look an index up again on each call and return a
// pointer into the live record, which tests also write through.
class Threads : public PointTest {
 protected:
  void SetUp() override {
    PointTest::SetUp();
    CdThreadClassSetup();
    CdTmatClassSetup();
  }
  // A placement: the identity turned so that its third axis is x, at (1, 2, 3).
  static JsMat3 Placement() {
    JsMat3 m{};
    // The rows are not the identity, so ident is 0. Column three, (1, 0, 0), is the turned z axis
    // and column four, (1, 2, 3), the position.
    m.ident = 0;
    const double rows[3][4] = {{0, 0, 1, 1}, {0, 1, 0, 2}, {-1, 0, 0, 3}};
    std::memcpy(m.m, rows, sizeof(rows));
    return m;
  }
  JsObjHandle Thread(double diameter, double length, double pitch, double taper, JsWireAt at = {2, 1, 1, 0}) {
    const JsMat3 m = Placement();
    JsObjHandle h{-1, nullptr, 0};
    // ASSERT needs a function returning void, so a failed create is recorded here and the test
    // goes on with whatever the handle holds.
    EXPECT_EQ(CdThreadCreate(&m, diameter, length, pitch, taper, &at, &h), 0);
    return h;
  }
  JsCdThread* T(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    // The class is not checked before the cast: the index must belong to a thread. An index that
    // cannot be resolved gives a null pointer.
    return OmUpdHandle(&h) == 0 ? static_cast<JsCdThread*>(h.obj->record) : nullptr;
  }
  JsCdTmat* M(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<JsCdTmat*>(h.obj->record) : nullptr;
  }
  static JsMat3 Moved(double x, double y, double z) {
    // The identity brings its ident flag along, which has to be cleared once a translation is
    // written into the last column.
    JsMat3 m = JgIdentMat3;
    m.ident = 0;
    m.m[0][3] = x;
    m.m[1][3] = y;
    m.m[2][3] = z;
    return m;
  }
  // The circles the last drawing made: their centres' first coordinate and
  // their radii.
  void Circles(std::vector<double>* x, std::vector<double>* radius) {
    // Each search starts one past the last hit and ends when GlRecFind answers a negative index. A
    // failed ASSERT inside leaves this helper, not the test that called it.
    for (int i = GlRecFind("entry.circle", 0); i >= 0; i = GlRecFind("entry.circle", i + 1)) {
      GlRecEntry e{};
      ASSERT_EQ(GlRecGet(i, &e), 0);
      x->push_back(e.points[0]);
      radius->push_back(e.reals[0]);
    }
  }
};

TEST_F(Threads, CreateStoresTheThreadWithNoFeatureAndTheGivenOrCurrentWire) {
  const JsObjHandle h = Thread(10, 20, 1.5, 2, JsWireAt{4, 2, 3, 0});
  const JsCdThread* r = T(h.idx);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Head(h.idx)->classId, 156);
  EXPECT_EQ(Head(h.idx)->revision, 1);
  EXPECT_EQ(Head(h.idx)->size, 160);
  EXPECT_EQ(Head(h.idx)->flags & 1, 1);
  EXPECT_EQ(r->diameter, 10.0);
  EXPECT_EQ(r->length, 20.0);
  EXPECT_EQ(r->pitch, 1.5);
  EXPECT_EQ(r->taper, 2.0);
  EXPECT_EQ(r->ftr, -1);
  EXPECT_EQ(r->at.color, 4);
  // An element of the turned part, so the whole placement is shown to be stored and not just its
  // position.
  EXPECT_EQ(r->mat.m[2][0], -1.0);
  const uint8_t zero[8] = {};
  EXPECT_EQ(std::memcmp(r->zero0, zero, 8), 0);
  EXPECT_EQ(std::memcmp(r->zero1, zero, 8), 0);
  // With no attribute passed, the create falls back on this global. Colour 7 differs from the
  // colour 4 used above, so the source of the value is plain.
  JgCdWireAt = JsWireAt{7, 1, 2, 0};
  const JsMat3 m = Placement();
  JsObjHandle h2{-1, nullptr, 0};
  ASSERT_EQ(CdThreadCreate(&m, 1, 1, 1, 0, nullptr, &h2), 0);
  EXPECT_EQ(T(h2.idx)->at.color, 7);
  // The global outlives the test, so it is put back before later tests create objects without an
  // attribute.
  JgCdWireAt = JsWireAt{};
  EXPECT_EQ(CdThreadCreate(nullptr, 1, 1, 1, 0, nullptr, &h2), 1);
}

TEST_F(Threads, InformationRecordDescribesTheThreadAndRefusesOtherClasses) {
  const JsObjHandle h = Thread(10, 20, 2, 3);
  JsThrdInfo info{};
  ASSERT_EQ(CdThreadThrdInfo(h.idx, &info), 0);
  EXPECT_EQ(info.kind, -1);
  EXPECT_EQ(info.one, 1);
  EXPECT_EQ(info.mat.m[0][3], 1.0);
  // For diameter 10 and pitch 2 the minor diameter is 10 - 2 = 8, and the pitch reciprocal further
  // down is 1 / 2 = 0.5.
  EXPECT_EQ(info.minorDiameter, 8.0);
  EXPECT_EQ(info.taper, 3.0);
  EXPECT_EQ(info.length, 20.0);
  EXPECT_EQ(info.diameter, 10.0);
  EXPECT_EQ(info.unset, 0.0);
  EXPECT_EQ(info.pitch, 2.0);
  EXPECT_EQ(info.perPitch, 0.5);
  EXPECT_EQ(info.angle, 45.0);
  for (double d : info.reserved) EXPECT_EQ(d, 0.0);
  // A point is not a thread: 1, logged, the record untouched.
  const JsObjHandle p = Point(1, 2, 3);
  JsThrdInfo other{};
  // A marker value: if the refused call wrote to the record before testing the class, 77 would be
  // gone.
  other.kind = 77;
  JkErrTestClear();
  EXPECT_EQ(CdThreadThrdInfo(p.idx, &other), 1);
  EXPECT_EQ(other.kind, 77);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(CdThreadThrdInfo(h.idx, nullptr), 1);
  // A thread of pitch 0 has no pitch reciprocal.
  const JsObjHandle flat = Thread(10, 20, 0, 0);
  ASSERT_EQ(CdThreadThrdInfo(flat.idx, &info), 0);
  // The same info still held 0.5 from the first thread, so the 0 shows that the field is written
  // for pitch 0 too, without a division.
  EXPECT_EQ(info.perPitch, 0.0);
}

TEST_F(Threads, DrawnAsCirclesFromTheFarEndOnePitchApart) {
  // Diameter 10 gives a first radius of 5. The axis runs along x from 1, so the far end lies at 1
  // + length: length 4 and pitch 1 give 5, 4, 3, 2 and no circle at the start x = 1. At taper 45
  // the tangent is 1, so the radius falls by one pitch per circle: 5, 4, 3. Length 0.5 gives the
  // single centre 1.5.
  const struct {
    double length, pitch, taper;
    std::vector<double> x, radius;
  } cases[] = {
      // Taper 0: equal radii, centres from x 1 + 4 back by 1 each.
      {4, 1, 0, {5, 4, 3, 2}, {5, 5, 5, 5}},
      // Taper 45: each circle one pitch narrower.
      {3, 1, 45, {4, 3, 2}, {5, 4, 3}},
      // A length short of one pitch still draws the first circle.
      {0.5, 1, 0, {1.5}, {5}},
  };
  for (const auto& c : cases) {
    const JsObjHandle h = Thread(10, c.length, c.pitch, c.taper);
    // The record of drawing calls is emptied for each case, otherwise Circles would also collect
    // those of the case before.
    GlRecClear();
    JsObjMsg draw;
    JsObjMsgInit(&draw, 117);
    ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &draw), 0);
    std::vector<double> x, radius;
    Circles(&x, &radius);
    // The sizes must agree before the loop, because it indexes the expected vectors by the number
    // of circles found.
    ASSERT_EQ(x.size(), c.x.size()) << c.length;
    for (size_t i = 0; i < x.size(); ++i) {
      EXPECT_NEAR(x[i], c.x[i], 1e-6) << i;
      EXPECT_NEAR(radius[i], c.radius[i], 1e-5) << i;
    }
    EXPECT_GE(GlRecFind("entry.wireAt", 0), 0);
  }
}

TEST_F(Threads, PitchZeroSetsTheWireButDrawsNoCircleAndColourZeroDrawsNothing) {
  const JsObjHandle flat = Thread(10, 20, 0, 0);
  GlRecClear();
  JsObjMsg draw;
  // Message 6 draws as 117 does in the test above. It is set up once and sent to both threads.
  JsObjMsgInit(&draw, 6);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, flat.idx, &draw), 0);
  EXPECT_EQ(GlRecCountOf("entry.circle"), 0);
  EXPECT_GE(GlRecFind("entry.wireAt", 0), 0);
  const JsObjHandle hidden = Thread(10, 20, 1, 0, JsWireAt{0, 1, 1, 0});
  // The flat thread has left a wire entry behind. Without this clear the count of 0 expected for
  // the hidden thread would fail.
  GlRecClear();
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, hidden.idx, &draw), 0);
  EXPECT_EQ(GlRecCountOf("entry.circle"), 0);
  EXPECT_EQ(GlRecCountOf("entry.wireAt"), 0);
}

TEST_F(Threads, MatrixFeatureAndAttributeMessages) {
  const JsObjHandle h = Thread(10, 20, 1, 0);
  JsMat3 m{};
  // Message 23 hands the placement out, 69 replaces it and 77 multiplies a transform onto it.
  // Inputs go in the first argument and outputs in the second.
  ASSERT_EQ(Send(h.idx, 23, nullptr, &m), 0);
  EXPECT_EQ(m.m[1][3], 2.0);
  const JsMat3 moved = Moved(4, 5, 6);
  ASSERT_EQ(Send(h.idx, 69, &moved), 0);
  EXPECT_EQ(T(h.idx)->mat.m[2][3], 6.0);
  // Transforming applies the transform after the placement.
  const JsMat3 shift = Moved(1, 0, 0);
  ASSERT_EQ(Send(h.idx, 77, &shift), 0);
  // The x of 4 set by message 69 plus the shift of 1. Had message 77 replaced the matrix, x would
  // be 1.
  EXPECT_EQ(T(h.idx)->mat.m[0][3], 5.0);
  int32_t ftr = 0;
  ASSERT_EQ(Send(h.idx, 63, nullptr, &ftr), 0);
  EXPECT_EQ(ftr, -1);
  const int32_t f = 12;
  // Message 68 stores the feature index that 63 reads. A new thread answers -1, meaning no
  // feature.
  ASSERT_EQ(Send(h.idx, 68, &f), 0);
  ASSERT_EQ(Send(h.idx, 63, nullptr, &ftr), 0);
  EXPECT_EQ(ftr, 12);
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  ASSERT_EQ(Send(h.idx, 35, &g), 0);
  EXPECT_EQ(g.validWire, 1);
  EXPECT_EQ(g.wire.color, 2);
  // One record serves both directions, chosen by dir. validWire is still 1 from the read, so this
  // write is taken; once it is cleared, colour 3 is ignored and 9 stays.
  g.dir = kJsObjGenAtWrite;
  g.wire.color = 9;
  ASSERT_EQ(Send(h.idx, 35, &g), 0);
  EXPECT_EQ(T(h.idx)->at.color, 9);
  g.validWire = 0;
  g.wire.color = 3;
  ASSERT_EQ(Send(h.idx, 35, &g), 0);
  EXPECT_EQ(T(h.idx)->at.color, 9);  // nothing present: nothing written
}

TEST_F(Threads, RevisionZeroGetsNoFeatureOnLoad) {
  JsCdThread old{};
  old.mat = Placement();
  old.diameter = 6;
  old.ftr = 33;  // revision 0 had no feature field: whatever is there goes
  // The add keeps the revision given in the head, so an object of revision 0 can be planted here.
  // It is brought to revision 1 by loading, not by adding.
  JsOmAddHead head = TestAddHead(&old, sizeof(old), OmClassWord(kCdThreadClass, 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  EXPECT_EQ(StoredSize(idx), 160);
  // The object keeps its index through saving and loading, and from here on Head finds the loaded
  // object under it.
  JsObjBin* loaded = Reloaded("threads");
  ASSERT_NE(loaded, nullptr);
  const JsOmObj* h = Head(idx);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->revision, 1);
  EXPECT_EQ(h->size, 160);
  EXPECT_EQ(h->flags & 0x3, 0x3);
  EXPECT_EQ(static_cast<const JsCdThread*>(h->record)->ftr, -1);
  EXPECT_EQ(static_cast<const JsCdThread*>(h->record)->diameter, 6.0);
  // The document must be turned back to its own bin before the loaded one is closed, or it would
  // go on naming a closed bin.
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

TEST_F(Threads, TmatCreateStoresTheMatrixAndTheLinkedIndex) {
  const JsMat3 m = Moved(1, 2, 3);
  JsObjHandle a{-1, nullptr, 0}, b{-1, nullptr, 0};
  ASSERT_EQ(CdTmatCreate(&m, &a), 0);
  // CdTmatCreate leaves the linked index at -1, while CdTmatCreate2 stores the one it is given,
  // here 7.
  ASSERT_EQ(CdTmatCreate2(&m, 7, &b), 0);
  EXPECT_EQ(Head(a.idx)->classId, 52);
  EXPECT_EQ(Head(a.idx)->revision, 2);
  EXPECT_EQ(Head(a.idx)->size, 112);
  EXPECT_EQ(M(a.idx)->linked, -1);
  EXPECT_EQ(M(b.idx)->linked, 7);
  EXPECT_EQ(M(b.idx)->mat.m[1][3], 2.0);
  EXPECT_EQ(StoredSize(a.idx), 112);
  // Variable 51 is the linked index; other numbers are not known.
  int32_t code = -51, v = 0;
  // The sign of the code picks the direction: -51 reads variable 51 into v and 51 writes v to it.
  // An unknown number is answered by setting code to 0, not by a failing status, so a caller has
  // to look at the code.
  ASSERT_EQ(Send(b.idx, 27, &code, &v), 0);
  EXPECT_EQ(v, 7);
  code = 51;
  v = 9;
  ASSERT_EQ(Send(b.idx, 27, &code, &v), 0);
  EXPECT_EQ(M(b.idx)->linked, 9);
  code = -120;
  ASSERT_EQ(Send(b.idx, 27, &code, &v), 0);
  EXPECT_EQ(code, 0);
}

TEST_F(Threads, TmatGetAttachAndSetThroughTheOwner) {
  // Filled with nines before the calls that should give the identity, so that an output left
  // unwritten would be noticed.
  JsMat3 out = Moved(9, 9, 9);
  EXPECT_EQ(CdTmatGet(0, &out), 0);
  EXPECT_EQ(out.ident, JgIdentMat3.ident);
  EXPECT_EQ(out.m[0][3], 0.0);
  out = Moved(9, 9, 9);
  // The status for a negative index is that index, yet the output is still set to the identity.
  // Index 0 counts as success.
  EXPECT_EQ(CdTmatGet(-4, &out), -4);  // the index itself
  EXPECT_EQ(out.m[0][3], 0.0);
  const JsObjHandle owner = Point(1, 1, 1);
  // Nothing attached: the identity.
  EXPECT_EQ(CdTmatGet(owner.idx, &out), 0);
  EXPECT_EQ(out.m[0][3], 0.0);
  // Setting needs a matrix that is already attached. It does not attach one itself, so it fails
  // with 1 here and succeeds at the end of the test.
  EXPECT_EQ(CdTmatSet(owner.idx, &out), 1);
  const JsMat3 first = Moved(1, 0, 0), second = Moved(0, 2, 0);
  ASSERT_EQ(CdTmatAttach(&first, owner.idx), 0);
  ASSERT_EQ(CdTmatAttach(&second, owner.idx), 0);
  // Exactly one is attached, the second.
  int attached = 0;
  JsObjHandle o{owner.idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&o), 0);
  // Attached objects form a chain through linkIdx, starting at the owner; an index below 1 ends
  // it. The matrices are picked out by their class 52.
  for (int i = o.obj->linkIdx; i >= 1;) {
    JsOmObj* hd = Head(i);
    ASSERT_NE(hd, nullptr);
    if (hd->classId == 52) ++attached;
    i = hd->linkIdx;
  }
  EXPECT_EQ(attached, 1);
  ASSERT_EQ(CdTmatGet(owner.idx, &out), 0);
  EXPECT_EQ(out.m[1][3], 2.0);
  // The second matrix replaces the first. If the two were multiplied, x would still be 1.
  EXPECT_EQ(out.m[0][3], 0.0);
  const JsMat3 third = Moved(0, 0, 3);
  ASSERT_EQ(CdTmatSet(owner.idx, &third), 0);
  ASSERT_EQ(CdTmatGet(owner.idx, &out), 0);
  EXPECT_EQ(out.m[2][3], 3.0);
}

TEST_F(Threads, TmatOlderRevisionsGrowTo112BytesWithNoLinkOnLoad) {
  int idx[2] = {-1, -1};
  for (int rev = 0; rev < 2; ++rev) {
    JsMat3 m = Moved(rev + 1.0, 0, 0);
    // The older revisions hold the bare matrix: 96 bytes for twelve doubles plus the flag, padded
    // to 104. The x of rev + 1 tells the two objects apart after loading.
    JsOmAddHead head = TestAddHead(&m, sizeof(m), OmClassWord(kCdTmatClass, static_cast<uint8_t>(rev)));
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx[rev]), 0);
    EXPECT_EQ(StoredSize(idx[rev]), 104);
  }
  JsObjBin* loaded = Reloaded("tmats");
  ASSERT_NE(loaded, nullptr);
  for (int rev = 0; rev < 2; ++rev) {
    const JsOmObj* h = Head(idx[rev]);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->revision, 2);
    EXPECT_EQ(h->size, 112);
    const auto* r = static_cast<const JsCdTmat*>(h->record);
    EXPECT_EQ(r->linked, -1);
    EXPECT_EQ(r->mat.m[0][3], rev + 1.0);
  }
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

// A matrix of the rows given, not flagged the identity.
JsMat3 Rows(const double rows[3][4]) {
  JsMat3 m{};
  // An array parameter is a pointer inside the function, so the size has to be taken from m.m and
  // not from rows.
  std::memcpy(m.m, rows, sizeof(m.m));
  return m;
}

TEST_F(Threads, TmatIsStoredInTheCompactMatrixFormAndReadBack) {
  const double c = std::cos(0.5), s = std::sin(0.5);
  const double turned[3][4] = {{c, -s, 0, 1}, {s, c, 0, 2}, {0, 0, 1, 3}};
  const double mirrored[3][4] = {{-1, 0, 0, 4}, {0, 1, 0, 5}, {0, 0, 1, 6}};
  const double scaled[3][4] = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}};
  struct Case {
    const char* what;
    JsMat3 mat;
    size_t extra;  // stored bytes beyond the identity's one char
    uint8_t ident;
    double tol;  // a turned matrix comes back through its angles
  };
  // A rotation with a move takes 6 doubles, 48 bytes, beyond the identity. A mirrored or scaled
  // matrix is no pure rotation and takes its 12 numbers, 96 bytes; those come back exactly, hence
  // the tolerance of 0.
  const Case cases[] = {
      {"identity", JgIdentMat3, 0, 1, 0.0},
      {"turned and moved", Rows(turned), 6 * sizeof(double), 0, 1e-12},
      {"mirrored", Rows(mirrored), 12 * sizeof(double), 0, 0.0},
      {"scaled", Rows(scaled), 12 * sizeof(double), 0, 0.0},
  };
  // Saves the whole bin to memory for the sake of its size. The buffer is handed over to the
  // caller, so it is freed on each call.
  auto savedSize = [&] {
    void* bytes = nullptr;
    size_t size = 0;
    EXPECT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
    JkMemFree(&bytes);
    return size;
  };
  std::vector<int> idx;
  for (const Case& k : cases) {
    JsObjHandle h{-1, nullptr, 0};
    // The linked index 40 + n differs for each case, so the check after loading also shows that
    // the field following a matrix of varying length is read from the right place.
    ASSERT_EQ(CdTmatCreate2(&k.mat, 40 + static_cast<int>(idx.size()), &h), 0);
    idx.push_back(h.idx);
    // The same object holding the identity is the measure.
    M(h.idx)->mat = JgIdentMat3;
    const size_t identSize = savedSize();
    M(h.idx)->mat = k.mat;
    // Only this object's matrix changed between the two saves, so the rest of the bin cancels out
    // and the difference is what the matrix form adds.
    EXPECT_EQ(savedSize() - identSize, k.extra) << k.what;
  }
  JsObjBin* loaded = Reloaded("tmat_forms");
  ASSERT_NE(loaded, nullptr);
  for (size_t n = 0; n < idx.size(); ++n) {
    const Case& k = cases[n];
    const JsOmObj* h = Head(idx[n]);
    ASSERT_NE(h, nullptr) << k.what;
    EXPECT_EQ(h->revision, 2) << k.what;
    EXPECT_EQ(h->size, 112) << k.what;
    const auto* r = static_cast<const JsCdTmat*>(h->record);
    EXPECT_EQ(r->linked, 40 + static_cast<int>(n)) << k.what;
    EXPECT_EQ(r->mat.ident, k.ident) << k.what;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_NEAR(r->mat.m[i][j], k.mat.m[i][j], k.tol) << k.what << " " << i << j;
  }
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

TEST_F(Threads, TmatWriterRefusesARecordShorterThanItsRevision) {
  JsMat3 m = Moved(1, 0, 0);
  // The head claims revision 2, whose records have 112 bytes, but carries a bare matrix of 104.
  // The add accepts this; the save is where it is refused.
  JsOmAddHead head = TestAddHead(&m, sizeof(m), OmClassWord(kCdTmatClass, 2));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  JkErrTestClear();
  void* bytes = nullptr;
  size_t size = 0;
  EXPECT_EQ(OmBinSaveMem(bin, &bytes, &size), 1);
  JkMemFree(&bytes);
  // The save refuses it before its writer runs.
  EXPECT_EQ(OmLoggedCount(kOmErrFileRecord), 1);
  // The object is still there as it was.
  const JsOmObj* h = Head(idx);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->size, 104);
  EXPECT_EQ(static_cast<const JsMat3*>(h->record)->m[0][3], 1.0);
}

TEST(ThreadClasses, StartUpRegistersThreadsAndMatricesWithTheirNames) {
  // Declared first and so destroyed last, which keeps the settings in place until after JkDbExit.
  const DbSettingsScope settings;  // the start reads the configuration
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  // The create functions take no document, so the new one has to be made current before the first
  // of them is called.
  JgOm = doc;
  const JsMat3 m = JgIdentMat3;
  JsObjHandle t{-1, nullptr, 0}, x{-1, nullptr, 0};
  ASSERT_EQ(CdThreadCreate(&m, 1, 1, 1, 0, nullptr, &t), 0);
  ASSERT_EQ(CdTmatCreate(&m, &x), 0);
  // Message 9 leaves the address of the class name in arg2, which is an integer field and is cast
  // back to text.
  for (const auto& [idx, name] : {std::pair{t.idx, "Thread"}, std::pair{x.idx, "Transformation matrix"}}) {
    JsObjMsg msg;
    JsObjMsgInit(&msg, 9);
    ASSERT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, idx, &msg), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(msg.arg2), name);
  }
  // Cleared before the document is freed, so that the global never points at freed memory.
  JgOm = nullptr;
  OmDocFree(&doc);
  JkDbExit();
}

// Asked for their feature without an output, a point and a thread fail
// apart from "none found" (1), logged.
TEST_F(Threads, TheFeatureWithoutAnOutputFailsApartFromNone) {
  const struct {
    const char* what;
    int idx;
  } cases[] = {{"CdPoint3 method 63", Point(1, 2, 3).idx}, {"CdThread method 63", Thread(2, 10, 1, 0).idx}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is not cleared between the two cases, so the count is compared with its value just
    // before the call.
    const int before = DbLoggedCount(kDbErrNullArg);
    EXPECT_EQ(Send(c.idx, kOmMethodFeature), kCdObjLblHasFtrIdxFailed);
    EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1);
    EXPECT_NE(DbLoggedText(kDbErrNullArg).find(c.what), std::string::npos);
  }
}

}  // namespace
