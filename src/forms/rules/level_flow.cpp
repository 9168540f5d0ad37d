#include "forms/rules/level_flow.h"

#include "forms/rules/conversation.h"

namespace talmira {

namespace {

/// Told when a COMMIT's answer is lost and the server cannot yet say whether it stored the work.
QString unsettledText(const QString& failure)
{
    const qsizetype detail = failure.indexOf("Detalle:");
    return QString("Se perdió la conexión con el servidor de la base de datos al confirmar, y todavía no se "
                   "sabe si se guardó lo que estaba sin confirmar: se muestra como estaba, y el programa lo "
                   "preguntará al servidor en el próximo paso, sin escribirlo de nuevo mientras no sepa que "
                   "no se guardó.")
           + (detail < 0 ? QString() : ' ' + failure.mid(detail));
}

/// The failure under way, told as an unsettled COMMIT.
[[noreturn]] void throwUnsettled()
{
    try {
        throw;
    } catch (const std::exception& failure) {
        throw DatabaseError(unsettledText(QString::fromUtf8(failure.what())), Outcome::Lost);
    }
}

} // namespace

void LevelFlow::open(const Key& key)
{
    if (RecordForm* record = activeRecord()) {
        record->open(key);
        if (record->confirmsOnOpening() && record->inner())
            goIn();
        return;
    }
    m_top.reload();
    m_top.rewind();
}

bool LevelFlow::isInside(const Level& level) const
{
    for (const Level* outer = m_active->outer(); outer; outer = outer->outer()) {
        if (outer == &level)
            return true;
    }
    return false;
}

void LevelFlow::goTo(Form& form, int row, int field)
{
    auto& target = static_cast<Level&>(form);
    if (!target.isEnabled())
        return;
    if (isInside(target)) {
        const bool startsAnew = m_written.contains(&target);
        while (m_active != &target)
            goOut();
        // The fields now show another record, or a blank one, whose key comes first.
        if (startsAnew && target.mode() == Mode::Insert)
            return;
    }
    while (m_active != &target)
        goIn();

    if (Grid* grid = activeGrid()) {
        grid->goTo(row, field);
        commitRowIfDue();
    } else {
        target.moveTo(std::max(field, 0));
    }
}

void LevelFlow::goForward()
{
    if (!m_active->advance())
        confirm();
}

void LevelFlow::goBack()
{
    if (!m_active->retreat())
        if (RecordForm* record = activeRecord())
            record->passBackOverKey();
}

void LevelFlow::confirm()
{
    if (Grid* grid = activeGrid()) {
        // From an untouched blank row, what is pending is the record around the grid.
        if (grid != &m_top && grid->isOnBlankRow() && !grid->isEditing())
            return escape();
        grid->confirmRow();
        return commitRowIfDue();
    }
    if (m_active->inner() && m_active->inner()->isEnabled())
        return goIn();

    RecordForm& record = *activeRecord();
    if (record.isViewOnly()) {
        record.showAtOrAfter();
        return record.rewind();
    }
    writeRecord(m_active == &m_top && m_commits);
    conclude(record, m_written.extract(&record).mapped());
}

void LevelFlow::writeRecord(bool andCommit)
{
    RecordForm* record = activeRecord();
    if (record && record->standsForRemoved()) {
        // The record that was removed elsewhere is not stored again until something is typed into its place,
        // and never where the caller asked for that record to be changed.
        if (record->fixedMode() == Mode::Update)
            refuse(recordNotFound);
        if (!record->isChanged())
            record->refuseAsModified();
    }
    if (record) {
        record->beginConfirm();
        // With no key field for the cursor to pass, a record to be read again is read as it is confirmed.
        if (record->readsAgainOnConfirm() && record->lastKeyField() < 0)
            record->readKey();
    }
    // Read again after another station's work, as this confirm passed the key, the screen shows what was not
    // on it when the user confirmed: that is for the user to see, not to store unseen, on the page where the
    // user confirmed.
    const int confirmedAt = m_active->currentField();
    const auto showRead = [&] {
        const bool onTheRecord = confirmedAt > record->lastKeyField() && record->isEnterable(confirmedAt);
        record->placeCursor(onTheRecord ? confirmedAt : record->enterableFrom(record->fieldCount() - 1, -1));
    };
    try {
        m_active->validateRest();
    } catch (...) {
        if (record && record->takeShownInstead())
            showRead();
        throw;
    }
    if (record && record->takeShownInstead()) {
        showRead();
        refuse();
    }
    const Mode mode = m_active->mode();
    const int visits = m_active->visits();
    try {
        m_active->write(andCommit);
    } catch (...) {
        // The commit of the outermost record went with the link: the work is kept, and the next step
        // completes this confirm once it is stored.
        const bool keeps = andCommit && m_top.doneIsLost() && m_top.done().back().level == m_active;
        if (keeps) {
            m_unsettled = database().unsettledCommit();
            m_lostConfirm = mode;
            keepLostWork();
        }
        // To the last field, out of the key, so that another attempt does not begin by offering to discard
        // what was typed; unless a check has pointed at a field of its own. It stays on the page that the
        // user is looking at, where what was typed is seen.
        const bool pointed = m_active->visits() != visits;
        const int current = m_active->currentField();
        int last = m_active->enterableFrom(m_active->fieldCount() - 1, -1);
        while (last > current && current > m_active->lastKeyField()
               && m_active->pageOf(last) != m_active->pageOf(current))
            last = m_active->enterableFrom(last - 1, -1);
        const int cursor = pointed || last < 0 ? current : last;
        m_active->placeCursor(cursor);
        if (const auto conflict = m_active->conflict()) {
            activeRecord()->meetConflict(mode, *conflict);
            if (m_active->afterConflict().after(*conflict) == AfterConflict::Close)
                m_close();
        }
        if (keeps && m_unsettled)
            throwUnsettled();
        throw;
    }
    activeRecord()->markWritten();
    m_written[m_active] = mode;
}

void LevelFlow::goIn()
{
    if (!m_active->isViewOnly())
        writeRecord(false);
    m_active = m_active->inner();
    m_active->reload();
    m_active->rewind();
}

void LevelFlow::goOut()
{
    m_active->abandon();
    m_written.erase(m_active);
    m_active = m_active->outer();
    if (auto written = m_written.extract(m_active))
        conclude(*activeRecord(), written.mapped());
    else
        m_active->rewind();
}

void LevelFlow::commitPending(bool commits)
{
    bool pending = false;
    for (Level* level = &m_top; level; level = level->inner())
        pending |= level->takeUncommitted();
    if (pending && commits) {
        commit();
        m_top.done().clear();
    }
}

bool LevelFlow::commitKeepingLostWork(bool commits)
{
    // Lost already, with a statement that told it, such as one that the screen runs as it closes. What an
    // editor wrote inside its caller's transaction is the caller's to commit, or to lose.
    if (commits && m_top.doneIsLost()) {
        keepLostWork();
        return false;
    }
    const LossSince loss;
    try {
        commitPending(commits);
        return true;
    } catch (const std::exception& failure) {
        if (!loss.happened() || m_top.done().empty() || !commits)
            throw;
        m_unsettled = database().unsettledCommit();
        keepLostWork();
        const QString told = QString::fromUtf8(failure.what());
        warn(m_unsettled ? unsettledText(told) : told);
        return false;
    }
}

void LevelFlow::keepLostWork()
{
    m_lost = std::exchange(m_top.done(), {});
    // Until the next step writes it again, a new record that the link took is shown as new, not as stored.
    for (const Level::Done& done : m_lost) {
        if (done.mode == Mode::Insert && !done.level->isGrid()
            && done.level->key() == keyOf(done.level->table(), done.written))
            done.level->keepAsNew();
    }
}

void LevelFlow::settleUnknownCommit()
{
    if (!m_unsettled)
        return;
    switch (database().fateOf(*m_unsettled)) {
    case CommitFate::Stored:
        showLostWorkStored();
        refuse();
    case CommitFate::NotStored:
        m_unsettled.reset();
        return;
    case CommitFate::Unknown:
        refuse("Todavía no se sabe si el servidor de la base de datos guardó lo que estaba sin confirmar: no "
               "se escribió nada, y el programa lo preguntará de nuevo en el próximo paso.");
    case CommitFate::Untellable:
        break;
    }
    reopen();
    refuse("El servidor de la base de datos no puede decir si guardó lo que estaba sin confirmar, cuya "
           "respuesta se perdió con la conexión: se muestra lo guardado. Compruebe si falta algo antes de "
           "hacerlo de nuevo.");
}

void LevelFlow::showLostWorkStored()
{
    const std::vector<Level::Done> lost = std::exchange(m_lost, {});
    const std::optional<Mode> confirmed = std::exchange(m_lostConfirm, std::nullopt);
    m_unsettled.reset();
    for (Level* level = &m_top; level; level = level->inner())
        level->takeUncommitted();
    m_top.done().clear();
    m_written.clear();
    m_active = &m_top;
    warn("El servidor de la base de datos guardó lo que estaba sin confirmar: solo se había perdido su "
         "respuesta. Se muestra lo guardado.");
    auto* record = activeRecord();
    if (record && confirmed)
        return conclude(*record, *confirmed);
    if (!record) {
        m_top.reload();
        return m_top.rewind();
    }
    const auto top = std::ranges::find(lost, &m_top, &Level::Done::level);
    record->showRecord(top == lost.end() ? record->shownKey() : keyOf(m_top.table(), top->written));
    record->rewind();
}

void LevelFlow::afterTransactionLost()
{
    if (holdsLostWork())
        return;
    if (m_commits && m_top.doneIsLost())
        return keepLostWork();
    reopen();
}

bool LevelFlow::commitOnLeaving()
{
    return commitKeepingLostWork(m_commits);
}

bool LevelFlow::commitsAtOnce(Level& level)
{
    auto* grid = dynamic_cast<Grid*>(&level);
    return grid && grid->commitsWhatItWrote();
}

void LevelFlow::commitRowIfDue()
{
    // A grid that commits its rows commits them as the flow's other commits do: one that the link takes with
    // it is kept, told once, and written again by the next step.
    if (commitsAtOnce(*m_active))
        commitKeepingLostWork(true);
}

void LevelFlow::redoLostWork()
{
    if (m_lost.empty())
        return;
    settleUnknownCommit();
    const std::vector<Level::Done> lost = std::exchange(m_lost, {});
    const std::optional<Mode> confirmed = std::exchange(m_lostConfirm, std::nullopt);
    // A record form that shows another record by now, such as the next new one, shows it still; a grid's row
    // being typed stays typed, and is written by the step as it would have been.
    std::vector<std::pair<Level*, Level::Shown>> shown;
    std::vector<std::pair<Grid*, Grid::Typing>> typed;
    for (Level* level = &m_top; level; level = level->inner()) {
        if (auto* grid = dynamic_cast<Grid*>(level)) {
            if (auto typing = grid->typing())
                typed.emplace_back(grid, std::move(*typing));
        } else {
            shown.emplace_back(level, level->shown());
        }
    }
    const auto showRecords = [&] {
        for (const auto& [level, was] : shown) {
            if (level->key() != keyOf(level->table(), was.values))
                level->showAgain(was);
        }
    };
    const auto showTypedRows = [&] {
        for (const auto& [grid, typing] : typed)
            grid->resume(typing);
    };
    const LossSince loss;
    // Shown no longer as though it were stored, unless the link went again, or never came back: that says so
    // itself, and the work is kept whole for the step after, for what was written again of it went too.
    const auto settle = [&](bool linkWent) {
        if (!linkWent && !loss.happened())
            return reopen();
        showRecords();
        showTypedRows();
        m_top.done() = lost;
        m_lostConfirm = confirmed;
        keepLostWork();
    };
    try {
        const RewritingLostWork rewriting;
        Savepoint savepoint;
        for (const Level::Done& done : lost)
            done.level->redo(done);
        savepoint.keep();
    } catch (const DatabaseError& failure) {
        settle(failure.outcome() == Outcome::Lost);
        throw;
    } catch (...) {
        settle(false);
        throw;
    }
    showRecords();
    for (const Level::Done& done : lost) {
        if (done.level->isGrid())
            done.level->reload();
    }
    showTypedRows();
    if (confirmed) {
        // The confirm that lost it is completed, as it would have been: the step that wrote it again ends.
        conclude(*activeRecord(), *confirmed);
        if (holdsLostWork())
            m_lostConfirm = confirmed;
        refuse();
    }
    if (!lost.empty() && commitsAtOnce(*lost.back().level))
        commitKeepingLostWork(true);
}

void LevelFlow::conclude(RecordForm& record, Mode done)
{
    const Then then = record.thenAfter(done);
    if (&record == &m_top) {
        bool committed = false;
        if (!guarded([&] { committed = commitKeepingLostWork(m_commits); }))
            return record.follow(Then::Stay);
        // The link took the commit with it: the screen shows what it held, which the next step writes again.
        if (!committed)
            return record.rewind();
        m_completed = done;
        if (m_afterCommit)
            guarded([&] { m_afterCommit(done); });
    }
    if (then == Then::Close)
        m_close();
    else
        record.follow(then);
}

void LevelFlow::escape()
{
    const auto* top = dynamic_cast<const RecordForm*>(&m_top);
    const bool outOfTheTop = m_active->outer() == &m_top && top && top->confirmsOnOpening();
    if (m_active == &m_top || outOfTheTop)
        m_close();
    else
        goOut();
}

void LevelFlow::move(Move move)
{
    if (RecordForm* record = activeRecord())
        record->move(move);
}

void LevelFlow::choose()
{
    if (RecordForm* record = activeRecord())
        record->choose();
}

void LevelFlow::erase()
{
    if (Grid* grid = activeGrid()) {
        grid->eraseRow();
        commitRowIfDue();
    } else if (activeRecord()->eraseRecord(m_active == &m_top && m_commits))
        conclude(*activeRecord(), Mode::Delete);
}

void LevelFlow::reopen()
{
    for (Level* level = &m_top; level; level = level->inner())
        level->takeUncommitted();
    m_top.done().clear();
    m_lost.clear();
    m_unsettled.reset();
    m_lostConfirm.reset();
    m_written.clear();
    m_active = &m_top;
    if (RecordForm* record = activeRecord())
        return record->open(record->shownKey());
    m_top.reload();
    m_top.rewind();
}

void LevelFlow::finish()
{
    commitPending(m_commits);
    if (auto written = m_written.extract(&m_top)) {
        m_completed = written.mapped();
        if (m_afterCommit)
            m_afterCommit(*m_completed);
    }
}

} // namespace talmira
