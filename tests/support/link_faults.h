#pragma once

#include "database/connection.h"
#include "support/link_proxy.h"
#include "support/screen_driver.h"

#include <functional>

namespace talmira {

/// While it lives, the program's statements go to the server over a proxy of their own.
struct ProxiedStation {
    explicit ProxiedStation(const DatabaseSettings& server)
        : proxy(server), station(proxy.settings()), over(station)
    {
    }

    LinkProxy proxy;
    Connection station;
    UsingConnection over;
};

/// A way for the link to fail a screen's step, to be put to each of its commits and writes.
struct LinkFault {
    const char* name;
    std::function<void(LinkProxy&)> arm; ///< Before the step.
    bool storesTheCommit; ///< The server acted on the step's COMMIT, whose reply alone was lost.
    std::function<void(LinkProxy&)> back; ///< The link is back, once the fault has been told.
};

inline const LinkFault commitDropped{
    "commit dropped", [](LinkProxy& proxy) { proxy.cutAtCommit(LinkProxy::Cut::BeforeCommit); }, false,
    [](LinkProxy&) {}};
inline const LinkFault commitsReplyLost{
    "commit's reply lost", [](LinkProxy& proxy) { proxy.cutAtCommit(LinkProxy::Cut::AfterCommit); }, true,
    [](LinkProxy&) {}};
inline const LinkFault linkSilent{"silent", [](LinkProxy& proxy) { proxy.silence(); }, false,
                                  [](LinkProxy& proxy) { proxy.resumeNewLinks(); }};

/// The screen tells the fault that took its work, in one box, and the link is then back.
inline void expectToldOnce(ScreenDriver& screen, const LinkFault& fault, LinkProxy& proxy)
{
    EXPECT_THAT(screen.message().toStdString(),
                testing::HasSubstr("no se guardó lo que estaba sin confirmar"));
    screen.expectMessage(screen.message());
    fault.back(proxy);
    EXPECT_EQ(screen.message(), "");
}

} // namespace talmira
