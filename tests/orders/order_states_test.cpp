#include "database/tables/orders.h"
#include "orders/order_states.h"
#include "support/database_fixture.h"

namespace talmira {

using OrderStates = DatabaseTest;

// The same question picks the same lines whether the statement asks it or the program does, also for numbers
// that are no state.
TEST_F(OrderStates, AQuestionAskedOfTheColumnPicksTheLinesThatItAccepts)
{
    const std::vector<int> stored = {-5, -2, -1, 0, 1, 2, 7};
    std::vector<std::vector<Value>> lines;
    for (size_t line = 0; line < stored.size(); ++line)
        lines.push_back({1, 0, int(line) + 1, stored[line]});
    given({TLINEAS.trabNro, TLINEAS.trabSNro, TLINEAS.TrabLin, TLINEAS.trabLiStat}, lines);

    const auto check = [&](const char* name, auto question) {
        std::vector<int> accepted;
        for (const int status : stored) {
            if (question(status))
                accepted.push_back(status);
        }
        EXPECT_EQ(from(TLINEAS)
                      .where(question(TLINEAS.trabLiStat))
                      .orderBy({TLINEAS.trabLiStat})
                      .values(TLINEAS.trabLiStat),
                  accepted)
            << name;
    };
    check("isCancelled", [](const auto& status) { return isCancelled(status); });
    check("isDraft", [](const auto& status) { return isDraft(status); });
    check("isProgrammed", [](const auto& status) { return isProgrammed(status); });
    check("isFinished", [](const auto& status) { return isFinished(status); });
    check("isUnstarted", [](const auto& status) { return isUnstarted(status); });
    check("isPending", [](const auto& status) { return isPending(status); });
    check("hasStarted", [](const auto& status) { return hasStarted(status); });
    check("isPastDraft", [](const auto& status) { return isPastDraft(status); });
    check("not isFinished", [](const auto& status) { return !isFinished(status); });
}

} // namespace talmira
