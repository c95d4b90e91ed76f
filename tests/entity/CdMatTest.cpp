// The matrix object: creation, its messages, the upgrade of older records
// and the deletion of its input data.
#include <gtest/gtest.h>

#include <cstring>

#include "SmallClassFixture.h"
#include "TestMat.h"
#include "core/JkMem.h"
#include "display/CdDispState.h"
#include "entity/CdMat.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

namespace {

// The base fixture supplies doc and bin, the document and bin that Send addresses. This class adds
// the matrix class and puts the two global switches back to 0 around each case, because creation
// copies JgMatProjOrigin into the record and the transform message reads JgCdFtrMirror.
class MatTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdMatClassSetup();
    JgMatProjOrigin = 0;
    JgCdFtrMirror = 0;
    CdMatCleanEnable();
  }
  // The switches are reset here as well as in SetUp, so a case that ends early on a failed ASSERT
  // cannot leave mirroring on for tests of other fixtures.
  void TearDown() override {
    JgMatProjOrigin = 0;
    JgCdFtrMirror = 0;
    CdMatCleanEnable();
    SmallClassTest::TearDown();
  }
  static JsMat3 Moved(double dx, double dy, double dz) { return TestTranslation(dx, dy, dz); }
  // A matrix object whose input data is another object (a window).
  int WithData(int* data) {
    const JsMat3 w = JgIdentMat3;
    const double v[4] = {1, 2, 3, 4};
    // The window's index comes back through data and is then given to the matrix, so the caller
    // can check both objects. The frame's translation of (1, 2, 3) is what later checks compare
    // with.
    EXPECT_EQ(CdWinCreate(1, &w, v, data), 0);
    JsMat3 f = Moved(1, 2, 3);
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdMatCreate(&f, *data, &h), 0);
    return h.idx;
  }
  // Resolves a handle that carries only the index. A status other than 0 means that the object no
  // longer exists.
  bool Live(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0;
  }
  // The message is a local copy, so a caller sees only the status and what the handler writes
  // through a1 and a2. The flag is the keep-data switch of the frame and transform messages.
  int Send(int idx, uint32_t method, uintptr_t a1, uintptr_t a2, uint8_t flag = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, method);
    m.arg1 = a1;
    m.arg2 = a2;
    m.flag = flag;
    return OmDocObjMsgIdx(doc, bin, idx, &m);
  }
};

TEST_F(MatTest, CreateStoresTheCleanedFrameTwice) {
  JsMat3 f = Moved(5, 0, 0);
  // The offset is several times the spacing of doubles at 1.0, so the sum really differs from 1.0
  // and the exact comparisons below can only hold if the frame was cleaned.
  f.m[0][0] = 1.0 + 1e-15;  // cleaned away
  JgMatProjOrigin = 1;
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdMatCreate(&f, 17, &h), 0);
  const JsCdMat* r = Rec<JsCdMat>(h.idx);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->frame.m[0][0], 1.0);
  EXPECT_EQ(r->current.m[0][3], 5.0);
  EXPECT_EQ(r->frame.m[0][3], 5.0);
  EXPECT_EQ(r->data, 17);
  EXPECT_EQ(r->projectOrigin, 1);
  EXPECT_EQ(f.m[0][0], 1.0) << "the caller's frame is cleaned in place";
}

TEST_F(MatTest, VariablesByCode) {
  JsMat3 f = Moved(1, 0, 0);
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdMatCreate(&f, 3, &h), 0);
  // The sign of the code gives the direction: -38 reads the data index and 38 writes it, and
  // likewise -7 and 7 for the current frame.
  int32_t code = -38;
  int32_t data = 0;
  ASSERT_EQ(Send(h.idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&data)), 0);
  EXPECT_EQ(data, 3);
  code = 38;
  data = 9;
  ASSERT_EQ(Send(h.idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&data)), 0);
  EXPECT_EQ(Rec<JsCdMat>(h.idx)->data, 9);
  JsMat3 set = Moved(0, 7, 0);
  code = 7;
  ASSERT_EQ(Send(h.idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&set)), 0);
  JsMat3 got{};
  code = -7;
  ASSERT_EQ(Send(h.idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&got)), 0);
  EXPECT_EQ(got.m[1][3], 7.0);
  EXPECT_EQ(Rec<JsCdMat>(h.idx)->frame.m[0][3], 1.0) << "the evaluated frame stays";
  // Any other code is answered with 0 and changes nothing.
  const JsCdMat before = *Rec<JsCdMat>(h.idx);
  code = 12;
  int32_t buf = 55;
  ASSERT_EQ(Send(h.idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&buf)), 0);
  // The handler answers through the code itself, so a caller has to set it again before the next
  // message.
  EXPECT_EQ(code, 0);
  EXPECT_EQ(buf, 55);
  EXPECT_EQ(std::memcmp(&before, Rec<JsCdMat>(h.idx), sizeof before), 0);
}

TEST_F(MatTest, SetFrameKeepsOrDropsTheInputData) {
  // With keep 1 only current moves to z = 9, while frame stays at 3 and the window lives. With
  // keep 0 both frames become 9, data becomes -1 and the window is deleted.
  for (uint8_t keep : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(keep);
    int data = -1;
    const int mat = WithData(&data);
    JsMat3 f = Moved(0, 0, 9);
    ASSERT_EQ(Send(mat, kOmMethodSetMat, reinterpret_cast<uintptr_t>(&f), 0, keep), 0);
    const JsCdMat* r = Rec<JsCdMat>(mat);
    EXPECT_EQ(r->current.m[2][3], 9.0);
    EXPECT_EQ(r->frame.m[2][3], keep ? 3.0 : 9.0);
    EXPECT_EQ(r->data, keep ? data : -1);
    EXPECT_EQ(Live(data), keep == 1);
  }
}

TEST_F(MatTest, TransformAppliesAfterTheFrameAndMirrorsTheZAxis) {
  for (int mirror : {0, 1}) {
    SCOPED_TRACE(mirror);
    JgCdFtrMirror = mirror;
    int data = -1;
    const int mat = WithData(&data);
    JsMat3 t = Moved(10, 0, 0);
    ASSERT_EQ(Send(mat, kOmMethodXform, reinterpret_cast<uintptr_t>(&t), 0, 1), 0);
    const JsCdMat* r = Rec<JsCdMat>(mat);
    // The frame's x of 1 plus the translation of 10 gives 11. Mirroring negates the z axis column
    // but leaves the x axis as it was.
    EXPECT_EQ(r->current.m[0][3], 11.0);
    EXPECT_EQ(r->current.m[2][2], mirror ? -1.0 : 1.0);
    EXPECT_EQ(r->current.m[0][0], 1.0);
    EXPECT_EQ(r->frame.m[0][3], 1.0) << "kept with the keep-data flag";
    EXPECT_EQ(Live(data), true);
  }
}

TEST_F(MatTest, OriginCritPointAndDataMessages) {
  int data = -1;
  const int mat = WithData(&data);
  int counter = 0;
  double p[3] = {};
  ASSERT_EQ(Send(mat, kOmMethodCritPnt, reinterpret_cast<uintptr_t>(&counter), reinterpret_cast<uintptr_t>(p)), 0);
  EXPECT_EQ(p[0], 1.0);
  EXPECT_EQ(p[2], 3.0);
  // Counter 0 asked for the origin. A matrix has no point for counter 2, and the handler reports
  // that by setting the counter to -1, still with status 0.
  counter = 2;
  ASSERT_EQ(Send(mat, kOmMethodCritPnt, reinterpret_cast<uintptr_t>(&counter), reinterpret_cast<uintptr_t>(p)), 0);
  EXPECT_EQ(counter, -1);
  JsObjHandle out{-5, nullptr, 0};
  ASSERT_EQ(Send(mat, kOmMethodData, 0, reinterpret_cast<uintptr_t>(&out)), 0);
  EXPECT_EQ(out.idx, data);
  EXPECT_EQ(Live(data), true);
  // The second argument decides what this message does: with a handle it reports the input data,
  // with null it deletes that data and sets the index to -1.
  ASSERT_EQ(Send(mat, kOmMethodData, 0, 0), 0);
  EXPECT_EQ(Live(data), false);
  EXPECT_EQ(Rec<JsCdMat>(mat)->data, -1);
}

TEST_F(MatTest, DeleteDataRefusesOtherClasses) {
  int data = -1;
  const int mat = WithData(&data);
  JsObjHandle other{data, nullptr, 0};
  // The window is passed in place of a matrix. The call has to refuse it by class before it
  // deletes anything.
  EXPECT_EQ(CdMatDelData(&other), 1);
  EXPECT_EQ(Live(data), true);
  JsObjHandle h{mat, nullptr, 0};
  ASSERT_EQ(CdMatDelData(&h), 0);
  EXPECT_EQ(Live(data), false);
  // Unlinking deletes the input data too.
  const int mat2 = WithData(&data);
  ASSERT_EQ(Send(mat2, kOmMethodUnlink, 0, 0), 0);
  EXPECT_EQ(Live(data), false);
}

TEST_F(MatTest, OlderRevisionsAreUpgraded) {
  const JsMat3 f = Moved(4, 5, 6);
  // Revision 0: one frame and the data index at byte 104.
  {
    void* rec = nullptr;
    ASSERT_EQ(JkMemAlloc(kCdMatSizeRev0, &rec), 0);
    std::memset(rec, 0, kCdMatSizeRev0);
    std::memcpy(rec, &f, sizeof f);
    const int32_t data = 41;
    // The old layout has a single frame, which the upgrade must copy into both frame and current,
    // and the index has to move to its new place behind the two.
    std::memcpy(static_cast<uint8_t*>(rec) + 104, &data, sizeof data);
    JsOmObj head{};
    head.record = rec;
    head.size = kCdMatSizeRev0;
    head.revision = 0;
    ASSERT_EQ(CdMatRevise(0, &head), 0);
    EXPECT_EQ(head.revision, 2);
    EXPECT_EQ(head.size, 216);
    const auto* r = static_cast<const JsCdMat*>(head.record);
    EXPECT_EQ(r->frame.m[1][3], 5.0);
    EXPECT_EQ(r->current.m[2][3], 6.0);
    EXPECT_EQ(r->data, 41);
    // The block is freed through head.record and not through rec, since the upgrade may have put a
    // new block in the head.
    void* p = head.record;
    JkMemFree(&p);
  }
  // Revision 1: copied, the trailing bytes cleared.
  {
    JsCdMat old{};
    old.frame = f;
    old.current = JgIdentMat3;
    old.data = 8;
    // Nonzero values in the trailing bytes make the clearing visible. projectOrigin is one of
    // those bytes, so it falls from 1 to 0 while data keeps its 8.
    old.projectOrigin = 1;
    old.reserved[2] = 9;
    void* rec = nullptr;
    ASSERT_EQ(JkMemAlloc(sizeof old, &rec), 0);
    std::memcpy(rec, &old, sizeof old);
    JsOmObj head{};
    head.record = rec;
    head.size = sizeof old;
    head.revision = 1;
    ASSERT_EQ(CdMatRevise(0, &head), 0);
    const auto* r = static_cast<const JsCdMat*>(head.record);
    EXPECT_EQ(r->frame.m[0][3], 4.0);
    EXPECT_EQ(r->data, 8);
    EXPECT_EQ(r->projectOrigin, 0);
    EXPECT_EQ(r->reserved[2], 0);
    void* p = head.record;
    JkMemFree(&p);
  }
  // A short record is refused and kept.
  void* rec = nullptr;
  // 50 bytes cannot hold even the revision 0 layout. After the refusal the block still belongs to
  // the caller, who frees it through rec.
  ASSERT_EQ(JkMemAlloc(50, &rec), 0);
  JsOmObj head{};
  head.record = rec;
  head.size = 50;
  EXPECT_EQ(CdMatRevise(0, &head), 1);
  EXPECT_EQ(head.revision, 0);
  JkMemFree(&rec);
}

TEST_F(MatTest, StoredSizeFollowsTheRevision) {
  JsMat3 f = JgIdentMat3;
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdMatCreate(&f, -1, &h), 0);
  // The size is returned in the message's own method field, which Send would discard with its
  // local message, so this case sends its own.
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSize);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &m), 0);
  EXPECT_EQ(static_cast<int>(m.method), 216);
}

}  // namespace
