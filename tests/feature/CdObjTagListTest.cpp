// The list of names that name attributes give a bin or an object network:
// which objects count, the order, entity attributes left out, and a list
// that cannot be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbLogged.h"
#include "FeatureDoc.h"
#include "access/CdAccessState.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "feature/CdNat.h"
#include "feature/CdObjFtrName.h"
#include "om/OmGrp.h"
#include "om/OmName.h"

namespace {

class TagList : public FeatureDoc {
 protected:
  // The names of the list in order; the list and its names freed.
  static std::vector<std::string> Names(JsListObj** list) {
    std::vector<std::string> out;
    for (int i = 0; *list && i < (*list)->count; ++i) {
      JsOmName n{};
      EXPECT_EQ(JkListGet(*list, i, &n), 0);
      out.emplace_back(OmNameGet(&n));
      OmNameDel(&n);
    }
    JkListDel(list);
    return out;
  }
  void Name(int object, const char* text) {
    JsObjHandle a{-1, nullptr, 0};
    ASSERT_EQ(CdNatCreate(-1, object, text, &a), 0) << text;
  }
};

}  // namespace

TEST_F(TagList, EveryNamedObjectOfTheBinButEntityAttributes) {
  const int a = Plain(), unnamed = Plain(), b = Plain();
  const int entAt = Add(kCdClsEntAt, 0);
  Name(a, "Body 1");
  Name(b, "Body 2");
  Name(entAt, "Attribute");
  (void)unnamed;
  JsListObj* list = reinterpret_cast<JsListObj*>(&list);  // overwritten
  JgIgnoreAssemblyOwnData = 0;
  ASSERT_EQ(CdObjInqTagList(nullptr, &list), 0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->elemSize, 32);
  EXPECT_EQ(Names(&list), (std::vector<std::string>{"Body 1", "Body 2"}));
  EXPECT_EQ(JgIgnoreAssemblyOwnData, 0);  // put back after the walk
}

TEST_F(TagList, AnEmptyBinGivesAnEmptyList) {
  Plain();
  JsListObj* list = nullptr;
  ASSERT_EQ(CdObjInqTagList(nullptr, &list), 0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, 0);
  JkListDel(&list);
}

TEST_F(TagList, ARootGivesTheNamesOfItsNetworkOnly) {
  const int root = Plain(), child = Plain(), outside = Plain();
  ASSERT_EQ(OmGrpFlag(root), 0);  // the root heads a group of one member
  ASSERT_EQ(OmDocGrpIns(doc, bin, root, child, -2), 0);
  Name(child, "Inside");
  Name(outside, "Outside");
  JsObjHandle r{root, nullptr, 0};
  JsListObj* list = nullptr;
  ASSERT_EQ(CdObjInqTagList(&r, &list), 0);
  EXPECT_EQ(Names(&list), (std::vector<std::string>{"Inside"}));
}

TEST_F(TagList, AFailedAllocationGivesNoListOrTheNamesFoundSoFar) {
  const std::vector<std::string> all{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
  for (const std::string& n : all) Name(Plain(), n.c_str());
  JkErrTestClear();
  EXPECT_EQ(CdObjInqTagList(nullptr, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
  bool noList = false, cut = false;
  JkErrTestClear();
  for (long n = 1; n < 200; ++n) {
    JkMemTestFailAt(n);
    JsListObj* list = reinterpret_cast<JsListObj*>(&list);
    const int st = CdObjInqTagList(nullptr, &list);
    JkMemTestFailAt(0);
    if (!list) {  // the list itself could not be made
      EXPECT_EQ(st, 0) << n;
      noList = true;
      continue;
    }
    const std::vector<std::string> got = Names(&list);
    if (got == all) {
      EXPECT_EQ(st, 0) << n;
      break;
    }
    // A name that could not be read or kept: a failure, with the names
    // found before it.
    cut = true;
    EXPECT_EQ(st, 1) << n;
    ASSERT_LT(got.size(), all.size()) << n;
    EXPECT_EQ(got, std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(got.size()))) << n;
  }
  EXPECT_TRUE(noList);
  EXPECT_TRUE(cut);
  EXPECT_GT(DbLoggedCount(kDbErrNoMemory), 0);
}
