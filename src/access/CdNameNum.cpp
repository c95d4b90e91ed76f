// Numbered default names and the loops that make a name unique.
#include "access/CdNameNum.h"

#include <cstdio>
#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/CdErr.h"
#include "access/CdTargMsg.h"
#include "access/CdObjLink.h"
#include "access/CdObjMsg.h"
#include "access/CdObjNameCheck.h"
#include "access/CdTarg.h"
#include "access/CdVersion.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkStr.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"

using namespace Halvern::Tarvo::Db;

namespace {
// Makes names unique by counting up a trailing number. Change builds one new candidate in the
// caller's name; the loops above it alternate between asking whether the candidate is taken and
// calling Change again, at most kCdNameMaxTries times. Upgrade asks the active bin's root objects,
// the other loops ask groups by message. The target, list and part functions find the right group
// first and then share CdNameIsUnique, whose 1 means that the name was changed. The queries use
// object indexes of the active bin, so the right slot has to be active before they run.
constexpr uint8_t kInactive = 0x10;

// A result of '\0' means that no separator is written. Change calls this for each candidate.
char ResolveSep(unsigned char sep) {
  if (sep == kCdNameSepDefault) return CdNameSepChar();
  if (sep == kCdNameSep1400) return JgFtrVersion >= 1400 && !MacQaVersionIsLessThan(1400) ? '\0' : '.';
  return static_cast<char>(sep);
}

// base + separator + number; with fit the base gives way (marked "~") so the
// number is never cut.
int Change(JsOmName* name, unsigned char sep, bool fit, const char* op) {
  if (!name) return DbErrLog(kDbErrNullArg, op);
  char base[kOmNameCap];
  JkStrCpy(base, OmNameGet(name), sizeof(base));
  char s = ResolveSep(sep);
  int next = 1;
  // The separator goes in by address, so the tests of s below use whatever value this call leaves
  // in it.
  if (CdNameNextNum(base, &s, &next) != 0) return 1;
  char num[16];
  std::snprintf(num, sizeof(num), "%d", next);
  if (fit) {
    // The room counts the terminator, as kOmNameCap does. For number 12 with a separator it is 256
    // - 2 - 1 = 253: 252 bytes of base, the separator and two digits make 255 bytes plus the
    // terminator.
    const int room = kOmNameCap - static_cast<int>(std::strlen(num)) - (s ? 1 : 0);
    JkStrTruncEnd(base, room, '~');
  }
  char out[kOmNameCap];
  if (s)
    JkSprintf(out, sizeof(out), "%s%c%s", base, s, num);
  else
    JkSprintf(out, sizeof(out), "%s%s", base, num);
  return OmNameSet(name, static_cast<const char*>(out)) == 0 ? 0 : 1;
}

// Whether a member of the group of root (objects of class skip left out) is
// named text: group message 71 with the text and a found value preset to -1.
bool InGroup(int root, int skip, const char* text, int* found) {
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodGrpName, text, found);
  JsObjHandle g{root, nullptr, 0};
  OmGrpMsgIgnore(&g, &m, skip);
  // Only a value above 0 counts as a hit, so a query that leaves the preset -1 in place reads as
  // "name is free".
  return *found > 0;
}

bool InGroup(int root, const char* text) {
  int found = -1;
  return InGroup(root, -1, text, &found);
}

int Upgrade(JsOmName* name, unsigned char sep, const char* op) {
  if (!name) return DbErrLog(kDbErrNullArg, op);
  JsObjBin* bin = ObjActiveBin();
  if (!bin) return DbErrLog(kDbErrBadArg, op);
  // Reads the name through the reference at each call, so it tests the candidate that Change has
  // just written. A root look-up that succeeds (0) means the name is in use.
  auto taken = [&] {
    JsObjHandle h;
    return OmBinRootGet(bin, OmNameGet(name), &h) == 0;
  };
  if (!taken()) return 0;
  for (int i = 0; i < kCdNameMaxTries; ++i) {
    // Each try starts from the last candidate, not from the first name: with Sketch_1 and Sketch_2
    // taken, Sketch_1 becomes Sketch_2 and then Sketch_3.
    if (Change(name, sep, false, op) != 0) return 1;
    if (!taken()) return 0;
  }
  return 1;
}

// The name of h through method 32 into a proxy over text (256 bytes).
int ReadName(JsObjHandle* h, JsOmName* name, char* text) {
  // The name works over the caller's buffer, so text has to live as long as name is used.
  OmNameProxy(name, text, kOmNameCap);
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodName, nullptr, name);
  return ObjMsgSend(h, &m);
}

// Sends the same method as ReadName, but with the text as input and no output, which makes it a
// write.
int WriteName(JsObjHandle* h, const char* text) {
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodName, text, nullptr);
  return ObjMsgSend(h, &m);
}

// The feature left out of its own history's name query: sparse expansion
// off and the inactive bit set for the scope, both put back as they were.
class LeftOutScope {
 public:
  // The old sparse setting is saved in the initializer list, before the body overwrites it. When
  // the object cannot be reached, set_ stays false and the destructor puts back the sparse setting
  // alone.
  LeftOutScope(JsObjBin* bin, int idx) : bin_(bin), idx_(idx), sparse_(JgOmSparseExpandOff) {
    JgOmSparseExpandOff = 1;
    JsObjHandle h{idx_, nullptr, 0};
    if (!bin_ || OmUpdHandle_Bin(bin_, &h) != 0 || !h.obj) return;
    // Only the inactive bit is remembered, not the whole flag byte, so other flags changed during
    // the scope survive. Flags 0x03 become 0x13 and return to 0x03; with 0x13 the bit was set
    // before and stays set.
    bit_ = static_cast<uint8_t>(h.obj->flags & kInactive);
    h.obj->flags = static_cast<uint8_t>(h.obj->flags | kInactive);
    set_ = true;
  }
  ~LeftOutScope() {
    JgOmSparseExpandOff = sparse_;
    if (!set_) return;
    // The object is looked up again by index instead of through a kept pointer, so the scope does
    // not depend on its address staying the same.
    JsObjHandle h{idx_, nullptr, 0};
    if (OmUpdHandle_Bin(bin_, &h) == 0 && h.obj)
      h.obj->flags = static_cast<uint8_t>((h.obj->flags & ~kInactive) | bit_);
  }
  // A copy would run the restore a second time, so copying is ruled out.
  LeftOutScope(const LeftOutScope&) = delete;
  LeftOutScope& operator=(const LeftOutScope&) = delete;

 private:
  JsObjBin* bin_;
  int idx_;
  int sparse_;
  uint8_t bit_ = 0;
  bool set_ = false;
};
}  // namespace

char CdNameSepChar() { return CdVersionLessThan(1344) ? '.' : '_'; }

int CdNameChange(JsOmName* name, unsigned char sep) {
  try {
    return Change(name, sep, false, "CdNameChange");
  } catch (...) {
    return DbErrCaught("CdNameChange");
  }
}

int CdNameChange2(JsOmName* name, unsigned char sep) {
  try {
    return Change(name, sep, true, "CdNameChange2");
  } catch (...) {
    return DbErrCaught("CdNameChange2");
  }
}

int CdNameUpgrade(JsOmName* name) {
  try {
    return Upgrade(name, kCdNameSepDefault, "CdNameUpgrade");
  } catch (...) {
    return DbErrCaught("CdNameUpgrade");
  }
}

int CdNameUpgrade2(JsOmName* name, unsigned char sep) {
  try {
    return Upgrade(name, sep, "CdNameUpgrade2");
  } catch (...) {
    return DbErrCaught("CdNameUpgrade2");
  }
}

int CdNameIsUnique(int root, JsOmName* name) {
  try {
    if (!name) {
      DbErrLog(kDbErrNullArg, "CdNameIsUnique");
      return 0;
    }
    if (root < 1) return 0;
    // A name that is free at once returns 0 without being touched; callers use 1 as the sign that
    // there is a new name to write back.
    if (!InGroup(root, OmNameGet(name))) return 0;
    for (int i = 0; i < kCdNameMaxTries; ++i) {
      if (Change(name, kCdNameSepDefault, false, "CdNameIsUnique") != 0) return 0;
      if (!InGroup(root, OmNameGet(name))) return 1;
    }
    return 0;
  } catch (...) {
    DbErrCaught("CdNameIsUnique");
    return 0;
  }
}

int CdNameExists(int g1, int g2, int g3, int g4, int cls, const char* text) {
  try {
    if (!text) return 0;
    // One value serves all four groups without a reset, because the loop returns as soon as it
    // rises above 0.
    int found = -1;
    for (int g : {g1, g2, g3, g4})
      if (g >= 1 && InGroup(g, cls, text, &found)) return 1;
    return 0;
  } catch (...) {
    DbErrCaught("CdNameExists");
    return 0;
  }
}

int CdNameIsUnique4(int g1, int g2, int g3, int g4, int cls, JsOmName* name) {
  try {
    if (!name) {
      DbErrLog(kDbErrNullArg, "CdNameIsUnique4");
      return 0;
    }
    if (g1 < 1 && g2 < 1 && g3 < 1 && g4 < 1) return 0;
    const unsigned char sep = cls == kCdNameNoSkip1400 ? kCdNameSep1400 : kCdNameSepDefault;
    if (!CdNameExists(g1, g2, g3, g4, cls, OmNameGet(name))) return 0;
    for (int i = 0; i < kCdNameMaxTries; ++i) {
      if (Change(name, sep, false, "CdNameIsUnique4") != 0) return 0;
      if (!CdNameExists(g1, g2, g3, g4, cls, OmNameGet(name))) return 1;
    }
    return 0;
  } catch (...) {
    DbErrCaught("CdNameIsUnique4");
    return 0;
  }
}

int CdNameUniqueInHist(JsOmName* name) {
  try {
    if (!CdTargHasHist()) return 0;
    int hist = -1;
    if (CdTargHistIdx(&hist) != 0) return 0;
    return CdNameIsUnique(hist, name);
  } catch (...) {
    DbErrCaught("CdNameUniqueInHist");
    return 0;
  }
}

int CdNameUniqueInBrep(JsOmName* name) {
  try {
    if (CdTargIdx() < 1 || !JgDbObjCalls.brepFirstShellIdx) return 0;
    // The slot has to be switched before the body is looked up and stay so through the name query,
    // because the handle and the group root carry only an index. The scope ends with the function,
    // after the query is done.
    ActiveSlotScope slot(kCdTargSlot);
    if (slot.status() != 0) return 0;
    JsObjHandle targ{CdTargIdx(), nullptr, 0};
    int body = -1, shell = -1, head = -1;
    if (CdObjGetBrepIdx(&targ, &body) != 0 || body < 1) return 0;
    if (JgDbObjCalls.brepFirstShellIdx(body, &shell) != 0 || shell < 1) return 0;
    if (OmGrpHead(shell, &head) != 0) return 0;
    return CdNameIsUnique(head, name);
  } catch (...) {
    DbErrCaught("CdNameUniqueInBrep");
    return 0;
  }
}

int CdNameUniqueInList(int root, int object) {
  try {
    if (root < 1) return 0;
    JsObjHandle h{object, nullptr, 0};
    char text[kOmNameCap] = {};
    JsOmName name{};
    if (ReadName(&h, &name, text) != 0) return 1;
    if (OmNameGet(&name)[0] == '\0') return 0;
    // Preset to -1 so that an object that does not answer the message counts as having no parent.
    JsObjHandle parent{-1, nullptr, 0};
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodParent, nullptr, &parent);
    ObjMsgSend(&h, &m);  // a class without parents answers none
    if (parent.idx > 0) return 0;
    // Writes only a changed name. When the tries run out the answer is 0 as well, and the object
    // keeps its old name although the local copy was counted up.
    if (CdNameIsUnique(root, &name) == 1) return WriteName(&h, OmNameGet(&name));
    return 0;
  } catch (...) {
    return DbErrCaught("CdNameUniqueInList");
  }
}

int CdPartFixNamesCb(JsObjHandle* feature, JsObjMsg* msg) {
  try {
    if (!feature || !msg || !msg->arg1) {
      DbErrLog(kDbErrNullArg, "CdPartFixNamesCb");
      return 0;
    }
    const int root = *reinterpret_cast<const int*>(msg->arg1);
    // Works on a handle of its own built from the index, so the traversal's handle is not passed
    // to the calls below.
    JsObjHandle h{feature->idx, nullptr, 0};
    char text[kOmNameCap] = {};
    JsOmName name{};
    if (ReadName(&h, &name, text) != 0 || OmNameGet(&name)[0] == '\0') return 0;
    if (JgDbObjCalls.ftrIsMarker && JgDbObjCalls.ftrIsMarker(&h, 0) != 0) return 0;
    int changed = 0;
    {
      // The feature is itself a member of the history, so without this scope the query could find
      // its own name and rename it needlessly. The block ends the scope before the write, so that
      // WriteName meets the feature with its flag put back.
      LeftOutScope out(ObjActiveBin(), h.idx);
      changed = CdNameIsUnique(root, &name);
    }
    // The rename is reported only after the write succeeded. A failed write still returns 0, so
    // one feature does not stop the traversal.
    if (changed == 1 && WriteName(&h, OmNameGet(&name)) == 0) CdErrClassAndIdx(kDbErrFtrRenamed, &h);
    return 0;
  } catch (...) {
    DbErrCaught("CdPartFixNamesCb");
    return 0;
  }
}
