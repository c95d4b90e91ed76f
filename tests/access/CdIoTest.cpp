// The shared field helpers through a real save and load: what each writes,
// byte for byte as the reader sees it, and what comes back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "RecStreamTrip.h"
#include "core/JkMsg.h"
#include "access/CdIo.h"
#include "access/CdXform.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace {

using rec_stream::gRead;
using rec_stream::gReadStatus;
using rec_stream::gWrite;
using rec_stream::kRecBytes;

// Class number under which these tests save and load their records; it has to be registered
// through TripClass before RoundTrip uses it.
constexpr int kIoCls = 480;

// Sends one raw record of kRecBytes through a save and a load. A test sets gWrite and gRead first,
// because these hooks run the field helpers during the trip. The loaded copy is then in back at
// index obj. A reader that takes plain fields shows the stored form; the same helper on both sides
// shows that a value survives.
class CdIo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    JkErrTestClear();
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    // Borrowed from the document: TearDown frees doc and never closes bin itself.
    bin = doc->activeBin;
    std::strcpy(bin->name, "io");
    rec_stream::TripClass(kIoCls, revision);
  }
  void TearDown() override {
    // The loaded bin is closed first, while its document still exists and is still JgOm.
    if (back) OmBinClose(&back);
    JgOm = nullptr;
    OmDocFree(&doc);
    // The hooks may hold lambdas that refer to locals of the test body, which are gone by now.
    gWrite = nullptr;
    gRead = nullptr;
  }
  int RoundTrip(const uint8_t* rec) {
    // A test may make several trips. Without this close, back would be overwritten and TearDown
    // could close only the last bin.
    if (back) OmBinClose(&back);
    return rec_stream::Trip(doc, bin, kIoCls, revision, rec, &obj, &back);
  }
  // Call it after a RoundTrip that returned 0; the next trip closes the bin it looks in.
  uint8_t* Back() { return rec_stream::TripRecord(back, obj); }
  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  JsObjBin* back = nullptr;
  int obj = -1;
  // Goes to both TripClass and Trip, so a test that changes it has to register the class again.
  uint8_t revision = 2;
};

// Built from six different non-zero values, so that one dropped or swapped in the compact form
// would show in the matrix that comes back.
JsMat3 Rigid() {
  const double ypr[6] = {0.3, -0.2, 0.1, 5.0, -6.0, 7.0};
  JsMat3 m{};
  CdMatFromYPR(ypr, &m);
  return m;
}

// What CdIoMat writes for each kind of matrix: the leading char and how many
// doubles follow (the reader takes exactly that many, else the load fails
// with bytes left over or short).
TEST_F(CdIo, MatrixCompactFormWritesCharAndValueCount) {
  // A first column of (-1, 0, 0) makes the axes left-handed, with determinant -1. No set of
  // rotation angles can express that, so all twelve values have to be stored.
  JsMat3 mirrored = JgIdentMat3;
  mirrored.ident = 0;
  mirrored.m[0][0] = -1.0;
  mirrored.m[1][3] = 4.0;
  JsMat3 scaled = Rigid();
  // Only column 0 is doubled. The axes stay at right angles, so its length of 2 alone must rule
  // out the angle form.
  for (int i = 0; i < 3; ++i) scaled.m[i][0] *= 2.0;
  JsMat3 notFlagged = JgIdentMat3;
  // The numbers are an identity but ident is 0. The case expects six doubles, so the flag and not
  // the numbers chooses the form without values.
  notFlagged.ident = 0;
  // Unit columns, not at right angles: its angles would give a rotation.
  JsMat3 sheared = JgIdentMat3;
  // Column 1 becomes (0.6, 0.8, 0), of length 1 since 0.36 + 0.64 = 1, but its dot product with
  // column 0 is 0.6. A check of column lengths alone would miss this.
  sheared.ident = 0;
  sheared.m[0][1] = 0.6;
  sheared.m[1][1] = 0.8;
  struct Case {
    const char* what;
    JsMat3 mat;
    char lead;
    int doubles;
  } cases[] = {
      {"identity", JgIdentMat3, 1, 0},
      {"rigid", Rigid(), 0, 6},
      {"identity numbers without the flag", notFlagged, 0, 6},
      {"mirrored", mirrored, 'c', 12},
      {"scaled", scaled, 'c', 12},
      {"sheared with unit columns", sheared, 'c', 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char lead = -1;
    std::vector<double> seen;
    gWrite = [&](JsOmEncoder* e, uint8_t* r) { CdIoMat(e, reinterpret_cast<JsMat3*>(r)); };
    // Takes plain fields in place of CdIoMat, so lead and seen hold what was stored and not a
    // matrix already rebuilt from it.
    gRead = [&](JsOmEncoder* e, uint8_t*) {
      OmIoChar(e, &lead);
      seen.assign(c.doubles, 0.0);
      for (double& d : seen) OmIoDouble(e, &d);
    };
    uint8_t rec[kRecBytes] = {};
    std::memcpy(rec, &c.mat, sizeof(JsMat3));
    ASSERT_EQ(RoundTrip(rec), 0);
    EXPECT_EQ(gReadStatus, 0);
    EXPECT_EQ(lead, c.lead);
    // Only the full form is compared value by value. What the six doubles of the angle form
    // rebuild is checked in MatricesComeBackAsWritten.
    if (c.lead == 'c') {
      // Axis by axis, then the origin.
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(seen[j * 3 + i], c.mat.m[i][j]);
    }
  }
}

TEST_F(CdIo, MatricesComeBackAsWritten) {
  JsMat3 mirrored = Rigid();
  // Flipping one axis of a rotation forces the full form, whose doubles are copied, hence a
  // tolerance of 0. The rigid case goes through angles and back and may differ by rounding, hence
  // 1e-12.
  for (int i = 0; i < 3; ++i) mirrored.m[i][2] = -mirrored.m[i][2];
  struct Case {
    const char* what;
    JsMat3 mat;
    double tol;
  } cases[] = {
      {"identity", JgIdentMat3, 0.0},
      {"rigid", Rigid(), 1e-12},
      {"mirrored", mirrored, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gWrite = [](JsOmEncoder* e, uint8_t* r) { CdIoMat(e, reinterpret_cast<JsMat3*>(r)); };
    // One helper serves both directions, so its fields must come in the same order for saving and
    // loading.
    gRead = gWrite;
    uint8_t rec[kRecBytes] = {};
    std::memcpy(rec, &c.mat, sizeof(JsMat3));
    ASSERT_EQ(RoundTrip(rec), 0);
    JsMat3 got{};
    std::memcpy(&got, Back(), sizeof got);
    EXPECT_EQ(got.ident, c.mat.ident);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_NEAR(got.m[i][j], c.mat.m[i][j], c.tol);
  }
}

TEST_F(CdIo, StoredFullIdentityWithOffDiagonalNoiseIsFlagged) {
  double values[12] = {1, 1e-9, 0, -1e-9, 1, 0, 0, 0, 1, 0, 0, 1e-13};  // axis by axis, origin
  // Writes the full form by hand, so that CdIoMat on the reading side meets exactly the noise
  // chosen above.
  gWrite = [&](JsOmEncoder* e, uint8_t*) {
    char c = 'c';
    OmIoChar(e, &c);
    for (double& d : values) OmIoDouble(e, &d);
  };
  gRead = [](JsOmEncoder* e, uint8_t* r) { CdIoMat(e, reinterpret_cast<JsMat3*>(r)); };
  uint8_t rec[kRecBytes] = {};
  ASSERT_EQ(RoundTrip(rec), 0);
  JsMat3 got{};
  std::memcpy(&got, Back(), sizeof got);
  // The flag is set within a tolerance, but the noise is not cleaned away: the numbers below come
  // back exactly as stored, so ident 1 does not mean that m is exactly the identity.
  EXPECT_EQ(got.ident, 1);
  EXPECT_EQ(got.m[1][0], 1e-9);  // column 0 is the first three values
  EXPECT_EQ(got.m[0][1], -1e-9);
  EXPECT_EQ(got.m[2][3], 1e-13);
}

// Memory and storage differ by a fixed factor: 0.0025 is stored as 2.5, by 1000, and 3e-10 as 3.0,
// by 1e10. The first trip reads the plain double, the second lets the helper undo the factor.
TEST_F(CdIo, ScaledLengthsAreStoredScaled) {
  struct Case {
    const char* what;
    int (*io)(JsOmEncoder*, double*);
    double held;
    double stored;
  } cases[] = {
      {"millimetres", CdIoDistMm, 1.0, 1000.0},
      {"millimetres back", CdIoDistMm, 0.0025, 2.5},
      {"scaled", CdIoDoubleScaled, 3e-10, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double stored = 0.0;
    gWrite = [&](JsOmEncoder* e, uint8_t* r) { c.io(e, reinterpret_cast<double*>(r)); };
    gRead = [&](JsOmEncoder* e, uint8_t* r) {
      double* d = reinterpret_cast<double*>(r);
      OmIoDouble(e, &stored);
      d[0] = stored;
    };
    uint8_t rec[kRecBytes] = {};
    std::memcpy(rec, &c.held, sizeof(double));
    ASSERT_EQ(RoundTrip(rec), 0);
    EXPECT_DOUBLE_EQ(stored, c.stored);
    // And the reading form divides it back.
    gRead = gWrite;
    // RoundTrip takes rec as const, so it still holds the unscaled value and can serve a second
    // trip.
    ASSERT_EQ(RoundTrip(rec), 0);
    double got = 0.0;
    std::memcpy(&got, Back(), sizeof got);
    EXPECT_DOUBLE_EQ(got, c.held);
  }
}

// Floats near 10 lie about 9.5e-7 apart, so 10.0000001 rounds to exactly 10. The change of 1e-7 is
// within 0.001 and is made; with a tolerance of 0 the double stays as it is.
TEST_F(CdIo, BoxValuesNearTheirSinglePrecisionRoundingAreRounded) {
  struct Case {
    double tol;
    double expect;
  } cases[] = {
      {0.001, static_cast<double>(static_cast<float>(10.0000001))},
      {0.0, 10.0000001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tol);
    double box[6] = {10.0000001, 11, 12, 13, 14, 15};
    // CdIoLim3 gets the test's own box so that its change in place can be checked afterwards. The
    // copy into the record comes after the call and so carries the rounded values.
    gWrite = [&](JsOmEncoder* e, uint8_t* r) { CdIoLim3(e, box, c.tol), std::memcpy(r, box, sizeof box); };
    gRead = [](JsOmEncoder* e, uint8_t* r) { CdIoDouble6(e, reinterpret_cast<double*>(r)); };
    uint8_t rec[kRecBytes] = {};
    ASSERT_EQ(RoundTrip(rec), 0);
    double got[6];
    std::memcpy(got, Back(), sizeof got);
    EXPECT_EQ(got[0], c.expect);
    EXPECT_EQ(box[0], c.expect);  // the caller's box itself
    EXPECT_EQ(got[5], 15.0);
  }
}

// Both cases save 'W'. Revision 2 brings it back, while at revision 1 the helper leaves c6 alone
// and the reader's preset 'P' remains.
TEST_F(CdIo, Rec148OfRevisionOneKeepsItsSixthChar) {
  JsIoRec148 written{};
  std::strcpy(written.c5, "abcd");
  written.c6 = 'W';
  written.i[1] = -7;
  std::strcpy(written.text2, "second");
  written.f[10] = 2.5f;
  written.tail[3] = 'z';
  struct Case {
    uint8_t revision;
    char c6;
  } cases[] = {{2, 'W'}, {1, 'P'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revision);
    revision = c.revision;
    // SetUp registered revision 2, so each case registers its own before the trip that is given
    // the same number.
    rec_stream::TripClass(kIoCls, revision);
    gWrite = [](JsOmEncoder* e, uint8_t* r) { CdIoRec148(e, reinterpret_cast<JsIoRec148*>(r)); };
    gRead = [](JsOmEncoder* e, uint8_t* r) {
      reinterpret_cast<JsIoRec148*>(r)->c6 = 'P';  // the preset a revision-1 record keeps
      CdIoRec148(e, reinterpret_cast<JsIoRec148*>(r));
    };
    uint8_t rec[kRecBytes] = {};
    std::memcpy(rec, &written, sizeof written);
    ASSERT_EQ(RoundTrip(rec), 0);
    const JsIoRec148* got = reinterpret_cast<const JsIoRec148*>(Back());
    EXPECT_EQ(got->c6, c.c6);
    EXPECT_STREQ(got->c5, "abcd");
    EXPECT_EQ(got->i[1], -7);
    EXPECT_STREQ(got->text2, "second");
    EXPECT_EQ(got->f[10], 2.5f);
    EXPECT_EQ(got->tail[3], 'z');
  }
}

TEST_F(CdIo, FieldGroupsRoundTrip) {
  JsIoRec288 r288{};
  std::strcpy(r288.c, "seventeen chars..");
  r288.d = -3.25;
  std::strcpy(r288.text, "a long text");
  JsIoNameFlags nf{};
  std::strcpy(nf.name, "name");
  nf.flags[16] = 9;
  JsIoCharFloat14 cf{};
  cf.c = 'k';
  cf.f[13] = -1.5f;
  // Packs the groups into one record at fixed offsets. The last one ends at 420 + 4 * 4 = 436, the
  // length compared below. All share one stream, so a group that reads more or fewer fields than
  // it wrote would shift every group after it.
  gWrite = [](JsOmEncoder* e, uint8_t* r) {
    CdIoRec288(e, reinterpret_cast<JsIoRec288*>(r));
    CdIoNameFlags(e, reinterpret_cast<JsIoNameFlags*>(r + 288));
    CdIoCharFloat14(e, reinterpret_cast<JsIoCharFloat14*>(r + 340));
    CdIoPnt2(e, reinterpret_cast<double*>(r + 400));
    CdIoChar4(e, reinterpret_cast<char*>(r + 416));
    CdIoFloat4(e, reinterpret_cast<float*>(r + 420));
  };
  gRead = gWrite;
  uint8_t rec[kRecBytes] = {};
  std::memcpy(rec, &r288, sizeof r288);
  std::memcpy(rec + 288, &nf, sizeof nf);
  std::memcpy(rec + 340, &cf, sizeof cf);
  const double p2[2] = {1.5, -2.5};
  std::memcpy(rec + 400, p2, sizeof p2);
  std::memcpy(rec + 416, "wxyz", 4);
  const float f4[4] = {1, 2, 3, 4};
  std::memcpy(rec + 420, f4, sizeof f4);
  ASSERT_EQ(RoundTrip(rec), 0);
  EXPECT_EQ(std::memcmp(Back(), rec, 436), 0);
}

// A missing encoder is answered with 1 and needs no trip; the second call lacks the matrix as
// well.
TEST_F(CdIo, NullArgumentsAreRefused) {
  JkErrTestClear();
  double d[6] = {};
  EXPECT_EQ(CdIoPnt3(nullptr, d), 1);
  EXPECT_EQ(CdIoMat(nullptr, nullptr), 1);
  EXPECT_EQ(CdIoDistMm(nullptr, d), 1);
}

}  // namespace
