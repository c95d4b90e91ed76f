// Object names as errors and messages show them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "NamedClass.h"
#include "access/CdObjName.h"
#include "om/OmName.h"

namespace access_test {
namespace {

using ObjName = StartedTest;

std::string NameOf(int index) {
  char text[256] = {};
  JsOmName name;
  OmNameProxy(&name, text, sizeof(text));
  JsObjHandle h{index, nullptr, 0};
  EXPECT_EQ(CdObjGetName(&h, &name), 0);
  return text;
}

TEST_F(ObjName, TheObjectsOwnNameOrItsIndexWhenItHasNone) {
  const int bolt = AddNamed(doc, bin, "Bolt");
  const int star = AddNamed(doc, bin, "*");
  const int empty = AddNamed(doc, bin, "");
  const int bare = Add(kBareCls);
  EXPECT_EQ(NameOf(bolt), "Bolt");
  EXPECT_EQ(NameOf(star), "#" + std::to_string(star));
  EXPECT_EQ(NameOf(empty), "#" + std::to_string(empty));
  // A class that cannot be asked: message 52 and the index.
  EXPECT_EQ(NameOf(bare), "Object #" + std::to_string(bare));
  // No object at all at index 0: nothing to show.
  EXPECT_EQ(NameOf(0), "");
}

TEST_F(ObjName, ByIndexBelowOneAnswersTheIndexWithAnEmptyName) {
  char text[256] = "stale";
  JsOmName name;
  OmNameProxy(&name, text, sizeof(text));
  EXPECT_EQ(CdObjGetNameIdx(0, &name), 0);
  EXPECT_STREQ(text, "");
  std::strcpy(text, "stale");
  EXPECT_EQ(CdObjGetNameIdx(-3, &name), -3);
  EXPECT_STREQ(text, "");
  const int bolt = AddNamed(doc, bin, "Bolt");
  EXPECT_EQ(CdObjGetNameIdx(bolt, &name), 0);
  EXPECT_STREQ(text, "Bolt");
}

TEST_F(ObjName, ClassAndNameIsCutToTheBuffer) {
  const int bolt = AddNamed(doc, bin, "Bolt");
  JsObjHandle h{bolt, nullptr, 0};
  char text[512];
  ASSERT_EQ(CdObjClassAndName(&h, text, sizeof(text)), 0);
  EXPECT_STREQ(text, "Named [Bolt]");
  ASSERT_EQ(CdObjClassAndName(&h, text, 8), 0);
  EXPECT_STREQ(text, "Named [");
  EXPECT_EQ(CdObjClassAndName(&h, nullptr, 8), 1);
  EXPECT_EQ(DbLoggedCount(9001), 1);
}

}  // namespace
}  // namespace access_test
