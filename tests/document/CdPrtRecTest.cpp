// The dump lines of a text attribute record.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "document/CdPrtRec.h"
#include "startup/DbInit.h"
#include "style/JsStyAttr.h"

// Sends a text attribute's dump to a temporary file and compares all of it with lines built from
// the message table, then checks that a null record is refused.
TEST(CdPrtRec, FontHeightAndColour) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  JsObjMsg ctx;
  JsObjMsgInit(&ctx, 1);
  // The dump takes its output file from the message's first argument, passed as an integer.
  ctx.arg1 = reinterpret_cast<uintptr_t>(f);
  JsCdTextAt at{};
  std::strcpy(at.fontName, "Simplex");
  at.charHeight = 3.5f;
  at.color = 5;
  ASSERT_EQ(CdPrtRec(&ctx, &at), 0);
  std::rewind(f);
  char buf[512] = {};
  const size_t n = std::fread(buf, 1, sizeof(buf) - 1, f);
  std::fclose(f);
  auto m = [](int k) { return std::string(JkMsg(JkDbMsgID(), k)); };
  // The colour is printed as a message text, 801 for colour 5, not as its number.
  EXPECT_EQ(std::string(buf, n),
            m(1464) + " : Simplex\n" + m(1465) + " :          3.5\n" + m(1466) + " : " + m(801) + "\n");
  EXPECT_EQ(CdPrtRec(&ctx, nullptr), 1);
  JkDbExit();
}
