// The build's version text: the feature version this build writes and the
// day it was compiled, as the host's about box and the macro player show it.
#include "core/JkVersion.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "core/JkGlobals.h"
#include "core/JkStr.h"

namespace {

constexpr int kTextSize = 256;
std::mutex gMutex;
char gTestText[kTextSize];
bool gTestSet = false;

// __DATE__ is "Mmm dd yyyy"; the text shows mm/dd/yyyy.
void BuildText(char* out, int size) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const char* date = __DATE__;
  int month = 0;
  for (int i = 0; i < 12; ++i) {
    if (std::strncmp(date, kMonths[i], 3) == 0) month = i + 1;
  }
  int day = 0;
  int year = 0;
  if (std::sscanf(date + 3, "%d %d", &day, &year) != 2) day = year = 0;
  std::snprintf(out, static_cast<size_t>(size), "Tarvo %d: %02d/%02d/%04d (Linux)", kJkFtrVersionCurrent, month, day,
                year);
}

}  // namespace

const char* GetVerNum(int size) {
  thread_local char buf[kTextSize];
  buf[0] = '\0';
  if (size < 1) return buf;
  char text[kTextSize];
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gTestSet) {
      std::memcpy(text, gTestText, sizeof(text));
    } else {
      BuildText(text, kTextSize);
    }
  }
  JkStrCpy(buf, text, size < kTextSize ? size : kTextSize);
  return buf;
}

#ifdef TARVO_TEST_HOOKS
void GetVerNumTestSet(const char* text) {
  std::lock_guard<std::mutex> lock(gMutex);
  gTestSet = text != nullptr;
  JkStrCpy(gTestText, text ? text : "", kTextSize);
}
#endif  // TARVO_TEST_HOOKS
