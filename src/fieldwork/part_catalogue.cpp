/*
 * Builds, one level at a time, the tree of things that can be put into a field part.
 * catalogueChildren looks at the kind of the parent entry and returns its children, read afresh
 * from the tables or, for the materials, taken from the part itself. Each entry pairs a subject,
 * which says what was chosen, with the text, icon and key of its node. A subject is also the
 * parent of the next call, so what a builder stores in it is all that the level below has to go
 * on: a stage's code leads to its operations, a material's product to its lots.
 */
#include "fieldwork/part_catalogue.h"
#include "cellar/programs.h"
#include "database/query.h"
#include "database/tables/cellar.h"
#include "database/tables/fieldwork.h"
#include "database/tables/operations.h"
#include "database/tables/specifications.h"
#include "database/tables/vineyard.h"
#include "runtime/text/numbers.h"

namespace talmira {

namespace {

using Kind = PartSubject::Kind;

// The builders below all start from this, so that each subject is marked as coming from the
// catalogue; the fields not named here keep their defaults.
PartSubject offered(Kind kind)
{
    return {.kind = kind, .catalogue = true};
}

std::vector<CatalogueEntry> folders()
{
    // The order here is the order of the folders. The text doubles as the key, so rewording a
    // folder also changes its key.
    const struct {
        Kind kind;
        const char* text;
        const char* icon;
        bool opened;
    } all[] = {{Kind::Plots, "Parcelas", "parcela", true},
               {Kind::CostCentres, "Centros de Costos", "proceso", false},
               {Kind::Lines, "Tratamientos", "herramientas", true},
               {Kind::Machines, "Máquinas", "maquina", false},
               {Kind::Materials, "Materias auxiliares", "materia", false},
               {Kind::Crews, "Cuadrillas", "faena", false},
               {Kind::Operators, "Operarios", "faena", false}};
    std::vector<CatalogueEntry> entries;
    // The operators are read as their folder is opened, so that it offers whoever was added until then.
    for (const auto& folder : all)
        entries.push_back({offered(folder.kind),
                           {.text = folder.text,
                            .icon = folder.icon,
                            .key = folder.text,
                            .opened = folder.opened,
                            .readWhenOpened = folder.kind == Kind::Operators}});
    return entries;
}

std::vector<CatalogueEntry> plots()
{
    std::vector<CatalogueEntry> entries;
    // A plot needs an object number above 0, since that number identifies it both in the subject
    // and in the key. Plots marked "S" in CuadBaja are left out.
    for (const Row& row : from(CUADROS)
                              .join(VITICU, VITICU.VitiNro == CUADROS.VitiNro)
                              .where(CUADROS.CuadBaja != "S" && CUADROS.ObjCod > 0)
                              .orderBy({CUADROS.VitiNro, CUADROS.CuadNro})
                              .all()) {
        PartSubject plot = offered(Kind::Plot);
        plot.object = row[CUADROS.ObjCod];
        plot.description = row[CUADROS.CuadDes];
        // The query reads plots only, so the letter is fixed: A is the kind that PartPlot gives a
        // plot, against G for a group.
        plot.letter = "A";
        entries.push_back(
            {plot,
             {.text = row[CUADROS.CuadDes].trimmed() + " (" + row[VITICU.VitiNom].trimmed() + ")",
              .icon = "parcela",
              .key = QString("parcela %1").arg(plot.object)}});
    }
    return entries;
}

std::vector<CatalogueEntry> costCentres()
{
    std::vector<CatalogueEntry> entries;
    for (const Row& row : from(CTROCOST).where(CTROCOST.CtrClas != "B").orderBy({CTROCOST.CtrCst}).all()) {
        PartSubject centre = offered(Kind::CostCentre);
        centre.code = row[CTROCOST.CtrCst];
        centre.description = row[CTROCOST.CtrDsc];
        entries.push_back({centre,
                           {.text = row[CTROCOST.CtrDsc] + " " + row[CTROCOST.CtrTess],
                            .icon = "proceso",
                            .key = QString("centro %1").arg(centre.code)}});
    }
    return entries;
}

std::vector<CatalogueEntry> stages(int specification)
{
    std::vector<CatalogueEntry> entries;
    // The left join keeps a stage of the specification whose code has no row in ETAPAS; a plain
    // join would hide it together with its operations.
    for (const Row& row : from(ESPETAP)
                              .leftJoin(ETAPAS, ETAPAS.EtapCod == ESPETAP.EtapCod)
                              .where(ESPETAP.SpecNro == specification)
                              .orderBy({ESPETAP.EtapOrden, ESPETAP.EtapCod})
                              .all()) {
        PartSubject stage = offered(Kind::Stage);
        stage.operation = row[ESPETAP.EtapCod];
        // Without a name the stage shows its code, so the node never depends on ETAPAS being
        // filled in.
        const QString name = row[ETAPAS.EtapNom].isEmpty() ? row[ESPETAP.EtapCod] : row[ETAPAS.EtapNom];
        entries.push_back({stage, {.text = name, .icon = "herramientas", .key = "etapa " + stage.operation}});
    }
    return entries;
}

std::vector<CatalogueEntry> operations(int specification, const QString& stageCode)
{
    std::vector<CatalogueEntry> entries;
    for (const Row& row : from(ESPOPER)
                              .join(OPERA, OPERA.OperCod == ESPOPER.SpecOper)
                              .where(ESPOPER.SpecNro == specification && ESPOPER.EtapCod == stageCode)
                              .orderBy({ESPOPER.specSeq, ESPOPER.SpecOper})
                              .all()) {
        PartSubject operation = offered(Kind::Line);
        operation.operation = row[OPERA.OperCod];
        operation.description = row[OPERA.OperDesc];
        operation.letter = row[OPERA.OperTipo];
        operation.unit = row[OPERA.OperMedCod];
        // The stage comes from the parent, as the operation's own record is not asked for it.
        operation.stage = stageCode;
        const QString type = operation.letter;
        // The key holds the stage as well as the operation, because one operation may belong to
        // several stages: 15 under stages P1 and P2 gives "operación P1 15" and "operación P2 15".
        // Samples (N) and analyses (A) get an icon of their own.
        entries.push_back({operation,
                           {.text = row[OPERA.OperDesc].trimmed(),
                            .icon = type == "N" || type == "A" ? "directo" : "herramientas",
                            .key = QString("operación %1 %2").arg(stageCode, operation.operation)}});
    }
    return entries;
}

std::vector<CatalogueEntry> machines()
{
    std::vector<CatalogueEntry> entries;
    for (const Row& row : from(MAQUINAS).orderBy({MAQUINAS.MqCod}).all()) {
        PartSubject machine = offered(Kind::Machine);
        machine.code = row[MAQUINAS.MqCod];
        machine.description = row[MAQUINAS.MqDsc];
        entries.push_back({machine,
                           {.text = row[MAQUINAS.MqDsc].trimmed(),
                            .icon = "maquina",
                            .key = QString("máquina %1").arg(machine.code)}});
    }
    return entries;
}

std::vector<CatalogueEntry> crews()
{
    std::vector<CatalogueEntry> entries;
    for (const Row& row : from(CUADRILL).where(CUADRILL.CdrClas != "B").orderBy({CUADRILL.CdrNro}).all()) {
        PartSubject crew = offered(Kind::Crew);
        crew.code = row[CUADRILL.CdrNro];
        crew.description = row[CUADRILL.CdrDsc];
        entries.push_back({crew,
                           {.text = row[CUADRILL.CdrDsc].trimmed(),
                            .icon = "faena",
                            .key = QString("cuadrilla %1").arg(crew.code)}});
    }
    return entries;
}

std::vector<CatalogueEntry> operators(QDate day)
{
    std::vector<CatalogueEntry> entries;
    // A contract that ends on the day itself still counts: for 10 March, an end on the 10th is
    // offered and one on the 9th is not. A null date stands for a contract without an end.
    for (const Row& row : from(PERSONAS)
                              .where(PERSONAS.PersFinCto >= day || PERSONAS.PersFinCto == QDate())
                              .orderBy({PERSONAS.PersApelli, PERSONAS.PersNombre})
                              .all()) {
        PartSubject person = offered(Kind::Person);
        person.code = row[PERSONAS.PersCod];
        // Same form as PartPerson::name, surname first, which also matches the sort order.
        person.description = row[PERSONAS.PersApelli].trimmed() + ", " + row[PERSONAS.PersNombre].trimmed();
        entries.push_back(
            {person,
             {.text = person.description, .icon = "faena", .key = QString("operario %1").arg(person.code)}});
    }
    return entries;
}

std::vector<CatalogueEntry> materials(const FieldPart& part)
{
    std::vector<CatalogueEntry> entries;
    for (const PartMaterial& material : part.materials) {
        // Lots are looked up by product, so a material without one would have nothing to open.
        if (material.product.isEmpty())
            continue;
        PartSubject offer = offered(Kind::Material);
        // The key is built from the entry's identity and not its product, so two materials of one
        // product stay apart, as "materia 4" and "materia 7". This relies on the part's entries
        // having been named; unnamed ones would all give 0.
        offer.id = material.id;
        offer.operation = material.product;
        entries.push_back({offer,
                           {.text = material.name.trimmed(),
                            .icon = "materia",
                            .key = QString("materia %1").arg(int(material.id)),
                            .readWhenOpened = true}}); // its lots as they stand when it is opened
    }
    return entries;
}

/// The lots of a material that are in a container, with what they hold.
std::vector<CatalogueEntry> lotsOf(const QString& product)
{
    std::vector<CatalogueEntry> entries;
    for (const Row& row : from(LOTES)
                              .join(LOTDEP, LOTDEP.LoteNro == LOTES.LoteNro)
                              .where(LOTES.ElabNro == product && LOTES.LoteCant > 0)
                              .orderBy({LOTES.LoteNro})
                              .all()) {
        PartSubject lot = offered(Kind::Lot);
        lot.object = row[LOTES.LoteNro];
        // For a lot, operation carries the product, as it does for its material.
        lot.operation = product;
        lot.unit = row[LOTES.LoteMed];
        lot.reference = placeName(row[LOTDEP.ObjCod]).left(15);
        // The number is filled in first and the two texts together in one call, so a percent sign
        // followed by a digit in a place name is not taken for a marker.
        entries.push_back({lot,
                           {.text = QString("Lote %1 %2 %3")
                                        .arg(lot.object)
                                        .arg(lot.reference, quantityText({row[LOTES.LoteCant], lot.unit})),
                            .icon = "materia",
                            .key = QString("lote %1").arg(lot.object)}});
    }
    return entries;
}

} // namespace

std::vector<CatalogueEntry> catalogueChildren(const FieldPart& part, int specification, QDate today,
                                              const PartSubject* parent)
{
    // Without a parent the answer is the root alone, already opened; its folders come from a
    // further call with the root as parent.
    if (!parent)
        return {
            {offered(Kind::Root), {.text = "Velbrun", .icon = "abrir", .key = "catálogo", .opened = true}}};
    switch (parent->kind) {
    case Kind::Root:
        return folders();
    case Kind::Plots:
        return plots();
    case Kind::CostCentres:
        return costCentres();
    case Kind::Lines:
        return stages(specification);
    case Kind::Stage:
        return operations(specification, parent->operation);
    case Kind::Machines:
        return machines();
    case Kind::Materials:
        return materials(part);
    // Only the product is passed on, so two materials of the same product list the same lots.
    case Kind::Material:
        return lotsOf(parent->operation);
    case Kind::Crews:
        return crews();
    // Contracts are judged on the day that the caller passes, not on the part's own date.
    case Kind::Operators:
        return operators(today);
    // Plots, cost centres, operations, machines, crews, people and lots are leaves. A new kind of
    // folder needs a case here besides its row in folders(), or it opens empty.
    default:
        return {};
    }
}

} // namespace talmira
