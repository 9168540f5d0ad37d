#pragma once

#include "platform/map_control/map_leg.h"

#include <QRect>

namespace talmira {

// How programs make map objects. For their properties see map_properties.h.

using MapPicturePtr = std::shared_ptr<const MapPicture>;

/// A stored colour: red + 256 × green + 65536 × blue. 0, the value of a column never filled, is no colour.
QColor mapColorOf(int number);
/// The colour number at an index of the map's colour table, which repeats.
int miColor(int index);
/// The object's colour as a number; 0 for none.
int refColor(const MapObject& object);

/// An object of any kind, of the class that its kind has. `rect` is in map units.
MapObjectPtr crearObjeto(qint64 code, MapKind kind, const QString& description = {}, const QString& tip = {},
                         QRect rect = {}, int shape = 0, int color = 0, MapPicturePtr picture = {},
                         int company = 0, qint64 parent = 0);
/// A tank until its `type` is set; set its `capacity` too, for the level to mean something.
std::shared_ptr<MapContainer> crearDeposito(qint64 code, QRect rect, int shape, int company, bool multiLot,
                                            const QString& containerCode, qint64 parent);
/// Still to be given its `quantity` and `productName`, and to be added to its container.
std::shared_ptr<MapLot> crearLote(qint64 container, QRect rect, int color, qint64 number,
                                  const QString& reference, const QString& product, int vintage,
                                  const QString& description, const QString& state);
std::shared_ptr<MapLocation> crearUbicacion(qint64 code, const QString& tip, int color, int company,
                                            qint64 parent);
/// A leg with its levels and free locations; `lengths` begins with the lowest level. It is classic when its
/// four highest levels differ in length.
std::shared_ptr<MapLeg> crearPierna(qint64 code, const QString& description, const std::vector<int>& lengths,
                                    qint64 parent);
void setLote(MapLot& lot, int color, const QString& product);

// The same object as its own class; null for one of another.
std::shared_ptr<MapContainer> toDeposito(const MapObjectPtr& object);
std::shared_ptr<MapLot> toLote(const MapObjectPtr& object);
std::shared_ptr<MapLocation> toUbicacion(const MapObjectPtr& object);

/// The container at a place of a leg, or null.
std::shared_ptr<MapContainer> getObjeto(const MapLeg& leg, int level, int position);

// The pictures read so far, by number, shared by the whole process.
MapPicturePtr buscarImagen(int number);
/// A file that cannot be read gives a picture too, so that its number is kept; the object is then drawn as if
/// it had none.
MapPicturePtr agregarImagen(int number, const QString& file);
void borrarImagenes();

} // namespace talmira
