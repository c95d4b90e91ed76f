// Printing a label for an error or a message: the label printer's text,
// shortened so that a message line stays readable.
#include "access/CdLblText.h"

#include <cstring>

#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "core/JkMem.h"

namespace {
constexpr size_t kLongest = 60;  // shown whole up to this length
constexpr size_t kKept = 55;     // characters kept of a longer text
}  // namespace

int CdLblPrintText(const int* label, char** text) {
  if (!text) return 1;
  *text = nullptr;
  if (!JkDbLblPrint) return 1;
  int len = 0;
  char* printed = nullptr;
  if (JkDbLblPrint(label, &len, 1, 0, 0, &printed) != 0 || !printed) {
    JkMemFree(&printed);
    return 1;
  }
  // Printed labels are digits, blanks and signs: bytes are characters.
  if (std::strlen(printed) > kLongest) std::memcpy(printed + kKept, " ...", 5);
  *text = printed;
  return 0;
}
