// UTF-8 <-> Windows-1252.
#include "base/YsCuUtility.h"

#include <gtest/gtest.h>

#include <string>

#include "base/BaseErr.h"
#include "core/JkMsg.h"
#include "core/TestFailingNew.h"

using YsCu::Utility;

TEST(YsCuUtility, Windows1252TextSurvivesARoundTrip) {
  // "Grüße, 5 € – ½" : Latin-1 letters plus characters of the 0x80..0x9F block.
  const std::string utf8 =
      "Gr\xC3\xBC\xC3\x9F"
      "e, 5 \xE2\x82\xAC \xE2\x80\x93 \xC2\xBD";
  std::string ansi;
  ASSERT_TRUE(Utility::UTF8ToAStr(utf8, ansi));
  EXPECT_EQ(ansi,
            "Gr\xFC\xDF"
            "e, 5 \x80 \x96 \xBD");
  std::string back;
  ASSERT_TRUE(Utility::AStrToUTF8(ansi, back));
  EXPECT_EQ(back, utf8);
}

TEST(YsCuUtility, AsciiAndEmptyTextAreUnchanged) {
  std::string out = "old";
  ASSERT_TRUE(Utility::UTF8ToAStr(std::string(), out));
  EXPECT_EQ(out, "");
  ASSERT_TRUE(Utility::AStrToUTF8(std::string("plain <xml/>\n"), out));
  EXPECT_EQ(out, "plain <xml/>\n");
  const char withNul[] = {'a', '\0', 'b'};
  ASSERT_TRUE(Utility::UTF8ToAStr(withNul, sizeof withNul, out));
  EXPECT_EQ(out, std::string(withNul, sizeof withNul));
}

TEST(YsCuUtility, LeadingByteOrderMarkIsNotConverted) {
  std::string out;
  ASSERT_TRUE(Utility::UTF8ToAStr(std::string("\xEF\xBB\xBF<a>\xC3\xA9</a>"), out));
  EXPECT_EQ(out, "<a>\xE9</a>");
}

TEST(YsCuUtility, UnmappableOrMalformedTextFailsAndLeavesTheOutputAlone) {
  const std::string bad[] = {
      "A\xC4\x80",         // U+0100 has no Windows-1252 byte
      "\xE4\xB8\xAD",      // U+4E2D
      "x\xEF\xBB\xBF",     // a byte-order mark inside the text
      "\xC3",              // truncated sequence
      "\xFF",              // not UTF-8
      "\xC0\xAF",          // overlong encoding
      "\xF3\xA0\x80\xB2",  // U+E0032, a tag character the C library drops in silence
      "a\xF3\xA0\x81\xBF"
      "b",  // U+E007F between two letters
  };
  for (const std::string& s : bad) {
    std::string out = "kept";
    EXPECT_FALSE(Utility::UTF8ToAStr(s, out)) << s;
    EXPECT_EQ(out, "kept");
  }
  // Bytes the code page leaves undefined.
  for (const char* s : {"\x81", "a\x8D", "\x8F", "\x90", "\x9D"}) {
    std::string out = "kept";
    EXPECT_FALSE(Utility::AStrToUTF8(std::string(s), out)) << s;
    EXPECT_EQ(out, "kept");
  }
}

TEST(YsCuUtility, NullInputIsRefused) {
  std::string out = "kept";
  EXPECT_FALSE(Utility::UTF8ToAStr(nullptr, 3, out));
  EXPECT_FALSE(Utility::AStrToUTF8(nullptr, 1, out));
  EXPECT_EQ(out, "kept");
  EXPECT_TRUE(Utility::UTF8ToAStr(nullptr, 0, out));
  EXPECT_EQ(out, "");
}

TEST(YsCuUtility, RunningOutOfMemoryFailsLoggedAndLeavesNoConversionOpen) {
  // The conversion buffer is taken before the converter is opened: a
  // failure there leaves no descriptor behind (the leak checker would say).
  JkErrTestClear();
  const char text[] = "a text longer than the small-string room";
  std::string out = "kept";
  TestFailNewAt(1);
  const bool ok = Utility::UTF8ToAStr(text, sizeof text - 1, out);
  TestFailNewAt(0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(out, "kept");
  ASSERT_EQ(JkErrTestCount(), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(0, &e), 0);
  EXPECT_EQ(e.base, ApBaseErrID());
  EXPECT_EQ(e.number, kBaseErrNoMemory);
}
