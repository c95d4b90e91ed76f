// The display layer's message texts and the default screen-text size.
#include <gtest/gtest.h>

#include <string>

#include "core/JkMsg.h"
#include "disp/DispMsg.h"

namespace {

TEST(DispMsg, TheSymbolsOfValueTexts) {
  const int base = JkDispMsgID();
  ASSERT_NE(base, 0);
  EXPECT_EQ(std::string(JkMsg(base, kDispMsgDiameter)), "\u2300");
  EXPECT_EQ(std::string(JkMsg(base, kDispMsgDegree)), "\u00b0");
  EXPECT_EQ(std::string(JkMsg(base, kDispMsgArc)), "\u2312");
  EXPECT_EQ(JkDispMsgID(), base);
  EXPECT_EQ(JgDefaultFontSize, 12);
}

}  // namespace
