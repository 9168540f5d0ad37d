#pragma once

// What can go into a field part: the plots, cost centres, the treatments and tasks of a field specification
// by stage, machines, the part's materials with their lots, crews and the operators under contract.

#include "fieldwork/part_tree.h"

namespace talmira {

using CatalogueEntry = PartNode;

/// The children of a node of the catalogue, or its root for none.
std::vector<CatalogueEntry> catalogueChildren(const FieldPart& part, int specification, QDate today,
                                              const PartSubject* parent);

} // namespace talmira
