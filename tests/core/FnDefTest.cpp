// The default font name of texts.
#include <gtest/gtest.h>

#include <cstring>

#include "core/JkFnDef.h"

TEST(FnDefName, StartsAsTheSimplexFontAndHoldsThirtySixCharacters) {
  EXPECT_STREQ(JgFnDefName, "Tarvo Simplex Roman");
  EXPECT_EQ(sizeof(JgFnDefName), 37u);
}
