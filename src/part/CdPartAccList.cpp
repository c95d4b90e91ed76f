// The pieces the part's list accessors share: the checked and loaded part,
// the members of a group and the names of its members.
#include <cstring>

#include "access/CdObjName.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "om/OmGrp.h"
#include "om/OmName.h"
#include "part/CdPartAcc.h"
#include "part/CdPartAccInt.h"

namespace Halvern::Tarvo::Db::PartAcc {

using namespace PartState;

int Open(JsObjHandle* part, Loaded* l) {
  if (!RecErr(ActiveBin(), part)) return 1;
  return Load(part, l, true) != 0 ? 1 : 0;
}

int Members(int group, int* count, int** array) {
  *count = 0;
  *array = nullptr;
  if (group < 1) return 0;
  return OmDocGrpList(JgOm, ActiveBin(), group, count, array) != 0 ? 1 : 0;
}

void NameOf(int index, char* text, int size) {
  char buf[kOmNameCap] = {};
  JsOmName n{};
  OmNameProxy(&n, buf, sizeof(buf));
  JsObjHandle h{index, nullptr, 0};
  text[0] = '\0';
  if (CdObjInqName(&h, &n) == 0) JkStrCpy(text, OmNameGet(&n), size);
}

int NameBlock(int group, int* count, char** names) {
  int n = 0;
  int* members = nullptr;
  if (Members(group, &n, &members) != 0) return 1;
  if (n == 0) return 0;
  void* block = nullptr;
  if (JkMemAlloc(static_cast<size_t>(n) * kCdPartListName, &block) != 0) {
    JkMemFree(reinterpret_cast<void**>(&members));
    return 1;
  }
  char* out = static_cast<char*>(block);
  for (int k = 0; k < n; ++k) NameOf(members[k], out + static_cast<size_t>(k) * kCdPartListName, kCdPartListName);
  JkMemFree(reinterpret_cast<void**>(&members));
  *count = n;
  *names = out;
  return 0;
}

int FindNamed(int group, int cls, const char* name, int* found) {
  *found = -1;
  int n = 0;
  int* members = nullptr;
  if (Members(group, &n, &members) != 0) return 1;
  char text[kOmNameCap];
  for (int k = 0; k < n && *found < 0; ++k) {
    if (cls > 0 && OmBinObjClassIdx(ActiveBin(), members[k]) != cls) continue;
    NameOf(members[k], text, sizeof(text));
    if (std::strcmp(text, name) == 0) *found = members[k];
  }
  JkMemFree(reinterpret_cast<void**>(&members));
  return 0;
}

namespace {
template <class T>
int OpenList(JsObjHandle* part, int* count, T** out, Loaded* l, const char* who) {
  if (count) *count = 0;
  if (out) *out = nullptr;
  if (!count || !out) return DbErrLog(kDbErrNullArg, who);
  return Open(part, l);
}
}  // namespace

int ListOf(JsObjHandle* part, int32_t JsCdPart::*field, int* count, int** array, const char* who) {
  try {
    Loaded l;
    if (int st = OpenList(part, count, array, &l, who)) return st;
    return Members(l.p->*field, count, array);
  } catch (...) {
    return DbErrCaught(who);
  }
}

int NamesOf(JsObjHandle* part, int32_t JsCdPart::*field, int* count, char** names, const char* who) {
  try {
    Loaded l;
    if (int st = OpenList(part, count, names, &l, who)) return st;
    return NameBlock(l.p->*field, count, names);
  } catch (...) {
    return DbErrCaught(who);
  }
}

}  // namespace Halvern::Tarvo::Db::PartAcc
