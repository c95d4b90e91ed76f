// The loop tree update of a face (LoopTreeUpdt.h): a working tree of nodes
// read from the loop links, edited, written back and freed.
#include "sew/LoopTreeUpdt.h"

#include <new>
#include <set>
#include <utility>
#include <vector>

#include "edit/EntDel.h"
#include "edit/LoopDirs.h"
#include "edit/LoopTreeMrg.h"
#include "table/TopoErr.h"

namespace {

constexpr int kRemove = -1;  // node state: the loop leaves the tree

struct JsLpTreeNode {
  int loop = -1;                 // loop index
  int state = 0;                 // kRemove when the loop is to be removed
  JsLoop* rec = nullptr;         // the loop's record
  JsLpTreeNode* next = nullptr;  // next node of the same level
  JsLpTreeNode* in = nullptr;    // first node of the level inside
};

JsLoop* LoopRec(JsApplTopTable* tt, int loop) {
  JsLoop* lp = nullptr;
  if (loop < 0 || loop >= JkTtCount(tt->tbl_loop) || JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return nullptr;
  return lp;
}

int LpNodeMk(JsApplTopTable* tt, int loop, JsLpTreeNode** node) {
  *node = nullptr;
  JsLoop* lp = LoopRec(tt, loop);
  if (!lp) return 1;
  JsLpTreeNode* n = new (std::nothrow) JsLpTreeNode;
  if (!n) return 1;
  n->loop = loop;
  n->rec = lp;
  *node = n;
  return 0;
}

// Frees a node with its next chain and inner levels, without recursion.
void LpTreeFree(JsLpTreeNode* node) {
  std::vector<JsLpTreeNode*> todo;
  if (node) todo.push_back(node);
  while (!todo.empty()) {
    JsLpTreeNode* n = todo.back();
    todo.pop_back();
    if (n->next) todo.push_back(n->next);
    if (n->in) todo.push_back(n->in);
    delete n;
  }
}

// Builds the nodes below node from the links of the loop records, with a
// work list rather than recursion; a loop met twice (cyclic or shared
// links) fails with 1, so the walk ends after at most the table's loops.
int LpTreeBuild(JsApplTopTable* tt, JsLpTreeNode* node) {
  std::set<int> seen{node->loop};
  std::vector<JsLpTreeNode*> todo{node};
  while (!todo.empty()) {
    JsLpTreeNode* n = todo.back();
    todo.pop_back();
    const int links[2] = {n->rec->lp_in, n->rec->lp_nxt};
    JsLpTreeNode** slots[2] = {&n->in, &n->next};
    for (int k = 0; k < 2; ++k) {
      if (links[k] < 0) continue;
      if (!seen.insert(links[k]).second) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLpTreeUpdt: a loop linked twice");
      if (int st = LpNodeMk(tt, links[k], slots[k])) return st;
      todo.push_back(*slots[k]);
    }
  }
  return 0;
}

// Takes the marked node out of its slot: its inner loops move up to its
// level, after the last of its next chain.
void LpTreeSplice(JsLpTreeNode** slot) {
  JsLpTreeNode* n = *slot;
  if (!n->in) {
    *slot = n->next;
  } else if (!n->next) {
    *slot = n->in;
  } else {
    JsLpTreeNode* last = n->next;
    while (last->next) last = last->next;
    last->next = n->in;
    *slot = n->next;
  }
  n->next = n->in = nullptr;
  delete n;
}

// Marks and deletes the listed loops of the subtree of node, depth first;
// each listed loop matches once (its entry is swapped out of the first
// *count entries).
int LpTreeRmLps(JsApplTopTable* tt, int* count, std::vector<int>& loops, JsLpTreeNode* node) {
  for (int i = 0; i < *count; ++i) {
    if (loops[i] != node->loop) continue;
    node->state = kRemove;
    std::swap(loops[i], loops[*count - 1]);
    --*count;
    break;
  }
  if (node->state == kRemove) {
    JsLoop* lp = node->rec;
    if (int st = JkLpDel(tt, node->loop, &lp, 1)) return st;
  }
  if (node->in) {
    if (int st = LpTreeRmLps(tt, count, loops, node->in)) return st;
    if (node->in->state == kRemove) LpTreeSplice(&node->in);
  }
  if (node->next) {
    if (int st = LpTreeRmLps(tt, count, loops, node->next)) return st;
    if (node->next->state == kRemove) LpTreeSplice(&node->next);
  }
  return 0;
}

int LpTreeRmLst(JsApplTopTable* tt, int count, const int* loops, JsLpTreeNode** root) {
  std::vector<int> left(loops, loops + count);
  if (int st = LpTreeRmLps(tt, &count, left, *root)) return st;
  if ((*root)->state == kRemove) LpTreeSplice(root);
  return 0;
}

// Inserts node m at the level of slot: into the first node of the level
// that holds it, else at the level's head with the level's nodes inside it
// moved below it.
int LpTreeInsert(JsApplTopTable* tt, JsLpTreeNode* m, JsLpTreeNode** slot) {
  while (*slot) {
    JsLpTreeNode* holder = nullptr;
    for (JsLpTreeNode* n = *slot; n; n = n->next) {
      int res = -1;
      if (int st = JkLpInLpPtChk(tt, n->loop, m->loop, &res)) return st;
      if (res == 1) {
        holder = n;
        break;
      }
    }
    if (!holder) break;
    slot = &holder->in;
  }
  // Every nesting test first, so that a failing one leaves the level whole.
  std::vector<std::pair<JsLpTreeNode*, bool>> level;
  for (JsLpTreeNode* n = *slot; n; n = n->next) {
    int res = -1;
    if (int st = JkLpInLpPtChk(tt, m->loop, n->loop, &res)) return st;
    level.push_back({n, res == 1});
  }
  JsLpTreeNode* moved = m->in;
  JsLpTreeNode* staying = nullptr;
  for (auto [n, inside] : level) {
    JsLpTreeNode*& group = inside ? moved : staying;
    n->next = group;
    group = n;
  }
  m->next = staying;
  m->in = moved;
  *slot = m;
  return 0;
}

int LpTreeAddLps(JsApplTopTable* tt, int count, const int* loops, JsLpTreeNode** root) {
  for (int i = 0; i < count; ++i) {
    JsLpTreeNode* m = nullptr;
    if (int st = LpNodeMk(tt, loops[i], &m)) return st;
    if (int st = LpTreeInsert(tt, m, root)) {
      delete m;
      return st;
    }
  }
  return 0;
}

// Writes the links of every node (next chain, then inner level, then the
// node itself) with a work list rather than recursion.
int LpTreeWrite(JsApplTopTable* tt, JsLpTreeNode* node) {
  std::vector<std::pair<JsLpTreeNode*, bool>> todo{{node, false}};
  while (!todo.empty()) {
    auto [n, expanded] = todo.back();
    todo.pop_back();
    if (!expanded) {
      todo.push_back({n, true});
      if (n->in) todo.push_back({n->in, false});
      if (n->next) todo.push_back({n->next, false});
      continue;
    }
    JsLoop* lp = LoopRec(tt, n->loop);
    if (!lp) return 1;
    const int nxt = n->next ? n->next->loop : -1;
    const int in = n->in ? n->in->loop : -1;
    bool changed = false;
    if (lp->lp_nxt != nxt) {
      lp->lp_nxt = nxt;
      changed = true;
    }
    if (lp->lp_in != in) {
      lp->lp_in = in;
      changed = true;
    }
    if (changed) JkTtTouch(lp);
  }
  return 0;
}

}  // namespace

int JkLpTreeUpdt(JsApplTopTable* tt, int root, int nAdd, const int* add, int nRm, const int* rm, int* outRoot) {
  const char* op = "JkLpTreeUpdt";
  if (!tt || !outRoot) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *outRoot = -1;
  if ((nAdd > 0 && !add) || (nRm > 0 && !rm)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsLpTreeNode* tree = nullptr;
  int st = LpNodeMk(tt, root, &tree);
  if (st == 0) st = LpTreeBuild(tt, tree);
  if (st == 0 && nRm > 0) st = LpTreeRmLst(tt, nRm, rm, &tree);
  if (st == 0 && nAdd > 0) st = LpTreeAddLps(tt, nAdd, add, &tree);
  if (st == 0 && tree) st = LpTreeWrite(tt, tree);
  if (st == 0 && tree) st = JkLoopSetLpDirs(tt, tree->loop, 0);
  if (st == 0 && tree) *outRoot = tree->loop;
  LpTreeFree(tree);
  return st;
}
