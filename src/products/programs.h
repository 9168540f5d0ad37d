#pragma once

// Products and auxiliary materials, their types, and units of measure.

#include "forms/program.h"
#include "forms/rules/field.h"
#include "runtime/session/login_globals.h"

namespace talmira {

Programs productPrograms();

// A kind is 'P', a product, or 'M', an auxiliary material.

/// The list of one kind.
void wproductos(QChar kind);
/// Opens the editor of that kind; a blank or unknown code is a new record.
void pproducto(const QString& code, QChar kind);
/// Shows a product or a material, whichever the code is.
void pverproducto(QString& code);
void pexisteproducto(const QString& code, bool& exists);
/// The list of presentation templates.
void wpllapresent();

// Pickers. Leaving one leaves its arguments as they were.

void wselprod(QString& code);
/// Among the active rows of one kind.
void wselprodxtipo(QChar kind, QString& code);
void wseltipo(QString& type);
/// The type comes back changed only when the user has gone on to another in its editor.
void wselsubt(QString& type, QString& subtype);
void wselsupertipo(int& superType);
/// Every specification, by number.
void wselespec(int& specification);

/// The units for 'C' quantities, 'D' doses or 'A' analyses, or with a blank all, in code order.
void pgetunidades(QChar use, std::vector<Unit>& units);
/// Those of `pgetunidades(use)` that share the base of `unit`, which is always among them; `count` is how
/// many.
void pgetunidcomp(int unit, QChar use, std::vector<Unit>& units, int& count);
/// Reads the session's table of units again, after one has changed.
void reloadUnits();
/// The same as a field's choices.
std::vector<Choice> unitChoices(QChar use);
/// "N/E" for a unit that the session does not know.
void pgetsimbolo(int unit, QString& symbol);

// Programs that these screens open, under their traditional names.

void tproductos(const QString& code);
void tmataux(const QString& code);
void wverproducto(const QString& code);
void wvermataux(const QString& code);
/// A type with its subtypes. The type last stored comes back.
void tfamilias(QString& type);
void tpllapresent(int number);
/// The units of measure.
void tmedidas();

/// What the list of products opens in the areas above this one, which the shell hands it at start-up: a
/// product's lots and those of one of its vintages, and its specification's stages and their operations.
struct ProductLinks {
    std::function<void(const QString& product)> lots = [](const QString&) { notInstalled("wloteprod"); };
    std::function<void(const QString& product, int vintage, QChar direction)> vintageLots =
        [](const QString&, int, QChar) { notInstalled("pexplorarelabora"); };
    std::function<void(int& specification)> stages = [](int&) { notInstalled("tespetap"); };
    std::function<void(int& specification, QString& stage)> stageOperations = [](int&, QString&) {
        notInstalled("tespanco");
    };
};
ProductLinks& productLinks();

} // namespace talmira
