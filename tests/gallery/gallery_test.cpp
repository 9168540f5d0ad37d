#include "gallery/gallery.h"

#include "support/screen_fixture.h"

namespace talmira {

std::vector<Exhibit>& exhibits()
{
    static std::vector<Exhibit> all;
    return all;
}

using Gallery = SampleWineryTest;

// GALLERY=tcuadros takes only the pictures whose name holds that text.
TEST_F(Gallery, EveryScreenOpensOnTheSampleWinery)
{
    for (const Exhibit& exhibit : exhibits()) {
        if (!exhibit.name.contains(qEnvironmentVariable("GALLERY")))
            continue;
        SCOPED_TRACE(exhibit.name.toStdString());
        EXPECT_NO_THROW({
            auto screen = open(exhibit.open);
            if (exhibit.pose)
                exhibit.pose(screen);
            screen.window();
            if (onSqlite())
                savePicture(screen, exhibit.name);
        });
        EXPECT_FALSE(database().hasPendingWrites());
    }
}

} // namespace talmira
