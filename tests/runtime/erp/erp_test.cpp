/*
 * Checks the ERP functions first without a link and then with a recording one supplied through
 * setErpLinkFactory. The factory and the open link are shared state, so the second test takes its
 * factory away before it ends.
 */
#include "runtime/erp/erp.h"

#include "support/printers.h"

namespace talmira {
namespace {

struct RecordingErp : ErpLink {
    explicit RecordingErp(QStringList& calls) : calls(calls) {}

    bool open() override
    {
        calls << "open";
        return true;
    }
    void close() override { calls << "close"; }
    Decimal exchangeRate(const QString&, const QString&, QDate) override { return 39.5_d; }
    int registerFinishedProduct(const FinishedProduct&) override { return 0; }

    QStringList& calls;
};

TEST(Erp, IsNotAvailableHere)
{
    EXPECT_EQ(xTessOpen(), -1);
    EXPECT_FALSE(xTessAlive());
    EXPECT_EQ(xGetCotizacion("USD", "COM", today()), Decimal(0));
    EXPECT_NE(AltaProductoTerm({}), 0);
}

TEST(Erp, EveryOpenLinkIsClosedOnce)
{
    QStringList calls;
    setErpLinkFactory([&] { return std::make_unique<RecordingErp>(calls); });
    EXPECT_EQ(xTessOpen(), 0);
    // Opening again closes the link already open, which gives "open close open close". The second
    // xTessClose finds nothing to close and adds no call.
    EXPECT_EQ(xTessOpen(), 0);
    EXPECT_EQ(xGetCotizacion("USD", "COM", today()), 39.5_d);
    xTessClose();
    xTessClose();
    // The factory refers to the local list of calls, so it must not outlast this test.
    setErpLinkFactory({});

    EXPECT_EQ(calls.join(u' '), "open close open close");
    EXPECT_EQ(xGetCotizacion("USD", "COM", today()), Decimal(0));
}

} // namespace
} // namespace talmira
