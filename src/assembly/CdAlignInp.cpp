// The inputs of an alignment: the evaluated copy of its input data in the
// project bin, the owners of its inputs, their geometry through the host,
// the extra geometry, and the names of the alignment and its entities.
#include "assembly/CdAlignInp.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdAccessState.h"
#include "access/CdObjLink.h"
#include "access/CdObjMat.h"
#include "access/CdObjMsg.h"
#include "access/CdObjName.h"
#include "access/CdPathAct.h"
#include "access/CdScope.h"
#include "access/CdTarg.h"
#include "access/IntScope.h"
#include "access/TargetBinScope.h"
#include "assembly/CdAlignInt.h"
#include "assembly/CdAlignSlots.h"
#include "curve/CdPnt3.h"
#include "common/DbCallbacks.h"
#include "assembly/AssemblyHooks.h"
#include "core/JkMatCore.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkSym.h"
#include "input/InpDataCopy.h"
#include "input/InpDebug.h"
#include "input/JkInp.h"
#include "input/JkInpEnt.h"
#include "om/OmBin.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdPartName.h"
#include "pick/CdPickState.h"
#include "settings/DbObjNames.h"

using Halvern::Tarvo::Db::ActiveSlotScope;
using Halvern::Tarvo::Db::IntScope;
using Halvern::Tarvo::Db::TargetBinScope;
using namespace Halvern::Tarvo::Db::Align;

namespace {

constexpr int kProjectSlot = 0;        // the project (input) bin the evaluated copy goes to
constexpr int kRegenBlockBytes = 288;  // the context block of the regeneration message
constexpr int kClsEdge = 46, kClsLoop = 44, kClsSketch = 70, kClsVector = 71;
constexpr int kOldNumberLimit = 4096;  // below revision 8, a number from here up counts as none

// Deletes a list built here unless the caller keeps it.
class ListKeep {
 public:
  ListKeep(int* list, bool built) : list_(list), built_(built) {}
  ~ListKeep() {
    if (built_) CdAlignInpDataFree(*list_);
  }
  ListKeep(const ListKeep&) = delete;
  ListKeep& operator=(const ListKeep&) = delete;

 private:
  int* list_;
  bool built_;
};

// The list the caller gives (0 or more), else one built here; *built tells.
int UseList(JsObjHandle* h, int* list, int* use, bool* built) {
  *built = false;
  if (list && *list >= 0) {
    *use = *list;
    return 0;
  }
  if (CdAlignInpData(h, use) != 0) return 1;
  if (list) {
    *list = *use;
  } else {
    *built = true;
  }
  return 0;
}

// The owner of the n-th input of class cls of the list.
int Owner(int list, int cls, int n, int* owner) {
  *owner = -1;
  int count = 0;
  int* items = nullptr;
  CdMemArrScopeFree freeItems(&items, &count);
  if (n < 1 || JkInpList(list, cls, &count, &items) != 0 || count < n) return 1;
  JsPickPath path{};
  if (NthInpPath(list, cls, n, &path) != 0) return 1;
  if (CdInpPathOwner(&path, owner) != 0) return 1;
  if (Bin() && OmBinObjClassIdx(Bin(), *owner) == kCdClsAnim) {
    int parent = -1;
    if (CdObjGetParIdx(*owner, &parent) != 0) return 1;
    *owner = parent;
  }
  return 0;
}

// Method 11's callback: each object the net message reaches, in the list
// arg1 names.
int CollectCb(JsObjHandle* h, JsObjMsg* msg) {
  reinterpret_cast<std::vector<int>*>(msg->arg1)->push_back(h->idx);
  return 0;
}

}  // namespace

int CdAlignInpDataFree(int list) {
  if (list < 1 || !JgOm) return 0;
  ActiveSlotScope slot(kProjectSlot);
  if (slot.status() != 0) return 1;
  // The copy is what its net message reaches (the net copy took exactly
  // that); the net deletion follows what is attached and grouped and what
  // the classes' deletions take, which a damaged record can make less. What
  // it leaves of the copy goes after it.
  std::vector<int> made;
  JsObjHandle root{list, nullptr, 0};
  JsObjMsg trav;
  Halvern::Tarvo::Db::ObjMsgMake(&trav, kOmMethodTrav, &made, reinterpret_cast<const void*>(&CollectCb));
  if (OmDocNetMsg(JgOm, Bin(), &root, &trav) != 0) made.clear();
  int idx = list;
  int st = OmDocNetDelIdx(JgOm, Bin(), &idx, 0) != 0 ? 1 : 0;
  for (int m : made) {
    JsObjHandle h{m, nullptr, 0};
    if (OmUpdHandle_Bin(Bin(), &h) == 0 && OmDocObjDel(JgOm, Bin(), &h) != 0) st = 1;
  }
  return st;
}

int CdAlignInpData(JsObjHandle* h, int* list) {
  if (list) *list = -1;
  if (!list) return DbErrLog(kDbErrNullArg, "CdAlignInpData");
  if (Check(h, "CdAlignInpData") != 0) return 1;
  try {
    const int data = Rec(h)->inpData;
    ActiveSlotScope keep(JgOm->activeSlot);
    int copy = -1;
    {
      ErrOff off;
      IntScope tmp(JgCdTmpMatIgnore, 1);
      if (CdCopyData(JgOm->activeSlot, data, kProjectSlot, &copy) != 0) return 1;
    }
    IntScope regen(JgCdRegenIsActive, 0);
    IntScope lowest(JgLowestQualityMatch, 1);
    IntScope exact(JgExactMatch, 1);
    const int debug = CdDataDebugIsActive();
    CdDataDebugSetActive(1);
    int st = 1;
    if (JkDbDataEvalIgnoreFail) {
      const CdValueScopeRestore<int> pick(&JgPickFlagOverride, JgPickFlagOverride);
      JgPickFlagOverride = 1;
      st = JkDbDataEvalIgnoreFail(copy, 1);
    }
    if (st != 0) {
      ActiveSlotScope project(kProjectSlot);
      unsigned char context[kRegenBlockBytes] = {};
      JsObjMsg msg;
      JsObjMsgInit(&msg, kOmMethodRegen);
      msg.arg1 = reinterpret_cast<uintptr_t>(context);
      JsObjHandle c{copy, nullptr, 0};
      st = project.status() == 0 ? OmDocNetMsg(JgOm, Bin(), &c, &msg) : 1;
    }
    CdDataDebugSetActive(debug);
    if (st != 0) {
      CdAlignInpDataFree(copy);
      return 1;
    }
    *list = copy;
    return 0;
  } catch (...) {
    return DbErrCaught("CdAlignInpData");
  }
}

int CdAlignInpParent(JsObjHandle* h, int* list, int cls, int n, int* owner) {
  if (owner) *owner = -1;
  if (!owner) return DbErrLog(kDbErrNullArg, "CdAlignInpParent");
  if (Check(h, "CdAlignInpParent") != 0) return 1;
  try {
    int use = -1;
    bool built = false;
    if (UseList(h, list, &use, &built) != 0) return 1;
    ListKeep keep(&use, built);
    if (Owner(use, cls, n, owner) != 0) return 1;
    return OmBinSetActive(kCdTargSlot) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdAlignInpParent");
  }
}

int CdAlignInpComp(JsObjHandle* h, int* list, int* out1, int* out2, int* out3, int* out4) {
  for (int* o : {out1, out2, out3, out4})
    if (o) *o = -1;
  if (Check(h, "CdAlignInpComp") != 0) return 1;
  try {
    const JsCdAlign r = *Rec(h);
    int use = -1;
    bool built = false;
    if (UseList(h, list, &use, &built) != 0) return 1;
    ListKeep keep(&use, built);
    int v[4] = {-1, -1, -1, -1};
    auto own = [&](int cls, int n, int* out) { return CdAlignInpParent(h, &use, cls, n, out); };
    int st = 0;
    if (r.type == kCdAlnTypeEdges) {
      const int k = r.cls1 == r.cls2 ? kClsEdge : r.cls1;
      int dropped = -1;
      st |= own(k, 1, &v[0]);
      st |= own(k, 2, &dropped);
      st |= own(r.cls2, 1, &v[2]);
      st |= own(r.cls2, 2, &v[3]);
    } else if (r.type == kCdAlnTypeLoop) {
      st |= own(r.cls1, 1, &v[0]);
      st |= own(r.cls2, 2, &v[1]);
      st |= own(kClsLoop, 1, &v[2]);
    } else if (r.type == kCdAlnTypeGear2) {
      st |= own(r.cls1, 1, &v[0]);
      st |= own(r.cls2, 1, &v[1]);
      st |= own(kClsSketch, 1, &v[2]);
      st |= own(kClsVector, 1, &v[3]);
    } else {
      st |= own(r.cls1, 1, &v[0]);
      st |= own(r.cls2, 1, &v[1]);
    }
    int* outs[] = {out1, out2, out3, out4};
    for (int k = 0; k < 4; ++k)
      if (outs[k]) *outs[k] = v[k];
    return st != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdAlignInpComp");
  }
}

int CdAlignInpGeom(const JsCdAlign* rec, int list, JsAlnGeom* g1, JsAlnGeom* g2, int* comp1, int* comp2) {
  if (!rec) return DbErrLog(kDbErrNullArg, "CdAlignInpGeom");
  if (!JkDbAlignGetMat) return 1;
  JsMat3 m{};
  const int second = rec->cls1 == rec->cls2 ? 2 : 1;
  if (JkDbAlignGetMat(list, rec->cls1, 1, comp1, &m, g1) != 0) return 1;
  return JkDbAlignGetMat(list, rec->cls2, second, comp2, &m, g2) != 0 ? 1 : 0;
}

namespace {

// The placement of the n-th input's component of class cls.
int InputPlacement(int list, int cls, int n, JsMat3* m) {
  int comp = -1;
  if (!JkDbAlignGetMat) return 1;
  JsAlnGeom g{};
  if (JkDbAlignGetMat(list, cls, n, &comp, m, &g) != 0) return 1;
  if (comp < 1) return 0;
  JsObjHandle c{comp, nullptr, 0};
  return CdObjGetMat2(&c, m) != 0 ? 1 : 0;
}

// Places the point (the first three doubles) of a block.
void PlaceBlock(const JsMat3& m, double* block) { JkMat3Pnt(&m, block, block); }

// The blocks of a computed alignment from its two inputs' geometry: the
// origin and direction of each entity.
int FromGeometry(const JsCdAlign& r, int list, double blocks[4][6]) {
  if (!JkDbInpGeomDef) return 1;
  JsAlnGeom g[2]{};
  const int second = r.cls1 == r.cls2 ? 2 : 1;
  if (JkDbInpGeomDef(list, r.cls1, 1, &g[0]) != 0 || JkDbInpGeomDef(list, r.cls2, second, &g[1]) != 0) return 1;
  for (int k = 0; k < 2; ++k) {
    JsMat3 m = JgIdentMat3;
    double dir[3] = {0.0, 0.0, 1.0};
    if (CdAlignGeomToMat(&g[k], &m) != 0 || CdAlignGeomToDir(&g[k], dir) != 0) return 1;
    double* b = blocks[2 * k];
    for (int i = 0; i < 3; ++i) {
      b[i] = m.m[i][3];
      b[3 + i] = dir[i];
    }
  }
  return 0;
}

// An option of a path alignment: the integer input, else the named setting.
int PathOption(int list, int field, const char* setting) {
  int v = 0;
  if (JkInpInt(list, field, &v) == 0) return v;
  return JkSymGetInt(setting);
}

// The blocks of a path alignment: the two inputs' placements (origin and z
// axis), the path options in the last block.
int FromPath(const JsCdAlign& r, int list, double blocks[4][6]) {
  const int second = r.cls1 == r.cls2 ? 2 : 1;
  JsMat3 m[2] = {JgIdentMat3, JgIdentMat3};
  if (InputPlacement(list, r.cls1, 1, &m[0]) != 0 || InputPlacement(list, r.cls2, second, &m[1]) != 0) return 1;
  const int pitch = PathOption(list, 57, "JgAsAlnPitchDir");
  const int flip = PathOption(list, 58, "JgAsAlnPathFlip2");
  const int roll = PathOption(list, 66, "JgAsAlnRollDir");
  const int flip2 = PathOption(list, 62, "JgAsAlnPathFlip3");
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 3; ++i) {
      blocks[k][i] = m[k].m[i][3];
      blocks[k][3 + i] = (flip && k == 1 ? -1.0 : 1.0) * m[k].m[i][2];
      blocks[2][3 * k + i] = m[k].m[i][pitch == 1 ? 1 : 0];
    }
  blocks[3][0] = pitch;
  blocks[3][1] = flip;
  blocks[3][2] = roll;
  blocks[3][3] = flip2;
  return 0;
}

bool PlacedType(int type) {
  return type == 128 || type == kCdAlnTypeGear || type == kCdAlnTypeGear2 || type == 32768 || type == 65536;
}

}  // namespace

int CdAlignInpExtraGeom(JsObjHandle* h, int* list, double* blocks) {
  if (!blocks) return DbErrLog(kDbErrNullArg, "CdAlignInpExtraGeom");
  if (Check(h, "CdAlignInpExtraGeom") != 0) return 1;
  try {
    const JsCdAlign r = *Rec(h);
    double out[4][6];
    std::memcpy(out, r.extra, sizeof(out));
    const bool placed = PlacedType(r.type) && r.extraKept == 0;
    if (placed || r.type == kCdAlnTypeCalc || r.type == kCdAlnTypePath) {
      int use = -1;
      bool built = false;
      if (UseList(h, list, &use, &built) != 0) return 1;
      ListKeep keep(&use, built);
      if (placed) {
        const int second = r.cls1 == r.cls2 ? 2 : 1;
        JsMat3 m[2] = {JgIdentMat3, JgIdentMat3};
        if (InputPlacement(use, r.cls1, 1, &m[0]) != 0 || InputPlacement(use, r.cls2, second, &m[1]) != 0) return 1;
        for (int k = 0; k < 4; ++k) PlaceBlock(m[k / 2], out[k]);
      } else if (r.type == kCdAlnTypeCalc) {
        if (FromGeometry(r, use, out) != 0) return 1;
      } else if (FromPath(r, use, out) != 0) {
        return 1;
      }
    }
    std::memcpy(blocks, out, sizeof(out));
    return 0;
  } catch (...) {
    return DbErrCaught("CdAlignInpExtraGeom");
  }
}

// ---- names --------------------------------------------------------------

namespace {

struct TypeName {
  int type;  // alignment type
  int id;    // base-name id in the table of default object base names
};
constexpr TypeName kTypeNames[] = {
    {1, 155},    {2, 156},    {4, 157},     {8, 158},     {16, 159},    {32, 160},
    {64, 161},   {128, 162},  {256, 163},   {512, 208},   {1024, 210},  {2048, 209},
    {4096, 204}, {8192, 211}, {16384, 205}, {32768, 206}, {65536, 207},
};

int NameId(int type) {
  for (const TypeName& t : kTypeNames)
    if (t.type == type) return t.id;
  return -1;
}

// The number of the trailing decimal digits of the text, 0 without any;
// saturating at INT_MAX.
int TrailingNumber(const char* text) {
  const size_t len = std::strlen(text);
  size_t start = len;
  while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
  long long v = 0;
  for (size_t k = start; k < len; ++k) {
    v = v * 10 + (text[k] - '0');
    if (v > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(v);
}

}  // namespace

int CdAlignGetNameExt(JsObjHandle* h, JsObjHandle* part, char* buf, int size) {
  if (!buf || size < 1) return DbErrLog(kDbErrNullArg, "CdAlignGetNameExt");
  buf[0] = 0;
  if (Check(h, "CdAlignGetNameExt") != 0) return 1;
  try {
    const int id = NameId(Rec(h)->type);
    if (id < 0) return DbErrLog(kDbErrBadArg, "CdAlignGetNameExt: a type without a name");
    const char* base = JgCdObjName[id];
    int number = Rec(h)->nameNum;
    if (h->obj->revision < 8 && number >= kOldNumberLimit) number = 0;
    if (number <= 0) {
      number = 0;
      const int src = Rec(h)->nameSrc;
      if (src >= 1) {
        JsObjHandle s{src, nullptr, 0};
        JsOmName name{};
        if (CdObjGetName(&s, &name) == 0) number = TrailingNumber(OmNameGet(&name));
      } else if (part) {
        int counter = 0;
        char made[kCdPartObjNameMax] = {};
        if (CdPartObjName2(1, part, id, &counter, made) != 0) return 1;
        number = counter;
      }
      if (number > 0) {
        if (OmUpdHandle_Bin(BinOf(h), h) != 0 || Touch(h) != 0) return 1;
        Rec(h)->nameNum = number;
      }
    }
    if (number > 0) {
      std::snprintf(buf, static_cast<size_t>(size), "%s %d", base, number);
    } else {
      std::snprintf(buf, static_cast<size_t>(size), "%s", base);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdAlignGetNameExt");
  }
}

int CdAlnPickEntNameGet(int inputData, int cls, int n, char* buf) {
  if (!buf) return DbErrLog(kDbErrNullArg, "CdAlnPickEntNameGet");
  buf[0] = 0;
  try {
    // Walking the path switches bins: the target and active bin come back.
    TargetBinScope keep;
    JsPickPath path{};
    if (NthInpPath(inputData, cls, n, &path) != 0) return 1;
    if (n < 1 || path.count < 1) return 1;
    if (CdPickPathAct(path.count, path.ent) != 0) return 1;
    char partName[kCdAlnEntNameMax] = {};
    if (JgCdAlignCalls.partNameByPath && JgCdAlignCalls.partNameByPath(&path, partName) != 0) partName[0] = 0;
    const int last = path.ent[path.count - 1];
    JsObjHandle o{last, nullptr, 0};
    JsOmName name{};
    if (CdObjGetName(&o, &name) != 0) return 1;
    const bool comp = Bin() && OmBinObjClassIdx(Bin(), last) == kCdClsComp;
    if (!comp && partName[0]) {
      const std::string both = std::string(OmNameGet(&name)) + " @ " + partName;
      std::snprintf(buf, kCdAlnEntNameMax, "%s", both.c_str());
    } else {
      std::snprintf(buf, kCdAlnEntNameMax, "%s", OmNameGet(&name));
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdAlnPickEntNameGet");
  }
}
