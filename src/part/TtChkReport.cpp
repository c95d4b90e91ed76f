// The lines of the table-and-objects check, gathered in the caller's
// report.
#include "part/TtChkReport.h"

#include <cstdio>
#include <cstring>

#include "access/CdObjLink.h"
#include "access/CdObjName.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmHandle.h"

namespace {

constexpr int kNameLen = 300;

// Appends text to the report; a line that cannot be kept counts as lost.
void Append(JsTtChkReport* r, const char* line) {
  const size_t have = r->text ? std::strlen(r->text) : 0;
  const size_t add = std::strlen(line);
  void* grown = nullptr;
  // A fresh block is made for old text, new line and terminator: 10 bytes kept and 5 added ask for
  // 16. On failure the old text stays as it was and only the lost count moves.
  if (JkMemAlloc(have + add + 1, &grown) != 0) {
    ++r->lost;
    return;
  }
  char* out = static_cast<char*>(grown);
  if (have) std::memcpy(out, r->text, have);
  std::memcpy(out + have, line, add + 1);
  // The old block may go only now, after its bytes have been copied.
  JkMemFree(reinterpret_cast<void**>(&r->text));
  r->text = out;
  ++r->lines;
}

// The checked object's class and name, then the line made of it.
template <class... A>
void Line(void* report, JsObjHandle* h, const char* format, A... args) {
  if (!report) return;
  // Stays an empty string when there is no handle, so the format's first %s is still satisfied.
  char who[kNameLen] = "";
  if (h) CdObjClassAndName(h, who, kNameLen);
  char line[2 * kNameLen];
  std::snprintf(line, sizeof line, format, who, args...);
  Append(static_cast<JsTtChkReport*>(report), line);
}

}  // namespace

void TtChkReportFree(JsTtChkReport* report) {
  if (!report) return;
  JkMemFree(reinterpret_cast<void**>(&report->text));
  *report = JsTtChkReport{};
}

void TtChkReportIdx(void* report, int expected, int stored, JsObjHandle* h) {
  try {
    // The arguments swap places: expected 7 and stored 3 print "(3 --> 7)".
    if (expected != stored) Line(report, h, "%s has invalid TT index (%d --> %d).\n", stored, expected);
  } catch (...) {
    // Exceptions end here and do not reach the check that called through the hook.
    DbErrCaught("TtChkReportIdx");
  }
}

void TtChkReportRef(void* report, int object, int, int tableIdx, const char* kind, JsObjHandle* h) {
  try {
    if (object < 0 && tableIdx < 0) return;
    if (object >= 1) {
      JsObjHandle o{object, nullptr, 0};
      JsTtRef ref{-1, -1};
      // A failed step falls through to the report, just like a mismatch: with tableIdx 5, only a
      // reference read with b equal to 5 returns silently.
      if (OmUpdHandle(&o) == 0 && CdObjGetTtRef(&o, &ref) == 0 && ref.b == tableIdx) return;
    }
    Line(report, h, "%s has invalid %s reference.\n", kind ? kind : "");
  } catch (...) {
    DbErrCaught("TtChkReportRef");
  }
}

void CdObjCountErrPrint(void* report, JsObjHandle* h, const char* kind) {
  try {
    // The format adds the plural s, so kind is passed in the singular.
    Line(report, h, "%s has the wrong number of %ss\n", kind ? kind : "");
  } catch (...) {
    DbErrCaught("CdObjCountErrPrint");
  }
}
