// Reference numbers and names: the numbering of a block's references, the
// naming message of a reference, the default names of new blocks and the
// registration of references that arrive by copy or paste.
#include "block/CdBlkRefNum.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "access/CdObjName.h"
#include "block/CdBlkRef.h"
#include "block/CdBlock2d.h"
#include "block/CdBlockMsgInt.h"
#include "block/JkBlock2DCopy.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmObj.h"

namespace {

using namespace Halvern::Tarvo::Db::BlockMsg;
constexpr const char* kNameBaseDefault = "Block";  // the base when the message file is not loaded
constexpr int kNameTextCap = 256;                  // the texts a naming message carries

// The text after prefix in text read as a number of digits only; -1 when
// text does not start with prefix or the rest is no number.
long long NumberAfter(const std::string& text, const std::string& prefix) {
  // Needs at least one character after the prefix: with prefix "Block", "Block12" gives 12, while
  // "Block" and "Block1a" give -1.
  if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0) return -1;
  long long k = 0;
  for (size_t i = prefix.size(); i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return -1;
    // Tested before the next digit is added, so k stays far inside the range of long long; longer
    // digit runs count as no number.
    if (k > 1000000000LL) return -1;
    k = k * 10 + (c - '0');
  }
  return k;
}

// The first value from candidate on that no k of taken holds, where a k
// equal to candidate was seen (clash); candidate itself without one.
long long FirstFree(long long candidate, bool clash, const std::set<long long>& above) {
  // The search only goes upward, so callers collect just the numbers above candidate: candidate 3
  // with a clash and {4, 5, 7} gives 6. Gaps below candidate are not filled.
  if (!clash) return candidate;
  do {
    ++candidate;
  } while (above.count(candidate) != 0);
  return candidate;
}

// The name of the live 2D block at index ("" when it is none).
std::string BlockName(int block) {
  if (block < 1 || OmBinObjClassIdx(ActiveBin(), block) != kCdClsBlock2d) return {};
  JsObjHandle b{block, nullptr, 0};
  // The record size is tested before the cast, so a record too short for a JsCdBlock2d yields an
  // empty name instead of a read past its end.
  if (OmUpdHandle(&b) != 0 || !b.obj->record || b.obj->size < kCdBlock2dBytes) return {};
  return OmNameGet(&static_cast<const JsCdBlock2d*>(b.obj->record)->name);
}

JsCdBlkRef* RefRec(JsObjHandle* h) { return Rec<JsCdBlkRef>(h); }

// The number a reference is given and stored, then its registration with
// its block; 1 at the first failing step.
int NumberAndRegister(JsObjHandle* ref, int block) {
  // The number must be found before the reference is added to the block's list. Once listed,
  // CdBlock2dInstGenRefNum would meet the reference itself and answer -1, and no number would be
  // stored.
  JsObjHandle b{block, nullptr, 0};
  if (OmUpdHandle(&b) != 0) return 1;
  int number = 1;
  if (CdBlock2dInstGenRefNum(&b, ref->idx, &number) != 0) return 1;
  if (CdBlkRefSetRefNum(ref, number) != 0) return 1;
  // The rename in between touches and changes an object, so the block's handle is brought up to
  // date again before the list is extended.
  if (OmUpdHandle(&b) != 0) return 1;
  return CdBlock2dAddInstance(&b, ref->idx) != 0 ? 1 : 0;
}

}  // namespace

// Serves two requests: with a text in arg1 it renames the reference, otherwise it writes the shown
// name to arg2. The caller must have checked the handle, as the record is read at once.
int Halvern::Tarvo::Db::BlockMsg::RefNameMsg(JsObjHandle* h, JsObjMsg* msg) {
  const std::string block = BlockName(RefRec(h)->block);
  if (auto* given = reinterpret_cast<const char*>(msg->arg1)) {
    if (Touch(h) != 0) return 1;
    char text[kNameTextCap];
    // Longer texts are cut to 255 characters and the end byte.
    std::snprintf(text, sizeof text, "%s", given);
    const std::string t = text;
    JsCdBlkRef* r = RefRec(h);
    std::string stored = t;
    // A text in the shown form keeps just the part between the parentheses: for block "Door",
    // "Door(7)" stores "7". Another text, such as "Entry", is stored whole and marks the name as
    // custom. Once that mark is set, "Door(7)" is stored whole as well.
    if (!(r->flags & kCdBlkRefFlagCustomName)) {
      const bool numbered = !block.empty() && t.size() >= block.size() + 2 && t.compare(0, block.size(), block) == 0 &&
                            t[block.size()] == '(' && t.back() == ')';
      if (numbered)
        stored = t.substr(block.size() + 1, t.size() - block.size() - 2);
      else
        r->flags |= kCdBlkRefFlagCustomName;
    }
    return OmNameModify(JgOm, ActiveBin(), &r->name, stored.c_str()) != 0 ? 1 : 0;
  }
  JsCdBlkRef* r = RefRec(h);
  OmNameUpdate(ActiveBin(), &r->name);
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!out) return 0;
  if (r->flags & kCdBlkRefFlagCustomName) return OmNameCpy(out, &r->name) != 0 ? 1 : 0;
  // The block's name is joined in at query time and not stored with the reference, so renaming the
  // block changes what its references show: a stored "7" reads "Door(7)".
  return OmNameSet(out, "%s(%s)", block.c_str(), OmNameGet(&r->name)) != 0 ? 1 : 0;
}

int Halvern::Tarvo::Db::BlockMsg::RefRegisterAfterCopy(JsObjHandle* h) {
  JsObjBin* b4 = JgOm ? JgOm->bins[4] : nullptr;
  JsObjBin* b2 = JgOm ? JgOm->bins[2] : nullptr;
  // Registration goes ahead only if both bins exist and bear the same name; otherwise the
  // reference is left untouched and the answer is 0.
  if (!b4 || !b2 || std::strcmp(OmNameGet(b4), OmNameGet(b2)) != 0) return 0;
  if (Touch(h) != 0) return 1;
  const int block = RefRec(h)->block;
  if (block < 1 || OmBinObjClassIdx(ActiveBin(), block) != kCdClsBlock2d || OmObjInactiveIdx(block) != 0) return 0;
  return NumberAndRegister(h, block);
}

int CdBlkRefSetRefNum(JsObjHandle* reference, int number) {
  try {
    // This is also how the -1 of CdBlock2dInstGenRefNum for a listed reference passes through
    // NumberAndRegister without an error.
    if (number < 1) return 0;
    if (!Checked<JsCdBlkRef>(reference, kCdBlkRefClass, "CdBlkRefSetRefNum: short record")) return 1;
    // Tested before the touch, so a reference with a custom name is not touched.
    if (RefRec(reference)->flags & kCdBlkRefFlagCustomName) return 0;
    if (Touch(reference) != 0) return 1;
    return OmNameModify(JgOm, ActiveBin(), &RefRec(reference)->name, JkStrInt(number)) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdBlkRefSetRefNum");
  }
}

int CdBlock2dInstGenRefNum(JsObjHandle* block, int referenceIndex, int* number) {
  if (!number) return DbErrLog(kDbErrNullArg, "CdBlock2dInstGenRefNum");
  *number = 1;
  try {
    int n = 0;
    int* all = nullptr;
    if (CdBlock2dGetInstances(block, &n, &all) != 0) return 1;
    // Copied so that the array can be freed at once; the returns inside the loop then have nothing
    // to release.
    const std::vector<int> refs(all, all + n);
    JkMemFree(&all);
    const std::string prefix = BlockName(block->idx) + "(";
    // With references "Door(2)" and "Door(3)" the count is 2 and the candidate 3; that is taken,
    // so the result is 4, and the unused 1 is not given out.
    const long long candidate = static_cast<long long>(n) + 1;
    bool clash = false;
    std::set<long long> above;
    for (int ref : refs) {
      if (referenceIndex >= 1 && ref == referenceIndex) {
        *number = -1;
        return 0;
      }
      JsOmName shown{};
      // The shown name is compared, not the stored one, so a custom name that happens to read
      // "Door(4)" also blocks 4. A reference whose name cannot be read blocks nothing.
      if (CdObjGetNameIdx(ref, &shown) != 0) continue;
      std::string text = OmNameGet(&shown);
      if (text.size() < 3 || text.back() != ')') continue;
      // Without its closing parenthesis "Door(4" is the prefix "Door(" and digits, the form
      // NumberAfter can read.
      text.pop_back();
      const long long k = NumberAfter(text, prefix);
      if (k < 0) continue;
      if (k == candidate) clash = true;
      if (k > candidate) above.insert(k);
    }
    *number = static_cast<int>(FirstFree(candidate, clash, above));
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlock2dInstGenRefNum");
  }
}

int CdBlock2dGenDeftName(int size, char* name) {
  if (!name || size < 1) return DbErrLog(kDbErrBadArg, "CdBlock2dGenDeftName: no buffer");
  try {
    std::vector<std::string> names;
    if (RootNames(&names) != 0) return 1;
    char base[kCdBlock2dNameBaseCap];
    long long candidate = 1;
    if (name[0] == '\0') {
      const char* text = JkMsg(JkDbMsgID(), kCdBlock2dNameBase);
      std::snprintf(base, sizeof base, "%s", text && text[0] ? text : kNameBaseDefault);
      // With two 2D blocks the candidate is 3; if a root "Block3" exists already, the name becomes
      // "Block4".
      candidate = static_cast<long long>(OmRootCntClass2(kCdClsBlock2d)) + 1;
    } else {
      // The length is bounded by size, so a buffer without an end byte is not read past its end.
      const std::string proposed(name, strnlen(name, static_cast<size_t>(size)));
      if (OmRootGetIdx(proposed.c_str()) < 1) return 0;
      // With "Door", "Door_1" and "Door_2" taken, candidate 1 clashes and the result is "Door_3".
      // The search below uses this same base, even where it was cut to fit.
      std::snprintf(base, sizeof base, "%s_", proposed.c_str());
    }
    bool clash = false;
    std::set<long long> above;
    for (const std::string& root : names) {
      const long long k = NumberAfter(root, base);
      if (k < 0) continue;
      if (k == candidate) clash = true;
      if (k > candidate) above.insert(k);
    }
    candidate = FirstFree(candidate, clash, above);
    std::snprintf(name, static_cast<size_t>(size), "%s%lld", base, candidate);
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlock2dGenDeftName");
  }
}

int CdBlock2dInstFromClipBrdUpd(JsObjHandle* object) {
  try {
    // The class is tested ahead of Checked so that other objects pass with 0 rather than as an
    // error.
    if (!object || object->idx < 1 || OmBinObjClassIdx(ActiveBin(), object->idx) != kCdBlkRefClass) return 0;
    if (!Checked<JsCdBlkRef>(object, kCdBlkRefClass, "CdBlock2dInstFromClipBrdUpd: short record")) return 1;
    const int block = RefRec(object)->block;
    if (block < 1) return 1;
    return NumberAndRegister(object, block);
  } catch (...) {
    return DbErrCaught("CdBlock2dInstFromClipBrdUpd");
  }
}

int CdObjUpdBlockRefName(int count, const int* objects) {
  try {
    JsListObj* refs = nullptr;
    if (CdObjGetSketchBlocksRef(count, objects, &refs) != 0) {
      JkListDel(&refs);
      return 1;
    }
    // The indices are copied out and the list deleted before the loop starts changing objects.
    const std::vector<int> all = ListInts(refs);
    JkListDel(&refs);
    for (int idx : all) {
      if (idx < 1) continue;
      JsObjHandle h{idx, nullptr, 0};
      if (OmUpdHandle(&h) != 0) continue;
      // The result is dropped on purpose of the contract: one failing reference does not stop the
      // rest.
      CdBlock2dInstFromClipBrdUpd(&h);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjUpdBlockRefName");
  }
}
