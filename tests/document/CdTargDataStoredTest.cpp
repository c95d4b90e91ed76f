// The stored forms of the target data and their conversion to the record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/CdTargData.h"

namespace {

// Builds target-data records byte by byte in four stored layouts and has CdTargDataFromStored turn
// each into a JsTargObj whose values are known. A Form holds the byte offsets of one layout,
// Stored fills a buffer by them, and the parameterised test checks the converted record. Two
// further tests write the current form with CdTargDataToStored and read it again, and offer size
// and revision pairs that have to be refused.
struct Form {
  int size;
  int revision;
  int nameLen, second, path, cls, idx, mat, inv;
};

// Writes a recognisable record into a stored form of the given layout.
std::vector<uint8_t> Stored(const Form& f) {
  std::vector<uint8_t> b(static_cast<size_t>(f.size), 0);
  // Seven bytes leave out the terminator; the zero-filled buffer supplies it, here and for the
  // second name.
  std::memcpy(b.data(), "bin_one", 7);
  std::memcpy(b.data() + f.second, "second", 6);
  const int32_t count = 3, words[3] = {-2, 7, 9};
  std::memcpy(b.data() + f.path, &count, 4);
  std::memcpy(b.data() + f.path + 4, words, sizeof(words));
  const uint16_t cls = 89;
  std::memcpy(b.data() + f.cls, &cls, 2);
  const int32_t idx = 12;
  std::memcpy(b.data() + f.idx, &idx, 4);
  JsMat3 m = JgIdentMat3;
  m.m[0][3] = 5.5;
  std::memcpy(b.data() + f.mat, &m, sizeof(m));
  // m still carries 5.5 at [0][3], so -2.0 at [1][3] is what tells inv from mat: were the two
  // swapped, the check on inv would fail.
  m.m[1][3] = -2.0;
  std::memcpy(b.data() + f.inv, &m, sizeof(m));
  return b;
}

class StoredForms : public ::testing::TestWithParam<Form> {};

TEST_P(StoredForms, EveryFormBecomesTheRecordWithItsMatricesInPlace) {
  const Form f = GetParam();
  const std::vector<uint8_t> b = Stored(f);
  JsTargObj t{};
  ASSERT_EQ(CdTargDataFromStored(b.data(), f.size, f.revision, &t), 0);
  EXPECT_STREQ(t.fileName, "bin_one");
  EXPECT_STREQ(t.rootName, "second");
  EXPECT_EQ(t.pathCount, 3);
  EXPECT_EQ(t.path[0], -2);
  EXPECT_EQ(t.path[2], 9);
  EXPECT_EQ(t.cls, 89);
  EXPECT_EQ(t.handle.idx, 12);
  EXPECT_EQ(t.handle.obj, nullptr);
  EXPECT_EQ(t.handle.z, 0u);
  EXPECT_EQ(t.mat.ident, 1);
  EXPECT_EQ(t.mat.m[0][3], 5.5);
  EXPECT_EQ(t.inv.m[1][3], -2.0);
  EXPECT_EQ(t.inv.m[2][2], 1.0);
}

// The two layouts of a revision differ by eight bytes ahead of the matrices: 1336 against 1344,
// 888 against 896. The size keeps the generated test names distinct.
INSTANTIATE_TEST_SUITE_P(CdTargData, StoredForms,
                         ::testing::Values(Form{1544, 1, 256, 256, 512, 1316, 1320, 1336, 1440},
                                           Form{1552, 1, 256, 256, 512, 1316, 1320, 1344, 1448},
                                           Form{1104, 0, 32, 32, 64, 868, 872, 896, 1000},
                                           Form{1096, 0, 32, 32, 64, 868, 872, 888, 992}),
                         [](const ::testing::TestParamInfo<Form>& info) {
                           return std::to_string(info.param.size) + "BytesRevision" +
                                  std::to_string(info.param.revision);
                         });

TEST(CdTargDataStored, TheCurrentFormRoundTripsAndZeroesTheFetchClearedWords) {
  JsTargObj t{};
  std::strcpy(t.fileName, "part");
  t.pathCount = 1;
  t.path[0] = -2;
  t.cls = 90;
  // Nonzero obj and z, so that the zero bytes checked below and the null obj read back can't come
  // from the input.
  t.handle = JsObjHandle{4, reinterpret_cast<JsOmObj*>(&t), 7};
  t.mat = JgIdentMat3;
  t.inv = JgIdentMat3;
  uint8_t b[kCdTargDataStored];
  CdTargDataToStored(&t, b);
  for (int i = 1324; i < 1336; ++i) EXPECT_EQ(b[i], 0) << i;
  JsTargObj back{};
  ASSERT_EQ(CdTargDataFromStored(b, kCdTargDataStored, 1, &back), 0);
  EXPECT_STREQ(back.fileName, "part");
  EXPECT_EQ(back.cls, 90);
  EXPECT_EQ(back.handle.idx, 4);
  EXPECT_EQ(back.handle.obj, nullptr);
  EXPECT_EQ(std::memcmp(&back.mat, &JgIdentMat3, sizeof(JsMat3)), 0);
}

TEST(CdTargDataStored, AFormThisLibraryNeverWroteIsRefused) {
  std::vector<uint8_t> b(1200, 0);
  JsTargObj t{};
  EXPECT_EQ(CdTargDataFromStored(b.data(), 1200, 1, &t), 1);
  // 1104 bytes are accepted with revision 0 and 1544 with revision 1, so these two calls show that
  // size and revision have to match as a pair.
  EXPECT_EQ(CdTargDataFromStored(b.data(), 1104, 1, &t), 1);
  EXPECT_EQ(CdTargDataFromStored(b.data(), 1544, 0, &t), 1);
}

}  // namespace
