#include "database/tables/operations.h"
#include "database/tables/specifications.h"
#include "forms/transaction.h"
#include "operations/programs.h"
#include "specifications/programs.h"
#include "specifications/transactions.h"

namespace talmira {

namespace {

/// One specification, which takes no input; one of its stages at a time, chosen by its code; and the grid
/// of that stage's operation lines. Everything written waits in one transaction until the screen closes.
class StageOperationEditor : public Transaction {
public:
    StageOperationEditor(const QString& stage, Commit commit);

private:
    /// Returns the stage level, so that the grid stands below its fields.
    RecordForm& declareStage();
    void declareLines();
    void openRanges();
    void copyLines();

    int specification() const { return (*this)[ESPEC.SpecNro]; }
    QString stage() const { return m_stage[ESPETAP.EtapCod]; }
    QString operationTypes() const { return operationTypesFor((*this)[ESPEC.specTipo]); }

    RecordForm& m_stage;
    Grid& m_lines;
};

StageOperationEditor::StageOperationEditor(const QString& stage, Commit commit)
    : Transaction({.name = "TEspAnCo",
                   .title = "Especificación de análisis y correcciones",
                   .helpTopic = 153,
                   .band = Band::UserAndDate},
                  ESPEC),
      m_stage(showSpecification(*this).level(ESPETAP)),
      m_lines(declareStage().grid(ESPOPER))
{
    // The initial stage is the stage editor's: this screen neither compares nor writes it.
    keepOnly({ESPEC.specDes, ESPEC.specTipo});
    // The specification is written as the screen opens: another station's work met then closes it after its
    // message; met later, the typed description stays for the next confirm, and a change or a removal is
    // shown. A refused stage stays typed, with the cursor in its field: after a lock the next confirm writes
    // it, after another station's change, removal or stage stored first it shows the stage as stored.
    onConflict(AfterConflict::keepTypedShowChanges());
    m_stage.onConflict(AfterConflict::keepTypedReadAgain());
    // A refused line stays unsaved and still changed, until the next confirm of the row shows what is stored.
    m_lines.onConflict(AfterConflict::keepTypedReadAgain());
    if (commit == Commit::ByCaller)
        leaveCommitToCaller();
    declareLines();

    // The stage level opens on the specification's first stage. A caller's stage takes its place each time
    // the cursor comes to the stage field from elsewhere, as the screen opens and back from the grid; it is
    // read only if it is another, or not stored, for a stage's lines are read whole each time.
    if (!stage.isEmpty())
        whenCursorArrivesAt(m_stage, [this, stage] {
            if (!(m_stage.mode() == Mode::Update && this->stage() == stage))
                m_stage.showRecord({specification(), stage});
        });

    action("copiar", [this] {
        copyLines();
    }).button("copiar.bmp", "Copiar la especificación de una etapa sobre la etapa actual");
    action("rangos", [this] { openRanges(); })
        .button("rangos", "Rangos de valores para análisis")
        .enabledWhen([this] { return cursorIsIn(m_lines); });
}

RecordForm& StageOperationEditor::declareStage()
{
    m_stage.key("Etapa", ESPETAP.EtapCod).lookUp(ETAPAS, "No existe Etapa.").prompt([this](QString& code) {
        int number = specification();
        wseleset(number, code);
    });
    m_stage.echo(ETAPAS.EtapNom).upperCase();
    // A stage is added with no length and no place in the sequence: those are the stage editor's to give.
    m_stage.keepOnly({});
    m_stage.refuseDeleteIfUsedBy({ESPOPER.SpecNro, ESPOPER.EtapCod}, "Análisis/corrección en especif");
    // Back from the grid of a stage just added, the field starts a new stage; a stored one stays.
    m_stage.afterwards({.insert = Then::Clear, .update = Then::Stay, .erase = Then::ShowNext});
    return m_stage;
}

void StageOperationEditor::declareLines()
{
    const auto notExpiring = [this] { return m_lines[OPERA.OperVtoTie] == u"N"; };
    const auto withoutBounds = [this] {
        const QString type = m_lines[OPERA.OperTipo];
        return type != u"A" && type != u"N";
    };
    m_lines.key(" Código ", ESPOPER.SpecOper)
        .helpTopic(153)
        .lookUp(OPERA, "No existe Operación.")
        .prompt([this](QString& code) { wseloper(operationTypes(), code); });
    m_lines.column(" Vigencia ", ESPOPER.OperVtoDia).helpTopic(327826).skippedWhen(notExpiring).rule([this] {
        if (m_lines.mode() == Mode::Insert) {
            if (m_lines[ESPOPER.OperVtoDia] == 0 && m_lines[OPERA.OperVtoTie] == u"S")
                m_lines.set(ESPOPER.OperVtoDia, m_lines[OPERA.OperVtoDef]);
            if (m_lines[ESPOPER.OperFreq] == 0)
                m_lines.set(ESPOPER.OperFreq, m_lines[ESPOPER.OperVtoDia]);
        }
        refuseIf(m_lines[ESPOPER.OperVtoDia] < 0, "Campo Vence a los Dias fuera del rango");
    });
    m_lines.column(" Frecuencia ", ESPOPER.OperFreq)
        .helpTopic(328002)
        .within(0, 999, "Campo Frecuencia en días fuera del rango");
    m_lines.column(" Día ", ESPOPER.OperDia)
        .helpTopic(328181)
        .within(0, 31, "Campo Agendar para el día del mes fuera del rango");
    m_lines.column(" Valor/Dosis ", ESPOPER.OperValor).helpTopic(328003);
    m_lines.column(" Mínimo ", ESPOPER.specPiso).helpTopic(328658).skippedWhen(withoutBounds);
    m_lines.column(" Máximo ", ESPOPER.specTecho).helpTopic(328659).skippedWhen(withoutBounds);
    m_lines.column(" Orden ", ESPOPER.specSeq).helpTopic(153);
    m_lines.refuseDeleteIfUsedBy({ESPRANG.SpecNro, ESPRANG.EtapCod, ESPRANG.SpecOper},
                                 "Rangos de análisis en especifi");
}

/// Ranges hang from a stored line: one still being typed is written first, and nothing opens if it cannot be.
void StageOperationEditor::openRanges()
{
    const auto operation = find(OPERA, {m_lines[ESPOPER.SpecOper]});
    refuseIf(!operation || (*operation)[OPERA.OperTipo] != u"A",
             "Solo se definen rangos de valores para los análisis");
    const bool isNew = m_lines.mode() == Mode::Insert;
    if (isNew || m_lines.isChanged())
        m_flow.confirm();
    // A new line, once written, stands above the blank row that follows it.
    const int row = isNew ? m_lines.rowCount() - 2 : m_lines.currentRow();
    int number = specification();
    QString code = stage();
    QString analysis = m_lines.rows().at(row)[ESPOPER.SpecOper];
    tespanra(number, code, analysis);
}

void StageOperationEditor::copyLines()
{
    int number = specification();
    QString code = cursorIsIn(*this) ? QString() : stage();
    copyStageLines(number, code, Commit::ByCaller);
}

} // namespace

QString operationTypesFor(const QString& specificationType)
{
    if (specificationType == u"P" || specificationType == u"M")
        return "AC";
    return specificationType == u"C" ? "RNE" : QString();
}

void editStageOperations(int& specification, QString& stage, Commit commit)
{
    StageOperationEditor editor(stage, commit);
    editor.run(specification);
}

void tespanco(int& specification, QString& stage)
{
    editStageOperations(specification, stage, Commit::OnClosing);
}

} // namespace talmira
