#include "forms/parameter_panel.h"
#include "support/screen_fixture.h"

namespace talmira {

namespace {

// Stands outside the fixture because rcorchos is a plain function with no access to fixture
// members. Tests share it, so it has to be emptied before each one.
QStringList calls;

/// A program of the wider application that takes two values in and out.
void rcorchos(QString& from, int& copies, const Destination& destination)
{
    // With from "B", copies 1 and the printer chosen, the line reads "B 1 ||PRN": file and format
    // are empty between the bars.
    calls << QString("%1 %2 %3|%4|%5")
                 .arg(from)
                 .arg(copies)
                 .arg(destination.file, destination.format, destination.output);
    // Written through the reference, so a repeated run shows whether the panel took the value
    // back.
    copies += 1;
}

class Panels : public ScreenTest {
protected:
    // GoogleTest builds a new fixture for each test, so clearing here keeps one test's calls out
    // of the next.
    Panels() { calls.clear(); }

    // Runs adapt after the standard fields and call are declared and just before the panel runs,
    // so a test can add fields or change what is offered.
    ScreenDriver show(const std::function<void(ParameterPanel&)>& adapt = [](auto&) {})
    {
        // Capturing by value gives the closure its own copy of adapt, whose reference may be bound
        // to a temporary.
        return open([=, this] {
            ParameterPanel panel({.name = "WCorchos", .title = "Corchos por depósito"});
            panel.field("Desde", from).upperCase();
            panel.field("Hasta", to).upperCase().beside();
            panel.field("Copias", copies).byDefault(1);
            panel.field("Todos", all)
                .choices({{"T", "Todos"}, {"A", "Selección"}})
                .byDefault("T")
                .onEachPick([this] { ++picks; });
            // Compares the two codes as text: "B" to "A" is refused, "B" to "C" passes.
            panel.check([&panel, this] { refuseIf(panel[from] > panel[to], "Revise el rango"); });
            panel.beforeEachRun([this] { ++prepared; });
            panel.calls(rcorchos, from, copies);
            adapt(panel);
            panel.run();
        });
    }

    const Variable<QString> from{chars(6), "Dcod"}, to{chars(6), "Hcod"}, all{chars(1), "Opfprod"};
    const Variable<int> copies{digits(2), "Copias"};
    int picks = 0;
    // Counts runs that got past the check; a refused range leaves it unchanged.
    int prepared = 0;
};

} // namespace

TEST_F(Panels, EachOutputChecksFirstThenCallsWithItsTailAndThePanelStaysOpen)
{
    QStringList askedFor;
    // The size is taken after the append, so the first question answers with an empty format,
    // which counts as giving up, and the second with WK1.
    host().exportFile = [&](QString& file, QString& format) {
        askedFor << file + '|' + format;
        file = "/tmp/corchos";
        format = askedFor.size() == 1 ? "" : "WK1"; // the first time the user gives up
    };
    auto screen = show();
    EXPECT_EQ(screen.mode(), "");
    // Lower case goes in and upperCase makes it B and A, a range the check refuses at the first
    // output.
    screen.keys("b\ta\t");
    screen.click("Desplegar por Pantalla");
    screen.expectMessage("Revise el rango");
    EXPECT_TRUE(calls.isEmpty() && askedFor.isEmpty() && prepared == 0);

    screen.type("Hasta", "c");
    screen.click("Emitir por Impresora");
    screen.click("Exportar a Archivo");
    screen.click("Exportar a Archivo");
    screen.click("Enviar a Excel");
    screen.press("Alt+C");
    // What the program leaves in its values is what the panel shows: the copies grow at every call.
    EXPECT_EQ(calls, QStringList({"B 1 ||PRN", "B 2 /tmp/corchos|WK1|FIL", "B 3 Corchos por depósito|MSE|FIL",
                                  "B 4 ||SCR"}));
    EXPECT_EQ(askedFor, QStringList({"|", "/tmp/corchos|"})); // the file is proposed again, the format never
    // Printer, two exports, Excel and Alt+C make five preparations but four calls: the abandoned
    // export was prepared too.
    EXPECT_EQ(prepared, 5);
    EXPECT_EQ(screen.text("Copias"), "5");
    EXPECT_TRUE(screen.isOpen());
}

TEST_F(Panels, AProgramLeftTheFileAsksForItOnlyWhenItHasSomethingToWrite)
{
    QStringList askedFor;
    host().exportFile = [&](QString& file, QString& format) {
        askedFor << file;
        file = "/tmp/corchos";
        format = "TXT";
    };
    auto screen = open([&] {
        ParameterPanel panel({.name = "WCorchos", .title = "Corchos por depósito"});
        const Variable<int> rows(digits(2), "Filas");
        panel.field("Filas", rows);
        panel.calls(
            [&](int& found, const Destination& destination) {
                // The destination arrives const, so a copy takes the file and format that the user
                // gives.
                Destination file = destination;
                // The row count is tested first, so with zero rows the question is skipped and the
                // line stays "0 ||FIL".
                const bool asked = found > 0 && panel.askForFile(file);
                calls << QString("%1 %2|%3|%4").arg(found).arg(file.file, file.format, file.output)
                             + (asked ? " escrito" : "");
            },
            rows);
        panel.leavesFileToProgram();
        panel.run();
    });
    screen.click("Exportar a Archivo");
    screen.type("Filas", "3");
    screen.click("Exportar a Archivo");
    screen.click("Exportar a Archivo");
    EXPECT_EQ(calls,
              QStringList({"0 ||FIL", "3 /tmp/corchos|TXT|FIL escrito", "3 /tmp/corchos|TXT|FIL escrito"}));
    EXPECT_EQ(askedFor, QStringList({"", "/tmp/corchos"})); // the last file is proposed again
}

// The first panel names a box that is disabled, so tabbing towards it confirms nothing. The second
// names Copias: leaving it by a click calls nothing, while the third Tab from Desde leaves it by
// key and makes the one call.
TEST_F(Panels, OnlyTheDeclaredLastFieldConfirmsAndOnlyByKey)
{
    const Variable<QString> alternative(chars(1), "Alter");
    auto screen = show([&](ParameterPanel& panel) {
        panel.field("Alternativos", alternative).checkBox().enabledWhen([] { return false; });
        panel.confirmOnlyOnLeaving(alternative);
    });
    screen.click("Copias");
    screen.press("Tab");
    screen.press("Tab"); // past the list, onto a box that cannot be entered
    EXPECT_TRUE(calls.isEmpty());
    screen.press("Esc");

    auto second = show([this](ParameterPanel& panel) { panel.confirmOnlyOnLeaving(copies); });
    second.click("Copias");
    second.click("Desde"); // by mouse nothing confirms
    second.press("Tab");
    second.press("Tab");
    EXPECT_EQ(second.focus(), "Copias");
    EXPECT_TRUE(calls.isEmpty());
    second.press("Tab");
    EXPECT_EQ(calls.size(), 1);
}

TEST_F(Panels, OutputsNotOfferedAreGreyAndTheirEntriesCheckOrDoNothing)
{
    auto screen = show([](ParameterPanel& panel) {
        panel.offers({Output::Workbook, Output::File});
        panel.withoutPickers();
    });
    EXPECT_FALSE(screen.isEnabled("Desplegar por Pantalla") || screen.isEnabled("Seleccionar"));
    screen.menu({"Acciones", "pantalla"});
    // The entry of an output not offered still checks and prepares, yet no call follows, as the
    // list compared below shows.
    EXPECT_EQ(prepared, 1);
    screen.press("Alt+C");
    // Alt+C takes the workbook, first of the outputs offered. The leading blank is the empty
    // Desde, and 1 is the default of Copias.
    EXPECT_EQ(calls, QStringList({" 1 Corchos por depósito|MSE|FIL"}));
    screen.press("Esc");

    auto quiet = show([](ParameterPanel& panel) { panel.offers({Output::File}, OtherOutputs::Nothing); });
    quiet.menu({"Acciones", "impresora"});
    // The counter belongs to the fixture and carries over from the first panel;
    // OtherOutputs::Nothing keeps this entry from adding a third.
    EXPECT_EQ(prepared, 2); // the Alt+C above
}

TEST_F(Panels, AListFiresAtEveryPickAndF4OpensThePickerOfTheLastField)
{
    auto screen = show([this](ParameterPanel& panel) {
        // A second field over the same variable as Hasta. The unary plus turns the lambda into a
        // plain function pointer.
        panel.field("Depósito", to).promptAfresh(+[](QString& code) { code = "TK9"; });
    });
    screen.choose("Todos", "Selección");
    screen.choose("Todos", "Selección");
    // Picking the choice already shown counts as well.
    EXPECT_EQ(picks, 2);
    screen.click("Depósito");
    screen.click("Enviar a Excel"); // a button leaves the cursor where it was
    screen.press("F4");
    EXPECT_EQ(screen.text("Depósito"), "TK9");
}

TEST_F(Panels, TheProgramThatAFieldNamesIsCalledAndADateMayShowTwoDigitsOfItsYear)
{
    const Variable<QDate> day{date().twoDigitYear(), "Dfch"};
    QStringList byCause;
    int asked = 0, bare = 0;
    host().exportFile = [&](QString&, QString&) { ++asked; };
    auto screen = open([&] {
        ParameterPanel panel({.name = "WRMermas", .title = "Mermas"});
        panel.field("Reporte", all)
            .choices({{"T", "Totales"}, {"U", "Por causa"}, {"X", "Sin salida"}})
            .byDefault("T");
        panel.field("Desde el", day);
        // With T neither condition holds and rcorchos is called; U takes the date program and X
        // the one without arguments.
        panel.callsWhen([&] { return panel[all] == "U"; },
                        [&](QDate& from, const Destination& destination) {
                            byCause << from.toString(Qt::ISODate) + '|' + destination.output;
                        },
                        day);
        panel.runsWhen([&] { return panel[all] == "X"; }, [&] { ++bare; });
        panel.calls(rcorchos, from, copies);
        panel.run();
    });
    screen.type("Desde el", "5/3/24");
    screen.press("Shift+Tab");
    EXPECT_EQ(screen.text("Desde el"), "05/03/24");
    screen.click("Desplegar por Pantalla");
    screen.choose("Reporte", "Por causa");
    screen.click("Emitir por Impresora");
    // No field here holds from or copies, so they arrive as an empty text and 0.
    EXPECT_EQ(calls, QStringList({" 0 ||SCR"}));
    EXPECT_EQ(byCause, QStringList({"2024-03-05|PRN"}));
    // A work without an output asks for no file.
    screen.choose("Reporte", "Sin salida");
    screen.click("Exportar a Archivo");
    EXPECT_EQ(bare, 1);
    EXPECT_EQ(asked, 0);
}

} // namespace talmira
