// The installed faces a test sees: the fixture fonts of tests/fixtures/fonts,
// set before any test runs unless TARVO_FONT_DIR is already set.
#include <cstdlib>

namespace {
const int kFontEnv = setenv("TARVO_FONT_DIR", TARVO_TEST_FIXTURES "/fonts", 0);
}  // namespace
