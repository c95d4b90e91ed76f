// The object variables of component objects (message 27): one table row per
// variable number with its field, its form and what a write does, and the
// variables that are computed or forwarded beside it.
#include "assembly/CdCompVar.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "access/CdObjHelp.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompRec.h"
#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"

namespace {

using R = JsCdComp;

// The forms of a variable's value.
enum Form : uint8_t {
  kByte,  // one byte (a uint8_t value)
  kWord,  // a 32-bit word (an int32_t value)
  kName,  // a name of the bin's name table (a text of kCdCompNameCap bytes)
};
// What a variable allows besides a read and a touching write.
enum Opt : uint8_t {
  kPlain = 0,
  kReadOnly = 1,  // read only: a write is not answered
  kNoTouch = 2,   // written without marking the component changed
  kDelOld = 4,    // the network of the old index is deleted first
};

struct Var {
  int number;     // the variable number
  size_t offset;  // the field's offset in the record
  Form form;      // its form
  uint8_t opt;    // Opt bits
};

#define OFF(f) offsetof(R, f)
constexpr Var kVars[] = {
    {14, OFF(relPath), kWord, kPlain},     {17, OFF(b201), kByte, kPlain},        {41, OFF(merged), kByte, kPlain},
    {44, OFF(b200), kByte, kPlain},        {46, OFF(b156), kByte, kPlain},        {48, OFF(i208), kWord, kNoTouch},
    {50, OFF(b204), kByte, kPlain},        {61, OFF(alignRoute), kByte, kPlain},  {78, OFF(eqDriven), kByte, kPlain},
    {81, OFF(suppressed), kByte, kPlain},  {89, OFF(eqDriven), kByte, kReadOnly}, {104, OFF(eqSupp), kByte, kPlain},
    {109, OFF(layer), kByte, kReadOnly},   {111, OFF(dep), kWord, kDelOld},       {113, OFF(kind), kByte, kPlain},
    {120, OFF(rtMat), kWord, kNoTouch},    {140, OFF(file), kName, kPlain},       {150, OFF(root), kName, kPlain},
    {159, OFF(b150), kByte, kPlain},       {171, OFF(b151), kByte, kNoTouch},     {180, OFF(subPart), kByte, kPlain},
    {222, OFF(asmFtr), kWord, kPlain},     {267, OFF(i224), kWord, kPlain},       {276, OFF(b217), kByte, kPlain},
    {280, OFF(unresolved), kByte, kPlain}, {285, OFF(reentry), kByte, kNoTouch},  {315, OFF(stamp), kWord, kNoTouch},
    {321, OFF(i228), kWord, kPlain},       {382, OFF(b219), kByte, kPlain},       {383, OFF(i248), kWord, kPlain},
};
#undef OFF

// The variables answered beside the table.
constexpr int kVarMatrix = 7;      // forwarded to the placement matrix object
constexpr int kVarDescript = 55;   // the description text
constexpr int kVarAlignAssy = 70;  // 1 when byte 158 is 255 (read only)
constexpr int kVarEqState = 75;    // the equation state (read only)
constexpr int kVarLevel = 199;     // field 212: its display level, else the whole value
constexpr int kVarLevelSet = 200;  // bits 8 to 15 of 212 (write only, no touch)
constexpr int kVarLevelLow = 308;  // the low byte of 212 (read only)
constexpr uint8_t kAlignThroughAssy = 255;

const Var* Find(int number) {
  for (const Var& v : kVars)
    if (v.number == number) return &v;
  return nullptr;
}

uint8_t* At(JsObjHandle* h, size_t offset) { return static_cast<uint8_t*>(h->obj->record) + offset; }
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
JsObjBin* Bin(JsObjHandle* h) { return CdCompBinOf(h); }

// Not answered: the request's number is zeroed.
int Unanswered(int32_t* code) {
  *code = 0;
  return 0;
}

int ReadRow(JsObjHandle* h, const Var& v, void* value) {
  switch (v.form) {
    case kByte: *static_cast<uint8_t*>(value) = *At(h, v.offset); return 0;
    case kWord: std::memcpy(value, At(h, v.offset), sizeof(int32_t)); return 0;
    case kName: {
      auto* name = reinterpret_cast<JsOmName*>(At(h, v.offset));
      OmNameUpdate(Bin(h), name);
      std::snprintf(static_cast<char*>(value), kCdCompNameCap, "%s", OmNameGet(name));
      return 0;
    }
  }
  return 0;
}

int WriteRow(JsObjHandle* h, const Var& v, const void* value) {
  if (v.form == kName) {
    char text[kCdCompNameCap];
    std::snprintf(text, sizeof(text), "%s", static_cast<const char*>(value));
    auto* name = reinterpret_cast<JsOmName*>(At(h, v.offset));
    OmNameUpdate(Bin(h), name);
    if (std::strcmp(OmNameGet(name), text) == 0) return 0;
    if (CdCompTouch(h) != 0) return 1;
    return OmNameModify(JgOm, Bin(h), reinterpret_cast<JsOmName*>(At(h, v.offset)), text) != 0 ? 1 : 0;
  }
  const size_t width = v.form == kByte ? 1 : sizeof(int32_t);
  uint8_t wanted[sizeof(int32_t)] = {};
  std::memcpy(wanted, value, width);
  if (std::memcmp(At(h, v.offset), wanted, width) == 0) return 0;
  if (!(v.opt & kNoTouch) && CdCompTouch(h) != 0) return 1;
  if (v.opt & kDelOld) {
    int32_t old = 0;
    std::memcpy(&old, At(h, v.offset), sizeof(old));
    if (old >= 1 && OmDocNetDelIdx(JgOm, Bin(h), old, 0) != 0) return 1;
    if (OmUpdHandle_Bin(Bin(h), h) != 0) return 1;
  }
  std::memcpy(At(h, v.offset), wanted, width);
  return 0;
}

int EqState(const R& r) {
  if (r.eqSupp) return 1;
  if (r.asmFtr < 1 && !r.eqDriven) return 0;
  return r.alignRoute == 0 || r.merged ? 1 : 0;
}

}  // namespace

int CdCompVarMsg(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdComp method 27");
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdComp method 27");
  const bool read = *code < 0;
  const int number = read ? -*code : *code;
  if (number == 0) return 0;
  if (!value) return DbErrLog(kDbErrNullArg, "CdComp method 27");
  if (const Var* v = Find(number)) {
    if (read) return ReadRow(h, *v, value);
    if (v->opt & kReadOnly) return Unanswered(code);
    return WriteRow(h, *v, value);
  }
  R* r = Rec(h);
  switch (number) {
    case kVarMatrix:
      // The matrix object answers the same request.
      return r->mat >= 1 ? OmDocObjMsgIdx(JgOm, Bin(h), r->mat, msg) : Unanswered(code);
    case kVarDescript: {
      if (read) {
        const int st = CdDescriptGet(h, static_cast<char*>(value));
        return st == kCdDescriptNone ? 0 : st;
      }
      return CdDescriptSet(h, static_cast<const char*>(value));
    }
    case kVarAlignAssy:
      if (!read) return Unanswered(code);
      *static_cast<int32_t*>(value) = r->alignRoute == kAlignThroughAssy ? 1 : 0;
      return 0;
    case kVarEqState:
      if (!read) return Unanswered(code);
      *static_cast<int32_t*>(value) = EqState(*r);
      return 0;
    case kVarLevel: {
      if (read) {
        const int32_t display = (r->level >> 8) & 0xFF;
        *static_cast<int32_t*>(value) = display != 0 ? display : r->level;
        return 0;
      }
      int32_t v = 0;
      std::memcpy(&v, value, sizeof(v));
      if (r->level == v) return 0;
      if (CdCompTouch(h) != 0) return 1;
      Rec(h)->level = v;
      return 0;
    }
    case kVarLevelSet: {
      if (read) return Unanswered(code);
      int32_t v = 0;
      std::memcpy(&v, value, sizeof(v));
      r->level = static_cast<int32_t>((static_cast<uint32_t>(v) << 8) + (static_cast<uint32_t>(r->level) & 0xFFu));
      return 0;
    }
    case kVarLevelLow:
      if (!read) return Unanswered(code);
      *static_cast<int32_t*>(value) = r->level & 0xFF;
      return 0;
    default: return Unanswered(code);
  }
}
