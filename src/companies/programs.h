#pragma once

// Companies and numbering.

#include "forms/program.h"

#include <QDate>

namespace talmira {

/// What a menu option may run of this area.
Programs companyPrograms();

/// "Núcleos": adds and changes companies. It opens on the lowest, whichever is given.
void tempresa(int company);
/// Picks a company.
void wselempresa(int& company);
/// The name of the company chosen at login.
void pgetnemp(QString& name);
/// The company's word for a grower, and for a group of them.
void pgetvitinden(int company, QString& word);
void pgetgrpvitinden(int company, QString& word);
/// The company's own number as a grower.
void pgetvnro(int company, int& grower);

/// What the company editor reaches in the areas above this one, which the shell hands it at start-up: the
/// growers' picker, and the map's node of a new company.
struct CompanyLinks {
    std::function<void(int& grower)> pickGrower = [](int&) { notInstalled("wselviti"); };
    std::function<void(int company, qint64& node)> addNode = [](int, qint64&) {
        notInstalled("pcrearnucleo");
    };
};
CompanyLinks& companyLinks();

/// The rows of NUMERA that the program draws on.
enum class Numerator {
    Sample = 1,
    Order = 2,
    GrapeSample = 3,
    Lot = 5,
    MapObject = 6,
    Container = 7,
    Specification = 8,
    Machine = 9,
    Crew = 12,
    HarvestSample = 15,
    WinerySample = 16,
    WineryOrder = 18,
    CostCentre = 17,
    FieldOrder = 19,
    Operator = 20,
    ProductMovement = 23,
    MaturationSample = 25,
    VesselMovement = 39,
    PresentationTemplate = 40,
};

/// Creates the numerators that are missing, refreshes every description and commits.
void pmantnum();

/// Issues the next number. The numerator stays locked until the caller ends the transaction.
void psumnum(Numerator numerator, qint64& number);
/// As `psumnum`, in a series that starts again with each campaign.
void psumcanu(Numerator numerator, int campaign, qint64& number);
/// The number that `psumcanu` would issue now.
void pgetcanu(Numerator numerator, int campaign, qint64& number);
/// The campaign of a date: its year, or the next one once past the closing day; 0 for the empty date.
void pgetcamp(QDate date, int& campaign);

/// `psumnum` as an expression.
qint64 nextNumber(Numerator numerator);
/// Issues `count` numbers at once, and gives the first: the others follow it. A batch draws its numbers so,
/// for a server reads every version of the numerator's row that the transaction has made each time it reads
/// the row, and a number drawn at a time would make each one slower than the last.
qint64 reserveNumbers(Numerator numerator, int count);
/// Takes a numerator's lock without issuing a number.
void lockNumerator(Numerator numerator);

} // namespace talmira
