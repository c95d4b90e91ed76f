#pragma once
// A display command stream read back as its records (each the opcode and
// its operands), for whole-list comparisons.
#include <vector>

#include "curve/CdCop2.h"

using CopRecs = std::vector<std::vector<float>>;

inline CopRecs CopRecords(const float* s, int words) {
  CopRecs out;
  if (!s || words < 1) return out;
  int pos = 1;
  for (int r = 0; r < static_cast<int>(s[0]) && pos < words; ++r) {
    const int op = static_cast<int>(s[pos]);
    const int k = op == 12 ? 3 : CdCop2CmdLen(op, s + pos + 1, words - pos - 1);
    if (k < 0 || pos + 1 + k > words) break;
    out.emplace_back(s + pos, s + pos + 1 + k);
    pos += 1 + k;
  }
  return out;
}
// The records of one opcode.
inline CopRecs CopOnly(const CopRecs& recs, int op) {
  CopRecs out;
  for (const auto& r : recs)
    if (static_cast<int>(r[0]) == op) out.push_back(r);
  return out;
}
