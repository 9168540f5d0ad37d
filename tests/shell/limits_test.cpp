#include "cellar/programs.h"
#include "companies/programs.h"
#include "database/tables/cellar.h"
#include "database/tables/operations.h"
#include "database/tables/orders.h"
#include "database/tables/security.h"
#include "database/tables/specifications.h"
#include "mapconsole/console_programs.h"
#include "operations/programs.h"
#include "orders/order_records.h"
#include "runtime/errors/errors.h"
#include "samples/programs.h"
#include "security/programs.h"
#include "settings/programs.h"
#include "specifications/programs.h"
#include "support/sample_places.h"
#include "support/screen_fixture.h"
#include "templates/programs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <set>

namespace talmira {
namespace {

/// A numeric limit: the sentence that refuses a value past it, the source that says it, its bounds, and a
/// way to try one value, which answers what was said (empty when nothing refused it).
struct Limit {
    QString sentence;
    QString source; ///< Under src/.
    qint64 lowest;
    qint64 highest;
    std::function<QString(qint64)> tryValue;
    bool belowIsTyped = true; ///< Whether a value below the lowest can be typed at all.
    bool aboveIsTyped = true;
    QString aboveSentence = {}; ///< Where a value above the highest is refused otherwise.
};

/// The first box that the screen shows, which is dealt with; empty when there is none.
QString said(ScreenDriver& screen)
{
    const QString text = screen.message();
    if (!text.isEmpty())
        screen.expectMessage(text);
    return text;
}

/// Opens the program, types the value into the field, and tells what the screen said.
std::function<QString(qint64)> typedInto(std::function<void()> program, QString field,
                                         std::function<void(ScreenDriver&)> pose = {})
{
    return [=](qint64 value) {
        ScreenDriver screen(program);
        if (pose)
            pose(screen);
        screen.enter(field, QString::number(value));
        return said(screen);
    };
}

QString sourceText(const QString& path)
{
    QFile file(QT_TESTCASE_SOURCEDIR "/../src/" + path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class Limits : public SampleWineryTest {
protected:
    /// Each limit at its bounds, which it takes, and one past each, which it refuses in its words.
    static void tryLimits(const std::vector<Limit>& limits)
    {
        for (const Limit& limit : limits) {
            SCOPED_TRACE(limit.sentence.toStdString());
            EXPECT_TRUE(sourceText(limit.source).contains(limit.sentence.left(40)))
                << "src/" << limit.source.toStdString() << " no longer says it";
            for (const qint64 value : {limit.lowest, limit.highest})
                EXPECT_NE(limit.tryValue(value), limit.sentence) << value << " is refused at the limit";
            if (limit.belowIsTyped) {
                EXPECT_EQ(limit.tryValue(limit.lowest - 1), limit.sentence) << limit.lowest - 1;
            }
            if (limit.aboveIsTyped) {
                EXPECT_EQ(limit.tryValue(limit.highest + 1),
                          limit.aboveSentence.isEmpty() ? limit.sentence : limit.aboveSentence)
                    << limit.highest + 1;
            }
        }
    }
};

/// What the making of a leg refused with, or nothing; it is rolled back either way.
QString legRefusal(const NewLeg& leg)
{
    QString refusal;
    try {
        createLeg(leg);
    } catch (const CellarRefusal& refused) {
        refusal = QString::fromUtf8(refused.what());
    }
    rollback();
    return refusal;
}

std::vector<Limit> cellarLimits()
{
    return {
        {"Una pierna tiene de 1 a 9 niveles.", "cellar/legs.cpp", 1, 9,
         typedInto([] { wpiernas(0, sample::winery); }, "Niveles"), true, false},
        {"Añada fuera de rango.", "cellar/wine_in_and_out.cpp", 1900, today().year() + 1,
         typedInto([] { wentrar(sample::container("TK01")); }, "Añada")},
        {"El número de pierna debe estar entre 1 y 999.", "cellar/new_places.cpp", 1, 999,
         [](qint64 number) {
             return legRefusal({.winery = sample::winery, .number = int(number), .levels = {1}});
         },
         false, true},
        {"Una pierna tiene de 1 a 9 niveles, de 1 a 999 ubicaciones cada uno.", "cellar/new_places.cpp", 1, 9,
         [](qint64 levels) {
             return legRefusal({.winery = sample::winery, .levels = std::vector<int>(size_t(levels), 1)});
         }},
        {"Una pierna tiene de 1 a 9 niveles, de 1 a 999 ubicaciones cada uno.", "cellar/new_places.cpp", 1,
         999,
         [](qint64 locations) { return legRefusal({.winery = sample::winery, .levels = {int(locations)}}); }},
    };
}

std::vector<Limit> mapLimits()
{
    return {{"La escala debe estar entre 5 y 800 %.", "mapconsole/drawing_dialogs.cpp", 5, 800,
             typedInto(
                 [] {
                     Decimal factor = 1;
                     waskescper(factor);
                 },
                 "Escala (%)")}};
}

/// On the analysis PH, which the sample winery gives a validity and numeric results for the walk.
std::vector<Limit> operationLimits()
{
    return {
        {"Campo Decimales Significativos fuera del rango", "operations/analysis_editor.cpp", 0, 4,
         typedInto([] { poperacion("PH", u'A', Mode::Update); }, "Decimales"), false, true},
        {"Campo Días de vigencia por defecto fuera del rango", "operations/operation_editor.cpp", 0, 999,
         typedInto([] { poperacion("PH", u'A', Mode::Update); }, "OperVtoDef"), true, false},
    };
}

std::vector<Limit> settingsLimits()
{
    return {{"Campo Razón de Reserva para Trabajos fuera del rango", "settings/winery_preferences.cpp", 1,
             999,
             typedInto(tprefotras, "Razón de Reserva para Ordenes de Trabajo",
                       [](ScreenDriver& screen) { screen.click("Otros"); }),
             true, false}};
}

/// On a template of its own, whose first line's parameter takes the unit.
std::vector<Limit> templateLimits()
{
    return {{"Campo Unidad de Medida del Parámetro fuera del rango", "templates/template_editor.cpp", 0, 999,
             [](qint64 unit) {
                 ScreenDriver screen([] {
                     QString code;
                     tplantilla(code);
                 });
                 screen.keys("zz01\tLímites\t10\t");
                 screen.choose("TempTipLin", "Trasiego");
                 screen.keys("\tzzmov\t1\tod\t\t\t\t\t\t500\t" + QString::number(unit) + "\t");
                 const QString text = said(screen);
                 rollback();
                 return text;
             },
             true, false}};
}

/// On a stage of a specification of its own, whose line of the analysis ZZAN takes both.
std::vector<Limit> specificationLimits()
{
    const auto typed = [](const QString& frequency, const QString& day) {
        ScreenDriver screen([] {
            int number = 97;
            QString stage = "ZZET";
            tespanco(number, stage);
        });
        screen.keys("\tzzan\t\t" + frequency + "\t" + day + "\t");
        const QString text = said(screen);
        if (text.isEmpty()) {
            EXPECT_EQ(screen.column(" Frecuencia ").value(0), frequency);
            EXPECT_EQ(screen.column(" Día ").value(0), day);
        }
        rollback();
        return text;
    };
    return {
        {"Campo Frecuencia en días fuera del rango", "specifications/stage_operation_editor.cpp", 0, 999,
         [typed](qint64 frequency) { return typed(QString::number(frequency), "1"); }, false, false},
        {"Campo Agendar para el día del mes fuera del rango", "specifications/stage_operation_editor.cpp", 0,
         31, [typed](qint64 day) { return typed("1", QString::number(day)); }, false, true},
    };
}

std::vector<Limit> userLimits()
{
    return {{"El código del usuario debe estar entre 2 y 999", "security/user_programs.cpp", 2, 999,
             typedInto([] { wnewusua(0); }, "Código"), true, false}};
}

/// Key ranges are walked just outside by tests/forms/declared_rules_test.cpp; here they are tried at the
/// limit too.
std::vector<Limit> keyLimits()
{
    return {
        {"El número del núcleo debe ser mayor que 0", "companies/company_editor.cpp", 1, 9,
         typedInto([] { tempresa(0); }, "Número"), true, true, "El número del núcleo debe ser menor que 10"},
        {"Campo Número de laboratorio fuera del rango", "samples/laboratory_editor.cpp", 1, 999,
         typedInto(tlaboratorios, "Número"), true, false},
    };
}

std::vector<std::vector<Limit>> everyTable()
{
    return {cellarLimits(),   mapLimits(),           operationLimits(), settingsLimits(),
            templateLimits(), specificationLimits(), userLimits(),      keyLimits()};
}

} // namespace

TEST_F(Limits, TheCellarsDialogsAndLegsTakeTheirBoundsAndRefuseOnePast)
{
    tryLimits(cellarLimits());
}

TEST_F(Limits, TheMapsScaleTakesItsBoundsAndRefusesOnePast)
{
    tryLimits(mapLimits());
}

TEST_F(Limits, TheOperationsTakeTheirBoundsAndRefuseOnePast)
{
    update(OPERA, {{OPERA.OperVtoTie, "S"}, {OPERA.OperTxtAbl, "N"}}, OPERA.OperCod == "PH");
    commit();
    tryLimits(operationLimits());
}

// The range is met only after the reason is found, so a reason numbered 0 is stored for the walk.
TEST_F(Limits, TheSettingsTakeTheirBoundsAndRefuseOnePast)
{
    insertIfNew(RAZRES, {{RAZRES.ResNro, 0}, {RAZRES.ResDes, "SIN RAZÓN"}});
    commit();
    tryLimits(settingsLimits());
}

TEST_F(Limits, TheTemplatesTakeTheirBoundsAndRefuseOnePast)
{
    insertIfNew(OPERA, {{OPERA.OperCod, "ZZMOV"}, {OPERA.OperTipo, "M"}, {OPERA.OperDesc, "MOVIMIENTO"}});
    commit();
    tryLimits(templateLimits());
}

TEST_F(Limits, TheSpecificationsTakeTheirBoundsAndRefuseOnePast)
{
    insertIfNew(OPERA, {{OPERA.OperCod, "ZZAN"}, {OPERA.OperTipo, "A"}, {OPERA.OperDesc, "ANÁLISIS"}});
    insertIfNew(ETAPAS, {{ETAPAS.EtapCod, "ZZET"}, {ETAPAS.EtapNom, "Etapa"}, {ETAPAS.EtapClas, "P"}});
    insertIfNew(ESPEC, {{ESPEC.SpecNro, 97}, {ESPEC.specDes, "Límites"}, {ESPEC.specTipo, "P"}});
    insertIfNew(ESPETAP, {{ESPETAP.SpecNro, 97}, {ESPETAP.EtapCod, "ZZET"}});
    commit();
    tryLimits(specificationLimits());
}

TEST_F(Limits, TheUsersCodeTakesItsBoundsAndRefusesOnePast)
{
    tryLimits(userLimits());
}

TEST_F(Limits, TheKeyRangesTakeTheirBounds)
{
    tryLimits(keyLimits());
}

// An order takes lines up to the 999th, the most that its line number holds, and refuses the next.
TEST_F(Limits, AnOrderTakesItsLastLineAndRefusesOnePast)
{
    const QString sentence = "Una orden no puede tener más de 999 líneas.";
    EXPECT_TRUE(sourceText("runtime/errors/error_recorder.cpp").contains(sentence));
    OrderKey order;
    pcrearorden({}, order);
    ASSERT_NE(order.number, 0);
    update(TRABAJOS, {{TRABAJOS.trabUltLin, 998}}, ofOrder(TRABAJOS, order));
    EXPECT_EQ(addLine(order, "MOVLOT", {}), 0) << "the 999th line is refused";
    EXPECT_EQ(from(TLINEAS).where(ofOrder(TLINEAS, order)).value(maximumOf(TLINEAS.TrabLin)), 999);
    EXPECT_EQ(addLine(order, "MOVLOT", {}), ErrorCode::TooManyLines) << "a 1000th line is taken";
    EXPECT_EQ(xgetError()->text, sentence);
    rollback();
}

// Every range that a field declares in the sources is in a table above: a new `within` fails here until the
// table of its area tries it.
TEST(LimitsCensus, EveryRangeThatAFieldDeclaresIsInATable)
{
    static const QRegularExpression range(R"re(\.within\(\s*[^,]+,\s*[^,]+,\s*"([^"]*)")re");
    std::set<QString> tried;
    for (const std::vector<Limit>& table : everyTable()) {
        for (const Limit& limit : table)
            tried.insert(limit.sentence);
    }
    std::set<QString> declared;
    QDirIterator files(QT_TESTCASE_SOURCEDIR "/../src", {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.fileName().contains("/forms/") || !file.open(QIODevice::ReadOnly))
            continue;
        for (const auto& match : range.globalMatch(QString::fromUtf8(file.readAll())))
            declared.insert(match.captured(1));
    }
    ASSERT_FALSE(declared.empty());
    for (const QString& sentence : declared)
        EXPECT_TRUE(tried.contains(sentence))
            << "a field declares the range that refuses with \"" << sentence.toStdString()
            << "\": try it at its bounds and one past in the table of its area in "
               "tests/shell/limits_test.cpp";
}

// A bound that no field's range declares: a year that a date or a period may not pass, or the cap of what the
// SQL console reads. Each form that such a bound takes in the sources is found here and has the test that
// tries it at the bound and past it; a new one fails until it has its row, and one removed fails too.
TEST(LimitsCensus, EveryYearBoundAndCapInTheSourcesIsTriedByATest)
{
    struct Bound {
        QString place; ///< Its file under src/, and the bound as the file writes it.
        QString testFile;
        QString test;
    };
    const QString musts = "losses/must_controls_test.cpp";
    const Bound bounds[] = {
        {"values/mask.cpp year() <= 9999", "values/values_test.cpp", "ADateFitsItsColumnFrom1753To9999"},
        {"admin/audit_report.cpp year() < 1997", "admin/audit_screens_test.cpp",
         "TheReportChecksItsPeriodAndListsOneContinuousStretch"},
        {"losses/report_dialogs.cpp year() < 1997", "losses/report_dialogs_test.cpp",
         "ThePeriodIsCheckedForEveryReportAndTheYearsOnlyForTheTotals"},
        {"losses/subgroups_control.cpp year() < 2000", musts,
         "TheSubgroupsControlWantsADayOfThisCenturyAndAUnitWithAFactor"},
        {"losses/must_panel.cpp year() < 2000", musts,
         "TheMustPanelsCheckTheirPeriodThenSayTheControlIsNotInstalled"},
        {"runtime/sql/second_connection.h textRowLimit", "admin/sql_console_test.cpp",
         "AQuerySendsAtMostSoManyRowsSayingSoAndOneWithNoneSendsNothing"},
        {"runtime/sql/second_connection.h textByteLimit", "admin/console_attacks_test.cpp",
         "EachTextIsToldAndLeavesTheDataTheTrailAndTheMemoryAsItsRowSays"},
    };
    static const QRegularExpression bound(
        R"re(year\(\)\s*[<>]=?\s*\d{4}|(?<=constexpr size_t )\w+(?:Row|Byte)Limit\b)re");
    const QString root = QDir(QT_TESTCASE_SOURCEDIR "/../src").absolutePath() + '/';
    std::set<QString> found;
    QDirIterator files(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString name = QFileInfo(file).absoluteFilePath().remove(root);
        for (const auto& match : bound.globalMatch(QString::fromUtf8(file.readAll())))
            found.insert(name + ' ' + match.captured());
    }
    ASSERT_FALSE(found.empty()) << "the walk no longer reads the bounds of the sources";
    for (const Bound& each : bounds) {
        EXPECT_TRUE(found.erase(each.place))
            << "src/" << each.place.toStdString() << " is no longer in the sources";
        QFile tests(QT_TESTCASE_SOURCEDIR "/" + each.testFile);
        EXPECT_TRUE(tests.open(QIODevice::ReadOnly)
                    && QString::fromUtf8(tests.readAll()).contains(", " + each.test + ")"))
            << "tests/" << each.testFile.toStdString() << " has no test " << each.test.toStdString();
    }
    for (const QString& place : found)
        ADD_FAILURE()
            << "src/" << place.toStdString()
            << " bounds what a user may give or read: try it at the bound and one past in a test, and "
               "give it a row here";
}

} // namespace talmira
