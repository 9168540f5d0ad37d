/*
 * Binds the commands of a screen over levels to its `LevelFlow`: confirm, escape, erase, the moves
 * and choose each become a call on `m_flow`, which also takes part before each step, at closing
 * and when a transaction is lost. `LevelScreen` wires this once for both kinds of screen.
 * `Transaction` adds a starting key and the mode that its caller gets back, while `GridEditor`
 * opens on an empty key.
 */
#include "forms/transaction.h"

namespace talmira {

LevelScreen::LevelScreen(ScreenInfo info, Level& top)
    : Screen(std::move(info), Band::StationAndDate, "modifica"), m_top(top), m_flow(top, [this] { close(); })
{
    // Asked anew each time, since both the active level and its mode can change while the screen
    // is open.
    const auto canChange = [this] { return m_flow.activeLevel().mode() != Mode::Display; };
    action(Actions::confirm)
        .entry("Confirmar")
        .button("Confirma.bmp", "Confirma la Información Ingresada")
        .key("Alt+C")
        .enabledWhen(canChange)
        .does([this] { m_flow.confirm(); });
    action(Actions::escape).does([this] { m_flow.escape(); });
    action(Actions::erase)
        .entry("Eliminar")
        .button("Eliminar.bmp", "Elimina Información")
        .enabledWhen(canChange)
        .does([this] { m_flow.erase(); });
    addMoves([this](Move move) { m_flow.move(move); });
    action(Actions::choose).entry("Elegir", Action::Menu::View).does([this] { m_flow.choose(); });
    // What closing commits is stored before the screen closes: a commit that the link takes with it leaves
    // the screen open, showing what it held, which the next step writes again.
    storeOnClosing([this] { return m_flow.commitOnLeaving(); });
    beforeEachStep([this] { m_flow.redoLostWork(); });
    onClose([this] { m_flow.finish(); });
    onTransactionLost([this] { m_flow.afterTransactionLost(); });
}

// `RecordForm` is the first base, so the level is already constructed when `LevelScreen` hands it
// to `m_flow`.
Transaction::Transaction(ScreenInfo info, const Table& table)
    : RecordForm(table, nullptr), LevelScreen(std::move(info), *this)
{
}

void Transaction::showMoveButtons()
{
    action(Actions::first).button("primero", "Va al Primer Registro");
    action(Actions::next).button("siguiente", "Va al Siguiente Registro");
    action(Actions::last).button("ultimo", "Va al Ultimo Registro");
    if (hasChooser())
        action(Actions::choose).button("Seleccio.bmp", "Panel de Selección");
}

Mode Transaction::modeAtClosing() const
{
    // With the mode fixed at Delete, nothing completed and the screen now in Update, the caller
    // gets Update; once a delete is completed it gets Delete.
    const bool declined = fixedMode() == Mode::Delete && !completed() && mode() == Mode::Update;
    return declined ? Mode::Update : fixedMode().value_or(mode());
}

void Transaction::runOn(const Key& key)
{
    // The key is captured by copy, because the hook runs after this reference may have gone.
    onOpen([this, key] { m_flow.open(key); });
    if (fixedMode() == Mode::Delete) {
        onShown([this] {
            guarded([this] { m_flow.erase(); });
            close();
        });
    }
    Screen::run();
}

GridEditor::GridEditor(ScreenInfo info, const Table& table)
    : Grid(table, nullptr), LevelScreen(std::move(info), *this)
{
    onOpen([this] { m_flow.open({}); });
}

} // namespace talmira
