// Releasing an object's vertex buffers by its class, the updated-file list
// and the triangles of a convex polygon.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispTest.h"
#include "disp/DispVbo.h"
#include "display/CdDispVboDel.h"
#include "display/CdPolyTri.h"
#include "display/CdUpdFiles.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"
#include "om/OmObj.h"

namespace {

// The buffer kinds an object may have; every case makes all of them.
enum Kind { kFaceDB, kEdge, kShEdge, kCurve, kLineDB, kCircle, kArc, kBrepEdge, kBrepShEdge, kKinds };
// Indexed by Kind, so the order must follow the enum; a swapped pair would make Left report the
// wrong buffer as gone.
const char* const kKindName[kKinds] = {"FaceDB", "Edge", "ShEdge",   "Curve",     "LineDB",
                                       "Circle", "Arc",  "BrepEdge", "BrepShEdge"};

// Gives each test its own document, made the current one through JgOm, with vertex buffers
// switched on. Tests add objects with Make, call the deletion, and ask Left what remains.
class VboDelete : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    ASSERT_EQ(OmInit(), 0);
    JkErrTestClear();
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    savedVbo = JgVBODisp;
    JgVBODisp = 1;
  }
  void TearDown() override {
    JgVBODisp = savedVbo;
    JgOmActiveVBOFile = -1;
    // The global is cleared before the document is freed so that it never points at a released
    // one.
    JgOm = nullptr;
    OmDocFree(&doc);
    DiTestReset();
  }
  // A named object of that class with a buffer of every kind.
  int Make(int cls, const char* name) {
    // The object is also registered under its name because two kinds of key are in use: the face
    // buffer is found by file id and object index, the other eight by name.
    int32_t word = 0;
    JsOmAddHead head = TestAddHead(&word, sizeof(word), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    EXPECT_EQ(OmRootAdd(name, idx), 0);
    // Three points of three coordinates each. The line buffer takes the first two as its ends, p
    // and p + 3.
    const float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    JsMat3 m{};
    EXPECT_EQ(diVBOFaceDB_Create(doc->activeBin->id, idx, 1, p), 0);
    EXPECT_EQ(diVBOEdge_Create(name, 1, 2, p), 0);
    EXPECT_EQ(diVBOShEdge_Create(name, p), 0);
    EXPECT_EQ(diVBOCurve_Create(name, 2, p), 0);
    EXPECT_EQ(diVBOLineDB_Create(name, p, p + 3), 0);
    EXPECT_EQ(diVBOCircle_Create(name, &m, 1.0), 0);
    EXPECT_EQ(diVBOArc_Create(name, &m, 1.0, 0.0, 1.0), 0);
    EXPECT_EQ(diVBOBrepEdge_Create(name), 0);
    EXPECT_EQ(diVBOBrepShEdge_Create(name), 0);
    return idx;
  }
  // Which kinds of the object's buffers still exist.
  std::vector<int> Left(int idx, const char* name) {
    std::vector<int> left;
    // The face buffer is looked up under its file, written as # followed by the id of the active
    // bin.
    const std::string file = "#" + std::to_string(doc->activeBin->id);
    for (int k = 0; k < kKinds; ++k) {
      DiVboInfo info{};
      const bool byIndex = k == kFaceDB;
      // These ids must match those used in Make: the object index for the face buffer, 1 for the
      // edge, and 0 for the kinds created without an id.
      const int id = byIndex ? idx : (k == kEdge ? 1 : 0);
      // The lookup itself must succeed for a deleted buffer too; only info.exists tells whether
      // the buffer is still there.
      EXPECT_EQ(DiTestVboInfo(kKindName[k], byIndex ? file.c_str() : name, id, &info), 0) << kKindName[k];
      if (info.exists) left.push_back(k);
    }
    return left;
  }
  JsObjDoc* doc = nullptr;
  int savedVbo = 0;
};

std::vector<int> AllBut(std::initializer_list<int> gone) {
  // Kinds are added in ascending order, the same order Left uses, so the two vectors can be
  // compared directly. An empty list yields all nine kinds.
  std::vector<int> v;
  for (int k = 0; k < kKinds; ++k)
    if (std::find(gone.begin(), gone.end(), k) == gone.end()) v.push_back(k);
  return v;
}

TEST_F(VboDelete, ReleasesTheBuffersOfEachClass) {
  struct Case {
    int cls;
    std::vector<int> left;
  };
  // Classes that share a buffer kind lose the same one, such as 60 and 61 with the circle. Class
  // 46 loses both edge kinds while 151 loses the ShEdge buffer alone, and 47 and 15 lose nothing.
  const Case cases[] = {
      {43, AllBut({kFaceDB})},  {104, AllBut({kFaceDB})}, {46, AllBut({kEdge, kShEdge})},
      {54, AllBut({kCurve})},   {119, AllBut({kCurve})},  {56, AllBut({kLineDB})},
      {58, AllBut({kLineDB})},  {60, AllBut({kCircle})},  {61, AllBut({kCircle})},
      {62, AllBut({kArc})},     {63, AllBut({kArc})},     {89, AllBut({kBrepEdge, kBrepShEdge})},
      {151, AllBut({kShEdge})}, {47, AllBut({})},         {15, AllBut({})},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A fresh name per case keeps buffers left over from earlier cases out of the lookup.
    const std::string name = "obj" + std::to_string(n++);
    const int idx = Make(c.cls, name.c_str());
    // 7 is a marker: class 89 must put it back to -1, and every other class in the table must
    // leave it as it is.
    JgOmActiveVBOFile = 7;
    EXPECT_EQ(CdDispVboDelete(idx), 0) << c.cls;
    EXPECT_EQ(Left(idx, name.c_str()), c.left) << "class " << c.cls;
    EXPECT_EQ(JgOmActiveVBOFile, c.cls == 89 ? -1 : 7) << "class " << c.cls;
  }
}

TEST_F(VboDelete, ReleasesNothingWhileBuffersAreOffOrForNoObject) {
  const int idx = Make(43, "face");
  JgVBODisp = 0;
  EXPECT_EQ(CdDispVboDelete(idx), 0);
  EXPECT_EQ(Left(idx, "face"), AllBut({}));
  JgVBODisp = 1;
  // Zero and negative indexes count as no object and return 0 like a normal call, as does a call
  // with no current document.
  EXPECT_EQ(CdDispVboDelete(0), 0);
  EXPECT_EQ(CdDispVboDelete(-4), 0);
  JgOm = nullptr;
  EXPECT_EQ(CdDispVboDelete(idx), 0);
  JgOm = doc;
  EXPECT_EQ(Left(idx, "face"), AllBut({}));
}

TEST_F(VboDelete, BrepDeletionDropsTheThreeSetsOfThatNameOnly) {
  // No object is made here: the buffers exist under their names alone, and the deletion finds them
  // by that name.
  ASSERT_EQ(diVBOBrepEdge_Create("body"), 0);
  ASSERT_EQ(diVBOBrepShEdge_Create("body"), 0);
  ASSERT_EQ(diVBOBrepEdge_Create("other"), 0);
  JgOmActiveVBOFile = 3;
  EXPECT_EQ(CdBrepVboDelete("body", 0), 0);
  EXPECT_EQ(JgOmActiveVBOFile, -1);
  DiVboInfo e{}, s{}, o{};
  ASSERT_EQ(DiTestVboInfo("BrepEdge", "body", 0, &e), 0);
  ASSERT_EQ(DiTestVboInfo("BrepShEdge", "body", 0, &s), 0);
  ASSERT_EQ(DiTestVboInfo("BrepEdge", "other", 0, &o), 0);
  EXPECT_EQ(e.exists, 0);
  EXPECT_EQ(s.exists, 0);
  EXPECT_EQ(o.exists, 1);
}

TEST(UpdFiles, AppendsEachTouchedNameAndEmptyForNone) {
  // The list may already hold names from elsewhere in the process, so the test compares only what
  // it appended.
  const size_t before = CdUpdFilesGet().size();
  EXPECT_EQ(CdUrTargDataTouchStr("a.prt"), 0);
  EXPECT_EQ(CdUrTargDataTouchStr(""), 0);
  EXPECT_EQ(CdUrTargDataTouchStr(nullptr), 0);
  EXPECT_EQ(CdUrTargDataTouchStr("a.prt"), 0);
  const auto& files = CdUpdFilesGet();
  ASSERT_EQ(files.size(), before + 4);
  // Repeated names are kept, in call order, and a null name is stored as an empty string.
  EXPECT_EQ(std::vector<std::string>(files.begin() + static_cast<long>(before), files.end()),
            (std::vector<std::string>{"a.prt", "", "", "a.prt"}));
}

TEST(PolyConvexToTri, FansFromTheFirstPoint) {
  struct Case {
    int n;
    std::vector<int> tris;
  };
  const JsPoint pts[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5, 1.5, 0}, {0, 1, 0}};
  // A polygon of n points gives n - 2 triangles and 3 * (n - 2) indices: five points make three
  // triangles and nine indices, each triangle starting at point 0.
  const Case cases[] = {{3, {0, 1, 2}}, {4, {0, 1, 2, 0, 2, 3}}, {5, {0, 1, 2, 0, 2, 3, 0, 3, 4}}};
  for (const Case& c : cases) {
    int* tris = nullptr;
    int count = -1;
    ASSERT_EQ(CdPolyConvexToTri(pts, c.n, &tris, &count), 0) << c.n;
    ASSERT_EQ(count, static_cast<int>(c.tris.size()));
    EXPECT_EQ(std::vector<int>(tris, tris + count), c.tris);
    // The index array belongs to the caller, who must release it with JkMemFree.
    JkMemFree(&tris);
  }
}

TEST(PolyConvexToTri, RefusesBadInputKeepingTheOutputs) {
  const JsPoint pts[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // The sentinel address and the -7 reveal any write to the outputs on a refused call. Too few
  // points count as bad arguments, missing pointers as null ones.
  int sentinel = 99;
  int* tris = &sentinel;
  int count = -7;
  JkErrTestClear();
  EXPECT_EQ(CdPolyConvexToTri(pts, 2, &tris, &count), 1);
  EXPECT_EQ(CdPolyConvexToTri(pts, 0, &tris, &count), 1);
  EXPECT_EQ(CdPolyConvexToTri(nullptr, 3, &tris, &count), 1);
  EXPECT_EQ(CdPolyConvexToTri(pts, 3, nullptr, &count), 1);
  EXPECT_EQ(CdPolyConvexToTri(pts, 3, &tris, nullptr), 1);
  EXPECT_EQ(tris, &sentinel);
  EXPECT_EQ(count, -7);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 2);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 3);
}

TEST(PolyConvexToTri, AFailedAllocationKeepsTheCountAndNoArray) {
  const JsPoint pts[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  int sentinel = 0;
  // Starts non-null so that the check below proves the pointer was cleared, unlike a refused call,
  // which leaves it alone.
  int* tris = &sentinel;
  int count = 0;
  JkMemTestFailAt(1);
  const int st = CdPolyConvexToTri(pts, 4, &tris, &count);
  // The forced failure is switched off before the checks so that it cannot hit a later allocation.
  JkMemTestFailAt(0);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(tris, nullptr);
  // The count is already 3 * (4 - 2) = 6 although no array came back, so a caller has to go by the
  // status and not by the count.
  EXPECT_EQ(count, 6);
}

}  // namespace
