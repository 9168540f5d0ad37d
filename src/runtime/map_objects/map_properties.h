/*
 * Gives the members of map objects a getter or setter each, mostly as plain reads and writes.
 * Setters change the one object they are given and do not update related members or other objects;
 * the exceptions are those for legs, which call the leg's own methods. Functions that take a
 * container, lot or leg need the object as that class, which `toDeposito` and `toLote` provide for
 * the first two.
 */
#pragma once

#include "runtime/map_objects/map_objects.h"

namespace talmira {

// The properties of map objects under the names that programs know them by. Each is a public member too.

// clang-format off
inline qint64 getCodigo(const MapObject& object) { return object.code; }
inline MapKind getTipo(const MapObject& object) { return object.kind; }
// The parent's code, not a pointer to it; for a lot from `crearLote` it is the container's code.
inline qint64 getPadre(const MapObject& object) { return object.parent; }
inline int getEmpresa(const MapObject& object) { return object.company; }
inline QString getDescripcion(const MapObject& object) { return object.description; }
// For a lot this is the product text, once `setLote` has run.
inline QString getTag(const MapObject& object) { return object.tag; }
inline QString getEstado(const MapObject& object) { return object.state; }
inline QString getProducto(const MapObject& object) { return object.product; }
inline int getX(const MapObject& object) { return object.x; }
inline int getY(const MapObject& object) { return object.y; }
// Holds `MapContainer::unsized` when `crearDeposito` was given neither width nor height; the same
// goes for the height.
inline int getAncho(const MapObject& object) { return object.width; }
inline int getAlto(const MapObject& object) { return object.height; }
inline int getForma(const MapObject& object) { return object.shape; }
// Shares the picture, so it stays valid after `borrarImagenes`.
inline MapPicturePtr getImagen(const MapObject& object) { return object.picture; }
// Reads one object's member, whereas `setConjunto` below gives a leg a whole range of places.
inline qint64 getConjunto(const MapObject& object) { return object.permanentSet; }
// Refers to the object's own list, so it must not outlive the object; `getObjetos` is alike.
inline const std::vector<MapReference>& getReferencias(const MapObject& object) { return object.references; }
inline const MapObjectList& getObjetos(const MapObject& object) { return object.children; }
inline bool getMultiLote(const MapContainer& container) { return container.multiLot; }
inline qint64 getInterno(const MapLot& lot) { return lot.internalNumber; }
inline int getAnada(const MapLot& lot) { return lot.vintage; }
inline QString getReferencia(const MapLot& lot) { return lot.reference; }
// The number under which `agregarImagen` filed the picture.
inline int GetNumero(const MapPicture& picture) { return picture.number; }

// Changes the stored code only; the `children` lists of the old and new parent are not touched.
inline void setPadre(MapObject& object, qint64 parent) { object.parent = parent; }
inline void setEmpresa(MapObject& object, int company) { object.company = company; }
// Leaves the tip alone, though `crearLote` gives both the same text.
inline void setDescripcion(MapObject& object, const QString& text) { object.description = text; }
inline void setTip(MapObject& object, const QString& text) { object.tip = text; }
inline void setTag(MapObject& object, const QString& text) { object.tag = text; }
// Leaves the tag as it was; `setLote` changes tag, product and colour together.
inline void setProducto(MapObject& object, const QString& product) { object.product = product; }
inline void setX(MapObject& object, int x) { object.x = x; }
inline void setY(MapObject& object, int y) { object.y = y; }
inline void setAncho(MapObject& object, int width) { object.width = width; }
inline void setAlto(MapObject& object, int height) { object.height = height; }
inline void setForma(MapObject& object, int shape) { object.shape = shape; }
// Takes a stored colour number; 0 or less removes the colour. `refColor` reads it back as a
// number.
inline void setColor(MapObject& object, int color) { object.color = mapColorOf(color); }
// A null pointer takes the picture away.
inline void setImagen(MapObject& object, MapPicturePtr picture) { object.picture = std::move(picture); }
// Replaces the whole list and does not add to it.
inline void setReferencias(MapObject& map, std::vector<MapReference> list) { map.references = std::move(list); }
inline void setInterno(MapLot& lot, qint64 number) { lot.internalNumber = number; }
inline void setAnada(MapLot& lot, int vintage) { lot.vintage = vintage; }
inline void setReferencia(MapLot& lot, const QString& reference) { lot.reference = reference; }
// The leg's own method does the work here, as in `setConjunto` and `setObjeto`.
inline void setPrimera(MapLeg& leg, int level, int position) { leg.setFirstPosition(level, position); }
inline void setConjunto(MapLeg& leg, qint64 set, MapPlace first, MapPlace last) { leg.markSet(set, first, last); }
// clang-format on

inline void setObjeto(MapLeg& leg, int level, int position, const MapObjectPtr& container)
{
    // Level comes before position, as in `getObjeto`, which reads the container back from the same
    // place.
    leg.put({level, position}, container);
}

} // namespace talmira
