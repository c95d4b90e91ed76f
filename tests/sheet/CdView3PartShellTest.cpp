// The shell a drawing view shows: the cases that show none, and the sheet's
// part query that reads it.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "DbLogged.h"
#include "SheetTravFixture.h"
#include "common/DbMsg.h"
#include "drawview/CdV3ref.h"
#include "drawview/JsView3.h"
#include "sheet/CdSheetQuery.h"
#include "sheet/CdView3PartShell.h"

using namespace sheet_test;

namespace {

constexpr uint8_t kShowShells = 1;  // view flag byte bit 0

class PartShell : public SheetTravTest {
 protected:
  // A view reference to a part that is not loaded, in the given view's
  // directory; blank hides it.
  int Ref(int view, int32_t blank, uint8_t shell = 0) {
    const int c = Plain(), e = Plain();
    auto d = std::make_unique<JsV3refData>();
    *d = JsV3refData{};
    std::strcpy(d->file, "asm.jk3");
    std::strcpy(d->part, "Bracket");
    d->pathCount = 2;
    d->path[0] = c;
    d->path[1] = e;
    d->depth = 2;
    d->blank = blank;
    const JsWireAt wire{1, 1, 1, 0};
    int idx = -1;
    EXPECT_EQ(CdV3refCreate(d.get(), &wire, &idx), 0);
    JsObjHandle h = Handle(idx);
    static_cast<JsV3ref*>(h.obj->record)->owner = view;
    static_cast<JsV3ref*>(h.obj->record)->shell = shell;
    return idx;
  }
  int ShellView() {
    const int v = View(1);
    ViewRec(v)->flags = kShowShells;
    return v;
  }
};

// No view, an object of another class, a view that shows no shells, empty
// directories, hidden references and references to parts that cannot be
// found: no shell, for both flags, with no walk failing.
TEST_F(PartShell, NoShellIsShownWithoutAShownResolvableReference) {
  EXPECT_EQ(CdView3PartShellGet(0, 0), -1);
  EXPECT_EQ(CdView3PartShellGet(Plain(), 1), -1);
  const int noShells = View(1);
  ViewRec(noShells)->shellDir = Group(noShells, {Ref(noShells, 0, 1)});
  EXPECT_EQ(CdView3PartShellGet(noShells, 0), -1);
  const int empty = ShellView();
  ViewRec(empty)->shellDir = ViewRec(empty)->compDir = -1;
  for (int electrode : {0, 1}) EXPECT_EQ(CdView3PartShellGet(empty, electrode), -1);
  const int hidden = ShellView();
  ViewRec(hidden)->shellDir = Group(hidden, {Ref(hidden, 1, 1)});
  ViewRec(hidden)->compDir = Group(hidden, {Ref(hidden, 1)});
  for (int electrode : {0, 1}) EXPECT_EQ(CdView3PartShellGet(hidden, electrode), -1);
  const int unresolved = ShellView();
  ViewRec(unresolved)->shellDir = Group(unresolved, {Ref(unresolved, 0, 1), Ref(unresolved, 0, 1)});
  ViewRec(unresolved)->compDir = Group(unresolved, {Ref(unresolved, 0)});
  for (int electrode : {0, 1}) EXPECT_EQ(CdView3PartShellGet(unresolved, electrode), -1);
}

// The sheet's part query reads the shown shell itself (no missing-service
// report) before it reads the component, which here is no component.
TEST_F(PartShell, TheSheetsPartQueryAsksTheViewDirectly) {
  const int s = BareSheet();
  JsObjHandle sh = Handle(s);
  const int v = ShellView();
  ViewRec(v)->shellDir = Group(v, {Ref(v, 0, 1)});
  ViewRec(v)->comp = Plain();
  Sheet(s)->viewGrp = Group(s, {v});
  int part = 0, comp = 0, shell = 0;
  EXPECT_EQ(CdSheetInqPart(&sh, &part, &comp, &shell), 1);
  EXPECT_EQ(shell, -1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
}

}  // namespace
