/*
 * Prints a node's edges, then its children's area indexes line by line.
 */
#include "AreaNode.h"

#include "diagnostics.h"

void AreaNode::print() {
  printEdges();
  diagText("Children:\n");
  for (const int child : children) diag("   %i\n", child);
}
