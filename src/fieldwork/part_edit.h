#pragma once

// A field part while an editor changes it. Every change goes through here, which keeps the part's rules:
// nothing is taken twice, a part of type P takes one treatment or task, a crew's members follow the part's
// date, and the materials follow the doses by the difference. It shows nothing: what the user is to answer
// is asked through `PartQuestions`, so that all of it can be tried without a screen, and each change says
// what became of it.

#include "fieldwork/part.h"

#include <optional>

namespace talmira {

enum class AskedQuantity : char {
    Hours = 'Q', ///< Of a machine, 0 to 24, without a unit.
    Dose = 'D',
    Lot = 'C', ///< Taken from a lot of a material.
};

/// What a change may ask the user. Each gives nothing, or false, when the user gave up.
struct PartQuestions {
    /// One quantity from 0 on, starting from the proposal; the unit answered goes with it.
    std::function<std::optional<Quantity>(const QString& prompt, AskedQuantity kind,
                                          const Quantity& proposal)>
        quantity;
    /// The hours of each person on each task, starting from those in `hours` and written back there.
    std::function<bool(const std::vector<PartPerson>& people, const std::vector<PartTask>& tasks,
                       std::vector<HoursWorked>& hours)>
        hours;
    /// The part's description, date and notes, written back.
    std::function<bool(FieldPart& header)> header;
};

/// What became of a change asked of a part.
struct PartChange {
    bool changed = false; ///< The part is not as it was.
    QString refusal;      ///< Why nothing was done, for the user; empty where there is nothing to tell.
    int error = 0;        ///< Recorded while the materials were worked out again; what changed stays.
    std::optional<qint64> calculationMs; ///< How long the last working out of a material took.
};

class PartEdit {
public:
    /// A new part of the day.
    explicit PartEdit(QDate day);
    /// A stored part. Its materials hold what its lines worked out already, so that working them out again
    /// changes them only by what the lines have changed since.
    explicit PartEdit(FieldPart part);

    const FieldPart& part() const { return m_part; }

    // What the part takes. Something that it holds already is left as it is and nothing is asked.

    PartChange addPlot(const PartPlot& plot);
    /// A plot of one line, which need not be one of the part's plots. A treatment asks its dose there.
    PartChange addLinePlot(EntryId line, const PartPlot& plot, const PartQuestions& ask);
    /// A treatment asks its dose, a sample or an analysis how many, anything else nothing. The operation is
    /// then also a task to enter hours against.
    PartChange addLine(const PartLine& line, const PartQuestions& ask);
    PartChange addTask(const PartTask& task);
    /// Asks the hours of every operator of the part, once it has a task.
    PartChange addOperator(const PartPerson& person, const PartQuestions& ask);
    /// With the crew's members on the part's date, whose hours it asks once the part has a task.
    PartChange addCrew(int number, const QString& description, const PartQuestions& ask);
    /// Asks the machine's hours.
    PartChange addMachine(int code, const QString& description, const PartQuestions& ask);
    PartChange setCostCentre(int code);
    /// Asks how much of the lot was used, proposing what its material still needs. A material that the part
    /// does not have yet is added first, and stays whatever is answered. The same lot may be taken again.
    PartChange addLot(const MaterialLot& lot, int unit, const PartQuestions& ask);
    /// Another material to take lots from, beside those that the lines work out.
    PartChange addMaterial(const QString& product);

    // Changing and taking out.

    /// The description, date and notes; a new date reads the crews' members again.
    PartChange changeHeader(const PartQuestions& ask);
    /// What editing the entry means: a treatment's dose, or its dose on one of its plots; a machine's hours;
    /// the hours of the part's operators, or of a crew's members; how much of a lot was used. Anything else
    /// is not edited.
    PartChange edit(EntryId entry, const PartQuestions& ask);
    /// Whatever the entry is. A line takes the part's materials, their lots and its tasks with it; a task
    /// that is not the last leaves its place to the last.
    PartChange remove(EntryId entry);
    /// Works out the materials of every line again.
    PartChange recalculate();

private:
    void calculate(EntryId line, PartChange& change);
    PartChange askHours(const std::vector<PartPerson>& people, const PartQuestions& ask);

    FieldPart m_part;
    std::vector<LineConsumption> m_consumed;
};

} // namespace talmira
