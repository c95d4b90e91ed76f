// The printed form of labels and the shared dimension answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "feature/CdLblPrint.h"
#include "feature/CdObjCommon.h"

TEST(CdLblPrintBuf2, PrintsTheWordsSeparatedByBlanksIntoANewText) {
  const struct {
    std::vector<int> label;
    const char* text;
  } cases[] = {
      {{5, 0}, "5"},
      {{-44, 12, -7, 3, 0}, "-44 12 -7 3"},
      {{2147483647, -2147483647 - 1, 0}, "2147483647 -2147483648"},
  };
  for (const auto& c : cases) {
    char* text = nullptr;
    int len = -1;
    ASSERT_EQ(CdLblPrintBuf2(c.label.data(), &len, 1, 0, 0, &text), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(len, static_cast<int>(std::string(c.text).size()));
    JkMemFree(&text);
  }
}

TEST(CdLblPrintBuf2, NothingToPrintFailsWithoutAText) {
  JkErrTestClear();
  const int empty[] = {0};
  char* text = reinterpret_cast<char*>(1);
  int len = -1;
  EXPECT_EQ(CdLblPrintBuf2(empty, &len, 1, 0, 0, &text), 1);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(JkErrTestCount(), 0);  // an answer, not a fault
  EXPECT_EQ(CdLblPrintBuf2(nullptr, &len, 1, 0, 0, &text), 1);
  EXPECT_EQ(CdLblPrintBuf2(empty, &len, 1, 0, 0, nullptr), 1);
  EXPECT_EQ(JkErrTestCount(), 2);
}

TEST(CdObjDimAnswer, WritesTheDimensionIntoTheSecondWord) {
  int dim = 0;
  JsObjMsg m;
  JsObjMsgInit(&m, 54);
  m.arg2 = reinterpret_cast<uintptr_t>(&dim);
  EXPECT_EQ(CdObjDimAnswer2(nullptr, &m), 0);
  EXPECT_EQ(dim, 2);
  EXPECT_EQ(CdObjDimAnswer3(nullptr, &m), 0);
  EXPECT_EQ(dim, 3);
  JkErrTestClear();
  m.arg2 = 0;
  EXPECT_EQ(CdObjDimAnswer3(nullptr, &m), 1);
  EXPECT_EQ(CdObjDimAnswer2(nullptr, nullptr), 1);
  EXPECT_EQ(JkErrTestCount(), 2);
}
