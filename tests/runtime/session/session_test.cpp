/*
 * Checks the session's store of named values, its loading from a file, what a login clears, and
 * the short-lived cache of map views. All of this is shared by the whole process, so the fixture
 * resets it before and after each test. The cache tests set the clock by hand instead of waiting.
 */
#include "runtime/session/session.h"

#include "runtime/session/login_globals.h"
#include "runtime/session/view_cache.h"
#include "runtime/system/files.h"
#include "support/printers.h"

namespace talmira {
namespace {

struct SessionStore : testing::Test {
    SessionStore() { resetSession(); }
    ~SessionStore() override
    {
        resetSession();
        // The clock set by at() is global too; left in place, it would hold later tests in March
        // 2024.
        setClock({});
    }

    static void at(int second) { setClock(DateTime(QDate(2024, 3, 5)).addSeconds(second)); }

    /// The cache never looks into a map, so any address serves as one.
    static std::shared_ptr<MapObject> anyMap()
    {
        // Each call allocates its own int, so live views can be told apart by address. The pointer
        // must not be dereferenced as a MapObject.
        return std::reinterpret_pointer_cast<MapObject>(std::make_shared<int>());
    }
};

TEST_F(SessionStore, KeysIgnoreCaseAndTextsGoInCapitals)
{
    setLocals("txtCS1", "Color añejo ");
    setLocals("USUARIO", 7);
    setLocals("nucleo", 2);
    EXPECT_EQ(getLocals("TXTCS1").toText(), "COLOR AÑEJO ");
    EXPECT_EQ(currentUser(), 7);
    EXPECT_EQ(currentCompany(), 2);
    // A key that was not written reads as an empty text, not as an error.
    EXPECT_EQ(getLocals("never"), Value(""));
}

TEST_F(SessionStore, AnObjectIsSharedUntilItsKeyIsWrittenAgain)
{
    setLocals("tmovdef", std::make_shared<std::vector<int>>());
    // The getter hands out the stored object itself, so the added element shows at the next read
    // without a setLocals.
    getLocals<std::vector<int>>("tmovdef")->push_back(3);
    EXPECT_THAT(*getLocals<std::vector<int>>("TMOVDEF"), testing::ElementsAre(3));

    setLocals("tmovdef", 1);
    EXPECT_FALSE(getLocals<std::vector<int>>("tmovdef"));
}

TEST_F(SessionStore, LoadsKeysFromAFile)
{
    const QString file = getTempFile("ini");
    setLocals("blank", 1);
    setLocals("plain", 1);
    // The first equals sign splits a line, so " a = b=c" sets A to "B=C". A line without a key or
    // without the sign is ignored, but "blank=" does overwrite with an empty text. Byte F1 is not
    // valid UTF-8 here and is read as Latin-1; the literal is split because the following "a"
    // would otherwise join the hex escape.
    WriteFileFromString(file, " a = b=c\r\n=x\nplain\nblank=  \nold=vi\xF1"
                              "a");
    loadLocals(file);
    // A file that does not exist leaves the loaded keys as they were.
    loadLocals(file + "missing");
    EXPECT_EQ(getLocals("a"), Value("B=C"));
    EXPECT_EQ(getLocals(""), Value(""));
    EXPECT_EQ(getLocals("plain"), Value(1));
    EXPECT_EQ(getLocals("blank"), Value(""));
    EXPECT_EQ(getLocals("old"), Value("VIÑA"));
}

TEST_F(SessionStore, ALoginCarriesNoWineriesOrViewsOver)
{
    getBodegas()->add(1, "NORTE");
    EXPECT_EQ(getBodegas()->tope(), 1);
    saveInCache(1, 1, anyMap());

    globales({.reservationReason = 4});

    EXPECT_EQ(getResNro(), 4);
    EXPECT_EQ(getBodegas()->tope(), 0);
    EXPECT_FALSE(getLastVisited());
}

TEST_F(SessionStore, AViewIsFreshForFiveMinutes)
{
    const auto map = anyMap();
    at(0);
    saveInCache(9'000'000'000, 1, map);
    // 300 seconds is still fresh and 301 is not. Both numbers of the key must match for a hit.
    at(300);
    EXPECT_TRUE(getFromCache(9'000'000'000, 1) == map);
    EXPECT_FALSE(getFromCache(9'000'000'000, 2));
    at(301);
    EXPECT_FALSE(getFromCache(9'000'000'000, 1));
    EXPECT_FALSE(getLastVisited());
}

TEST_F(SessionStore, AFifthViewDropsTheOneSavedLongestAgo)
{
    int second = 0;
    // Saving 1 again at second 5 renews it, so when 5 arrives at second 6 the oldest of the four
    // held views is 2.
    for (const int object : {1, 2, 3, 4, 1, 5}) {
        at(++second);
        saveInCache(object, 0, anyMap());
    }
    EXPECT_FALSE(getFromCache(2, 0));
    for (const int object : {1, 3, 4, 5})
        EXPECT_TRUE(getFromCache(object, 0)) << object;
    EXPECT_TRUE(getLastVisited() == getFromCache(5, 0));
    // The clock still stands at second 6, so this is not expiry: view 3, found in the loop, is
    // gone once the last visited view has been asked for.
    EXPECT_FALSE(getFromCache(3, 0));
}

} // namespace
} // namespace talmira
