#include "database/query.h"
#include "database/tables/products.h"
#include "fieldwork/part_catalogue.h"
#include "fieldwork/part_dialogs.h"
#include "products/programs.h"
#include "runtime/errors/errors.h"
#include "runtime/text/numbers.h"

#include <QElapsedTimer>

namespace talmira {

namespace {

using Kind = PartSubject::Kind;

const QString caption = "Velbrun de campo";
const QString program = "WvelbrunCampo";

QString dosePrompt(const PartLine& line)
{
    return "Indique dosis / cantidad de " + line.description.trimmed() + ".";
}

QString plotDosePrompt(const PartLine& line, const QString& plot)
{
    return QString("Indique dosis de %1 para %2.").arg(line.description.trimmed(), plot.trimmed());
}

/// The unit chosen goes with the dose, or the part would show the new dose in the unit it had before.
bool askDose(const QString& prompt, Decimal& dose, int& unit)
{
    Quantity answer{0, unit};
    if (!waskcantidad(prompt, AskedQuantity::Dose, answer))
        return false;
    dose = answer.amount;
    unit = answer.unit;
    return true;
}

/// The field part editor: the catalogue and, beside it, the part, as two trees. What is taken from the
/// catalogue is dropped on the part or double-clicked; the part's nodes are edited by a double click, and
/// edited or removed from the menu, which acts on the node last right-clicked or else the one selected.
class PartEditor : public Tree<PartSubject> {
public:
    PartEditor(int specification, int number);
    /// False when the part may not be edited here; the user has been told why.
    bool opened() const { return m_opened; }

private:
    std::vector<PartNode> childrenOf(const PartSubject* parent);
    void doubleClicked(const PartSubject& subject);
    void dropped(const PartSubject* target, const QString& text);
    void take(const PartSubject& offer, const PartSubject* target);
    void edit(const PartSubject& subject);
    void remove(const PartSubject& subject);
    const PartSubject* acted() const;
    void changed()
    {
        m_rightClicked.reset(); // its place in the lists may mean something else now
        rebuild();
    }
    void refreshAll();

    // Adding, changing and removing the part's contents.
    void addPlot(const PartSubject& offer);
    void addLinePlot(int line, const PartSubject& offer);
    void addOperation(const PartSubject& offer);
    void addTask(const QString& operation, const QString& description);
    void addPerson(const PartSubject& offer);
    void addCrew(const PartSubject& offer);
    void addMachine(const PartSubject& offer);
    void addLot(const PartSubject& offer);
    void editHeader();
    void askHours(const std::vector<PartPerson>& people);
    void changeMaterial();
    void calculate(int line);
    void calculateAll();

    // Storing.
    bool store(SaveAction action);
    std::optional<SaveCheckEnd> checkAndStore(bool withCancel);
    void saveDraft();
    void saveFulfilled();
    void startAnother();
    void startNewPart();
    void closing();

    FieldPart m_part;
    std::vector<LineConsumption> m_consumed;
    std::vector<PartSubject> m_offers; ///< What each catalogue node carries when dragged, by its key.
    std::optional<PartSubject> m_rightClicked;
    std::optional<PartSubject> m_lastOffer;
    int m_specification = 0;
    int m_locked = 0; ///< The part locked at opening, released at closing whatever became of it.
    QDate m_today = talmira::today();
    bool m_settled = false;
    bool m_opened = false;
};

PartEditor::PartEditor(int specification, int number)
    : Tree({.name = program, .title = caption, .helpTopic = 262814, .dialogWord = "Diálogo"},
           [this](const PartSubject* parent) { return childrenOf(parent); }),
      m_specification(specification)
{
    sideBySide(2);
    if (m_specification == 0) {
        QDate unused;
        pgetprfcampo(m_specification, unused);
    }
    if (number) {
        const LockOutcome lock = lockPart(number);
        if (lock.kind == LockOutcome::NotADraft) {
            warn("La Orden fue modificada");
            return;
        }
        if (lock.kind == LockOutcome::Held) {
            if (!talmira::ask(
                    QString("El parte de trabajo está abierto en %1. Si ese puesto ya no lo usa, puede "
                            "liberarlo. ¿Desea liberarlo y abrirlo aquí?")
                        .arg(holderText(lock.holder)),
                    caption))
                return;
            breakPartLock(number);
        }
        m_locked = number;
        const auto stored = pcargavelbruncamp({number});
        if (!stored) {
            unlockPart(number);
            warn("La Orden fue modificada");
            return;
        }
        m_part = *stored;
        // The stored quantities hold what the lines worked out already; a recalculation adds only what
        // changed.
        m_consumed = consumptionOf(m_part);
    } else {
        startNewPart();
    }
    m_opened = true;

    dragKeys();
    onDoubleClick([this](const PartSubject& subject) { doubleClicked(subject); });
    // Enter does to the node selected what a double click does, so that a part is made from the keyboard too.
    action("Tomar").key("Return").does([this] {
        if (const PartSubject* subject = selection())
            doubleClicked(*subject);
    });
    onSelect([this](const PartSubject& subject) {
        if (subject.catalogue)
            m_lastOffer = subject;
        m_rightClicked.reset();
    });
    onRightClick([this](const PartSubject& subject) {
        if (!subject.catalogue)
            m_rightClicked = subject;
    });
    onDrop([this](const PartSubject* target, const QString& text) { dropped(target, text); });
    statusWith(
        [](const PartSubject& subject) { return subject.catalogue ? QString() : subject.description; });

    // The menu bar of the editor. Nothing else stores a draft.
    action("Id_borrador", [this] { saveDraft(); })
        .entry("Guardar borrador")
        .button("documentos.bmp", "Guardar como borrador");
    action("Id_cumplido", [this] { saveFulfilled(); })
        .entry("Guardar cumplido")
        .button("cumplir.bmp", "Guardar como cumplido");
    action("Id_nuevo_parte", [this] { startAnother(); })
        .entry("Nuevo parte")
        .button("agregar.bmp", "Nuevo parte");
    action("Id_cambiar", [this] { changeMaterial(); }).entry("Cambiar materia auxiliar");
    // The menu at the pointer of a node of the part.
    action("Editar").emphasised().does([this] {
        if (const PartSubject* subject = acted())
            edit(*subject);
    });
    action("Eliminar").does([this] {
        if (const PartSubject* subject = acted()) {
            remove(*subject);
            refreshAll();
        }
    });
    // The hours of crews and operators are what editing them changes.
    for (const char* hours : {"Horas de la cuadrilla", "Horas del operario"}) {
        action(hours).emphasised().does([this] {
            if (const PartSubject* subject = acted())
                edit(*subject);
        });
    }
    offerOnRightClick([](const PartSubject& node) -> QStringList {
        if (node.catalogue)
            return {};
        switch (node.kind) {
        case PartSubject::Crew:
            return {"Horas de la cuadrilla", {}, "Eliminar"};
        case PartSubject::Person:
            return {"Horas del operario", {}, "Eliminar"};
        case PartSubject::Line:
        case PartSubject::LinePlot:
        case PartSubject::Machine:
        case PartSubject::Lot:
            return {"Editar", {}, "Eliminar"};
        case PartSubject::Root:
            return {"Editar"};
        case PartSubject::Plot:
        case PartSubject::Task:
            return {"Eliminar"};
        default:
            return {};
        }
    });
    action(Actions::refresh).does([this] { refreshAll(); });
    action("Id_renovar", [this] { refreshAll(); }).entry({});
    action("Form_exit", [this] { close(); }).entry("Salir");
    onClose([this] { closing(); });
}

std::vector<PartNode> PartEditor::childrenOf(const PartSubject* parent)
{
    if (!parent) {
        m_offers.clear();
        std::vector<PartNode> roots = catalogueChildren(m_part, m_specification, m_today, nullptr);
        for (PartNode& root : partChildren(m_part, nullptr)) {
            root.look.tree = 1; // the part stands beside the catalogue
            roots.push_back(std::move(root));
        }
        return roots;
    }
    if (!parent->catalogue)
        return partChildren(m_part, parent);
    std::vector<PartNode> offers = catalogueChildren(m_part, m_specification, m_today, parent);
    for (PartNode& offer : offers) {
        offer.look.key = QString("c%1").arg(m_offers.size());
        m_offers.push_back(offer.subject);
    }
    return offers;
}

const PartSubject* PartEditor::acted() const
{
    if (m_rightClicked)
        return &*m_rightClicked;
    const PartSubject* selected = selection();
    return selected && !selected->catalogue ? selected : nullptr;
}

void PartEditor::doubleClicked(const PartSubject& subject)
{
    if (subject.catalogue) {
        m_lastOffer = subject;
        take(subject, nullptr);
    } else {
        edit(subject);
    }
}

void PartEditor::dropped(const PartSubject* target, const QString& text)
{
    if (target && target->catalogue)
        return;
    static const PartSubject wholePart{.kind = Kind::Root};
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int place = line.trimmed().mid(1).toInt(&isNumber);
        if (line.trimmed().startsWith(u'c') && isNumber && place >= 0 && place < int(m_offers.size()))
            take(m_offers.at(place), target ? target : &wholePart);
    }
}

/// What a node of the catalogue becomes in the part, by the kind of the part's node that it reaches; a double
/// click reaches the part as a whole.
void PartEditor::take(const PartSubject& offer, const PartSubject* target)
{
    const Kind at = target && !target->catalogue ? target->kind : Kind::Root;
    const bool byClick = !target;
    const auto reaches = [&](std::initializer_list<Kind> kinds) {
        return byClick || std::ranges::find(kinds, at) != kinds.end();
    };
    switch (offer.kind) {
    case Kind::Plot:
        if (!byClick && at == Kind::Line)
            addLinePlot(target->index, offer);
        else if (reaches({Kind::Root, Kind::Plots}))
            addPlot(offer);
        break;
    case Kind::Line:
        if (!byClick && at == Kind::Tasks)
            addTask(offer.operation, offer.description);
        else if (reaches({Kind::Root, Kind::Lines}))
            addOperation(offer);
        break;
    case Kind::Person:
        if (reaches({Kind::Root, Kind::Operators}))
            addPerson(offer);
        break;
    case Kind::Crew:
        if (reaches({Kind::Root, Kind::Crews}))
            addCrew(offer);
        break;
    case Kind::Machine:
        if (reaches({Kind::Root, Kind::Machines}))
            addMachine(offer);
        break;
    case Kind::CostCentre:
        if (reaches({Kind::Root, Kind::CostCentres, Kind::CostCentre}))
            m_part.costCentre = offer.code;
        break;
    case Kind::Lot:
        if (byClick)
            addLot(offer);
        break;
    default:
        return;
    }
    changed();
}

void PartEditor::addPlot(const PartSubject& offer)
{
    if (std::ranges::any_of(
            m_part.plots, [&](const PartPlot& plot) { return !plot.removed && plot.object == offer.object; }))
        return;
    m_part.plots.push_back({offer.object, offer.description, offer.letter});
    calculateAll();
}

void PartEditor::addLinePlot(int index, const PartSubject& offer)
{
    PartLine& line = m_part.lines.at(index);
    if (std::ranges::any_of(line.plots, [&](const LinePlot& plot) {
            return !plot.plot.removed && plot.plot.object == offer.object;
        }))
        return;
    LinePlot plot{{offer.object, offer.description, offer.letter}, 0, line.unit};
    if (line.type == "R" && !askDose(plotDosePrompt(line, offer.description), plot.dose, plot.unit))
        return;
    line.plots.push_back(plot);
    calculate(index);
}

void PartEditor::addOperation(const PartSubject& offer)
{
    if (std::ranges::any_of(m_part.lines, [&](const PartLine& line) {
            return !line.removed && line.operation == offer.operation;
        }))
        return;
    if (m_part.type == "P" && liveLines(m_part) > 0) {
        warn("En partes de trabajo solo puede indicarse un tratamiento/faena a la vez.");
        return;
    }
    PartLine line{.operation = offer.operation,
                  .description = offer.description,
                  .type = offer.letter,
                  .unit = offer.unit,
                  .stage = offer.stage};
    // A treatment asks its dose, a sample or an analysis how many; a task asks nothing.
    if (offer.letter == "R" && !askDose(dosePrompt(line), line.quantity, line.unit))
        return;
    if ((offer.letter == "N" || offer.letter == "A")
        && !askDose("Indique la cantidad de " + line.description.trimmed() + ".", line.quantity, line.unit))
        return;
    m_part.lines.push_back(line);
    addTask(offer.operation, offer.description);
    calculate(int(m_part.lines.size()) - 1);
}

void PartEditor::addTask(const QString& operation, const QString& description)
{
    if (std::ranges::find(m_part.tasks, operation, &PartTask::operation) == m_part.tasks.end())
        m_part.tasks.push_back({operation, description});
}

void PartEditor::askHours(const std::vector<PartPerson>& people)
{
    waskpershoras(people, m_part.tasks, m_part.hours);
}

void PartEditor::addPerson(const PartSubject& offer)
{
    if (std::ranges::any_of(m_part.operators, [&](const PartPerson& person) {
            return !person.removed && person.code == offer.code;
        }))
        return;
    m_part.operators.push_back({offer.code, offer.description});
    if (!m_part.tasks.empty())
        askHours(m_part.operators);
}

void PartEditor::addCrew(const PartSubject& offer)
{
    if (std::ranges::any_of(m_part.crews,
                            [&](const PartCrew& crew) { return !crew.removed && crew.number == offer.code; }))
        return;
    m_part.crews.push_back({offer.code, offer.description, pgetoperarios(offer.code, m_part.date)});
    if (!m_part.tasks.empty() && !m_part.crews.back().members.empty())
        askHours(m_part.crews.back().members);
}

void PartEditor::addMachine(const PartSubject& offer)
{
    if (std::ranges::any_of(m_part.machines, [&](const PartMachine& machine) {
            return !machine.removed && machine.code == offer.code;
        }))
        return;
    Quantity hours;
    if (waskcantidad("Indique cantidad de horas de " + offer.description.trimmed() + ".",
                     AskedQuantity::Hours, hours))
        m_part.machines.push_back({offer.code, offer.description, hours.amount});
}

void PartEditor::addLot(const PartSubject& offer)
{
    auto material = std::ranges::find(m_part.materials, offer.operation, &PartMaterial::product);
    Quantity proposal{0, offer.unit};
    if (material == m_part.materials.end()) {
        const auto product = find(PRODUCTO, {offer.operation});
        const int unit = product ? int((*product)[PRODUCTO.Cod_medida]) : offer.unit;
        m_part.materials.push_back({.product = offer.operation,
                                    .name = product ? (*product)[PRODUCTO.ElabNom] : QString(),
                                    .unit = unit,
                                    .calculatedUnit = unit});
        material = m_part.materials.end() - 1;
        proposal.unit = unit;
    } else {
        proposal = {remainingOf(*material), material->unit};
    }
    if (!waskcantidad("Indique la cantidad de materia auxiliar utilizada:", AskedQuantity::Lot, proposal))
        return;
    material->lots.push_back({.lot = offer.object,
                              .product = offer.operation,
                              .listed = offer.object,
                              .quantity = proposal.amount,
                              .unit = proposal.unit,
                              .reference = offer.reference});
}

void PartEditor::edit(const PartSubject& subject)
{
    switch (subject.kind) {
    case Kind::Root:
        editHeader();
        return;
    case Kind::Line: {
        PartLine& line = m_part.lines.at(subject.index);
        if (line.type != "R" || !askDose(dosePrompt(line), line.quantity, line.unit))
            return;
        calculate(subject.index);
        break;
    }
    case Kind::LinePlot: {
        PartLine& line = m_part.lines.at(subject.index);
        LinePlot& plot = line.plots.at(subject.inner);
        if (line.type != "R" || !askDose(plotDosePrompt(line, plot.plot.description), plot.dose, plot.unit))
            return;
        calculate(subject.index);
        break;
    }
    case Kind::Machine: {
        PartMachine& machine = m_part.machines.at(subject.index);
        Quantity hours{machine.hours, 0};
        if (waskcantidad("Indique cantidad de horas de " + machine.description.trimmed() + ".",
                         AskedQuantity::Hours, hours))
            machine.hours = hours.amount;
        break;
    }
    case Kind::Person:
        if (m_part.tasks.empty())
            warn("Debe seleccionar por lo menos una faena para cargar horas.");
        else
            askHours(m_part.operators);
        break;
    case Kind::Crew: {
        const PartCrew& crew = m_part.crews.at(subject.index);
        if (m_part.tasks.empty())
            warn("Debe seleccionar por lo menos una faena para cargar horas.");
        else if (crew.members.empty())
            warn("No hay operarios en la formación de la cuadrilla de la fecha indicada.");
        else
            askHours(crew.members);
        break;
    }
    case Kind::Lot: {
        MaterialLot& lot = m_part.materials.at(subject.index).lots.at(subject.inner);
        Quantity quantity{lot.quantity, lot.unit};
        if (!waskcantidad("Indique la cantidad de materia auxiliar utilizada:", AskedQuantity::Lot, quantity))
            return;
        lot.quantity = quantity.amount;
        lot.unit = quantity.unit;
        break;
    }
    default:
        return;
    }
    changed();
}

void PartEditor::remove(const PartSubject& subject)
{
    switch (subject.kind) {
    case Kind::Plot:
        m_part.plots.at(subject.index).removed = true;
        calculateAll();
        break;
    case Kind::Line:
        m_part.lines.at(subject.index).removed = true;
        calculate(subject.index);
        // Without its treatment the part's materials, their lots and its tasks mean nothing.
        if (!m_part.materials.empty()) {
            m_part.materials.clear();
            m_part.tasks.clear();
        }
        break;
    case Kind::LinePlot:
        m_part.lines.at(subject.index).plots.at(subject.inner).plot.removed = true;
        calculate(subject.index);
        break;
    case Kind::Machine:
        m_part.machines.at(subject.index).removed = true;
        break;
    case Kind::Person:
        m_part.operators.at(subject.index).removed = true;
        break;
    case Kind::Crew:
        m_part.crews.at(subject.index).removed = true;
        break;
    case Kind::Task:
        // Tasks stay dense: the last takes the place of the one removed.
        m_part.tasks.at(subject.index) = m_part.tasks.back();
        m_part.tasks.pop_back();
        break;
    case Kind::Lot:
        m_part.materials.at(subject.index).lots.at(subject.inner).removed = true;
        break;
    default:
        break;
    }
    m_rightClicked.reset();
}

void PartEditor::editHeader()
{
    const QDate before = m_part.date;
    if (!waskdatostrab(m_part))
        return;
    if (m_part.date != before) {
        for (PartCrew& crew : m_part.crews) {
            if (!crew.removed)
                crew.members = pgetoperarios(crew.number, m_part.date);
        }
    }
    // The root shows the new header at once, also when it was asked for by a store that then fails.
    changed();
}

void PartEditor::changeMaterial()
{
    if (!m_lastOffer)
        return;
    if (m_lastOffer->kind != Kind::Material) {
        warn("Debe seleccionar una Materia Auxiliar para Cambiar");
        return;
    }
    QString code;
    wselprodxtipo(u'M', code);
    if (code.trimmed().isEmpty())
        return;
    const auto product = find(PRODUCTO, {code});
    const int unit = product ? int((*product)[PRODUCTO.Cod_medida]) : 0;
    m_part.materials.push_back({.product = code,
                                .name = product ? (*product)[PRODUCTO.ElabNom] : QString(),
                                .unit = unit,
                                .calculatedUnit = unit});
    changed();
}

void PartEditor::calculate(int line)
{
    QElapsedTimer clock;
    clock.start();
    MaterialNeed need;
    if (!m_part.lines.at(line).removed && materialNeed(m_part, m_part.lines.at(line), need)) {
        perror(program, caption);
        return;
    }
    adjustMaterial(m_part, m_consumed, line, need);
    setStatus("Tiempo cálculo materia auxiliar " + strx(Decimal(clock.elapsed() / 1000), 5) + " segundos.");
}

void PartEditor::calculateAll()
{
    for (size_t line = 0; line < m_part.lines.size(); ++line) {
        if (!m_part.lines[line].removed)
            calculate(int(line));
    }
}

void PartEditor::refreshAll()
{
    QElapsedTimer clock;
    clock.start();
    calculateAll();
    rebuild();
    setStatus("Tiempo de respuesta " + strx(Decimal(clock.elapsed() / 1000), 5) + " segundos.");
}

bool PartEditor::store(SaveAction action)
{
    if (m_part.description.trimmed().isEmpty()
        && talmira::ask("Ha dejado vacía la descripción del parte de trabajo.¿Desea indicarla ahora?",
                        caption, Answer::Yes))
        editHeader();
    int error = 0;
    pauxvelbruncampo(m_part, action, error);
    if (error) {
        perror(program, caption);
        return false;
    }
    // Stored: what follows is a new part, so that nothing can store this one twice.
    startNewPart();
    return true;
}

/// Nothing when storing failed.
std::optional<SaveCheckEnd> PartEditor::checkAndStore(bool withCancel)
{
    const SaveCheck check = checkBeforeSaving(m_part, consumesMaterial(m_part), [&](const QString& question) {
        if (withCancel)
            return askOrCancel(question, caption);
        return talmira::ask(question, caption, Answer::Yes) ? Answer::Yes : Answer::No;
    });
    if (check.action != SaveAction::Nothing && !store(check.action))
        return std::nullopt;
    return check.end;
}

void PartEditor::saveDraft()
{
    m_settled = true;
    if (!store(SaveAction::Draft)) {
        m_settled = false;
        return;
    }
    close();
}

void PartEditor::saveFulfilled()
{
    if (hasLivePlots(m_part) && liveLines(m_part) == 0) {
        warn("No se guardó el parte: no tiene ningún tratamiento ni faena.");
        return;
    }
    m_settled = true;
    if (!checkAndStore(false)) {
        m_settled = false;
        return;
    }
    close();
}

void PartEditor::startAnother()
{
    const auto end = checkAndStore(true);
    if (end == SaveCheckEnd::Close)
        close();
    else if (end == SaveCheckEnd::Settled) {
        startNewPart();
        rebuild();
    }
}

void PartEditor::startNewPart()
{
    m_part = FieldPart{.date = m_today};
    m_consumed.clear();
}

void PartEditor::closing()
{
    if (!m_settled) {
        m_settled = true;
        checkAndStore(false);
    }
    if (m_locked)
        unlockPart(m_locked);
}

} // namespace

void wvelbruncampo(int specification, const QString& type, int part)
{
    PartEditor editor(specification, part);
    if (!editor.opened())
        return;
    (void)type; // A part is always of type P: one treatment or task at a time.
    editor.run();
}

} // namespace talmira
