#include "database/tables/operations.h"
#include "database/tables/specifications.h"
#include "forms/transaction.h"
#include "specifications/programs.h"
#include "specifications/transactions.h"

namespace talmira {

namespace {

const QString withoutInitialStage = "La especificación no debería quedar sin etapa inicial asignada.";

/// One specification, which takes no input, over the grid of its stages. Everything written waits in one
/// transaction, which the screen commits as it closes; until then the specification stays locked.
class StageEditor : public Transaction {
public:
    StageEditor();

private:
    void declareStages();
    void takeStoredStage();
    void recomputeInitialStage();
    void openAnalyses();

    int specification() const { return (*this)[ESPEC.SpecNro]; }

    /// The header's fields come first on the screen, above the grid.
    static RecordForm& declareHeader(RecordForm& header);

    Grid& m_stages;
    QString m_pickerType; ///< What the stage picker was last given, and may change.
    bool m_written = false;
};

StageEditor::StageEditor()
    : Transaction({.name = "TEspEtap",
                   .title = "Etapas de especificación",
                   .helpTopic = 149,
                   .band = Band::UserAndDate},
                  ESPEC),
      m_stages(declareHeader(*this).grid(ESPETAP))
{
    keepOnly({ESPEC.specDes, ESPEC.specTipo, ESPEC.ElabEtap});
    // The specification is written as the cursor passes into the stages: another station's lock, change or
    // removal met then closes the screen after its message; met from the header, the typed values stay for
    // the next confirm after a lock, and a change or a removal is shown.
    onConflict(AfterConflict::keepTypedShowChanges());
    // A refused stage keeps its changes on the screen; after another station's change or removal the next
    // confirm of the row shows the stages as stored.
    m_stages.onConflict(AfterConflict::keepTypedReadAgain());
    onLoad([this] { m_pickerType = (*this)[ESPEC.specTipo]; });
    onNew([this] { m_pickerType.clear(); });
    afterStored([this](Mode) { m_written = true; });
    declareStages();

    // The initial stage follows every change of stages on the screen, and is stored once, as it closes: the
    // question whether it may close comes before the commit that closing makes.
    mayCloseWhen([this] {
        if (m_written)
            guarded([this] {
                Savepoint savepoint;
                update(ESPEC, {{ESPEC.ElabEtap, (*this)[ESPEC.ElabEtap]}}, ESPEC.SpecNro == specification());
                savepoint.keep();
            });
        return true;
    });
    afterCommit([this](Mode) {
        int number = specification();
        QString initial;
        pgetetapinicial(number, initial);
        if (initial.isEmpty())
            warn(withoutInitialStage);
    });

    // On the untouched new row there is nothing to finish, and the screen stays open.
    action(Actions::confirm).does([this] {
        const bool untouched =
            m_stages.isOnBlankRow() && m_stages[ESPETAP.EtapCod].isEmpty() && !m_stages.isChanged();
        if (!cursorIsIn(m_stages) || !untouched)
            m_flow.confirm();
    });
    action("análisis", [this] { openAnalyses(); })
        .button("analisis.bmp", "Análisis y correcciones de especificación")
        .enabledWhen([this] { return cursorIsIn(m_stages); });
}

RecordForm& StageEditor::declareHeader(RecordForm& header)
{
    showSpecification(header).field("Etapa inicial", ESPEC.ElabEtap).readOnly();
    return header;
}

void StageEditor::declareStages()
{
    m_stages.dropChangesOfRowsReachedByKey();
    m_stages.key(" Etapa ", ESPETAP.EtapCod)
        .rule([this] { takeStoredStage(); })
        .lookUp(ETAPAS, "No existe Etapa.")
        .rule([this] {
            refuseIf(m_stages[ETAPAS.EtapClas] != (*this)[ESPEC.specTipo],
                     "El tipo de etapa debe coincidir con el tipo de especificación.");
        })
        .prompt([this](QString& stage) { wseletapa(m_pickerType, stage); });
    m_stages.column(" Descripción ", ETAPAS.EtapNom).readOnly();
    m_stages.column(" Meses ", ESPETAP.EtapMeses);
    m_stages.column(" Días ", ESPETAP.EtapDias);
    m_stages.column(" Secuencia ", ESPETAP.EtapOrden).helpTopic(328853);
    m_stages.refuseDeleteIfUsedBy({ESPOPER.SpecNro, ESPOPER.EtapCod}, "Análisis/corrección en especif");
    m_stages.afterWrite([this] { recomputeInitialStage(); });
    m_stages.afterDelete([this] { recomputeInitialStage(); });
}

/// A stage that the specification holds but the grid does not show (the stage-operation editor, opened from
/// here, may have added it) is that stored row, not a new one.
void StageEditor::takeStoredStage()
{
    if (m_stages.mode() != Mode::Insert)
        return;
    const QString stage = m_stages[ESPETAP.EtapCod];
    if (!find(ESPETAP, {specification(), stage}))
        return;
    m_stages.reload();
    const auto& rows = m_stages.rows();
    const auto stored =
        std::ranges::find_if(rows, [&](const Row& row) { return row[ESPETAP.EtapCod] == stage; });
    m_flow.goTo(m_stages, int(stored - rows.begin()), m_stages.indexOf(ESPETAP.EtapCod));
    refuse();
}

void StageEditor::recomputeInitialStage()
{
    int number = specification();
    QString initial;
    pgetetapinicial(number, initial);
    set(ESPEC.ElabEtap, initial);
}

void StageEditor::openAnalyses()
{
    int number = specification();
    QString stage = m_stages[ESPETAP.EtapCod];
    tespanc2(number, stage);
}

} // namespace

void tespetap(int& specification)
{
    StageEditor editor;
    editor.run(specification);
}

} // namespace talmira
