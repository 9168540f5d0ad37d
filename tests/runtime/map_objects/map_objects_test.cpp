/*
 * Covers how map objects are built from database-like values, how a leg numbers its locations and
 * holds objects in them, how pictures are kept by number, and how a selection travels through the
 * clipboard as text. Objects come from the crear functions and are then read through their fields
 * or handed to a leg and looked up again. The picture and clipboard tests work on state that
 * belongs to the whole program, so each one first writes what it reads.
 */
#include "platform/map_control/map_geometry.h"
#include "runtime/map_objects/map_clipboard.h"
#include "runtime/map_objects/map_objects.h"
#include "runtime/map_objects/map_properties.h"
#include "support/printers.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gmock/gmock.h>

namespace talmira {
namespace {

using testing::ElementsAre;

TEST(MapCreators, AContainerWithoutASizeIsDrawnAtTheDefault)
{
    // A size of -1 by 0 becomes 10 by 10, while 0 by 4 below is kept as given, so a zero width
    // alone does not call for the default.
    const auto unsized = crearDeposito(5, {3, 4, -1, 0}, 0, 1, false, " T12 ", 9);
    EXPECT_EQ(QSize(unsized->width, unsized->height), QSize(10, 10));
    EXPECT_EQ(mapRectOf(*unsized), QRect({3, 4}, defaultMapSize(MapContainerType::Tank)));
    EXPECT_EQ(unsized->tip, "T12");
    EXPECT_EQ(unsized->description, "DEPOSITO T12");

    const auto flat = crearDeposito(5, {3, 4, 0, 4}, 0, 1, false, "T12", 9);
    EXPECT_EQ(QSize(flat->width, flat->height), QSize(0, 4));
}

TEST(MapCreators, ALotTakesItsNumberContainerAndColour)
{
    // The colour number holds red in its lowest byte: 1 + 512 + 196608 = 197121 unpacks to red 1,
    // green 2 and blue 3. refColor must give a number that mapColorOf turns back into the same
    // colour.
    const MapObjectPtr lot = crearLote(123, {}, 1 + 256 * 2 + 65536 * 3, 57, "R", "MAL", 2024, "Malbec", "A");
    EXPECT_EQ(lot->key(), (MapKey{MapKind::Lot, 57}));
    EXPECT_EQ(getPadre(*lot), 123);
    EXPECT_EQ(lot->tag, "MAL");
    EXPECT_EQ(lot->color, QColor(1, 2, 3));
    EXPECT_EQ(mapColorOf(refColor(*lot)), lot->color);
    EXPECT_FALSE(toDeposito(lot));
}

TEST(MapCreators, TheFourHighestLevelsDecideWhetherALegIsClassic)
{
    // Lengths run from the lowest level up. In the first case the 4 lies below the four highest
    // levels, which are all 5, while in the second the 6 is the lowest of those four and counts.
    const std::pair<std::vector<int>, bool> cases[] = {{{4, 5, 5, 5, 5}, false},
                                                       {{5, 6, 5, 5, 5}, true},
                                                       {{6, 6, 6, 0}, false},
                                                       {{0, 6}, true},
                                                       {{}, false}};
    for (const auto& [lengths, classic] : cases)
        EXPECT_EQ(crearPierna(1'010'010'000, {}, lengths, 0)->classic, classic)
            << testing::PrintToString(lengths);
    EXPECT_EQ(crearPierna(1'010'900'000, {}, {}, 0)->line, 2);
    EXPECT_EQ(crearPierna(1'019'000'000, {}, {}, 0)->line, 1);
}

TEST(MapCreators, ALegNumbersItsLocationsAndKeepsWhatStandsInThem)
{
    // Two levels of three locations each, so position 4 and level 3 are refused. An accepted
    // object gets the location's code as parent, which is leg + level * 1000 + position:
    // 1010010000 + 2000 + 1.
    const auto leg = crearPierna(1'010'010'000, {}, {3, 3}, 0);
    const auto barrel = crearDeposito(7, {}, 0, 1, false, "B7", 0);
    EXPECT_FALSE(leg->put({2, 4}, barrel));
    EXPECT_FALSE(leg->put({3, 1}, barrel));
    EXPECT_TRUE(leg->put({2, 1}, barrel));
    EXPECT_EQ(barrel->parent, 1'010'012'001);

    // Level 2 now counts from 11, so the barrel's place 1 becomes 11. Putting a location there
    // replaces the location itself, and the barrel must move over to the new one.
    setPrimera(*leg, 2, 11);
    EXPECT_TRUE(leg->put({2, 11}, crearUbicacion(1'010'012'011, "A", 0, 1, 1'010'012'000)));
    EXPECT_EQ(getObjeto(*leg, 2, 11), barrel);
    EXPECT_EQ(barrel->parent, 1'010'012'011);

    // The ends are given upper level first. The set covers the last place of level 1 and the first
    // of level 2, as the visit goes through level 1 before level 2.
    setConjunto(*leg, 9, {2, 11}, {1, 3});
    std::vector<qint64> sets;
    leg->forEachDescendant([&](const MapObject& object) {
        if (object.kind == MapKind::Location)
            sets.push_back(object.permanentSet);
    });
    EXPECT_THAT(sets, ElementsAre(0, 0, 9, 9, 0, 0));
}

TEST(MapPictures, AnUnreadableFileKeepsItsNumber)
{
    // The picture is registered although its file cannot be read, and it is found until the whole
    // registry is emptied.
    EXPECT_EQ(agregarImagen(4, "no-such-file.png")->number, 4);
    EXPECT_TRUE(buscarImagen(4));
    borrarImagenes();
    EXPECT_FALSE(buscarImagen(4));
}

TEST(MapClipboard, WritesTheMarkerTheCommonKindAndTheCodes)
{
    const auto tank = crearObjeto(9'010'000'001, MapKind::Container);
    const auto lot = crearObjeto(57, MapKind::Lot);
    // Null entries are skipped and repeated objects are written again. The second line is the
    // kind's letter if all objects share it, an asterisk if they are mixed, and empty if no object
    // is left.
    const std::pair<MapObjectList, QString> cases[] = {{{tank, nullptr, tank}, "D\n9010000001\n9010000001\n"},
                                                       {{lot, tank, lot}, "*\n57\n9010000001\n57\n"},
                                                       {{nullptr}, "\n"}};
    for (const auto& [objects, text] : cases) {
        copiarSeleccion(objects);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "[objetos-orvenda]\n" + text);
    }
}

TEST(MapClipboard, ReadsOnlyPositiveCodesAfterTheMarker)
{
    // Lines may end in CR LF, CR or LF. A code is read from the leading digits, so "  15" gives 15
    // and "8x" gives 8, while 0, -4, plain words and a number beyond 64 bits are dropped. Without
    // a single code the kind comes back empty too, although the marker is valid.
    const struct {
        QString text;
        bool valid;
        QString kind;
        std::vector<qint64> codes;
    } cases[] = {
        {"[objetos-orvenda]\r\nD\r\n9010000001\r7", true, "D", {9'010'000'001, 7}},
        {"[objetos-orvenda]\n*\n0\n\nabc\n-4\n  15\n8x\n99999999999999999999\n", true, "*", {15, 8}},
        {"[objetos-orvenda]\nD\n", true, "", {}},
        {"[objetos-orv\nD\n5\n", false, "", {}},
        {"", false, "", {}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.text.toStdString());
        QGuiApplication::clipboard()->setText(expected.text);
        EXPECT_EQ(pegadoEsValido(), expected.valid);
        EXPECT_EQ(pegarSeleccion().kind, expected.kind);
        EXPECT_EQ(pegarSeleccion().codes, expected.codes);
    }
    // Blank lines go, but the spaces inside a kept line stay.
    EXPECT_EQ(dropDataArray(" a \n   \r\nb\n"), (QStringList{" a ", "b"}));
}

} // namespace
} // namespace talmira
