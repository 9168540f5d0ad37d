#include "database/tables/security.h"
#include "forms/screen.h"
#include "mapconsole/command.h"
#include "mapconsole/console_programs.h"
#include "mapconsole/programs.h"
#include "runtime/session/passwords.h"
#include "runtime/session/session.h"
#include "security/programs.h"
#include "shell/programs.h"
#include "support/sample_cellar.h"
#include "support/screen_fixture.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <map>
#include <set>

namespace talmira {

namespace {

QString sourceOf(const QString& path)
{
    QFile file(QT_TESTCASE_SOURCEDIR "/../src/" + path);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "src/" << path.toStdString() << " cannot be read";
    return QString::fromUtf8(file.readAll());
}

/// The sentences of `user_refusals`, by name, as the header declares them.
std::map<QString, QString> userRefusals()
{
    static const QRegularExpression sentence(R"re(inline constexpr char (\w+)\[\]\s*=\s*"([^"]*)";)re");
    std::map<QString, QString> found;
    for (const auto& match : sentence.globalMatch(sourceOf("security/user_rights.h")))
        found[match.captured(1)] = match.captured(2);
    return found;
}

/// One action of the list of users that a rights rule guards, as its table declares it: the button's tip,
/// the letter of the Op column, what each says when it refuses, and the program behind it.
struct GuardedAction {
    QChar letter;
    QString tip;
    QString refusal;
    QString letterRefusal;
    QString program;
};

std::vector<GuardedAction> guardedActionsOfTheUserList()
{
    // Each entry of the table begins with its letter and runs to the next one, or to the table's end.
    static const QRegularExpression head(R"re(\{u'(.)',\s*"[^"]*",\s*"[^"]*",\s*"([^"]*)",\s*(\w+|\[))re");
    static const QRegularExpression refusal(R"re(user_refusals::(\w+))re");
    static const QRegularExpression letterRefusal(R"re((?:true|false),\s*"([^"]*)")re");
    static const QRegularExpression program(R"re(byCode\((\w+)\))re");
    const QString source = sourceOf("security/user_list.cpp");
    const auto sentences = userRefusals();
    std::vector<GuardedAction> found;
    std::vector<QRegularExpressionMatch> entries;
    for (const auto& match : head.globalMatch(source))
        entries.push_back(match);
    for (size_t place = 0; place < entries.size(); ++place) {
        const QRegularExpressionMatch& match = entries[place];
        if (match.captured(3) == "anyone")
            continue;
        const qsizetype end = place + 1 < entries.size() ? entries[place + 1].capturedStart()
                                                         : source.indexOf("};", match.capturedEnd());
        const QString rest = source.mid(match.capturedEnd(), end - match.capturedEnd());
        GuardedAction action{match.captured(1).front(), match.captured(2)};
        if (const auto name = refusal.match(rest); name.hasMatch())
            action.refusal =
                sentences.contains(name.captured(1)) ? sentences.at(name.captured(1)) : QString();
        action.letterRefusal = letterRefusal.match(rest).captured(1);
        if (action.letterRefusal.isEmpty())
            action.letterRefusal = action.refusal;
        // The removal of rights asks its question and then runs `pdelusua`.
        action.program = rest.contains("removeRightsAsked") ? "pdelusua" : program.match(rest).captured(1);
        found.push_back(action);
    }
    return found;
}

/// Each program that the list of users starts on a row, called on a user's code as the list calls it.
const std::map<QString, std::function<void(int&)>> programsOnAUser = {
    {"tusuapa", tusuapa},   {"wcopiapermisos", wcopiapermisos}, {"waudito", waudito}, {"pchgpwd", pchgpwd},
    {"pdelusua", pdelusua},
};

class RightsWalk : public SeededTest {
protected:
    RightsWalk()
    {
        given({USUARI.UsuaCod, USUARI.UsuaNom, USUARI.UsuaPwd},
              {{2, "ANA", hashClave("UVA")}, {3, "BETO", hashClave("VINO")}});
        pnwright(60, 10, 3);
        commit();
    }

    /// What a refused action must leave as it was.
    static Rows usersAndRights()
    {
        Rows rows;
        for (const Row& row : from(USUARI).orderBy({USUARI.UsuaCod}).all())
            rows.push_back(row.valuesOf({USUARI.UsuaCod, USUARI.UsuaNom, USUARI.UsuaPwd, USUARI.UsuaMail}));
        for (const Row& row : from(RIGHTS).orderBy({RIGHTS.UsuaCod, RIGHTS.MenuCod, RIGHTS.MenuOpt}).all())
            rows.push_back(row.valuesOf({RIGHTS.UsuaCod, RIGHTS.MenuCod, RIGHTS.MenuOpt}));
        return rows;
    }
};

} // namespace

// Every action of the list of users that its table guards is tried by ANA on BETO's row, as a button and as
// its letter, and must be refused in its own words with nothing changed.
TEST_F(RightsWalk, EveryGuardedActionOfTheUserListIsRefusedToAnotherUser)
{
    const std::vector<GuardedAction> actions = guardedActionsOfTheUserList();
    // The walk tries what is declared: these stay guarded, so that a guard dropped shows here.
    std::set<QString> tips;
    for (const GuardedAction& action : actions)
        tips.insert(action.tip);
    EXPECT_EQ(tips, (std::set<QString>{"Modificar", "Copiar permisos al usuario seleccionado",
                                       "Ver auditoría del usuario", "Cambiar contraseña del usuario",
                                       "Quitar todos los permisos del usuario"}));
    const Rows before = usersAndRights();
    setLocals("usuario", 2);
    auto screen = open(wusuarios);
    screen.press("F6");
    screen.expectMessage(userRefusals().at("add"));
    for (const GuardedAction& action : actions) {
        SCOPED_TRACE(action.tip.toStdString());
        ASSERT_FALSE(action.refusal.isEmpty()) << "its refusal is no sentence of user_refusals";
        screen.press("Ctrl+End"); // BETO
        screen.click(action.tip);
        EXPECT_NO_THROW(screen.expectMessage(action.refusal)) << "the button is not refused";
        screen.press("Ctrl+End");
        screen.keys(QString(action.letter) + '\n');
        EXPECT_NO_THROW(screen.expectMessage(action.letterRefusal)) << "the letter is not refused";
        EXPECT_EQ(usersAndRights(), before);
    }
}

// A program that changes a user or his rights, or shows another's audit, refuses a caller without the right
// itself: a menu option or another program may start it without the list's test.
TEST_F(RightsWalk, EachProgramBehindAGuardedActionRefusesAnotherUserItself)
{
    const Rows before = usersAndRights();
    setLocals("usuario", 2);
    {
        auto screen = open([] { wnewusua(0); });
        screen.expectMessage(userRefusals().at("add"));
        EXPECT_FALSE(screen.isOpen());
    }
    const std::vector<GuardedAction> actions = guardedActionsOfTheUserList();
    for (const GuardedAction& action : actions)
        EXPECT_TRUE(programsOnAUser.contains(action.program))
            << "the list of users starts " << action.program.toStdString()
            << " behind a right: add it to programsOnAUser in this file";
    for (const auto& [name, program] : programsOnAUser) {
        SCOPED_TRACE(name.toStdString());
        const auto action = std::ranges::find(actions, name, &GuardedAction::program);
        ASSERT_NE(action, actions.end()) << "no right of the list of users guards it any longer";
        auto screen = open([&] {
            int beto = 3;
            program(beto);
        });
        EXPECT_NO_THROW(screen.expectMessage(action->refusal)) << "the program does not refuse it itself";
        EXPECT_FALSE(screen.isOpen());
        EXPECT_EQ(usersAndRights(), before);
    }
}

// What an option runs it runs for everyone who holds it: a clerk who holds only Sistema ▸ Menús renames an
// option, but changes what none runs, from the editor of a listed menu as from the new-menu editor.
TEST_F(RightsWalk, AClerkWhoHoldsOnlyTheMenusChangesNoOptionsProgram)
{
    pnwright(1, 60, 2);
    pnwright(60, 45, 2);
    commit();
    const auto programs = [this] { return committed({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptPrg}); };
    const Rows before = programs();
    const QString refusal = "Solo el supervisor puede cambiar el programa que ejecuta una opción.";
    int problems = -1;
    auto screen = open([&] { Udaxx(problems); });
    logIn(screen, "ana", "uva");
    screen.menu({"Sistema", "Menús"});
    screen.enter("Código >=", "60");
    screen.clickCell(0, "Op.");
    screen.keys("1\n");
    ASSERT_EQ(screen.title(), "Modificar menú");
    const int menus = int(screen.column("Opción").indexOf("45"));
    ASSERT_GE(menus, 0);
    // A row is written as the cursor leaves it, and committed with the menu as the grid is left.
    screen.clickCell(menus, "Nombre");
    screen.keys("Menús y opciones");
    screen.press("Down");
    screen.clickCell(menus, "Programa");
    screen.keys("wsql");
    screen.press("Down");
    screen.expectMessage(refusal);
    screen.press("Esc");
    screen.press("Esc");
    ASSERT_EQ(screen.title(), "Trabajar con Menus");
    EXPECT_EQ(committed({OPCION.MenuOptNom}, OPCION.MenuCod == 60 && OPCION.MenuOpt == 45),
              (Rows{{"Menús y opciones"}}));

    screen.press("F6");
    ASSERT_EQ(screen.title(), "Nuevo menú");
    screen.enter("Código", "700");
    screen.keys("Atajos");
    screen.press("Alt+C");
    screen.keys("1\twsql\tConsola\tAbre la consola\t");
    screen.expectMessage(refusal);
    EXPECT_EQ(programs(), before);
}

// A station's audit follows the users' list's rule: a clerk who holds only Sistema ▸ Puestos de trabajo sees
// his own lines at the station, and none of another user's.
TEST_F(RightsWalk, AClerkWhoHoldsOnlyTheStationsSeesOnlyHisOwnLinesOfAStationsAudit)
{
    pnwright(1, 60, 2);
    pnwright(60, 50, 2);
    given({AUDITO.AudiFecha, AUDITO.AudiHora, AUDITO.UsuaCod, AUDITO.LogiWkSt, AUDITO.AudiTexto},
          {{QDate(2024, 3, 1), "08:00", 1, "BODEGA1", "Borrado de usuario 4"},
           {QDate(2024, 3, 1), "08:05", 2, "BODEGA1", "Cambio de precio"},
           {QDate(2024, 3, 1), "08:10", 3, "BODEGA1", "Salida"}});
    commit();
    int problems = -1;
    auto screen = open([&] { Udaxx(problems); });
    logIn(screen, "ana", "uva");
    screen.menu({"Sistema", "Puestos de trabajo"});
    const int station = int(screen.column("Puesto").indexOf("BODEGA1"));
    ASSERT_GE(station, 0);
    screen.clickCell(station, "Puesto");
    screen.click("2 = Ver auditoría");
    ASSERT_EQ(screen.title(), "Auditoría del Puesto");
    const QStringList users = screen.column("Usuario");
    EXPECT_TRUE(users.contains("2"));
    EXPECT_EQ(users.count("2"), users.size()) << users.join(' ').toStdString();
}

// The other roads to the menus' rows, as a clerk who holds only what opens them: the console's text that
// would change what an option runs is refused, and completing the initial data stores again only the default
// options that are missing, each for the administrator alone, and changes no stored option's program. The
// console reads every column but the password hashes, the audit lines of any user among them.
TEST_F(RightsWalk, AClerkChangesNoOptionsProgramThroughTheConsoleOrTheInitialData)
{
    pnwright(1, 60, 2);
    pnwright(60, 20, 2); // Completar datos iniciales
    pnwright(60, 80, 2); // Consultas SQL
    update(OPCION, {{OPCION.MenuOptPrg, "wbrowse"}}, OPCION.MenuCod == 60 && OPCION.MenuOpt == 45);
    removeWhere(RIGHTS, RIGHTS.MenuCod == 60 && RIGHTS.MenuOpt == 47);
    removeWhere(OPCION, OPCION.MenuCod == 60 && OPCION.MenuOpt == 47);
    given({AUDITO.AudiFecha, AUDITO.AudiHora, AUDITO.UsuaCod, AUDITO.LogiWkSt, AUDITO.AudiTexto},
          {{QDate(2024, 3, 1), "08:00", 1, "BODEGA1", "Borrado de usuario 4"}});
    commit();
    const auto programs = [this] { return committed({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptPrg}); };
    const Rows before = programs();
    int problems = -1;
    auto screen = open([&] { Udaxx(problems); });
    logIn(screen, "ana", "uva");

    screen.menu({"Sistema", "Consultas SQL"});
    screen.type("Ingrese la sentencia SQL", "UPDATE OPCION SET MenuOptPrg = 'wsql' WHERE MenuCod = 60");
    screen.press("F5");
    screen.expectMessage("Modificaciones a la base de datos sólo pueden ser realizadas por el administrador");
    screen.type("Ingrese la sentencia SQL", "SELECT UsuaCod, AudiTexto FROM AUDITO WHERE UsuaCod = 1");
    screen.press("F5");
    EXPECT_EQ(screen.row(0).mid(0, 2), QStringList({"1", "Borrado de usuario 4"}));
    screen.press("Esc");
    screen.press("Esc");
    EXPECT_EQ(programs(), before);

    screen.menu({"Sistema", "Completar datos iniciales"});
    while (!screen.message().isEmpty()) // the files of the catalogues that this folder lacks
        screen.expectMessage(screen.message());
    Rows after = programs();
    const Row restored = *find(OPCION, {60, 47});
    std::erase(after, Rows::value_type{60, 47, restored[OPCION.MenuOptPrg]});
    EXPECT_EQ(after, before);
    EXPECT_EQ(committed({RIGHTS.UsuaCod}, RIGHTS.MenuCod == 60 && RIGHTS.MenuOpt == 47), (Rows{{1}}));
    EXPECT_EQ(committed({OPCION.MenuOptPrg}, OPCION.MenuCod == 60 && OPCION.MenuOpt == 45),
              (Rows{{"wbrowse"}}));
}

namespace {

/// A user who holds the map console's own rights, and nothing else: no option of the menus.
class MapRightsWalk : public SampleWineryTest {
protected:
    static constexpr int cellarHand = 3;

    static void logOnAsACellarHand()
    {
        update(USUARI, {{USUARI.UsuaBode, 1}}, {});
        for (const DefaultMenu::Option& option : mapRightsMenu().options)
            insertIfNew(RIGHTS, {{RIGHTS.MenuCod, mapRightsMenu().code},
                                 {RIGHTS.MenuOpt, option.number},
                                 {RIGHTS.UsuaCod, cellarHand}});
        commit();
        pambusuario(cellarHand, 1);
    }

    static void dispatch(ScreenDriver& screen, const QString& name)
    {
        screen.run([=] { EXPECT_TRUE(Screen::named("dare3")->dispatch(name, "X")); });
    }
};

} // namespace

// Every command of the map console that declares a right of the map, or an option of the menus, is run by a
// user who lacks it, from the commands' own table: each is refused before it acts.
TEST_F(MapRightsWalk, EveryCommandThatDeclaresARightOrAnOptionIsRefusedToAUserWithoutIt)
{
    update(USUARI, {{USUARI.UsuaBode, 1}}, {});
    removeWhere(RIGHTS, RIGHTS.MenuCod == mapRightsMenu().code);
    commit();
    int rights = 0;
    int options = 0;
    {
        const auto before = everyTable();
        auto screen = open(dare3);
        for (const NamedCommand& named : allCommands()) {
            if (named.command.right == Right::None)
                continue;
            SCOPED_TRACE(named.name.toStdString());
            Screen::named("dare3")->setStatus({});
            dispatch(screen, named.name);
            if (screen.message().startsWith("No tiene permiso"))
                screen.expectMessage(screen.message());
            EXPECT_TRUE(screen.status().startsWith("No tiene permiso"))
                << "the command ran without its right";
            EXPECT_EQ(Screen::active()->info().name, "DARe3");
            ++rights;
        }
        EXPECT_EQ(everyTable(), before);
    }
    logOnAsACellarHand();
    const auto before = everyTable();
    auto screen = open(dare3);
    for (const NamedCommand& named : allCommands()) {
        if (named.command.option.isEmpty())
            continue;
        SCOPED_TRACE(named.name.toStdString());
        dispatch(screen, named.name);
        screen.expectMessage("No tiene permiso para usar esta opción.");
        EXPECT_EQ(Screen::active()->info().name, "DARe3");
        ++options;
    }
    EXPECT_EQ(everyTable(), before);
    EXPECT_GT(rights, 0);
    EXPECT_GT(options, 0);
}

// Every place in the sources that lets the administrator alone do something is tried as another user, here or
// by the test that this table names; a new such place fails until it has its row.
TEST(RightsCensus, EveryAdministratorsCheckInTheSourcesIsTriedAsAnotherUser)
{
    /// A file's checks, and the tests that try them as another user: `{file under tests/, test}`.
    struct Place {
        QString file;
        int checks;
        std::vector<std::pair<QString, QString>> tests;
    };
    const std::pair<QString, QString> userList{"security/rights_walk_test.cpp",
                                               "EveryGuardedActionOfTheUserListIsRefusedToAnotherUser"};
    const std::pair<QString, QString> userPrograms{"security/rights_walk_test.cpp",
                                                   "EachProgramBehindAGuardedActionRefusesAnotherUserItself"};
    const std::pair<QString, QString> rightsTree{"security/rights_tree_test.cpp",
                                                 "OnlyTheAdministratorChangesRightsOrMenus"};
    const std::pair<QString, QString> mapCommands{
        "security/rights_walk_test.cpp", "EveryCommandThatDeclaresARightOrAnOptionIsRefusedToAUserWithoutIt"};
    // The drags, moves and commands that require a right in their own code.
    const std::pair<QString, QString> mapRoads{"mapconsole/console_test.cpp",
                                               "NoRoadChangesTheMapOrStartsAnOrder"};
    const Place places[] = {
        {"security/user_list.cpp", 4, {userList}},
        {"security/user_rights.h", 7, {userPrograms}},
        {"security/user_programs.cpp",
         7,
         {userPrograms,
          {"security/rights_walk_test.cpp",
           "AClerkWhoHoldsOnlyTheStationsSeesOnlyHisOwnLinesOfAStationsAudit"}}},
        {"security/menu_editor.cpp",
         1,
         {{"security/rights_walk_test.cpp", "AClerkWhoHoldsOnlyTheMenusChangesNoOptionsProgram"}}},
        {"security/rights_tree.cpp", 3, {rightsTree}},
        {"security/holder_lists.cpp", 1, {rightsTree}},
        {"shell/startup/main_window.cpp",
         1,
         {{"shell/session_test.cpp", "ALogoutClosesWhatIsOpenAndTheNextUserGetsOnlyTheirOptions"}}},
        {"admin/sql_console.cpp",
         1,
         {{"admin/sql_console_test.cpp",
           "NoTextOfAnotherUserChangesAnythingWhetherTheScreenOrTheServerRefusesIt"}}},
        {"admin/table_browser.cpp",
         1,
         {{"admin/table_browser_test.cpp",
           "AnotherUserBrowsesOverTheReadOnlyLoginWhichKeepsThePasswordHashes"}}},
        {"admin/audit_browser.cpp",
         1,
         {{"admin/audit_screens_test.cpp", "OnlyTheAdministratorSeesTheGreyDeleteButton"}}},
        {"mapconsole/console.cpp", 4, {mapCommands, mapRoads}},
        {"mapconsole/user_settings.cpp", 1, {mapCommands}},
        {"mapconsole/move_lines.cpp", 3, {mapRoads}},
        {"mapconsole/commands/adding_commands.cpp", 5, {mapCommands}},
        {"mapconsole/commands/cellar_work_commands.cpp", 2, {mapCommands}},
        {"mapconsole/commands/clipboard_commands.cpp", 2, {mapCommands, mapRoads}},
        {"mapconsole/commands/editing_commands.cpp", 8, {mapCommands, mapRoads}},
        {"mapconsole/commands/order_commands.cpp", 9, {mapCommands}},
        {"mapconsole/commands/permanent_set_commands.cpp", 2, {mapCommands}},
    };
    // Every way the sources write such a check: the user's code compared with the administrator's, or with a
    // number, on either side, also through a local that holds it; a test named for him; and the map console's
    // rights, required by a command's declaration, by its own code or of the containers, and its options.
    static const QRegularExpression check(
        R"re(currentUser\(\)\s*(?:[!=]=|[<>]=?)\s*(?:administrator|\d+)\b)re"
        R"re(|\b(?:administrator|\d+)\s*(?:[!=]=|[<>]=?)\s*currentUser\(\))re"
        R"re(|(?<![.\w])[a-z]\w*(?:\.[a-z]\w*)?\s*(?:[!=]=|[<>]=?)\s*administrator\b)re"
        R"re(|\bisAdministrator(?:Or)?\(|mayRemoveRightsOf\(\w|refuseUnlessTheSupervisor\(\);|ptieneopcion\(0,)re"
        R"re(|\brequire\((?:command\.right|Right::\w+)\)|\brequireContainerRight\(\)(?!\s*const))re"
        R"re(|\.right\s*=\s*Right::(?!None\b)\w+)re");
    std::map<QString, int> found;
    QDirIterator files(QT_TESTCASE_SOURCEDIR "/../src", {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    const QString root = QDir(QT_TESTCASE_SOURCEDIR "/../src").absolutePath() + '/';
    while (files.hasNext()) {
        const QString path = QFileInfo(files.next()).absoluteFilePath();
        const QString name = QString(path).remove(root);
        int count = 0;
        for (auto matches = check.globalMatch(sourceOf(name)); matches.hasNext(); matches.next())
            ++count;
        if (count > 0)
            found[name] = count;
    }
    for (const Place& place : places) {
        EXPECT_EQ(found[place.file], place.checks)
            << "src/" << place.file.toStdString() << " checks the user's rights in " << found[place.file]
            << " places, and the table expects " << place.checks
            << ": try each new one as a user without the right and change the row";
        found.erase(place.file);
        for (const auto& [testFile, test] : place.tests) {
            const QString tests = QString::fromUtf8([&] {
                QFile file(QT_TESTCASE_SOURCEDIR "/" + testFile);
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            }());
            EXPECT_TRUE(tests.contains(", " + test + ")"))
                << "tests/" << testFile.toStdString() << " has no test " << test.toStdString()
                << " to try src/" << place.file.toStdString() << " as another user";
        }
    }
    for (const auto& [file, count] : found)
        ADD_FAILURE() << "src/" << file.toStdString() << " checks the user's rights in " << count
                      << " places that no test tries as another user: add a test that does, and its row to "
                         "this table";
}

} // namespace talmira
