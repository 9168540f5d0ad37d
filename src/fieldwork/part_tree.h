#pragma once

// What the nodes of a part's tree stand for, and how each shows: the same whether a node was just added by
// the user or the tree was built again from the part.

#include "fieldwork/part.h"
#include "forms/tree.h"

namespace talmira {

/// A node of a part's tree or of the catalogue beside it. A node of the part names its entry by the entry's
/// identity; a node of the catalogue carries what it offers.
struct PartSubject {
    enum Kind {
        Root,
        Plots,
        CostCentres,
        Lines,
        Materials,
        Machines,
        Tasks,
        Crews,
        Operators,
        Plot,       ///< `object` in the catalogue.
        CostCentre, ///< `code`.
        Line,       ///< `operation` in the catalogue.
        LinePlot,
        Task,
        Crew,     ///< `code` in the catalogue.
        Person,   ///< An operator of the part, or a member of a crew (`code`, and no `id`); `code` in the
                  ///< catalogue.
        Machine,  ///< `code` in the catalogue.
        Material, ///< `operation` holds the product.
        Lot,      ///< `object` the lot in the catalogue, `operation` its product.
        Stage,    ///< Of the catalogue: `operation` holds the stage code.
    };
    Kind kind = Root;
    EntryId id{}; ///< Of the part's entry.
    bool catalogue = false;
    qint64 object = 0;
    int code = 0;
    QString operation; ///< Or the product, or the stage.
    QString description;
    QString letter; ///< The kind of an object, or the type of an operation.
    int unit = 0;
    QString reference; ///< Of a lot.
    QString stage;     ///< Of a catalogue operation.
    bool operator==(const PartSubject&) const = default;
};

using PartNode = Tree<PartSubject>::Node;

/// "AZUFRADO - 14/03/2024"
QString rootText(const FieldPart& part);
/// The children of a node of the part's tree; the root for none. Each node's key is its entry's identity, or
/// its folder's name, so that it names the same node whenever the tree is built again.
std::vector<PartNode> partChildren(const FieldPart& part, const PartSubject* parent);
/// The part as it is viewed and printed: as its tree, with each crew's members and their hours under the
/// crew.
std::vector<PartNode> shownChildren(const FieldPart& part, const PartSubject* parent);

// The texts of the nodes.
QString lineText(const QString& description, Decimal quantity, int unit);
QString hoursText(const QString& name, Decimal hours);
QString materialText(const PartMaterial& material);
QString lotText(const MaterialLot& lot);

} // namespace talmira
