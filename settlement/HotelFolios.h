#pragma once

#include <QString>
#include <vector>

namespace pos {

class TZelvoriDB;

// A folio of the outlets kept as an in-house record of the hotel tables: the cash folio that
// receives cash and card sales, and the staff folio.
struct HotelFolio {
    QString room; // CIN.ODANO
    QString name; // CIN.MADI1
};

// The folio number (CIN.KNO) of the in-house record of a room; 0 when there is none or the
// query failed (then with the error).
int FolioOfRoom(TZelvoriDB& db, const QString& room, QString* error);

// The cash folio ("Odeme"/"Nakit Hesabı") and the staff folio ("Folyo"/"Personel Folyosu") as
// the settings name them; a folio whose setting is empty is left out.
std::vector<HotelFolio> RequiredHotelFolios();

// Makes sure each folio is in house: an in-house reservation (RES, DURUM 'I', with its agency),
// the CIN record with the same folio number and the reservation's first person. A folio that
// is already in CIN is left alone. One unit of work; false with the error when it failed.
bool EnsureHotelFoliosOn(TZelvoriDB& db, const std::vector<HotelFolio>& folios, QString* error);

// In hotel mode ("Entegrasyon"/"Otel/Restoran/Uye (0/1/2)" = "0") the required folios on the
// main connection; outside hotel mode nothing is done. Failures are reported.
bool EnsureHotelFolios();

} // namespace pos
