// The small queries around healing: the text record of a copy-data stream
// (StrGetCopDat), the deleted state of a face (JkFaceIsDeleted) and the
// printed surface quality report (JkSrfQualChk).
#include <cstdio>
#include <string>
#include <vector>

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "repair/SmallQry.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

std::vector<float> Floats(const float* s, int n) { return std::vector<float>(s, s + n); }

// An empty text gives the five-float record {16, x, y, z, 0} and still counts
// one record; a second call counts two and starts 5 + L after the first.
TEST(StrGetCopDat, TextRecordsAreAppendedAndCounted) {
  float* s = nullptr;
  ASSERT_EQ(JkMemAlloc(3 * sizeof(float), &s), 0);
  s[0] = 4.0f;  // four records already, two floats of them in use after it
  s[1] = s[2] = 9.0f;
  int used = 3;
  const double p[3] = {1, 2, 3};
  ASSERT_EQ(StrGetCopDat("", p, &used, &s), 0);
  EXPECT_EQ(used, 8);
  EXPECT_EQ(Floats(s, 8), (std::vector<float>{5, 9, 9, 16, 1, 2, 3, 0}));
  const double q[3] = {-1, 0.5, 7};
  ASSERT_EQ(StrGetCopDat("Ab", q, &used, &s), 0);
  EXPECT_EQ(used, 8 + 5 + 2);
  EXPECT_EQ(s[0], 6.0f);
  EXPECT_EQ(Floats(s + 8, 7), (std::vector<float>{16, -1, 0.5f, 7, 2, 'A', 'b'}));
  // A byte above 127 is stored as its signed value.
  ASSERT_EQ(StrGetCopDat("\xE9", q, &used, &s), 0);
  EXPECT_EQ(s[used - 1], -23.0f);
  JkMemFree(&s);
}

// A stream with nothing in use: the count element is made first, so the
// record does not overwrite it.
TEST(StrGetCopDat, AnEmptyStreamGetsItsCountFirst) {
  for (int used0 : {0, -3}) {
    SCOPED_TRACE(used0);
    float* s = nullptr;
    int used = used0;
    const double p[3] = {4, 5, 6};
    ASSERT_EQ(StrGetCopDat("x", p, &used, &s), 0);
    EXPECT_EQ(used, 7);
    EXPECT_EQ(Floats(s, 7), (std::vector<float>{1, 16, 4, 5, 6, 1, 'x'}));
    JkMemFree(&s);
  }
}

// A failing resize answers its status with the stream and the count as they
// were; null arguments answer 1.
TEST(StrGetCopDat, AFailedResizeLeavesTheStream) {
  float* s = nullptr;
  ASSERT_EQ(JkMemAlloc(sizeof(float), &s), 0);
  s[0] = 2.0f;
  float* const before = s;
  int used = 1;
  const double p[3] = {0, 0, 0};
  JkErrDisable();
  JkMemTestFailAt(1);
  EXPECT_EQ(StrGetCopDat("abc", p, &used, &s), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(s, before);
  EXPECT_EQ(s[0], 2.0f);
  EXPECT_EQ(used, 1);
  EXPECT_EQ(StrGetCopDat(nullptr, p, &used, &s), 1);
  EXPECT_EQ(StrGetCopDat("a", nullptr, &used, &s), 1);
  EXPECT_EQ(StrGetCopDat("a", p, nullptr, &s), 1);
  EXPECT_EQ(StrGetCopDat("a", p, &used, nullptr), 1);
  JkErrEnable();
  JkMemFree(&s);
}

using FaceIsDeletedTest = TableTest;

TEST_F(FaceIsDeletedTest, OnlyAReadableDeletedFaceAnswersOne) {
  Builder b(t.get());
  int face = -1, loop = -1;
  const int shell = b.SquareFace(1, &face, &loop);
  const JsXRef2 ref{shell, face};
  EXPECT_EQ(JkFaceIsDeleted(t.get(), &ref), 0);
  At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkFaceIsDeleted(t.get(), &ref), 1);
  const JsXRef2 bad[] = {{shell, 5}, {shell, -1}, {7, 0}, {-1, 0}};
  for (const JsXRef2& r : bad) EXPECT_EQ(JkFaceIsDeleted(t.get(), &r), 0) << r.a << " " << r.b;
  EXPECT_EQ(JkFaceIsDeleted(nullptr, &ref), 0);
  EXPECT_EQ(JkFaceIsDeleted(t.get(), nullptr), 0);
}

// What the quality check prints to a temporary file.
std::string Printed(const JsNurbSurf* srf, int flags, int* st) {
  FILE* f = std::tmpfile();
  *st = JkSrfQualChk(srf, f, flags);
  std::string out;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) out.push_back(static_cast<char>(c));
  std::fclose(f);
  return out;
}

// A plane of the primitive kind with nothing to report prints nothing even
// with the print flag; a free-form cone prints its pole and its kind, and
// only with the flag.
TEST(SrfQualChk, PrintsTheNonzeroCountsWithTheFlag) {
  const long live = JkMemTestLiveBlocks();
  JsNurbSurf* plane = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  ASSERT_NE(plane, nullptr);
  plane->kind = JK_SRF_PLANE;
  int st = -1;
  EXPECT_EQ(Printed(plane, kJkSrfQualPrint, &st), "");
  EXPECT_EQ(st, 0);
  JsNurbSurf* cone = MakeConeSrf(1.0, 2.0);
  ASSERT_NE(cone, nullptr);
  cone->kind = JK_SRF_FREE;
  EXPECT_EQ(Printed(cone, 0, &st), "");
  EXPECT_EQ(st, 0);
  const std::string got = Printed(cone, kJkSrfQualPrint | 1, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(got.substr(0, 21), "Surface has 1 poles\nS");
  EXPECT_EQ(got.substr(got.size() - 32), "Surface is not a primitive type\n");
  JkErrDisable();
  EXPECT_EQ(JkSrfQualChk(nullptr, stdout, 0), 1);
  EXPECT_EQ(JkSrfQualChk(cone, nullptr, kJkSrfQualPrint), 1);
  JkErrEnable();
  JkSrfFree(&plane);
  JkSrfFree(&cone);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

}  // namespace
