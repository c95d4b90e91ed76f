// The symbol object: the plain fields of each kind carried between the
// symbol data record and the stored record, one way and the other.
#include <algorithm>
#include <cstring>

#include "access/CdPathAct.h"
#include "sheet/CdSymbolInt.h"

namespace Halvern::Tarvo::Db::Sheet::Sym {

namespace {

// Keeps the low eight bits: 256 is stored as 0 and -1 as 255.
uint8_t Byte(int32_t v) { return static_cast<uint8_t>(v); }
float F(double v) { return static_cast<float>(v); }
// Changes one bit and returns the others as they were, so calls can be nested to set several bits
// in turn, as PutWeld does.
uint8_t Bit(uint8_t flags, uint8_t bit, int32_t on) {
  return static_cast<uint8_t>(on ? (flags | bit) : (flags & ~bit));
}

// Copies the whole field width, not up to the end of the string, so both sources must have that
// many readable bytes. The last byte of each field is then forced to 0, which ends a name that
// fills its field.
void Fonts(JsCdSymbolRec& r, const char* name, const char* name2) {
  std::memcpy(r.fontName, name, sizeof(r.fontName));
  std::memcpy(r.fontName2, name2, sizeof(r.fontName2));
  r.fontName[sizeof(r.fontName) - 1] = 0;
  r.fontName2[sizeof(r.fontName2) - 1] = 0;
}

// Both anchor points when made, as many as the count when written.
void Anchors(JsCdSymbolRec& r, int count, const double (*pts)[2], bool create) {
  // A write with a count of 1 replaces p1 and leaves the p2 already stored; a count of 0 leaves
  // both. Counts above 2 still copy two points.
  if (create || count >= 1) std::memcpy(r.p1, pts[0], sizeof(r.p1));
  if (create || count >= 2) std::memcpy(r.p2, pts[1], sizeof(r.p2));
}

// Made: the colour and font number cut to their low byte; written: the
// whole colour and the font number left alone.
void Text(JsCdSymbolRec& r, int32_t colour, uint16_t fontNum, bool create) {
  // For example, a colour of 300 is stored as 44 when the symbol is made and as 300 when it is
  // written.
  r.colour = create ? (colour & 0xFF) : colour;
  if (create) r.fontNum = static_cast<uint16_t>(fontNum & 0xFF);
}

void PutSurF(const JsCdSymSurF& s, JsCdSymbolRec& r, bool create) {
  r.opt91 = Byte(s.symType);
  r.anchorCount = s.leaderCount;
  r.opt92 = Byte(s.layDir);
  r.opt97 = Byte(s.letterG);
  r.opt98 = Byte(s.option6);
  r.angle = F(s.angle);
  Anchors(r, s.leaderCount, s.leader, create);
  r.allAround = Byte(s.allAround);
  r.trmType = Byte(s.trmType);
  r.extLine = Byte(s.extLine);
  Fonts(r, s.fontName, s.fontName2);
  Text(r, s.textColor, s.fontNum, create);
  r.orient = Byte(s.orientation);
  r.bold = Byte(s.bold);
  r.underline = Byte(s.underline);
  // Goes through Bit because the same byte holds flags of other meanings, such as the common flag
  // that CdSymbolSet writes after this call.
  r.flags = Bit(r.flags, kCdSymbolFlagKind, s.bracket);
  r.fontType = s.fontType;
  r.size120 = F(s.trmSize);
  r.extSize = F(s.extSize);
  r.charHeight = F(s.charHeight);
  r.charAspect = F(s.charAspect);
  r.charSpace = F(s.charSpace);
  r.scale = F(s.scale);
  r.wire = s.line;
}

void PutWeld(const JsCdSymWeld& w, JsCdSymbolRec& r, bool create) {
  r.anchorCount = w.leaderCount;
  // Just the counts of the two point lists are stored here. SetKind replaces the arrays afterwards
  // and sets a count back to 0 when its array was lost.
  r.list1Count = w.jogCount;
  r.list2Count = w.arrowCount;
  Anchors(r, w.leaderCount, w.anchor, create);
  r.trmType = Byte(w.trmType);
  Fonts(r, w.fontName, w.fontName2);
  Text(r, w.textColor, w.fontNum, create);
  r.bold = Byte(w.bold);
  r.underline = Byte(w.underline);
  r.flags = Bit(Bit(r.flags, kCdSymbolFlagKind, w.flag17), kCdSymbolFlag25, w.flag25);
  r.fontType = w.fontType;
  r.size120 = F(w.trmSize);
  r.charHeight = F(w.charHeight);
  r.charAspect = F(w.charAspect);
  r.charSpace = F(w.charSpace);
  r.wire = w.line;
}

// Takes no create argument: a new bead and a written one store the same fields, and the colour of
// a new one is filled in at the end of PutFields.
void PutBead(const JsCdSymBead& b, JsCdSymbolRec& r) {
  r.opt91 = Byte(b.beadType);
  r.opt101 = Byte(b.partial);
  r.trmType = Byte(b.shape);
  r.value32 = b.position;
  // Two switches packed in one word: flip is bit 0 and reverse is bit 1, so both on gives 3. Any
  // nonzero input counts as on.
  r.value36 = (b.flip != 0 ? 1 : 0) | (b.reverse != 0 ? 2 : 0);
  r.size120 = F(b.size);
  r.size136 = F(b.length);
  r.size140 = F(b.pitch);
  r.angle = F(b.angle);
  r.wire = b.line;
}

void PutEndTt(const JsCdSymEndTt& e, JsCdSymbolRec& r) {
  r.value32 = e.corner;
  r.opt101 = Byte(e.sizeType);
  r.solid = Byte(e.solid);
  // Cut to its low 16 bits.
  r.value170 = static_cast<uint16_t>(e.flag);
  r.size120 = F(e.legs[0]);
  r.size136 = F(e.legs[1]);
  r.size140 = F(e.spare);
  std::memcpy(r.p1, e.refPoint, sizeof(r.p1));
  std::memcpy(r.p2, e.point2, sizeof(r.p2));
  r.wire = e.line;
}

}  // namespace

// kind selects which member of the union in d is read, so d must have been filled for that kind.
// CdSymbolSet passes the kind of the stored record. An unknown kind leaves the record as it was.
void PutFields(int kind, const JsCdSym& d, JsCdSymbolRec& r, bool create) {
  switch (kind) {
    case kCdSymBlock: {
      const JsCdSymBlock& b = d.u.block;
      r.members = b.group;
      r.size108 = b.xScale;
      r.size112 = b.yScale;
      r.angle = b.angle;
      std::memcpy(r.p1, b.pos, sizeof(r.p1));
      if (create) r.wire = JgCdWireAt;
      break;
    }
    // These two return instead of breaking out, because Text has already stored their own text
    // colour and the last line of this function would replace it with the wire colour.
    case kCdSymSurF: PutSurF(d.u.surF, r, create); return;
    case kCdSymWeld: PutWeld(d.u.weld, r, create); return;
    case kCdSymImage: {
      const JsCdSymImage& im = d.u.image;
      r.size108 = im.width;
      r.size112 = im.height;
      r.angle = im.angle;
      // Copies the raw bits with no numeric conversion; the upgrade of old records stores the bits
      // of a float in the same field.
      std::memcpy(&r.bits132, &im.value6, sizeof(r.bits132));
      std::memcpy(r.p1, im.corner1, sizeof(r.p1));
      std::memcpy(r.p2, im.corner2, sizeof(r.p2));
      r.value32 = im.value9;
      r.value36 = im.mirror;
      if (create) r.wire = JgCdWireAt;
      break;
    }
    case kCdSymQuad: {
      const JsCdSymQuad& q = d.u.quad;
      // CdSymbolDelReject reads the table's index back from members to decide whether the circle
      // may be deleted.
      r.members = q.table;
      r.size108 = r.size112 = q.radius;
      r.anchorCount = 1;
      std::memcpy(r.p1, q.centre, sizeof(r.p1));
      r.wire = q.line;
      break;
    }
    case kCdSymBead: PutBead(d.u.bead, r); break;
    case kCdSymEndTt: PutEndTt(d.u.endTt, r); break;
    default: return;
  }
  // Has to follow the switch, since each case that gets here on creation has set r.wire by then.
  if (create) r.colour = r.wire.color;  // the other kinds keep their wire colour
}

}  // namespace Halvern::Tarvo::Db::Sheet::Sym
