#pragma once

// A field work part in memory, and what stores, reads, locks and completes it. Nothing here knows a widget:
// refusals come back as values, and only the procedures that say so commit. What an editor may do to a part
// is in `part_edit.h`.

#include "fieldwork/programs.h"
#include "forms/rules/conversation.h"
#include "orders/programs.h"
#include "values/decimal.h"

#include <QDate>

#include <optional>
#include <vector>

namespace talmira {

/// What names an entry of a part (a plot, a line and each of its plots, a task, a crew, an operator, a
/// machine, a material and each of its lots) while the part is in memory. Each entry gets its own when the
/// part is read or the entry added, and no other entry of the part ever gets it, so it names the same entry
/// whatever is added or removed beside it. It is not stored: a part read again names its entries afresh.
enum class EntryId : int { none = 0 };

/// A plot, or any object of the map that work is done on.
struct PartPlot {
    qint64 object = 0;
    QString description;
    QString kind; ///< The object's kind letter: A a plot, G a group.
    EntryId id{};
    bool operator==(const PartPlot&) const = default;
};

/// A plot of a line, named by its plot's `id`, which is the line's own and not that of the part's plot.
struct LinePlot {
    PartPlot plot;
    Decimal dose;
    int unit = 0;
    bool operator==(const LinePlot&) const = default;
};

/// The treatment or task applied, with the plots that it was applied to.
struct PartLine {
    QString operation;
    QString description;
    QString type; ///< OperTipo: R a field treatment, N a field sample, A an analysis.
    Decimal quantity;
    int unit = 0;
    QString stage;
    std::vector<LinePlot> plots;
    EntryId id{};
    bool operator==(const PartLine&) const = default;
};

/// A task against which hours are entered.
struct PartTask {
    QString operation;
    QString description;
    EntryId id{};
    bool operator==(const PartTask&) const = default;
};

struct PartPerson {
    int code = 0;
    QString name; ///< "SURNAME, FIRST NAME".
    EntryId id{}; ///< None for the members of a crew, which are read afresh and not edited.
    bool operator==(const PartPerson&) const = default;
};

struct PartCrew {
    int number = 0;
    QString description;
    std::vector<PartPerson> members; ///< On the part's date.
    EntryId id{};
    bool operator==(const PartCrew&) const = default;
};

struct HoursWorked {
    int person = 0;
    QString task;
    Decimal hours;
    bool operator==(const HoursWorked&) const = default;
};

struct PartMachine {
    int code = 0;
    QString description;
    Decimal hours;
    EntryId id{};
    bool operator==(const PartMachine&) const = default;
};

struct MaterialLot {
    qint64 lot = 0;
    QString product;
    qint64 listed = 0; ///< The number that the catalogue showed for the lot.
    Decimal quantity;
    int unit = 0;
    QString reference;
    EntryId id{};
    bool operator==(const MaterialLot&) const = default;
};

/// An auxiliary material to consume, with the lots that it is taken from.
struct PartMaterial {
    QString product;
    QString name;
    Decimal quantity;
    int unit = 0;
    Decimal calculated; ///< What the doses gave; it follows `quantity` while the two agree.
    int calculatedUnit = 0;
    std::vector<MaterialLot> lots;
    EntryId id{};
    bool operator==(const PartMaterial&) const = default;
};

struct FieldPart {
    int number = 0; ///< 0 until it is stored.
    int sub = 0;
    QString type = "P"; ///< P takes one line only.
    QString description;
    QDate date;
    QString notes;
    int costCentre = 0;
    std::vector<PartPlot> plots;
    std::vector<PartLine> lines;
    std::vector<PartTask> tasks;
    std::vector<PartCrew> crews;
    std::vector<PartPerson> operators;
    std::vector<HoursWorked> hours;
    std::vector<PartMachine> machines;
    std::vector<PartMaterial> materials;
    EntryId lastId{}; ///< The last identity given to an entry.
    bool operator==(const FieldPart&) const = default;
};

/// Gives each entry of the part that has no identity one of its own, in the order of the lists.
void nameEntries(FieldPart& part);
/// The hours first entered for a person, or 0.
Decimal hoursOf(const FieldPart& part, int person);

/// The operators of a crew on a day: those of the crew whose contract has not ended by then.
std::vector<PartPerson> pgetoperarios(int crew, QDate day);

// Storing and reading.

enum class SaveAction { Nothing = 0, Draft = -1, Fulfilled = 2 };

/// Reads a stored part, its entries named; nothing when it does not exist.
std::optional<FieldPart> pcargavelbruncamp(OrderKey key);
/// Stores a part as a draft or fulfilled, with all its contents, in one transaction that it commits or rolls
/// back. A new part gets its number here. On success `error` is 0 and the part holds its stored number; on
/// failure the part is as it was and the error is recorded.
void pauxvelbruncampo(FieldPart& part, SaveAction action, int& error);

// The lock of a part while an editor holds it.

struct PartHolder {
    QString station;
    DateTime since;
};
struct LockOutcome {
    enum Kind { Granted, NotADraft, Held } kind = Granted;
    int status = 0;    ///< The stored status.
    PartHolder holder; ///< For Held.
};
/// Takes the lock of a draft for this station, and commits it. A lock that this same station left behind
/// is its own again.
LockOutcome lockPart(int number);
/// Takes the lock from whoever holds it, and commits.
void breakPartLock(int number);
/// Frees the lock if this station holds it, and commits.
void unlockPart(int number);
/// "el puesto CAMPO2 desde el 03/02/2026 10:15"
QString holderText(const PartHolder& holder);
/// Who holds a part's lock, if anyone.
std::optional<PartHolder> partHolder(int number);

// The material that a treatment needs.

struct MaterialNeed {
    QString product; ///< Empty: none.
    Decimal quantity;
    int unit = 0;
};
/// The operation's material and its formula over the plots of a line (the part's plots for a line that has
/// none of its own). A formula that fails gives the error, recorded.
int materialNeed(const FieldPart& part, const PartLine& line, MaterialNeed& need);

/// What the lines of a part have last made of its materials, so that a new calculation changes a material
/// by the difference only.
struct LineConsumption {
    EntryId line{};
    QString product;
    Decimal quantity;
    int unit = 0;
};

/// Brings a line's share of a material to `need`, appending the material when it is new. A line that is
/// gone needs nothing, and gives back all it had taken.
void adjustMaterial(FieldPart& part, std::vector<LineConsumption>& consumed, EntryId line,
                    const MaterialNeed& need);

/// What the materials of the line are, without changing them: after a part is read, its stored quantities
/// already hold what its lines worked out.
std::vector<LineConsumption> consumptionOf(const FieldPart& part);

/// A material of the part for the product, with nothing to consume yet.
PartMaterial newMaterial(const QString& product);
/// The quantity of a material that its lots do not cover yet, in its unit, never below 0.
Decimal remainingOf(const PartMaterial& material);

// The questions before a part is stored.

enum class SaveCheckEnd {
    Settled,   ///< Stored, declined, or nothing to store.
    Abandoned, ///< Cancelled: the part stays as it is.
    Close      ///< The user chose to close without storing.
};
struct SaveCheck {
    SaveAction action = SaveAction::Nothing;
    SaveCheckEnd end = SaveCheckEnd::Settled;
};
using Asker = std::function<Answer(const QString& question)>;
/// Whether any line's operation consumes a material.
bool consumesMaterial(const FieldPart& part);
/// Asks what is to become of a part, and says how it is to be stored. It stores nothing itself.
SaveCheck checkBeforeSaving(const FieldPart& part, bool consumes, const Asker& ask);

/// Books the consumption of a fulfilled part's lots in the cellar and marks it finished, inside the caller's
/// transaction. The error is recorded.
int completePart(OrderKey key);

} // namespace talmira
