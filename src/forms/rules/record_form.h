#pragma once

#include "forms/rules/flow.h"
#include "forms/rules/grid.h"

namespace talmira {

/// Which record a transaction opens on.
enum class Opening {
    Exact,     ///< The one with the key given, or a new one with that key.
    AtOrAfter, ///< The first at or after the key given; a new one only when there is none.
    New        ///< A new one, with the key given filled in.
};

/// What is said of a record that is not stored, where the screen wants it.
inline constexpr const char* recordNotFound = "No se encontro el registro";

/// For a record written again after the link took its first write: the number that `number` draws, which is
/// the one drawn for the first write unless another station was given that one meanwhile. `number` draws from
/// a counter that the lost write had advanced, and counts up.
Value numberAgain(const std::function<Value()>& number, const Value& first);

/// What follows a completed transaction.
enum class Then { Stay, Clear, ShowNext, Close };

/// A level that shows one record at a time.
class RecordForm : public Level {
public:
    struct Sequel {
        Then insert = Then::Clear;
        Then update = Then::Stay;
        Then erase = Then::ShowNext;
    };

    RecordForm(const Table& table, Level* outer) : Level(table, outer) {}

    /// The inner level, placed here on the screen. It is entered after every field of this one, and entering
    /// it writes this one's record.
    Grid& grid(const Table& table);
    RecordForm& level(const Table& table);

    void opensOn(Opening opening) { m_opening = opening; }
    /// The key cannot be typed. A rule of the key that refuses at the opening closes the screen.
    void fixKey() { m_keyIsFixed = true; }
    /// A fixed key, and the screen closes after its first completed transaction.
    void forOneRecord();
    /// For an outermost level that shows no field of its own: as the screen opens, its record is written
    /// (inserted, or locked and written again), uncommitted, and the cursor goes into the level inside it;
    /// leaving that level closes the screen, which commits. A refusal at the opening closes the screen after
    /// its message.
    void confirmOnOpening() { m_confirmsOnOpening = true; }
    /// The caller's mode holds, whatever the key: Insert refuses a stored key and stays open, Update closes
    /// after the save, Delete runs the delete flow and closes, Display changes nothing.
    void fixMode(Mode mode);
    /// After `fixMode`: the user types the key of the record to change or to look at.
    void freeKey() { m_keyIsFixed = false; }
    void afterwards(Sequel sequel) { m_sequel = sequel; }
    /// An empty last key column means a new record, which gets this number when it is written.
    void numberedBy(std::function<Value()> number);
    /// The same, for a number that nothing reserves, such as the one above the highest stored: when another
    /// station stores that number first, the next is drawn and the insert tries again. `drawn` runs after
    /// each number drawn, so that a value that follows the number follows it again.
    void numberedAtWrite(std::function<Value()> number, Hook drawn = {});
    /// For a record that is never deleted: "Eliminar" drops what was typed, with no question, and shows the
    /// record as stored, with the refusal, or the values of a new one where none is stored, saying nothing.
    void refusedDeleteShowsStored() { m_refusedDeleteShowsStored = true; }
    /// The key that `Then::Clear` leaves in the fields.
    void newKey(Key key) { m_newKey = std::move(key); }
    /// `Then::Clear` reads the key that it leaves in the fields: a record stored under it is shown, to
    /// change, rather than offered as new.
    void clearReadsItsKey() { m_clearReadsItsKey = true; }

    /// "Primero" and its kin walk only the records that meet a condition.
    void browseOnly(const Condition& condition) { m_scope = condition; }
    /// "At or after" bounds each key column on its own, not the key as a whole.
    void boundKeysSeparately() { m_boundsSeparately = true; }
    /// The screen holds one record: the moves do nothing.
    void withoutMoves() { m_moves = false; }
    /// For a record whose key is fixed, on a screen that walks no other: "Primero" and "Ultimo" read it
    /// again, if the user agrees to lose what was typed, and show it as stored where it is; "Anterior" does
    /// the same after a reading that found it, by those two or by a delete; "Siguiente" finds nothing.
    void movesReadItAgain() { m_readsAgainOnMove = true; }
    /// For a record whose key is fixed: the moves walk every row of the table but bring only its values
    /// into the fields, which do not count as typed; the key and the values as read stay, so a confirm
    /// writes what is shown into the record of the key. Before a move, and on "Elegir", the record is read
    /// again if the user agrees to lose what was typed; a move that the user declined asks once more.
    void movesCopyValues() { m_copiesOnMove = true; }
    /// "Elegir": as a field's `prompt`, on the last key columns, one for each of the picker's parameters. The
    /// first record at or after the key is shown.
    template <typename... T>
    void chooseWith(void (*picker)(T&...))
    {
        chooseWith([this, picker] {
            const size_t first = table().keys().size() - sizeof...(T);
            const Key held = key();
            const std::vector<Value> chosen = pickValues(picker, {held.begin() + first, held.end()});
            for (size_t place = 0; place < chosen.size(); ++place)
                setValue(table().keys().at(first + place), chosen[place]);
        });
    }
    void chooseWith(Hook picker) { m_chooser = std::move(picker); }
    bool hasChooser() const { return bool(m_chooser); }

    /// Shows the record of a key, or a new one with it, dropping what was typed.
    void showRecord(const Key& key);
    /// True when nothing is typed or the user agrees to lose it; what was typed then no longer counts as
    /// changed. The changed marks also go with a record shown in place of what was typed, whose load drops
    /// the typed values, with a completed write, and with leaving the level.
    bool mayDiscard();
    /// Shift+Tab from the first field onto a key that the caller fixed for an update: the record is read
    /// again, if the user agrees to lose what was typed, and the cursor goes on backwards to the last field.
    /// False where the key is not such.
    bool passBackOverKey();
    std::optional<Mode> fixedMode() const { return m_fixedMode; }

    bool isEnterable(int field) const override;
    void reload() override;

    // The flow's steps on a record: opening it, the moves and Elegir, the delete, and what follows a confirm.

    void open(const Key& key);
    void move(Move move);
    void choose();
    void showAtOrAfter();
    bool eraseRecord(bool andCommit);
    void follow(Then then);
    void abandon() override;
    /// What the screen declared to follow a completed transaction of this kind.
    Then thenAfter(Mode done) const;
    /// Another station's work refused a write made in this mode: what the screen declared follows.
    void meetConflict(Mode mode, Conflict conflict);
    void readKey();
    /// As the screen opens, its record is written and the cursor goes into the level inside it.
    bool confirmsOnOpening() const { return m_confirmsOnOpening; }
    /// The key that the values on the screen belong to.
    Key shownKey() const { return m_shownKey.value_or(key()); }
    /// A confirm wrote the record shown: its key is the record's, and the record stands for none removed
    /// elsewhere.
    void markWritten()
    {
        m_shownKey = key();
        m_goneElsewhere = false;
    }
    /// The blank record shown stands for one removed elsewhere, and nothing has been typed in it since.
    bool standsForRemoved() const { return m_goneElsewhere; }
    /// After a conflict: the next pass over the key reads the record again, whatever the key shows.
    bool readsAgainOnConfirm() const { return m_readsAgain; }
    /// A confirm begins, and has shown nothing in place of what the user confirmed.
    void beginConfirm() { m_onlyShown = false; }
    /// Whether the confirm under way read the record again after a conflict, so that the screen shows what
    /// was not on it when the user confirmed; asking ends that.
    bool takeShownInstead() { return std::exchange(m_onlyShown, false); }

private:
    void copyOnMove(Move move);
    /// As the key is validated again: the record as stored now, unless the user keeps what was typed.
    bool readAgainUnlessKept();
    /// The record as stored now in place of what was typed, the key having just been read: the next confirm
    /// writes what is shown. The cursor stays in the field where the refusal left it, past the key.
    void showStored();
    /// The record was removed elsewhere: a blank one with its key, which nothing typed yet.
    void showGone(const Key& key);
    /// After No to discarding: what was typed stays over the record as just read, which the write is compared
    /// with from now on, and what the user left alone takes what that record holds. Whether anything stored
    /// differs from what was read before.
    bool keepTypedOver(const Row& stored);

    void validate(int field) override;
    /// Shows a record and, unless told otherwise, what the levels inside it hold for it.
    void present(const std::optional<Row>& stored, const Key& key, bool withInner = true);
    std::optional<Row> findRecord(const Key& key) const;
    std::optional<Row> firstAtOrAfter() const;
    Condition keyIsBeyond(const char* sign) const;
    void setKey(const Key& key);

    std::optional<Key> m_shownKey; ///< The key that the values on the screen belong to.
    Opening m_opening = Opening::Exact;
    Sequel m_sequel;
    Key m_newKey;
    Hook m_chooser;
    std::optional<Mode> m_fixedMode;
    bool m_keyIsFixed = false;
    bool m_isNumbered = false;
    bool m_boundsSeparately = false;
    bool m_moves = true;
    bool m_copiesOnMove = false;
    bool m_readsAgainOnMove = false;
    bool m_clearReadsItsKey = false;
    bool m_foundOnReadingAgain = false; ///< By the last move that read the record again, or a delete.
    std::optional<Row> m_lastCopied;    ///< What the last copying move found, for "Anterior" to show again.
    /// After a conflict: the next pass over the key reads the record again, whatever the key shows.
    bool m_readsAgain = false;
    /// That reading keeps what was typed, unless the user agrees to lose it (`AskToDiscard`).
    bool m_asksOnReading = false;
    /// The record was read again after a conflict since the confirm began, and shows what was not on the
    /// screen: that confirm ends there.
    bool m_onlyShown = false;
    /// The blank record shown stands for one removed elsewhere, and nothing has been typed in it since.
    bool m_goneElsewhere = false;
    /// A new record was refused by a taken key: what was typed stays with another key that nothing stores.
    bool m_keepsTypedForAnotherKey = false;
    bool m_refusedDeleteShowsStored = false;
    bool m_confirmsOnOpening = false;
    /// The user declined to lose what was typed over the record shown: until another record is shown, the
    /// key is not read again and the question is not put again, so that a confirm writes the edits.
    bool m_keepsEdits = false;
};

} // namespace talmira
