#pragma once

#include "forms/rules/listing.h"
#include "forms/screen.h"

namespace talmira {

/// How a filter's value narrows a list. The value is held under the column: `list[PRODUCTO.FamiCod1]`.
struct Filter {
    Term column;
    std::function<Condition(const Value&)> condition;
};

Filter atLeast(const Term& column);
Filter startsWith(const Term& column);
/// The rows with this value, or all of them while the filter is empty.
Filter equalOrAll(const Term& column);
Filter atMost(const Term& column);
/// The rows with exactly this value, empty or not.
Filter equalTo(const Term& column);

/// The two fields of a date window, for a screen that must name them.
struct DateWindow {
    Term choice;
    Term day;
};

/// What becomes of a list's rows after an action.
enum class Reload {
    No,
    FromTop,
    /// The cursor stays on the row of the same place, whatever record is there now.
    KeepingPosition,
    /// The cursor stays on the record it was on, found by its key; on the row that took its place when the
    /// record is gone.
    KeepingRecord
};

/// A work panel: filters over a grid of at most 10000 rows, and actions on them. The list itself is the form
/// of its filters. A changed filter takes effect when the cursor enters the grid, on F5, and after an action.
class List : public Form, public Screen, private Flow {
public:
    using Source = std::function<std::vector<Row>()>;
    using RowHook = std::function<void(const Row&)>;

    /// The query is ordered by its table's key unless it says otherwise. It reads the columns shown, that key
    /// and whatever is carried.
    List(ScreenInfo info, Query query);
    List(ScreenInfo info, const Table& table) : List(std::move(info), from(table)) {}
    /// Over rows that the screen works out itself, at each load.
    List(ScreenInfo info, Source source);

    Field& filter(const QString& label, const Filter& filter);
    /// A filter that the screen applies itself, through `where`.
    Field& filter(const QString& label, const Term& variable);
    /// "Activos", "Inactivos" or "Todos" (A, I, T), over a column that holds S for an inactive row.
    Field& statusFilter(const QString& label, const Expression<QString>& inactive);
    /// The same where being inactive takes more than one column to tell; the letter is held under `status`.
    Field& statusFilter(const QString& label, const Term& status, const Condition& active,
                        const Condition& inactive);
    /// A window of dates over a moment column: "hasta la fecha" takes every row up to the end of the day
    /// chosen, "a partir de la fecha" that day and the `days` - 1 after it; the day is today at first, and an
    /// empty day takes every row. The choice and the day stand on one line after `label`.
    DateWindow dateWindow(const QString& label, const Expression<DateTime>& column, int days);
    /// A condition worked out at each load.
    void where(std::function<Condition()> condition) { m_conditions.push_back(std::move(condition)); }

    /// Read-only; `readOnly(false)` lets the user type in it, into the row in memory.
    Field& column(const QString& label, const Term& term);
    Field& column(const QString& label, const Mask& mask, std::function<Value(const Row&)> compute);
    /// Columns that the screen reads but does not show.
    void carry(const std::vector<Term>& terms)
    {
        m_carried.insert(m_carried.end(), terms.begin(), terms.end());
    }
    /// Completes each row as it is loaded.
    void onRow(std::function<void(Row&)> hook) { m_onRow.push_back(std::move(hook)); }
    void beforeLoad(Hook hook) { m_beforeLoad = std::move(hook); }
    /// Every row is still read at each load, but completed, and shown, only as the grid reaches it: a list
    /// whose rows each cost a look-up opens on its first page. "Ultimo", sorting and printing take the rest.
    void fillsAPageAtATime() { m_byPages = true; }

    /// What the status bar says of the current row.
    void describeRow(std::function<QString(const Row&)> text);

    /// The list opens empty, with the cursor in its first filter.
    void startEmpty() { m_startsEmpty = true; }
    /// Leaving a changed filter reloads at once; only these filters, if any are given.
    void reloadOnLeavingFilter(std::vector<Term> filters = {}) { m_eagerFilters = std::move(filters); }

    /// Changing these fields never reloads by itself, so what was typed in the grid stays.
    void keepRowsOnChanging(std::vector<Term> fields) { m_quietFields = std::move(fields); }

    /// An entry of "Acciones" that needs no row.
    Action& listAction(const QString& caption, Hook run, Reload reload);
    /// One that works on the current row. Without a row it gives the text of `withoutRow`, or does nothing;
    /// on a list whose actions `takeTheEmptyRow`, it works on the row of empty values. Each says what becomes
    /// of the rows as it comes back, for lists differ: most leave them as they were.
    Action& rowAction(const QString& caption, RowHook run, Reload reload);
    void withoutRow(const QString& refusal) { m_withoutRow = refusal; }
    /// The row actions of an empty list work on its row of empty values, and each says what becomes of it.
    void takeTheEmptyRow() { m_takesTheEmptyRow = true; }
    /// An entry and a button that do nothing; the button is grey unless told otherwise.
    Action& idleAction(const QString& caption, const QString& picture, const QString& tip);
    /// "agregar", F6 and the "Agregar" button.
    Action& addAction(Hook run, const QString& tip, Reload reload);
    /// For the lists that show "Agregar" but add nothing: the button is grey, and the entry and F6 only
    /// reload.
    void disabledAddAction(const QString& tip, Reload reload);
    /// The column in which the user types a letter on any rows. "Confirmar" runs each letter's action, in the
    /// order shown, and reloads; a refusal does not stop the run.
    Field& letterColumn(const QString& label, std::map<QChar, RowHook> actions, Reload reload);
    /// The first refusal or failure ends a run of the letters; the rows below keep theirs until the reload.
    void lettersStopAtARefusal() { m_lettersStopAtARefusal = true; }
    /// Gets each run of the letters to start, so that it can prepare it and finish it before the reload.
    void aroundLetters(std::function<void(const Hook& run)> hook) { m_aroundLetters = std::move(hook); }
    /// Enter in this column is "Confirmar", as it is in the letter column.
    void confirmOnEnterIn(const Term& column) { m_confirmingField = m_listing.indexOf(column); }
    /// Takes the cursor over the rows in the order shown, until `visit` returns false, and then back.
    void walk(const std::function<bool(const Row&)>& visit);

    void reload(Reload how = Reload::FromTop);
    /// The row under the cursor. An empty list has a row of empty values.
    Row current() const;
    bool isEmpty() const { return m_listing.rowCount() == 0; }
    /// The grid: its rows in the order shown, and the current one's values to read and set.
    Listing& listing() { return m_listing; }
    /// Puts the cursor on the first row that passes a test; false when none does.
    bool goToRow(const std::function<bool(const Row&)>& test);

protected:
    List(ScreenInfo info, std::optional<Query> query, Source source, Band usualBand);

private:
    void open();
    std::vector<Row> readRows();
    std::vector<Term> termsRead() const;
    Key filterValues() const;
    void enterGrid();
    void afterLeaving(int filter);
    void runLetters(const Term& letter, const std::map<QChar, RowHook>& actions);

    Flow* flow() override { return this; }
    std::vector<Form*> forms() override { return {this, &m_listing}; }
    Form& activeForm() override { return m_inGrid ? static_cast<Form&>(m_listing) : *this; }
    void goTo(Form& form, int row, int field) override;
    void goForward() override;
    void goBack() override;
    void enter() override;
    void doubleClick() override { dispatch(Actions::confirm); }
    void sortBy(int field) override { m_listing.sortBy(field); }

    std::optional<Query> m_query;
    Source m_source;
    Listing m_listing;
    std::vector<std::function<Condition()>> m_conditions;
    std::vector<Term> m_carried;
    std::vector<std::function<void(Row&)>> m_onRow;
    bool m_byPages = false;
    Hook m_beforeLoad;
    std::optional<std::vector<Term>> m_eagerFilters;
    std::vector<Term> m_quietFields;
    std::function<void(const Hook&)> m_aroundLetters = [](const Hook& run) { run(); };
    std::optional<Key> m_loadedFilters;
    QString m_withoutRow;
    int m_lineWidth = 0;
    int m_letterField = -1;
    bool m_lettersStopAtARefusal = false;
    bool m_takesTheEmptyRow = false;
    int m_confirmingField = -1;
    bool m_startsEmpty = false;
    bool m_inGrid = true;
};

/// A list from which the user chooses one row.
class Picker : public List {
public:
    Picker(ScreenInfo info, Query query);
    Picker(ScreenInfo info, const Table& table) : Picker(std::move(info), from(table)) {}
    Picker(ScreenInfo info, Source source);

    /// The row confirmed (one of empty values when the list was empty); nothing when the user left.
    std::optional<Row> choose();

    /// The usual end of a picker: the variable takes one column of the row confirmed.
    template <typename T>
    void choose(const Expression<T>& column, T& chosen)
    {
        carry({column});
        if (const auto row = choose())
            chosen = (*row)[column];
    }

private:
    Picker(ScreenInfo info, std::optional<Query> query, Source source);

    std::optional<Row> m_chosen;
};

} // namespace talmira
