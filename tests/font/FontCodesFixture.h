#pragma once
// Stroke fonts made for the text layout tests (font/FontCodesText.h),
// compiled into the test's "supp" folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "font/FontCodesText.h"

inline void FnCodesFont(const std::filesystem::path& supp, const std::string& file, const std::string& name, int first,
                        int last, int advance, int kind = 2) {
  ASSERT_EQ(FnCodesFontMake(supp, file, name, first, last, advance, kind), 0) << file;
}
