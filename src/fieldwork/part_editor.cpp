#include "fieldwork/part_catalogue.h"
#include "fieldwork/part_dialogs.h"
#include "fieldwork/part_edit.h"
#include "products/programs.h"
#include "runtime/errors/errors.h"
#include "runtime/text/numbers.h"

#include <QElapsedTimer>

namespace talmira {

namespace {

using Kind = PartSubject::Kind;

const QString caption = "Velbrun de campo";
const QString program = "WvelbrunCampo";

/// The part's questions, as the editor's dialogs ask them.
PartQuestions dialogs()
{
    return {.quantity = [](const QString& prompt, AskedQuantity kind,
                           const Quantity& proposal) -> std::optional<Quantity> {
                Quantity answer = proposal;
                if (!waskcantidad(prompt, kind, answer))
                    return std::nullopt;
                return answer;
            },
            .hours = waskpershoras,
            .header = waskdatostrab};
}

/// The field part editor: the catalogue and, beside it, the part, as two trees that show a `PartEdit`. What
/// is taken from the catalogue is dropped on the part or double-clicked; the part's nodes are edited by a
/// double click, and edited or removed from the menu, which acts on the node last right-clicked or else the
/// one selected. Every node names what it stands for by identity, so that what it names stays true whatever
/// changed since the tree was shown.
class PartEditor : public Tree<PartSubject> {
public:
    PartEditor(int specification, int number);
    /// False when the part may not be edited here; the user has been told why.
    bool opened() const { return m_opened; }

private:
    // Opening.
    /// Locks the stored part, asking first to take it from a station that holds it, and loads it; false,
    /// the user told why, when it is not opened here.
    bool lockAndLoad(int number);
    void declareTreeEvents();
    void declareMenuBar();
    void declareNodeMenu();

    std::vector<PartNode> childrenOf(const PartSubject* parent);
    void doubleClicked(const PartSubject& subject);
    void dropped(const PartSubject* target, const QString& text);
    PartChange take(const PartSubject& offer, const PartSubject* target);
    PartChange edit(const PartSubject& subject);
    const PartSubject* acted() const;
    /// Tells the user what became of a change.
    void tell(const PartChange& change);
    /// And shows the part again when it changed.
    void show(const PartChange& change);
    void refreshAll();
    void changeMaterial();

    // Storing.
    /// False, the error shown, when the part was not stored; `m_storedElsewhere` then says whether it never
    /// can be from here.
    bool store(SaveAction action);
    std::optional<SaveCheckEnd> checkAndStore(bool withCancel);
    void saveDraft();
    void saveFulfilled();
    void startAnother();
    void closing();

    const PartQuestions m_questions = dialogs();
    QDate m_today = talmira::today();
    PartEdit m_edit{m_today};
    std::map<QString, PartSubject>
        m_offers; ///< What each catalogue node offers, by the key that a drag carries.
    std::optional<PartSubject> m_rightClicked;
    std::optional<PartSubject> m_lastOffer;
    int m_specification = 0;
    int m_locked = 0;            ///< The part locked at opening, released at closing whatever became of it.
    size_t m_materialsShown = 0; ///< How many materials the part held when the trees were last built.
    bool m_settled = false;
    bool m_opened = false;
    bool m_storedElsewhere = false; ///< Another station completed, annulled or removed the part.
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
    if (number && !lockAndLoad(number))
        return;
    m_materialsShown = m_edit.part().materials.size();
    m_opened = true;

    declareTreeEvents();
    declareMenuBar();
    declareNodeMenu();
    action(Actions::refresh).does([this] { refreshAll(); });
    action("Id_renovar", [this] { refreshAll(); }).entry({});
    action("Form_exit", [this] { close(); }).entry("Salir");
    onClose([this] { closing(); });
}

bool PartEditor::lockAndLoad(int number)
{
    const LockOutcome lock = lockPart(number);
    if (lock.kind == LockOutcome::NotADraft) {
        warn("La Orden fue modificada");
        return false;
    }
    if (lock.kind == LockOutcome::Held) {
        if (!talmira::ask(QString("El parte de trabajo está abierto en %1. Si ese puesto ya no lo usa, puede "
                                  "liberarlo. ¿Desea liberarlo y abrirlo aquí?")
                              .arg(holderText(lock.holder)),
                          caption))
            return false;
        breakPartLock(number);
    }
    m_locked = number;
    auto stored = pcargavelbruncamp({number});
    if (!stored) {
        unlockPart(number);
        warn("La Orden fue modificada");
        return false;
    }
    m_edit = PartEdit(std::move(*stored));
    return true;
}

void PartEditor::declareTreeEvents()
{
    dragKeys(0); // from the catalogue; the part is where drags end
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
}

/// The menu bar of the editor. Nothing else stores a draft.
void PartEditor::declareMenuBar()
{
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
}

/// The menu at the pointer of a node of the part.
void PartEditor::declareNodeMenu()
{
    action("Editar").emphasised().does([this] {
        if (const PartSubject* subject = acted())
            show(edit(*subject));
    });
    action("Eliminar").does([this] {
        if (const PartSubject* subject = acted()) {
            tell(m_edit.remove(subject->id));
            refreshAll();
        }
    });
    // The hours of crews and operators are what editing them changes.
    for (const char* hours : {"Horas de la cuadrilla", "Horas del operario"}) {
        action(hours).emphasised().does([this] {
            if (const PartSubject* subject = acted())
                show(edit(*subject));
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
}

std::vector<PartNode> PartEditor::childrenOf(const PartSubject* parent)
{
    if (parent && !parent->catalogue)
        return partChildren(m_edit.part(), parent);
    if (!parent)
        m_offers.clear();
    std::vector<PartNode> nodes = catalogueChildren(m_edit.part(), m_specification, m_today, parent);
    for (const PartNode& offer : nodes)
        m_offers.insert_or_assign(offer.look.key, offer.subject);
    if (!parent) {
        for (PartNode& root : partChildren(m_edit.part(), nullptr)) {
            root.look.tree = 1; // the part stands beside the catalogue
            nodes.push_back(std::move(root));
        }
    }
    return nodes;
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
        show(take(subject, nullptr));
    } else {
        show(edit(subject));
    }
}

void PartEditor::dropped(const PartSubject* target, const QString& text)
{
    if (target && target->catalogue)
        return;
    static const PartSubject wholePart{.kind = Kind::Root};
    for (const QString& key : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (const auto offer = m_offers.find(key); offer != m_offers.end())
            show(take(offer->second, target ? target : &wholePart));
    }
}

/// What a node of the catalogue becomes in the part, by the kind of the part's node that it reaches; a double
/// click reaches the part as a whole.
PartChange PartEditor::take(const PartSubject& offer, const PartSubject* target)
{
    const Kind at = target && !target->catalogue ? target->kind : Kind::Root;
    const bool byClick = !target;
    const auto reaches = [&](std::initializer_list<Kind> kinds) {
        return byClick || std::ranges::find(kinds, at) != kinds.end();
    };
    switch (offer.kind) {
    case Kind::Plot: {
        const PartPlot plot{offer.object, offer.description, offer.letter};
        if (!byClick && at == Kind::Line)
            return m_edit.addLinePlot(target->id, plot, m_questions);
        if (reaches({Kind::Root, Kind::Plots}))
            return m_edit.addPlot(plot);
        break;
    }
    case Kind::Line:
        if (!byClick && at == Kind::Tasks)
            return m_edit.addTask({offer.operation, offer.description});
        if (reaches({Kind::Root, Kind::Lines}))
            return m_edit.addLine({.operation = offer.operation,
                                   .description = offer.description,
                                   .type = offer.letter,
                                   .unit = offer.unit,
                                   .stage = offer.stage},
                                  m_questions);
        break;
    case Kind::Person:
        if (reaches({Kind::Root, Kind::Operators}))
            return m_edit.addOperator({offer.code, offer.description}, m_questions);
        break;
    case Kind::Crew:
        if (reaches({Kind::Root, Kind::Crews}))
            return m_edit.addCrew(offer.code, offer.description, m_questions);
        break;
    case Kind::Machine:
        if (reaches({Kind::Root, Kind::Machines}))
            return m_edit.addMachine(offer.code, offer.description, m_questions);
        break;
    case Kind::CostCentre:
        if (reaches({Kind::Root, Kind::CostCentres, Kind::CostCentre}))
            return m_edit.setCostCentre(offer.code);
        break;
    case Kind::Lot:
        if (byClick)
            return m_edit.addLot({.lot = offer.object,
                                  .product = offer.operation,
                                  .listed = offer.object,
                                  .reference = offer.reference},
                                 offer.unit, m_questions);
        break;
    default:
        break;
    }
    return {};
}

PartChange PartEditor::edit(const PartSubject& subject)
{
    if (subject.kind == Kind::Root)
        return m_edit.changeHeader(m_questions);
    return m_edit.edit(subject.id, m_questions);
}

void PartEditor::tell(const PartChange& change)
{
    if (!change.refusal.isEmpty())
        warn(change.refusal);
    if (change.error)
        perror(program, caption);
    else if (change.calculationMs)
        setStatus("Tiempo cálculo materia auxiliar " + strx(Decimal(*change.calculationMs / 1000), 5)
                  + " segundos.");
}

void PartEditor::show(const PartChange& change)
{
    tell(change);
    if (!change.changed)
        return;
    rebuildInPlace();
    // A material that the part did not hold shows open in both trees, so that its lots can be taken.
    if (m_edit.part().materials.size() > std::exchange(m_materialsShown, m_edit.part().materials.size()))
        open([](const PartSubject& subject) { return subject.kind == Kind::Materials; });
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
    if (!code.trimmed().isEmpty())
        show(m_edit.addMaterial(code));
}

void PartEditor::refreshAll()
{
    QElapsedTimer clock;
    clock.start();
    if (m_edit.recalculate().error)
        perror(program, caption);
    rebuild();
    m_materialsShown = m_edit.part().materials.size();
    setStatus("Tiempo de respuesta " + strx(Decimal(clock.elapsed() / 1000), 5) + " segundos.");
}

bool PartEditor::store(SaveAction action)
{
    if (m_edit.part().description.trimmed().isEmpty()
        && talmira::ask("Ha dejado vacía la descripción del parte de trabajo.¿Desea indicarla ahora?",
                        caption, Answer::Yes))
        // The root shows the new header at once, also when the store then fails.
        show(m_edit.changeHeader(m_questions));
    FieldPart part = m_edit.part();
    int error = 0;
    pauxvelbruncampo(part, action, error);
    if (error) {
        m_storedElsewhere = error == ErrorCode::PartNoLongerDraft || error == ErrorCode::OrderNotFound;
        perror(program, caption);
        return false;
    }
    // Stored: what follows is a new part, so that nothing can store this one twice.
    m_edit = PartEdit(m_today);
    return true;
}

/// Nothing when storing failed.
std::optional<SaveCheckEnd> PartEditor::checkAndStore(bool withCancel)
{
    const FieldPart& part = m_edit.part();
    const SaveCheck check = checkBeforeSaving(part, consumesMaterial(part), [&](const QString& question) {
        if (withCancel)
            return askOrCancel(question, caption);
        return talmira::ask(question, caption, Answer::Yes) ? Answer::Yes : Answer::No;
    });
    if (check.action != SaveAction::Nothing && !store(check.action))
        return std::nullopt;
    return check.end;
}

// Either save closes the editor once the part is stored, or once it is plain that it never can be: what
// another station made of it stands. Any other failure keeps the part on the screen to be tried again.
void PartEditor::saveDraft()
{
    m_settled = true;
    if (!store(SaveAction::Draft) && !m_storedElsewhere) {
        m_settled = false;
        return;
    }
    close();
}

void PartEditor::saveFulfilled()
{
    if (!m_edit.part().plots.empty() && m_edit.part().lines.empty()) {
        warn("No se guardó el parte: no tiene ningún tratamiento ni faena.");
        return;
    }
    m_settled = true;
    if (!checkAndStore(false) && !m_storedElsewhere) {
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
        m_edit = PartEdit(m_today);
        rebuild();
        m_materialsShown = 0;
    }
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
