/*
 * Keeps a census of the reads that lock a row, by searching the program's sources as text. The
 * walk loads the sources, finds the lock functions that really lock, and counts for each file its
 * own locking reads and its calls to lock functions defined elsewhere. Those counts are then
 * compared with the rows of a table written by hand, in both directions. Each row must also name a
 * test that exists, or say why there is none. The patterns depend on how the sources are
 * formatted, so a change of layout can matter here as much as a change of code.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

namespace talmira {
namespace {

// A file that cannot be opened reads as empty. A row that names a missing test file therefore
// fails as having no such test, and needs no check of its own.
QString textOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// One locking read in the sources, and the test that meets it with a second station that holds its row, or
/// why no test can tell it from a plain read.
struct LockingRead {
    // The text up to the first space must be the path exactly, since the rows are counted by it.
    QString name;     ///< Its file under src/, and what tells it from the file's other reads.
    QString testFile; ///< Under tests/; a table of reads names each of its rows as `name` does.
    QString test;
    // When this is filled in, the row still counts towards its file, but no test is looked for.
    QString whyNone = {};
};

// One test goes through the orders' steps as a table, so many rows share its name and are told
// apart by their own names in that test's file.
const char ordersTable[] = "EachStepThatLocksItsOrderActsOnWhatAnotherStationLeftThere";

const char bookedContainer[] =
    "it books into a container read by cellar/books.cpp lockContainer, whose two reads the booking test "
    "meets "
    "with a second station; a plain read in its place is seen here, as the call is counted";
// Shared by the rows whose read only fixes the order in which locks are taken. Removing such a
// read changes no result that a second station could see, so the count is what guards it.
const char numeratorFirst[] =
    "it takes the movements' numerator before any container, as every booking does (cellar/books.cpp "
    "lockNumerator), so that two writers never wait for each other's containers: a second station sees the "
    "same "
    "wait with it or without it, at the number or at the container, and its removal is seen here";
const char ordersRecords[] =
    "the orders' locking reads are declared once, and each of the steps that call them is met in its own row";

// The number of rows for a file must equal the number of reads counted in it: cellar/books.cpp has
// three rows and must show three. Two calls to the same function from one file need two rows, as
// cellar/racking_and_transfer.cpp has for its container locks. A row's order in the list has no
// effect.
const std::vector<LockingRead> lockingReads = {
    {"cellar/books.cpp OBJETOS", "cellar/locks_test.cpp",
     "ABookingWaitsForAContainerHeldElsewhereAndGoesByWhatItLeft"},
    {"cellar/books.cpp DEPOSITO", "cellar/locks_test.cpp",
     "ABookingWaitsForAContainerHeldElsewhereAndGoesByWhatItLeft"},
    {"cellar/books.cpp lockNumerator", "", "", numeratorFirst},
    {"cellar/container_editor.cpp lockNumerator", "", "", numeratorFirst},
    {"cellar/consumption.cpp lockContainer", "", "", bookedContainer},
    {"cellar/intake.cpp lockContainer", "", "", bookedContainer},
    {"cellar/racking_and_transfer.cpp lockContainers", "", "", bookedContainer},
    {"cellar/racking_and_transfer.cpp lockContainer", "", "", bookedContainer},
    {"cellar/undo.cpp undoRacking", "", "", bookedContainer},
    {"cellar/undo.cpp undoTransfer", "", "", bookedContainer},
    {"cellar/undo.cpp undoConsumption", "", "", bookedContainer},
    {"cellar/legs.cpp OBJETOS", "cellar/screens_test.cpp", "ALegIsBuiltAgainOnlyOverTheShapeItShowed"},
    {"cellar/plain_objects.cpp removeObject", "cellar/locks_test.cpp",
     "AGroupRenamedElsewhereWhileItsRemovalWaitedStays"},
    {"cellar/loss_booking.cpp LOTES", "losses/loss_batch_test.cpp",
     "ALossBookedWhileAnotherStationSellsFromTheLotTakesTheSaleIntoTheDifference"},
    {"companies/numbering.cpp lockSeries", "companies/locks_test.cpp",
     "ANumberDrawnAtAnotherStationIsWaitedForAndNotGivenAgain"},
    {"fieldwork/part_list.cpp annul", "fieldwork/locks_test.cpp",
     "EachStepOnAPartIsRefusedWhileAnotherStationHoldsItsHeader"},
    {"fieldwork/part_store.cpp checkStored", "fieldwork/locks_test.cpp",
     "EachStepOnAPartIsRefusedWhileAnotherStationHoldsItsHeader"},
    {"fieldwork/part_store.cpp pconfpartetrab", "fieldwork/locks_test.cpp",
     "EachStepOnAPartIsRefusedWhileAnotherStationHoldsItsHeader"},
    {"losses/loss_batch.cpp LOTES", "", "",
     "the batch holds the movements' numerator, which every booking of a lot takes first, and the booking "
     "that it calls reads the lot again under its own lock"},
    {"losses/loss_batch.cpp lockNumerator", "", "", numeratorFirst},
    {"orders/order_records.cpp lockOrder", "", "", ordersRecords},
    {"orders/order_records.cpp lockLine", "", "", ordersRecords},
    {"orders/order_records.cpp lockFamily", "", "", ordersRecords},
    {"orders/programme_order.cpp lockOrder", "orders/locks_test.cpp", ordersTable},
    {"orders/line_work.cpp lockOrder", "orders/locks_test.cpp", ordersTable},
    {"orders/line_work.cpp lockDraftLine", "orders/locks_test.cpp", ordersTable},
    {"orders/delete_line.cpp lockDraftLine", "orders/locks_test.cpp", ordersTable},
    {"orders/fulfil_line.cpp lockPendingLine", "orders/locks_test.cpp", ordersTable},
    {"orders/advance_line.cpp lockPendingLine", "orders/locks_test.cpp", ordersTable},
    {"orders/return_to_draft.cpp lockOrder", "orders/locks_test.cpp", ordersTable},
    {"orders/fulfil_order.cpp lockOrder", "orders/locks_test.cpp", ordersTable},
    {"orders/sub_orders.cpp lockOrder", "orders/locks_test.cpp", ordersTable},
    {"orders/delete_order.cpp lockFamily", "orders/locks_test.cpp", ordersTable},
    {"orders/cancel_order.cpp lockFamily", "orders/locks_test.cpp", ordersTable},
    {"orders/undo_order.cpp lockFamily", "orders/locks_test.cpp", ordersTable},
    {"orders/create_order.cpp lockFamily", "orders/locks_test.cpp", ordersTable},
    {"samples/sample_life_cycle.cpp withLiveSample", "samples/locks_test.cpp",
     "EachStepOnASampleWaitsForAnotherStationsChangeAndGoesByIt"},
    {"samples/sample_life_cycle.cpp pborramuestra", "samples/locks_test.cpp",
     "EachStepOnASampleWaitsForAnotherStationsChangeAndGoesByIt"},
    {"samples/sample_life_cycle.cpp panularmuestra", "samples/locks_test.cpp",
     "EachStepOnASampleWaitsForAnotherStationsChangeAndGoesByIt"},
    {"samples/grape_sample_removal.cpp pborrama", "samples/locks_test.cpp",
     "AGrapeSampleIsRemovedWithTheTerracesThatAnotherStationWasWritingToIt"},
    {"security/menu_copy.cpp pcopiarmenu", "security/locks_test.cpp",
     "ARemovalOrACopyThatWaitedDoesNothingWhereAnotherStationChangedWhatItActsOn"},
    {"security/user_programs.cpp pdelusua", "security/locks_test.cpp",
     "ARemovalOrACopyThatWaitedDoesNothingWhereAnotherStationChangedWhatItActsOn"},
    {"security/station_list.cpp markStation", "security/locks_test.cpp",
     "ALoginOrLogoutAtAStationWaitsForAnotherOneThereAndGoesByIt"},
    {"security/station_list.cpp leaveStation", "security/locks_test.cpp",
     "ALoginOrLogoutAtAStationWaitsForAnotherOneThereAndGoesByIt"},
    {"specifications/specification_level.cpp ESPEC", "", "",
     "it turns a new number away only on SQLite, where the editor is already turned away as it opens while "
     "another station holds the file (specifications/specifications_test.cpp); on a server no row holds a "
     "number not yet stored"},
    {"stock/count_rebuild.cpp PRODOBJE", "", "",
     "the rebuild deletes the rows that it reads whatever they hold, and each delete waits for a row held "
     "elsewhere as the read does"},
    {"templates/template_editor.cpp PLAPAR", "templates/locks_test.cpp",
     "AParameterHeldElsewhereIsOfferedAgainAndGivingUpKeepsTheLine"},
};

/// The functions named lock… that hold a locking read, or call one that does: an area's locking read declared
/// once for its steps, such as an order's or a numerator's.
std::set<QString> lockingFunctions(const std::map<QString, QString>& sources, const QRegularExpression& read)
{
    // As clang-format lays a function out: its head on one line, its body between braces at the margin.
    static const QRegularExpression definition(
        R"re(^[A-Za-z][^\n;]*?\b(lock[A-Z]\w*)\([^\n]*\)(?: const)?\n\{\n(.*?)^\})re",
        QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    // Bodies are kept by function name alone, across all files, so a lock function needs a name
    // that no other file uses for one.
    std::map<QString, QString> bodies;
    for (const auto& [file, text] : sources) {
        for (const auto& match : definition.globalMatch(text))
            bodies[match.captured(1)] = match.captured(2);
    }
    std::set<QString> locking;
    // Repeats until a pass adds nothing, because a function may lock only through another that
    // comes later in the map. If lockA calls lockB and lockB holds the read, the first pass adds
    // lockB, the second adds lockA, and the third ends the loop. It must end, as the set only
    // grows and cannot outgrow the bodies.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, body] : bodies) {
            const bool calls = std::ranges::any_of(locking, [&](const QString& other) {
                // The word boundary and the opening bracket make this match a call to exactly that
                // name, not to a longer one that contains it.
                return body.contains(QRegularExpression("\\b" + other + "\\("));
            });
            if (!locking.contains(name) && (body.contains(read) || calls)) {
                locking.insert(name);
                grew = true;
            }
        }
    }
    return locking;
}

} // namespace

// Every locking read of a record that the programs then write (the shapes' own are walked by
// tests/forms/conflicts_test.cpp) has its row above, and each row names the test that meets the read with a
// second station: a new read fails here until it has one, and one made a plain read fails too. A read is
// counted in the file that makes it, and a locking function of an area also at each call in another file.
TEST(LockingReads, EveryLockingReadInTheSourcesIsMetByASecondStationInATestThatNamesIt)
{
    // A `tryLock` called on an object locks a file or a mutex, not a row.
    static const QRegularExpression read(R"re(\bfindForUpdate\(|\.forUpdate\(\)|(?<![.>])\btryLock\()re");
    // The closing slash makes what is left after removing the root a relative path such as
    // cellar/books.cpp, the form that the rows use.
    const QString root = QDir(QT_TESTCASE_SOURCEDIR "/../src").absolutePath() + '/';
    std::map<QString, QString> sources;
    QDirIterator files(root, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = QFileInfo(files.next()).absoluteFilePath();
        const QString name = QString(path).remove(root);
        // These two folders stay out of both the count and the search for lock functions, so a
        // call to a lock function defined there is not counted either.
        if (!name.startsWith("database/") && !name.startsWith("forms/"))
            sources[name] = textOf(path);
    }
    const std::set<QString> locking = lockingFunctions(sources, read);
    // Fatal, because everything after it relies on the set. With no names the pattern for calls
    // would have an empty alternative and match brackets that have nothing to do with locks.
    ASSERT_TRUE(locking.contains("lockNumerator")) << "the walk no longer finds the areas' locking functions";
    std::map<QString, QString> definedIn;
    static const QRegularExpression head(R"re(^[A-Za-z][^\n;]*?\b(lock[A-Z]\w*)\([^\n]*\)(?: const)?\n\{)re",
                                         QRegularExpression::MultilineOption);
    for (const auto& [file, text] : sources) {
        for (const auto& match : head.globalMatch(text))
            definedIn[match.captured(1)] = file;
    }
    // The characters ruled out in front leave aside a method called on an object, a qualified name
    // and the tail of a longer name.
    const QRegularExpression call("(?<![\\w.>:])(" + QStringList(locking.begin(), locking.end()).join('|')
                                  + ")\\(");
    std::map<QString, int> found;
    for (const auto& [file, text] : sources) {
        for (auto matches = read.globalMatch(text); matches.hasNext(); matches.next())
            ++found[file];
        for (const auto& match : call.globalMatch(text)) {
            // A function's own file already counts the read inside it, and its definition looks
            // like a call to this pattern; both are why that file is left out. A call from another
            // file counts once, even though the read itself stands elsewhere.
            if (definedIn[match.captured(1)] != file)
                ++found[file];
        }
    }

    std::map<QString, int> listed;
    for (const LockingRead& each : lockingReads) {
        const QString file = each.name.section(' ', 0, 0);
        // Counted before the rows without a test are passed over, or their files would seem to
        // have too few.
        ++listed[file];
        if (!each.whyNone.isEmpty())
            continue;
        const QString tests = textOf(QT_TESTCASE_SOURCEDIR "/" + each.testFile);
        // The comma before the name and the bracket after it match the end of a TEST_F head, so a
        // test whose name merely begins or ends the same does not satisfy the row.
        EXPECT_TRUE(tests.contains(", " + each.test + ")"))
            << "tests/" << each.testFile.toStdString() << " has no test " << each.test.toStdString()
            << " to meet " << each.name.toStdString();
        if (each.testFile.endsWith("/locks_test.cpp")) {
            // The closing quote is left out on purpose of the match, so the test may add to the
            // name: "companies/numbering.cpp lockSeries (by campaign)" satisfies the row for
            // lockSeries too.
            EXPECT_TRUE(tests.contains('"' + each.name))
                << "tests/" << each.testFile.toStdString() << " has no row named \""
                << each.name.toStdString() << '"';
        }
    }
    for (const auto& [file, count] : found) {
        // A file with no row reads as 0 here, so a first locking read in a new file fails as well.
        EXPECT_EQ(listed[file], count)
            << "src/" << file.toStdString() << " has " << count << " locking reads and the census lists "
            << listed[file]
            << ": meet each new one with a second station that holds its row in the area's "
               "tests/<area>/locks_test.cpp, and give it a row in lockingReads here";
    }
    // The loop above sees only files that still have a read. This one catches the opposite case,
    // rows left behind after a file lost its last read or was renamed.
    for (const auto& [file, count] : listed) {
        EXPECT_TRUE(found.contains(file)) << "src/" << file.toStdString() << " no longer has a locking read";
    }
}

} // namespace talmira
