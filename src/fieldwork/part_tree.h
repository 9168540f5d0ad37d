#pragma once

// What the nodes of a part's tree stand for, and how each shows: the same whether a node was just added by
// the user or the tree was built again from the part.

#include "fieldwork/part.h"
#include "forms/tree.h"

namespace talmira {

/// A node of a part's tree or of the catalogue beside it. Items carry the place of their entry in the part's
/// lists, or the catalogue's values.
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
        Plot,       ///< `index` into the part's plots; `object` in the catalogue.
        CostCentre, ///< `code`.
        Line,       ///< `index` into the lines; `operation` in the catalogue.
        LinePlot,   ///< `index` of the line, `inner` of the plot.
        Task,       ///< `index`.
        Crew,       ///< `index`; `code` in the catalogue.
        Person,     ///< `index` into the operators; `code` in the catalogue.
        Machine,    ///< `index`; `code` in the catalogue.
        Material,   ///< `index`; `product` in the catalogue.
        Lot,        ///< `index` of the material, `inner` of the lot; `object` the lot in the catalogue.
        Stage,      ///< Of the catalogue: `operation` holds the stage code.
    };
    Kind kind = Root;
    int index = -1;
    int inner = -1;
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
/// The children of a node of the part's tree, removed entries left out; the root for none.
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
