/*
 * Forwards each call to a member of the same meaning on whatever object is passed. The parameters
 * are templates, so a class needs only the members that are actually called, and a lacking one
 * shows at compile time.
 */
#pragma once

// One-line routines over the vessel and lot objects that a caller supplies.

namespace talmira {

// clang-format off
bool xhayLote(const auto& vessel) { return vessel.hayLote(); }
// Keeps a reference if getLote returns one, where plain auto would copy.
decltype(auto) xgetLote(auto& vessel) { return vessel.getLote(); }
void xsetLote(auto& vessel, const auto& lot) { vessel.setLote(lot); }
auto xgetCap(const auto& vessel) { return vessel.getCapacidad(); }
void xvaciar(auto& vessel) { vessel.vaciar(); }

auto xgetCant(const auto& lot) { return lot.getCant(); }
void xsetCant(auto& lot, const auto& quantity) { lot.setCant(quantity); }
int xgetEnMadera(const auto& lot) { return lot.getEnMadera(); }
void xsetEnMadera(auto& lot, int days) { lot.setEnMadera(days); }
bool xesReal(const auto& lot) { return lot.esReal(); }
bool xesPadre(const auto& lot) { return lot.esPadre(); }
// Only 1 sets the mark; 0, 2 or -1 clear it.
void xsetPadre(auto& lot, int value) { lot.setPadre(value == 1); }
decltype(auto) xgetPadres(auto& lot) { return lot.getPadres(); }

auto xgetEmpresa(const auto& object) { return object.getEmpresa(); }
// clang-format on

} // namespace talmira
