// The state the user interface sets: off when the library is loaded.
#include <gtest/gtest.h>

#include "settings/CdGuiState.h"

namespace {

TEST(GuiState, NoNewFileIsBeingCreatedAtLoad) { EXPECT_EQ(JgCdGuiFileNew, 0); }

}  // namespace
