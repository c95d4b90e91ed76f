#pragma once
// A guard that gives a topology table back as it was when an operation made
// of many steps fails half-way: it copies every list of the table first and,
// on a rollback, puts the lists back and frees what the operation made.
#include <vector>

#include "DbApi.h"

#include "table/TopTable.h"

// Begin copies the record lists of the table and the lists their records own
// (face lists, pre-edge lists, pre-image lists, vertex edge lists): a cost in
// time and memory of the order of the table, so it guards operations whose
// own work is of that order (copies and explodes of shells and faces).
// Rollback restores every list as it was at Begin and frees what the
// operation made since: records' nested lists, labels, attribute rings,
// display representations, owned application data and geometry records that
// no record of the table held at Begin. What the operation changed in place
// inside blocks the table held at Begin (a curve rewritten, an attribute
// ring edited) is not given back: such operations keep their own order of
// steps. The destructor without Rollback keeps the table as the operation
// left it. The table's face cross-reference table is not guarded. Rollback
// allocates nothing it cannot do without: when its bookkeeping cannot be
// made, what the operation made is left unfreed rather than freed twice.
class TARVO_DB_API JkTopTabTxn {
 public:
  explicit JkTopTabTxn(JsApplTopTable* tt) : tt_(tt) {}
  JkTopTabTxn(const JkTopTabTxn&) = delete;
  JkTopTabTxn& operator=(const JkTopTabTxn&) = delete;
  ~JkTopTabTxn();
  // 0, or 1 when the copies cannot be made (the table untouched); 0 for a
  // null table, whose guard does nothing.
  int Begin();
  // The table as it was at Begin; the guard is spent.
  void Rollback();

  // A list the table held at Begin and its copy; parent names the record
  // that owns a nested list ({kind, index}; kind -1 for a list of the table).
  struct Saved {
    JsListObj* orig;
    JsListObj* copy;
    int kind;
    int index;
  };

 private:
  void Drop();
  JsApplTopTable* tt_;
  std::vector<Saved> top_;     // the table's own lists, in field order
  std::vector<Saved> nested_;  // the lists the records own
  std::vector<void*> held_;    // every block a record held at Begin, sorted
  bool begun_ = false;
};
