/*
 * Opens small dialogs on a test screen and works them as a user would, by typing, pressing keys,
 * choosing from lists and using menus, then checks messages, focus, shown text and the values
 * handed over. The function given to open() builds the dialog and stays inside run() while the
 * test body goes on driving it. The two therefore share locals captured by reference: handlers
 * write them and the body reads them. Such locals are declared before the screen, so they outlive
 * it. The tests on stored rows start from the bottles given by the fixture; the others need no
 * data.
 */
#include "forms/corks.h"
#include "forms/dialog.h"
#include "forms/transaction.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QStyle>
#include <QStyleOption>

namespace talmira {

namespace {

class Fields : public CorksTest {
protected:
    Fields()
    {
        given({BOTELLAS.CorcNro, BOTELLAS.BoteLin, BOTELLAS.BoteNom}, {{3, 1, "Borgoña"}, {3, 2, "Rin"}});
    }
};

using DialogOptions = ScreenTest;

// Starts at -1 because 0 is the value the picker is expected to receive; a picker that was not
// called would leave -1 behind.
int offered = -1;

// Stands in for a picker closed without a choice: it notes the value it was offered and leaves the
// reference as it was, so the field ends with whatever it held when the picker opened.
void chooseNothing(int& cork)
{
    offered = cork;
}

} // namespace

TEST_F(DialogOptions, AWorkThatIsRefusedKeepsTheDialogAndOneThatStaysOpenTakesMore)
{
    const Variable<int> amount(digits(3));
    std::vector<int> done;
    auto screen = open([&] {
        Dialog dialog({.name = "WCantidad", .title = "Cantidad"});
        dialog.field("Cantidad", amount);
        dialog.onConfirm([&] {
            // An amount left blank reads as 0. The refusal leaves the handler at this point, so
            // the push below is not reached and done has no 0 in it.
            refuseIf(dialog[amount] == 0, "Indique una cantidad.");
            done.push_back(dialog[amount]);
        });
        dialog.staysOpen();
        // Evaluated when run() returns, which has not yet happened at the isOpen check in the
        // body, since confirming does not end this dialog.
        EXPECT_TRUE(dialog.run());
    });
    screen.press("Alt+C");
    screen.expectMessage("Indique una cantidad.");
    // Entering the sole field also confirms, so each enter runs the handler once without Alt+C:
    // first 4, then 5.
    screen.enter("Cantidad", "4");
    screen.enter("Cantidad", "5");
    EXPECT_TRUE(screen.isOpen());
    EXPECT_EQ(done, std::vector({4, 5}));
}

TEST_F(DialogOptions, AQuestionAnsweredNoInsideAnotherActionOnlyEndsThatStep)
{
    const Variable<int> amount(digits(3));
    bool confirmed = false;
    auto screen = open([&] {
        Dialog dialog({.name = "WCantidad", .title = "Cantidad"});
        dialog.field("Cantidad", amount);
        // Confirming from within another action nests one step inside another. The refusal raised
        // by a No has to pass through dispatch without ending run().
        dialog.action("confirmar", [&] { dialog.dispatch(Actions::confirm); }).key("F10");
        // The refusal carries no text: answering No is the user's own decision, so the step just
        // stops and the typed amount stays for the second F10.
        dialog.onConfirm([&] { refuseIf(!ask("¿ Guarda la cantidad ?", {}, Answer::Yes), {}); });
        confirmed = dialog.run();
    });
    screen.type("Cantidad", "4");
    screen.press("F10");
    screen.answer("¿ Guarda la cantidad ?", Answer::No);
    EXPECT_TRUE(screen.isOpen());
    screen.press("F10");
    screen.answer("¿ Guarda la cantidad ?", Answer::Yes);
    EXPECT_FALSE(screen.isOpen());
    EXPECT_TRUE(confirmed);
}

TEST_F(DialogOptions, WhatIsTypedOrPastedIsTakenWholeOrRefusedWithAWord)
{
    const Variable<Decimal> litres(digits(7, 2));
    const Variable<int> count(digits(3));
    const Variable<QString> name(chars(40)), notes(longText()), statement(longText());
    // The dialog is local to the function given to open() and is gone once that returns, so the
    // values are taken at confirmation and examined here afterwards.
    Row confirmed;
    auto screen = open([&] {
        Dialog dialog({.name = "WCantidad", .title = "Cantidad"});
        dialog.field("Litros", litres);
        dialog.field("Cantidad", count);
        dialog.field("Nombre", name);
        dialog.field("Notas", notes).notes();
        dialog.field("Sentencia", statement).notes().keepingTabs();
        dialog.onConfirm([&] { confirmed = dialog.values(); });
        dialog.run();
    });
    // Numbers are read with a dot between thousands and a comma before decimals: 1.000,5 becomes
    // 1000.5, as checked at the end.
    screen.enter("Litros", "1.000,5");
    screen.enter("Cantidad", "-5");
    screen.expectMessage("«-5»: el campo no admite números negativos.");
    EXPECT_EQ(screen.focus(), "Cantidad");
    screen.enter("Cantidad", "12");
    // This text has 43 characters and the field takes 40. The fortieth is the blank after Anonima,
    // and the text expected back has 39, without that trailing blank.
    screen.enter("Nombre", "Bodegas del Valle Alto Sociedad Anonima XYZ");
    EXPECT_EQ(screen.text("Nombre"), "Bodegas del Valle Alto Sociedad Anonima"); // no Y after the blank
    // The grape lies outside the basic Unicode plane and takes two QChars, so it shows that a
    // surrogate pair survives to the confirmed value.
    screen.type("Nombre", "Uvas 🍇");

    // Goes through the clipboard and Ctrl+V so that the text arrives in one piece through the
    // field's paste handling, not key by key.
    const auto paste = [&](const QString& field, const QString& text) {
        screen.click(field);
        screen.run([&] { QApplication::clipboard()->setText(text); });
        screen.press("Ctrl+V");
    };
    // The null character is appended as a QChar because a plain literal would end there when
    // turned into a QString. A line break is refused in this one-line field, yet accepted in Notas
    // below. The refused pastes must leave the grapes typed before untouched.
    for (const QString& broken : {QString("A") + QChar(0) + "B", QString("A\x1b"), QString("dos\nlíneas")}) {
        paste("Nombre", broken);
        screen.expectMessage("El texto pegado tiene caracteres no válidos: no se lo toma.");
    }
    paste("Notas", "dos\nlíneas");
    // A notes field takes line breaks but still refuses tabs and null characters; only the field
    // marked keepingTabs accepts the tab pasted further down.
    for (const QString& broken : {QString("y") + QChar(0), QString("a\tb")}) {
        paste("Notas", broken);
        screen.expectMessage("El texto pegado tiene caracteres no válidos: no se lo toma.");
    }
    paste("Sentencia", "SELECT\t1\nFROM OPCION");
    screen.press("Alt+C");
    EXPECT_EQ(confirmed.value(litres), 1000.5_d);
    EXPECT_EQ(confirmed.value(count), 12);
    EXPECT_EQ(confirmed.value(name), "Uvas 🍇");
    EXPECT_EQ(confirmed.value(notes), "dos\nlíneas");
    EXPECT_EQ(confirmed.value(statement), "SELECT\t1\nFROM OPCION");
}

TEST_F(DialogOptions, LeavingAChosenFieldConfirmsAndTheDialogsOwnActionsCheckAll)
{
    const Variable<int> first(digits(3)), last(digits(3));
    const Variable<QString> note(chars(10));
    bool confirmed = false;
    auto screen = open([&] {
        Dialog dialog({.name = "WRango", .title = "Rango"});
        dialog.field("Desde", first);
        dialog.field("Hasta", last).required("Falta el final.");
        dialog.field("Nota", note);
        // Leaving Hasta confirms even though Nota comes after it, so Nota need not be visited.
        dialog.confirmOnLeaving(last);
        dialog.check([&] { refuseIf(dialog[first] > dialog[last], "Revise el rango"); });
        dialog.action("Probar", [&] {
            // Runs the fields' rules before the action's own work. A failure stops the action
            // here, so neither pointAt nor the closing message is reached.
            dialog.validateAll();
            dialog.pointAt(note);
            refuse("Todo en orden.");
        });
        confirmed = dialog.run();
    });
    // Both numbers are blank and read as 0, so the range check (0 > 0) has no complaint and the
    // missing end is what gets reported, with the focus taken to it.
    screen.menu({"Acciones", "Probar"});
    screen.expectMessage("Falta el final.");
    EXPECT_EQ(screen.focus(), "Hasta");
    // Typed without leaving the field: the action must see the 1 still being edited. The range is
    // then 0 to 1 and passes.
    screen.keys("1");
    screen.menu({"Acciones", "Probar"});
    screen.expectMessage("Todo en orden.");
    EXPECT_EQ(screen.focus(), "Nota");

    // Desde is now 5 while Hasta still holds 1, so leaving Hasta tries to confirm and the check
    // refuses 5 > 1. With 9 the same step succeeds and run() returns true.
    screen.enter("Desde", "5");
    screen.keys("\t");
    screen.expectMessage("Revise el rango");
    screen.enter("Hasta", "9");
    EXPECT_TRUE(confirmed);
}

TEST_F(DialogOptions, AnActionRunsByItsKeyEntryOrButtonOnlyWhileItIsEnabled)
{
    const Variable<QString> name(chars(10));
    int runs = 0;
    auto screen = open([&] {
        Dialog dialog({.name = "WNombre", .title = "Nombre"});
        dialog.field("Nombre", name);
        dialog.action("Copiar", [&] { ++runs; })
            .key("F7")
            .button("copiar", "Copia el nombre")
            .enabledWhen([&] { return !dialog[name].isEmpty(); });
        // Has no work attached; it is here to show that an action can be listed under another
        // menu, which appears as Ver.
        dialog.action("Mostrar").entry("Mostrar", Action::Menu::View).withoutButton();
        dialog.run();
    });
    EXPECT_EQ(screen.menuEntries({"Ver"}).contains("Mostrar"), true);
    EXPECT_FALSE(screen.isEnabled("Copia el nombre"));
    screen.press("F7");
    EXPECT_EQ(runs, 0);

    screen.type("Nombre", "x");
    EXPECT_TRUE(screen.isEnabled("Copia el nombre"));
    screen.press("F7");
    screen.click("Copia el nombre");
    screen.menu({"Acciones", "Copiar"});
    // One run each from the key, the button and the menu entry. The F7 pressed while the name was
    // blank added none.
    EXPECT_EQ(runs, 3);
}

TEST_F(Fields, AFieldSkippedIsStillValidatedAndADisabledOneIsNot)
{
    const Variable<QString> first(chars(1)), skipped(chars(1)), disabled(chars(1)), hidden(chars(1));
    const Variable<QString> last(chars(1));
    std::vector<QString> validated;
    // Builds a rule that records its field's name. The name is captured by value because the
    // parameter refers to a temporary that is gone by the time the rule runs.
    const auto note = [&](const QString& name) { return [&validated, name] { validated.push_back(name); }; };
    auto screen = open([&] {
        Dialog dialog({.name = "WCampos", .title = "Campos"});
        dialog.field("Primero", first).rule(note("primero"));
        dialog.field("Saltado", skipped)
            .skippedWhen([&] { return dialog[first] == "S"; })
            .rule(note("saltado"));
        dialog.field("Apagado", disabled).enabledWhen([] { return false; }).rule(note("apagado"));
        dialog.field("Oculto", hidden).visibleWhen([] { return false; }).rule(note("oculto"));
        dialog.field("Último", last).rule(note("último"));
        dialog.run();
    });
    // The S makes Saltado skipped, so the focus jumps past it, and past the disabled and hidden
    // fields, to Último.
    screen.keys("S\t");
    EXPECT_EQ(screen.focus(), "Último");
    EXPECT_FALSE(screen.isEnabled("Apagado"));
    screen.keys("\t");
    // Skipping affects the focus, not validation: saltado appears in its place between the others.
    // The exact list also shows that no rule ran twice.
    EXPECT_EQ(validated, (std::vector<QString>{"primero", "saltado", "último"}));
}

TEST_F(Fields, ALookUpThatFindsNothingKeepsTheKeyTyped)
{
    auto screen = open([] {
        Dialog dialog({.name = "WBotella", .title = "Botella"});
        dialog.field("Corcho", BOTELLAS.CorcNro);
        dialog.field("Línea", BOTELLAS.BoteLin)
            .lookUp(BOTELLAS, {BOTELLAS.CorcNro, BOTELLAS.BoteLin}, "No existe Botella.");
        dialog.run();
    });
    screen.keys("3\t9\t");
    screen.expectMessage("No existe Botella.");
    EXPECT_EQ(QStringList({screen.text("Corcho"), screen.text("Línea")}), QStringList({"3", "9"}));
}

TEST_F(Fields, ARefusedCodeMayLeaveTheNameOfTheLastRowFound)
{
    // Both rounds find cork 1 and then ask for 9, which does not exist. By default the refusal
    // blanks the name found earlier; with the option set, NATURAL stays. The round is printed on
    // failure.
    for (const bool keeps : {false, true}) {
        auto screen = open([keeps] {
            Dialog dialog({.name = "WCorcho", .title = "Corcho"});
            Field& cork = dialog.field("Corcho", CORCHOS.CorcNro).lookUp(CORCHOS, "No existe Corcho.");
            if (keeps)
                cork.keepingWhatWasFoundWhenRefused();
            dialog.echo(CORCHOS.CorcNom);
            dialog.field("Nota", Variable<QString>(chars(10)));
            dialog.run();
        });
        screen.keys("1\t");
        screen.click("Corcho");
        screen.keys("9\t");
        screen.expectMessage("No existe Corcho.");
        EXPECT_EQ(screen.text("CorcNom"), keeps ? "NATURAL" : "") << keeps;
        // Closes this round's dialog before the next one opens.
        screen.press("Esc");
    }
}

TEST_F(Fields, ALookUpMayTakeSeveralColumnsOrLetAnEmptyValuePass)
{
    const Variable<int> cork(digits(3)), line(digits(1)), other(digits(3));
    const Variable<QString> note(chars(10));
    auto screen = open([&] {
        Dialog dialog({.name = "WBotella", .title = "Botella"});
        dialog.field("Corcho", cork);
        // The variables are listed in the order of the table's key, cork and then line, and the
        // look-up runs on leaving the second one, when both are known.
        dialog.field("Línea", line).lookUp(BOTELLAS, {cork, line}, "No existe Botella.");
        dialog.echo(BOTELLAS.BoteNom);
        dialog.field("Otro", other).lookUpUnlessEmpty(CORCHOS, "No existe Corcho.");
        dialog.echo(CORCHOS.CorcNom);
        dialog.field("Nota", note);
        dialog.run();
    });
    screen.keys("3\t2\t");
    EXPECT_EQ(screen.text("BoteNom"), "Rin");
    // A value that is not blank is looked up as usual, and there is no cork 4. Going back to Línea
    // is still possible while Otro stands refused.
    screen.keys("4\t");
    screen.expectMessage("No existe Corcho.");
    screen.type("Línea", "3");
    screen.press("Tab");
    screen.expectMessage("No existe Botella.");
    // The failed look-up clears the bottle's name it had fetched, but not the cork number, which
    // belongs to another field.
    EXPECT_EQ(QStringList({screen.text("Corcho"), screen.text("BoteNom")}), QStringList({"3", ""}));

    // The focus is still on the refused Línea, so 1 replaces the 3 and finds Borgoña; 7 then goes
    // to Otro.
    screen.keys("1\t7\t");
    EXPECT_EQ(QStringList({screen.text("BoteNom"), screen.text("CorcNom")}),
              QStringList({"Borgoña", "AGLOMERADO"}));
    // With Otro blank the look-up is passed over, and confirming closes the dialog.
    screen.type("Otro", "");
    screen.press("Alt+C");
    EXPECT_FALSE(screen.isOpen());
}

TEST_F(Fields, DefaultsChangesAndPickersFillTheValues)
{
    int next = 6;
    const Variable<int> cork(digits(3));
    const Variable<QString> copy(chars(10));
    auto screen = open([&] {
        Dialog dialog({.name = "WCorcho", .title = "Corcho"});
        // Each call gives the next number, so a second call whose result was used would show 7
        // instead of 6.
        dialog.field("Desde", cork).byDefaultFrom([&] { return next++; });
        dialog.field("Corcho", CORCHOS.CorcNro).promptAfresh(chooseNothing).onChange([&] {
            dialog.set(copy, QString::number(dialog[CORCHOS.CorcNro]) + " a mano");
        });
        dialog.field("Copia", copy).readOnly();
        dialog.run();
    });
    EXPECT_EQ(screen.text("Desde"), "6");
    // The copy is checked without leaving Corcho, so the change handler has to run as the value is
    // typed. It also writes to a field that the user cannot edit.
    screen.type("Corcho", "12");
    EXPECT_EQ(screen.text("Copia"), "12 a mano");
    screen.press("F4");
    // The picker was offered 0 although the field held 12: promptAfresh clears the value first. As
    // the picker chose nothing, the 0 remains.
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(screen.text("Corcho"), "0");
}

TEST_F(Fields, AStoredValueThatIsNoChoiceShowsAsNoneAndIsKept)
{
    // The state X is neither of the two choices offered below, as may happen with rows written by
    // other means.
    given({CORCHOS.CorcNro, CORCHOS.CorcBaja}, {{5, "X"}});
    auto screen = open([] {
        Transaction form({.name = "TCorchos", .title = "Corchos"}, CORCHOS);
        form.onConflict(AfterConflict::keepTypedReadAgain());
        form.key("Número", CORCHOS.CorcNro);
        form.field("Nombre", CORCHOS.CorcNom);
        form.field("Estado", CORCHOS.CorcBaja).choices({{"N", "Activo"}, {"S", "Inactivo"}});
        form.run(5);
    });
    EXPECT_EQ(screen.text("Estado"), "");
    screen.type("Nombre", "RARO");
    screen.press("Alt+C");
    // Saving a change to the name must not replace the unknown state with a blank or with the
    // first choice. It is written over once the user picks a state, as the next steps do.
    EXPECT_EQ(committed({CORCHOS.CorcNom, CORCHOS.CorcBaja}, CORCHOS.CorcNro == 5), (Rows{{"RARO", "X"}}));
    screen.choose("Estado", "Inactivo");
    screen.press("Alt+C");
    EXPECT_EQ(committed({CORCHOS.CorcBaja}, CORCHOS.CorcNro == 5), (Rows{{"S"}}));
}

TEST_F(Fields, AListShowsItsWidestEntryWholeAndEscClosesTheOpenListOnly)
{
    const Variable<QString> kind(chars(1)), unit(chars(1));
    auto screen = open([&] {
        Dialog dialog({.name = "WUnidad", .title = "Unidad"});
        dialog.field("Tipo", kind).choices({{"L", "Líquido"}, {"S", "Sólido"}});
        dialog.field("Unidad", unit).changingChoices([&] {
            return dialog[kind] == "S" ? std::vector<Choice>{{"K", "Kilos"}, {"T", "Toneladas métricas"}}
                                       : std::vector<Choice>{{"L", "Litros"}};
        });
        dialog.run();
    });
    // Must come before the search below: the unit list is recognised by its entry Kilos, which it
    // has only while the kind is S.
    screen.choose("Tipo", "Sólido");
    const auto lists = screen.window().findChildren<QComboBox*>();
    const auto units =
        std::ranges::find_if(lists, [](QComboBox* list) { return list->findText("Kilos") >= 0; });
    ASSERT_NE(units, lists.end());
    QComboBox& list = **units;
    // Asks the style for the area left for text once the frame and arrow are taken off. The option
    // is filled by hand because QComboBox keeps its own initStyleOption protected, and initFrom
    // does not set the frame.
    const auto showsWhole = [&](const QString& entry) {
        QStyleOptionComboBox option;
        option.initFrom(&list);
        option.frame = true;
        const QRect text =
            list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
        return list.fontMetrics().horizontalAdvance(entry) <= text.width();
    };
    // The list opened with Litros alone, so its width has to follow the entries it has now.
    EXPECT_TRUE(showsWhole("Toneladas métricas"));

    list.showPopup();
    // Without an open popup the first Esc would go straight to the dialog and the checks after it
    // would mean nothing.
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    screen.press("Esc");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(screen.isOpen());
    screen.press("Esc");
    EXPECT_FALSE(screen.isOpen());
}

TEST_F(Fields, ChoicesAndLabelsMayFollowOtherValues)
{
    const Variable<QString> unit(chars(1)), kind(chars(1));
    const Variable<int> amount(digits(3));
    const Variable<QDate> day(date());
    auto screen = open([&] {
        Dialog dialog({.name = "WUnidad", .title = "Unidad"});
        dialog.field("Tipo", kind).choices({{"L", "Líquido"}, {"S", "Sólido"}});
        dialog.field("Unidad", unit).changingChoices([&] {
            return dialog[kind] == "S" ? std::vector<Choice>{{"K", "Kilos"}}
                                       : std::vector<Choice>{{"L", "Litros"}, {"H", "Hectolitros"}};
        });
        // Has no fixed label, so the test finds this field by whatever it is called at the moment:
        // Volumen at first, Peso once the kind is S. The 5 typed under one name must still be
        // there under the other.
        dialog.field({}, amount).labelledBy([&] { return dialog[kind] == "S" ? "Peso" : "Volumen"; });
        dialog.field("Día", day).whenUnreadable([] { refuse("Escriba el día como 15/03/24."); });
        dialog.run();
    });
    screen.choose("Unidad", "Hectolitros");
    screen.type("Volumen", "5");
    // Hectolitros, chosen before, is no longer among the entries after this; Kilos takes its
    // place.
    screen.choose("Tipo", "Sólido");
    screen.choose("Unidad", "Kilos");
    EXPECT_EQ(screen.text("Peso"), "5");
    // Well formed but not a day of the calendar. The field's own words replace the usual message
    // when it is left.
    screen.type("Día", "31/2/24");
    screen.press("Tab");
    screen.expectMessage("Escriba el día como 15/03/24.");
}

TEST_F(DialogOptions, EveryScreenMayPrepareItsOpeningAndHoldOrMarkItsClosing)
{
    {
        auto screen = open([] {
            Dialog dialog({.name = "WCerrado", .title = "Cerrado"});
            // A refusal while opening shows its message and ends the dialog before it can take any
            // input.
            dialog.onOpen([] { refuse("No hay nada que pedir."); });
            dialog.run();
        });
        screen.expectMessage("No hay nada que pedir.");
        EXPECT_FALSE(screen.isOpen());
    }
    const Variable<QString> name(chars(10));
    bool mayClose = false;
    int steps = 0, closings = 0;
    auto screen = open([&] {
        Dialog dialog({.name = "WNombre", .title = "Nombre"});
        dialog.field("Nombre", name);
        dialog.afterEachStep([&] { ++steps; });
        dialog.mayCloseWhen([&] { return mayClose; });
        dialog.onClose([&] { ++closings; });
        dialog.run();
    });
    // Opening may itself count as a step, so the comparison is with the count at this point and
    // not with zero.
    const int opening = steps;
    screen.type("Nombre", "x");
    EXPECT_GT(steps, opening);
    screen.press("Esc");
    EXPECT_TRUE(screen.isOpen());
    mayClose = true;
    screen.press("Alt+C");
    EXPECT_FALSE(screen.isOpen());
    // The Esc that was held back must not count as a closing; the handler runs once, for the
    // closing that did take place.
    EXPECT_EQ(closings, 1);
}

TEST_F(Fields, F1OpensTheHelpOfTheFieldOrElseOfTheScreen)
{
    int topic = 0;
    // Replaces the host's help with one that records the topic. It is set before the screen opens,
    // so the first F1 already reaches it.
    host().help = [&](int asked) { topic = asked; };
    const Variable<QString> first(chars(1)), second(chars(1));
    auto screen = open([&] {
        Dialog dialog({.name = "WAyuda", .title = "Ayuda", .helpTopic = 50});
        dialog.field("Primero", first).helpTopic(51);
        dialog.field("Segundo", second);
        dialog.run();
    });
    screen.press("F1");
    EXPECT_EQ(topic, 51);
    screen.press("Tab");
    screen.press("F1");
    // Segundo has no topic and falls back to the screen's. The variable still held 51, so 50 also
    // proves that help was asked for again.
    EXPECT_EQ(topic, 50);
}

} // namespace talmira
