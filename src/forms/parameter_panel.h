#pragma once

#include "forms/destination.h"
#include "forms/dialog.h"

#include <tuple>

namespace talmira {

/// The ways in which a parameter panel's program may deliver its result, each with its button and its entry.
enum class Output { Screen, Printer, File, Workbook };

/// What the entry of an output that the panel does not offer does.
enum class OtherOutputs {
    Check,  ///< It runs the checks and the preparation, and calls nothing.
    Nothing ///< Nothing at all.
};

/// A panel that asks for the parameters of a program, such as a query or a report, and hands them to it
/// together with where its result goes: the screen, the printer, a file, which it asks for only once the
/// checks pass (or the program asks for, see `leavesFileToProgram`), or a workbook that opens. It stays open,
/// with its values, for the next run. Its fields are a dialog's; F4 and "Elegir" open the picker of the field
/// that last had the cursor.
class ParameterPanel : public Dialog {
public:
    explicit ParameterPanel(ScreenInfo info);

    /// The outputs with a live button, in the order given; Confirmar takes the first. All four by default.
    void offers(std::vector<Output> outputs, OtherOutputs others = OtherOutputs::Check);
    /// Runs after the checks of every run, before the file is asked for.
    void beforeEachRun(Hook prepare) { m_prepare = std::move(prepare); }
    /// What a run calls once the checks pass: a program that takes the values of these terms in and out, then
    /// where its result goes, such as `void rexpdbx(int& wineries, ..., const Destination& destination)`.
    /// What it leaves in them is what the panel shows afterwards.
    template <typename Callee, typename... T>
    void calls(Callee callee, const Expression<T>&... terms)
    {
        callsWhen({}, callee, terms...);
    }
    /// One of several programs, such as the report that a field names: each run calls the first whose test
    /// holds, in the order declared. A run for which none holds calls nothing.
    template <typename Callee, typename... T>
    void callsWhen(Test when, Callee callee, const Expression<T>&... terms)
    {
        m_callees.push_back({std::move(when),
                             [this, callee, terms...](const Destination& destination) {
                                 std::tuple<T...> values{(*this)[terms]...};
                                 std::apply([&](T&... held) { callee(held..., destination); }, values);
                                 std::apply([&](const T&... held) { (set(terms, held), ...); }, values);
                             },
                             true});
    }
    /// A work that takes no output, such as a statement that returns no rows: when its test holds, every
    /// output runs it alone, and no file is asked for.
    void runsWhen(Test when, Hook work)
    {
        m_callees.push_back(
            {std::move(when), [work = std::move(work)](const Destination&) { work(); }, false});
    }
    /// A file output calls the program before any file is asked for, with a destination of output "FIL" that
    /// names neither file nor format; the program asks for the file with `askForFile` only once it has
    /// something to write, such as the rows that a query returned.
    void leavesFileToProgram() { m_leavesFile = true; }
    /// Asks for the file of a file output, proposing the last one given. False when the user gave none.
    bool askForFile(Destination& destination);
    /// "Elegir" is grey, and F4 and its entry do nothing.
    void withoutPickers();
    /// The entry "elegir" follows those of the outputs.
    void pickerEntryLast() { action(Actions::prompt).lastInMenu(); }

private:
    void deliver(Output output, bool offered);

    std::vector<Output> m_offered;
    OtherOutputs m_others = OtherOutputs::Check;
    Hook m_prepare;
    struct Callee {
        Test when;
        std::function<void(const Destination&)> call;
        bool takesOutput;
    };
    const Callee* callee() const;
    std::vector<Callee> m_callees;
    QString m_file; ///< The export file last given, which the next file output proposes.
    bool m_picks = true;
    bool m_leavesFile = false;
};

} // namespace talmira
