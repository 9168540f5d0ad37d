#include "database/engines/driver.h"
#include "database/tables/security.h"
#include "database/tables/vineyard.h"
#include "runtime/session/passwords.h"
#include "shell/programs.h"
#include "shell/seed/seed.h"
#include "support/other_readers.h"
#include "support/screen_fixture.h"

#include <QLabel>
#include <QTemporaryDir>

namespace talmira {

namespace {

/// Stands between a connection and its driver, and at one of the commits dies as a killed program does: that
/// commit and whatever would follow it never reach the database.
class DyingDriver : public Driver {
public:
    explicit DyingDriver(int commitsBeforeDeath)
        : m_real(openDriver(DatabaseTest::settings())), m_commitsLeft(commitsBeforeDeath)
    {
    }

    Result run(const Statement& statement) override { return m_dead ? killed() : m_real->run(statement); }

    Result endTransaction(bool commit) override
    {
        m_dead |= commit && m_commitsLeft-- == 0;
        if (!m_dead)
            return m_real->endTransaction(commit);
        m_real->endTransaction(false);
        return commit ? killed() : Result();
    }

    Result setAutoCommit(bool on) override { return m_real->setAutoCommit(on); }

private:
    static Result killed() { return {.outcome = Outcome::Failed, .errorText = "killed"}; }

    std::unique_ptr<Driver> m_real;
    int m_commitsLeft;
    bool m_dead = false;
};

class FirstStart : public ScreenTest {
protected:
    /// Closes the boxes of the files that the current folder lacks.
    static void passImports(ScreenDriver& screen)
    {
        while (screen.message().startsWith("No se encontró"))
            screen.expectMessage(screen.message());
    }

    /// Whether the seed got to its end before its program died at that commit.
    static bool seedDyingAtCommit(int commit)
    {
        bool finished = false;
        Connection dying(settings(), std::make_unique<DyingDriver>(commit));
        const UsingConnection killedProgram(dying);
        auto screen = open([&] {
            try {
                adefaults(Credentials{"ADMIN", "SECRETO"});
                finished = true;
            } catch (const DatabaseError&) {
            }
        });
        passImports(screen);
        return finished;
    }

    /// Whether the first start of the sample winery got to its end before its program died at that commit.
    static bool sampleDyingAtCommit(int commit)
    {
        bool finished = false;
        Connection dying(settings(), std::make_unique<DyingDriver>(commit));
        const UsingConnection killedProgram(dying);
        auto screen = open([&] {
            try {
                seedSample(Credentials{"ADMIN", "SECRETO"});
                finished = true;
            } catch (const std::exception&) {
            }
        });
        return finished;
    }

    static void startAgain(bool withSample = false)
    {
        const bool administratorIsMissing = !find(USUARI, {administrator});
        bool started = false;
        auto screen = open([&] { started = prepareNewDatabase(withSample); });
        if (administratorIsMissing) {
            EXPECT_EQ(screen.title(), "Primer inicio");
            // The sample winery says that the administrator asked for is its own.
            const auto* heading = screen.window().findChild<QLabel*>("heading");
            ASSERT_NE(heading, nullptr);
            EXPECT_EQ(heading->text().startsWith("La bodega de ejemplo"), withSample);
            screen.enter("Usuario", "admin");
            screen.keys("secreto\tsecreto\n");
        }
        passImports(screen);
        EXPECT_TRUE(started);
    }

    /// Every row of every table; the administrator's password as whether it is still the one given.
    static std::vector<Rows> everything()
    {
        std::vector<Rows> tables;
        for (const Table* table : allTables()) {
            Rows& rows = tables.emplace_back();
            for (const Row& row : from(*table).orderBy({table->keys().begin(), table->keys().end()}).all())
                rows.push_back(row.valuesOf(table->columns()));
        }
        const auto& columns = USUARI.columns();
        const auto password = std::ranges::find_if(
            columns, [](const Term& column) { return column.name() == USUARI.UsuaPwd.name(); });
        for (auto& user : tables.at(std::ranges::find(allTables(), &USUARI) - allTables().begin())) {
            Value& stored = user.at(password - columns.begin());
            stored = verificaClave("SECRETO", stored.toText()) ? "SECRETO" : "otra";
        }
        return tables;
    }

    static QStringList administratorsMenuBar()
    {
        int problems = -1;
        auto screen = open([&] { Udaxx(problems); });
        logIn(screen, "admin", "secreto");
        EXPECT_EQ(problems, 0);
        return screen.menuEntries();
    }
};

} // namespace

TEST_F(FirstStart, AStartCutShortAtAnyCommitIsFinishedByTheNext)
{
    ASSERT_TRUE(seedDyingAtCommit(std::numeric_limits<int>::max()));
    const std::vector<Rows> seeded = everything();
    const QStringList menuBar = administratorsMenuBar();
    EXPECT_EQ(menuBar, QStringList({"Viñedo", "Trabajo de campo", "Productos", "Operaciones", "Bodega",
                                    "Existencias", "Laboratorio", "Sistema"}));

    int cut = 0;
    for (;; ++cut) {
        emptyTables(allTables());
        if (seedDyingAtCommit(cut))
            break;
        EXPECT_FALSE(seedFinished()) << cut;

        startAgain();
        // Menus, rights, units, movement types and every other row, and numerators that count from where the
        // seed left them, as though the first start had not been cut short.
        EXPECT_EQ(everything(), seeded) << cut;
        EXPECT_EQ(administratorsMenuBar(), menuBar) << cut;
    }
    EXPECT_EQ(cut, 4); // the numerators, the company's map node, the rows, the record of the seed's end
}

TEST_F(FirstStart, ASampleStartCutShortAtAnyCommitIsMadeWholeByTheNext)
{
    ASSERT_TRUE(sampleDyingAtCommit(std::numeric_limits<int>::max()));
    const std::vector<Rows> sample = everything();

    int cut = 0;
    for (;; ++cut) {
        emptyTables(allTables());
        if (sampleDyingAtCommit(cut))
            break;
        EXPECT_FALSE(seedFinished()) << cut;

        startAgain(true);
        EXPECT_TRUE(seedFinished()) << cut;
        EXPECT_EQ(everything(), sample) << cut;
    }
    EXPECT_GT(cut, 4); // the seed's commits and the sample's own
}

TEST_F(FirstStart, AnImportThatCannotBeReadIsReportedAndTheSeedGetsToItsEnd)
{
    const QTemporaryDir folder;
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const auto backAtEnd = qScopeGuard([&] { QDir::setCurrent(here); });
    // A number that is no number, and, at a second seed, a number column written as text.
    const std::tuple<const char*, const char*, QString> cases[] = {
        {"field = struct.pack('<11sc4xB15x', b'VARINRO', b'B', 8)\nrow = struct.pack('<d', float('nan'))",
         "El archivo variedades.dbf está dañado o no es una tabla DBF.",
         "No se encontró Tabla de Campos Definidos"},
        {"field = struct.pack('<11sc4xB15x', b'VARINRO', b'C', 8)\nrow = b'       7'",
         "variedades.dbf no tiene la columna numérica VariNro.", ""},
    };
    for (const auto& [columns, refusal, then] : cases) {
        SCOPED_TRACE(refusal);
        python(QString(R"(import struct
head = struct.pack('<B3xIHH17xB2x', 0x30, 1, 65, 9, 3)
%1
open(path, 'wb').write(head + field + b'\r ' + row))")
                   .arg(columns),
               "variedades.dbf");

        auto screen = open([] { adefaults(Credentials{"ADMIN", "SECRETO"}); });
        screen.expectMessage("No se encontró Tabla de Tipos de Vino");
        screen.expectMessage(refusal);
        if (!then.isEmpty())
            screen.expectMessage(then);
        EXPECT_TRUE(seedFinished());
        EXPECT_FALSE(from(VARIED).exists());
    }
}

} // namespace talmira

namespace talmira {

// The first administrator's password is typed twice, and two that differ are refused as the second is left.
TEST_F(FirstStart, TheAdministratorsTwoPasswordsMustBeTheSame)
{
    std::optional<Credentials> given;
    auto screen = open([&] { given = askForAdministrator(false); });
    screen.type("Usuario", "jefa");
    screen.type("Contraseña", "secreto");
    screen.type("Repita la contraseña", "secrato");
    screen.press("Tab");
    screen.expectMessage("Las dos contraseñas no coinciden.");
    screen.type("Repita la contraseña", "secreto");
    screen.press("Alt+C");
    ASSERT_TRUE(given.has_value());
    EXPECT_EQ(given->name, "JEFA");
}

} // namespace talmira
