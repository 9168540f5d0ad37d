/*
 * Runs the screens that show rows in a grid below some filters, and the picker that returns one of
 * those rows. The cursor is either in the filters or in the grid, as m_inGrid says, and the
 * movement methods pass it between them. Entering the grid validates the filters and, if their
 * values differ from m_loadedFilters, calls reload, which reads the rows, completes them with the
 * row hooks and puts the cursor back. Filters, columns and hooks only declare what that reading
 * will use.
 */
#include "forms/list.h"

namespace talmira {

namespace {

const QString nothingFound = "No hay registros que cumplan la condicion";

/// Filters stand side by side while they fit in so many characters.
constexpr int filterLineWidth = 84;

} // namespace

Filter atLeast(const Term& column)
{
    // An empty Condition restricts nothing, so a filter left blank lets all rows through.
    return {column, [=](const Value& value) {
                return value == Value("") ? Condition() : compare(column, ">=", value);
            }};
}

Filter startsWith(const Term& column)
{
    return {column, [=](const Value& value) { return beginsWith(column, value.toText()); }};
}

Filter equalOrAll(const Term& column)
{
    return {column,
            [=](const Value& value) { return value.isEmpty() ? Condition() : compare(column, "=", value); }};
}

Filter atMost(const Term& column)
{
    return {column, [=](const Value& value) { return compare(column, "<=", value); }};
}

Filter equalTo(const Term& column)
{
    return {column, [=](const Value& value) { return compare(column, "=", value); }};
}

List::List(ScreenInfo info, Query query) : List(std::move(info), std::move(query), {}, Band::Station) {}

List::List(ScreenInfo info, Source source) : List(std::move(info), {}, std::move(source), Band::Station) {}

List::List(ScreenInfo info, std::optional<Query> query, Source source, Band usualBand)
    : Screen(std::move(info), usualBand, "sellist.bmp", Folder::WithName),
      m_query(std::move(query)),
      m_source(std::move(source))
{
    action(Actions::confirm).entry("Confirmar").key("Alt+C");
    action(Actions::refresh)
        .entry("Refrescar")
        .button("Renovar.bmp", "Refrescar Pantalla")
        .key("F5")
        .does([this] {
            // From the filters, only those up to and including the one under the cursor are
            // validated; from the grid, none, as they were validated on the way in.
            validateUpTo(m_inGrid ? 0 : currentField() + 1);
            reload();
        });
    addMoves([this](Move move) {
        enterGrid();
        const int row = m_listing.currentRow();
        if (move == Move::Last)
            m_listing.loadAll();
        // Indexed by Move, so the order must stay that of its enumerators. The row count is taken
        // after loadAll, so that Last counts the rows of pages not loaded before.
        const int rows[] = {0, row - 1, row + 1, m_listing.rowCount()};
        m_listing.goTo(rows[int(move)]);
    });
    onOpen([this] { open(); });
    // Told when the user reaches the end of the rows kept, not as the list opens.
    afterEachStep([this] {
        if (m_listing.takeLimitNotice())
            warn(QString("Numero de lineas excedio el limite de %1").arg(Listing::limit));
    });
}

void List::open()
{
    rewind();
    // A list that loads at once opens in its grid. One that starts empty opens in its filters,
    // unless none of them can be entered.
    m_inGrid = !m_startsEmpty || currentField() < 0;
    if (!m_startsEmpty)
        reload();
}

Field& List::filter(const QString& label, const Filter& filter)
{
    where([this, filter] { return filter.condition(value(filter.column)); });
    return this->filter(label, filter.column);
}

Field& List::filter(const QString& label, const Term& variable)
{
    // A one-letter filter is nearly always shown as a list of words.
    const int width =
        int(label.size()) + (variable.mask().width == 1 ? 14 : variable.mask().displayWidth()) + 5;
    // With a label of 10 characters and a value of 20, a filter takes 35. Two make 70 and share a
    // line; a third would make 105, over 84, so it starts a new line and the count goes back to
    // 35.
    const bool fits = m_lineWidth > 0 && m_lineWidth + width <= filterLineWidth;
    m_lineWidth = (fits ? m_lineWidth : 0) + width;
    return fits ? field(label, variable).beside() : field(label, variable);
}

DateWindow List::dateWindow(const QString& label, const Expression<DateTime>& column, int days)
{
    const Variable<QString> choice(chars(1), "Opfch");
    const Variable<QDate> day(date(), "Fecha");
    filter(label, choice).choices({{"A", "hasta la fecha"}, {"D", "a partir de la fecha"}}).byDefault("A");
    filter({}, day).byDefault(today()).beside();
    where([=, this] {
        // The whole chosen day counts on both sides. For 10 March, "A" takes what is before 11
        // March at midnight; "D" with 30 days takes from 10 March at midnight up to, but not
        // including, 9 April. An empty day restricts nothing.
        const DateTime midnight((*this)[day]);
        if (midnight.isEmpty())
            return Condition();
        if ((*this)[choice] == "A")
            return column < midnight.addDays(1);
        return column >= midnight && column < midnight.addDays(days);
    });
    return {choice, day};
}

Field& List::statusFilter(const QString& label, const Expression<QString>& inactive)
{
    return statusFilter(label, inactive, inactive != "S", inactive == "S");
}

Field& List::statusFilter(const QString& label, const Term& status, const Condition& active,
                          const Condition& inactive)
{
    const auto condition = [=](const Value& letter) {
        // Any letter other than T or I, an empty one included, falls back to the active rows.
        return letter == Value("T") ? Condition() : letter == Value("I") ? inactive : active;
    };
    return filter(label, Filter{status, condition})
        .choices({{"A", "Activos"}, {"I", "Inactivos"}, {"T", "Todos"}})
        .byDefault("A");
}

Field& List::column(const QString& label, const Term& term)
{
    return m_listing.field(label, term).readOnly();
}

Field& List::column(const QString& label, const Mask& mask, std::function<Value(const Row&)> compute)
{
    // This term belongs to no table: the row hook fills it in once the row has been read.
    const Term computed({.name = label.trimmed(), .mask = mask});
    onRow([=](Row& row) { row.setValue(computed, compute(row)); });
    return column(label, computed);
}

Action& List::listAction(const QString& caption, Hook run, Reload how)
{
    return action(caption, [=, this] {
        run();
        // An action that asks for no reload may still have changed a filter, and then the rows
        // shown would no longer match it. Before the first load there is nothing to compare, so
        // nothing is read.
        if (how != Reload::No)
            reload(how);
        else if (m_loadedFilters && m_loadedFilters != filterValues())
            reload();
    });
}

Action& List::rowAction(const QString& caption, RowHook run, Reload how)
{
    const auto onCurrentRow = [=, this] {
        // Lists that take the empty row go on to run with the blank row that current builds.
        refuseIf(isEmpty() && !m_takesTheEmptyRow, m_withoutRow);
        run(current());
    };
    return listAction(caption, onCurrentRow, how);
}

Action& List::idleAction(const QString& caption, const QString& picture, const QString& tip)
{
    // Its entry and key stay open, and do nothing.
    return action(caption, {}).button(picture, tip).buttonDisabled();
}

void List::describeRow(std::function<QString(const Row&)> text)
{
    // The counter lives in the closure and starts at -1, so that the first step differs from it.
    // Later steps that visit no other row leave the status text alone, and an empty list keeps its
    // own message.
    afterEachStep([this, text, seen = -1]() mutable {
        if (std::exchange(seen, m_listing.visits()) != m_listing.visits() && !isEmpty())
            setStatus(text(current()));
    });
}

Action& List::addAction(Hook run, const QString& tip, Reload how)
{
    return action(Actions::add).entry("agregar").button("Agregar.bmp", tip).key("F6").does([=, this] {
        run();
        reload(how);
    });
}

void List::disabledAddAction(const QString& tip, Reload how)
{
    // The entry and F6 add nothing and only go through the reload of listAction, while the greyed
    // button is a separate action.
    listAction(
        "agregar", [] {}, how)
        .key("F6");
    action(Actions::add).button("Agregar.bmp", tip).disabled();
}

Field& List::letterColumn(const QString& label, std::map<QChar, RowHook> actions, Reload how)
{
    const Variable<QString> letter(chars(1).upperCase(), label.trimmed());
    Action& confirm = action(Actions::confirm).does([=, this] {
        m_aroundLetters([&] { runLetters(letter, actions); });
        reload(how);
    });
    if (!confirm.hasButton())
        confirm.button("Confirma.bmp", "Confirma la Información Ingresada");
    // Must come before the column is added: the count of fields at this moment is the index that
    // the new column will get.
    m_letterField = m_confirmingField = m_listing.fieldCount();
    return column(label, letter).readOnly(false);
}

void List::runLetters(const Term& letter, const std::map<QChar, RowHook>& actions)
{
    walk([&](const Row& row) {
        // Rows without a letter, or with one that has no action, are passed over and the walk goes
        // on. The mask types in upper case, so the keys of the map must be upper case too.
        const QString typed = row.value(letter).toText();
        if (typed.isEmpty() || !actions.contains(typed[0]))
            return true;
        return guarded([&] { actions.at(typed[0])(row); }) || !m_lettersStopAtARefusal;
    });
}

void List::walk(const std::function<bool(const Row&)>& visit)
{
    const int remembered = m_listing.currentRow();
    // A copy, because the visitor may change the listing while the walk is under way. The cursor
    // follows each row, so that code reading the current row sees the one being visited.
    const std::vector<Row> rows = m_listing.rows();
    for (int place = 0; place < int(rows.size()); ++place) {
        m_listing.goTo(place);
        if (!visit(rows[place]))
            break;
    }
    m_listing.goTo(remembered);
}

std::vector<Term> List::termsRead() const
{
    std::vector<Term> terms;
    const auto add = [&](const Term& term) {
        // Variables have no column to read, and a term shown twice is read once.
        if (!term.isVariable()
            && std::ranges::none_of(terms, [&](const Term& other) { return other.is(term); }))
            terms.push_back(term);
    };
    for (const Field& column : m_listing.fields())
        add(column.term());
    std::ranges::for_each(m_carried, add);
    // The keys are read even when no column shows them, since reload finds the remembered record
    // by them. A grouped query is left as it is, because its rows stand for groups and not for
    // single records.
    if (m_query && !m_query->isGrouped())
        std::ranges::for_each(m_query->table().keys(), add);
    return terms;
}

std::vector<Row> List::readRows()
{
    // A source answers for its own filtering, order and limit: the conditions below do not reach
    // it.
    if (m_source)
        return m_source();
    // Work on a copy, or each reading would add its conditions to those of the one before.
    Query query = *m_query;
    if (!query.isOrdered() && !query.isGrouped())
        query.orderBy({query.table().keys().begin(), query.table().keys().end()});
    for (const auto& condition : m_conditions)
        query.where(condition());
    // The one row beyond the limit tells a result that was cut off from one that ends exactly
    // there.
    return query.select(termsRead()).limit(Listing::limit + 1).fastFirstRows().all();
}

Key List::filterValues() const
{
    Key values;
    for (const Field& filter : fields()) {
        const bool isQuiet =
            std::ranges::any_of(m_quietFields, [&](const Term& quiet) { return quiet.is(filter.term()); });
        // Read-only and quiet filters put in an empty value instead of being skipped. Their
        // changes then cause no reload, and each position still matches the index of its field, on
        // which afterLeaving relies.
        values.push_back(filter.traits().readOnly || isQuiet ? Value() : value(filter.term()));
    }
    return values;
}

void List::reload(Reload how)
{
    lookUpAll();
    if (m_beforeLoad)
        m_beforeLoad();
    std::vector<Row> rows = readRows();
    // The hooks are copied into the closure because a listing filled by pages calls it later,
    // after this method has returned.
    const auto complete = [hooks = m_onRow](Row& row) {
        for (const auto& hook : hooks)
            hook(row);
    };
    if (!m_byPages)
        std::ranges::for_each(rows, complete);

    // Position and record are both taken before the fill, which replaces the rows that they come
    // from.
    const int position = m_listing.currentRow();
    // A list over rows of its own making has no key: its record is the row as read.
    const std::vector<Term> key = m_query ? m_query->table().keys() : termsRead();
    std::optional<std::vector<Value>> record;
    if (how == Reload::KeepingRecord && !isEmpty())
        record = m_listing.values().valuesOf(key);
    if (m_byPages)
        m_listing.fillByPages(std::move(rows), complete);
    else
        m_listing.fill(std::move(rows));
    const bool onRecord = record && goToRow([&](const Row& row) { return row.valuesOf(key) == *record; });
    // When the record is gone, the row that took its place is chosen: if row 4 of 10 was deleted,
    // the cursor stays at 4, on the row that followed. If the deleted row was the last, at
    // position 9, only 9 rows remain, so 9 is out of range and the cursor goes to 8.
    if (!onRecord && (how == Reload::KeepingPosition || record) && position < m_listing.readCount())
        m_listing.goTo(position);
    else if (!onRecord && record && m_listing.readCount() > 0)
        m_listing.goTo(m_listing.readCount() - 1);
    // Noted after the reading, as the lookups and the hook before it may have changed a filter
    // themselves.
    m_loadedFilters = filterValues();

    // Only this list's own message is cleared, so a text that someone else put in the status
    // survives a reload that finds rows.
    if (isEmpty() || status() == nothingFound)
        setStatus(isEmpty() ? nothingFound : QString());
}

Row List::current() const
{
    if (!isEmpty())
        return m_listing.values();
    // Every term that would have been read is set to an empty value, so callers find the same
    // columns in this row as in a real one.
    Row blank = m_query ? Row(m_query->table()) : Row();
    for (const Term& term : termsRead())
        blank.setValue(term, {});
    return blank;
}

bool List::goToRow(const std::function<bool(const Row&)>& test)
{
    // The row may be on a page not loaded yet. If no row passes the test, the cursor stays where
    // it was.
    m_listing.loadAll();
    const auto& rows = m_listing.rows();
    const auto found = std::ranges::find_if(rows, test);
    if (found != rows.end())
        m_listing.goTo(int(found - rows.begin()));
    return found != rows.end();
}

void List::enterGrid()
{
    if (m_inGrid)
        return;
    // A refusal thrown here leaves m_inGrid false, and so the cursor in the filters.
    validateRest();
    m_inGrid = true;
    // Before the first load m_loadedFilters holds nothing, which differs from any values, so a
    // list that starts empty is read here.
    if (m_loadedFilters != filterValues())
        reload();
    m_listing.rewind();
}

void List::afterLeaving(int filter)
{
    // No eager filters declared means no reload on leaving one, while a declared but empty set
    // makes all of them eager. A negative index means that the cursor came from the grid.
    if (!m_eagerFilters || filter < 0)
        return;
    const Term& term = fields()[filter].term();
    const bool isEager =
        m_eagerFilters->empty()
        || std::ranges::any_of(*m_eagerFilters, [&](const Term& eager) { return eager.is(term); });
    if (isEager && (!m_loadedFilters || m_loadedFilters->at(filter) != value(term)))
        reload();
}

void List::goTo(Form& form, int row, int field)
{
    if (&form == &m_listing) {
        // The row that was clicked is no longer there once a changed filter has reloaded the list.
        const bool reloads = !m_inGrid && m_loadedFilters != filterValues();
        enterGrid();
        return m_listing.goTo(reloads ? 0 : row, field);
    }
    const int left = std::exchange(m_inGrid, false) ? -1 : currentField();
    moveTo(std::max(field, 0));
    afterLeaving(left);
}

void List::goForward()
{
    // Taken before advance moves the cursor, since afterLeaving needs the filter that was left.
    const int left = currentField();
    if (!m_inGrid)
        return advance() ? afterLeaving(left) : enterGrid();
    if (m_listing.advance())
        return;

    // Where values are typed, the next row follows; otherwise the filters do.
    const bool takesValues = m_listing.currentField() >= 0 && m_listing.currentField() != m_letterField;
    if (takesValues && m_listing.currentRow() + 1 < m_listing.rowCount()) {
        m_listing.goTo(m_listing.currentRow() + 1);
        m_listing.rewind();
    } else if (enterableFrom(0, 1) >= 0) {
        m_inGrid = false;
        rewind();
    }
}

void List::goBack()
{
    const int left = currentField();
    if (!m_inGrid)
        return retreat() ? afterLeaving(left) : enterGrid();
    // The search for a filter comes first, but retreat is still tried before its result counts.
    // Only when the cursor cannot go back within the grid does it pass to the last filter that can
    // be entered.
    if (const int last = enterableFrom(fieldCount() - 1, -1); !m_listing.retreat() && last >= 0) {
        m_inGrid = false;
        placeCursor(last);
    }
}

void List::enter()
{
    // Enter confirms in a grid with no field to type in, such as a plain picker, and on the letter
    // column; elsewhere it moves on like any step forward.
    if (m_inGrid && (m_listing.currentField() < 0 || m_listing.currentField() == m_confirmingField))
        dispatch(Actions::confirm);
    else
        goForward();
}

Picker::Picker(ScreenInfo info, Query query) : Picker(std::move(info), std::move(query), {}) {}

Picker::Picker(ScreenInfo info, Source source) : Picker(std::move(info), {}, std::move(source)) {}

Picker::Picker(ScreenInfo info, std::optional<Query> query, Source source)
    : List(std::move(info), std::move(query), std::move(source), Band::Company)
{
    // Adds to the confirm action that List has already declared with its entry and key. The row is
    // copied before the screen closes.
    action(Actions::confirm).button("Confirma.bmp", "Confirmar el Item Seleccionado").does([this] {
        m_chosen = current();
        close();
    });
}

std::optional<Row> Picker::choose()
{
    // Leaving without confirming sets no row, so the result is then empty.
    Screen::run();
    return m_chosen;
}

} // namespace talmira
