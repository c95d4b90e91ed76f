// Release of the ray-pick trees and their path list.
#include "pick/CdRayPick.h"

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"

namespace {
// Frees the record of every leaf, depth first, then the tree.
void FreeTree(JsHierBndVol** tree) {
  JsHierBndVol* node = *tree;
  while (node) {
    if (node->child) {
      node = node->child;
      continue;
    }
    JkMemFree(&node->data);
    node = JkHierBndVolNxt(node);
  }
  JkHierBndVolDel(tree);
}
}  // namespace

int CdRayPickFree(JsHierBndVol** faceTree, JsHierBndVol** edgeTree, JsListObj** paths) {
  if (!faceTree || !edgeTree || !paths) return DbErrLog(kDbErrNullArg, "CdRayPickFree");
  FreeTree(faceTree);
  FreeTree(edgeTree);
  JkListDel(paths);
  return 0;
}
