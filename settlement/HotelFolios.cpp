/*
 * Creates, inside one unit of work, the hotel-side records that let the outlets post to a cash
 * folio and a staff folio. RequiredHotelFolios builds the list from the settings, and
 * EnsureHotelFoliosOn walks it. For each room with no CIN row it finds or adds the POS agency,
 * finds or adds an RES row for the room, copies that row into CIN and adds the stay's first
 * REZKISI person. The helpers report failure as 0 or false with the error text set, and the first
 * failure returns before the commit, so nothing written so far is kept. EnsureHotelFolios is the
 * entry point on the main connection, and FolioOfRoom reads a folio number back.
 */
#include "settlement/HotelFolios.h"

#include "core/AuditLog.h"
#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "core/TFSDM.h"
#include "core/TZelvoriDB.h"
#include "core/UnitOfWork.h"
#include "settlement/SettlementSettings.h"

namespace pos {

namespace {

// The agency the outlets' folios are filed under (the guest lookup joins RES to ACENTA).
const QString kFolioAgency = QStringLiteral("POS");

// Found or added; 0 with the error when neither worked.
int folioAgencyId(TZelvoriDB& db, QString* error) {
    // An aggregate without GROUP BY returns exactly one row, NULL when no agency has the code, so
    // value() can be read without checking for rows; with duplicate codes the lowest id wins.
    const StatementResult found =
        db.exec(QStringLiteral("SELECT MIN(ACENTAID) FROM ACENTA WHERE KODU=?"), {kFolioAgency});
    if (!found.ok) {
        *error = found.error;
        return 0;
    }
    if (!found.value().isNull())
        return found.value().toInt();
    // RETURNING hands back the new identity in the same statement, so no second lookup is needed.
    const StatementResult added =
        db.exec(QStringLiteral("INSERT INTO ACENTA (KODU,ADI) VALUES (?,?) RETURNING ACENTAID"),
                {kFolioAgency, QStringLiteral("POS HESAPLARI")});
    if (!added.ok || !added.hasRows()) {
        *error = added.error;
        return 0;
    }
    return added.value().toInt();
}

// The reservation of the folio: an in-house one of the room when the hotel system has it,
// else a new one. 0 with the error on failure.
int folioReservation(TZelvoriDB& db, const HotelFolio& folio, int agencyId, const QDate& day,
                     QString* error) {
    // MIN again yields one row, NULL when the room has no row with DURUM 'I', which sends the code
    // on to create one.
    const StatementResult found = db.exec(
        QStringLiteral("SELECT MIN(KNO) FROM RES WHERE ODANO=? AND DURUM='I'"), {folio.room});
    if (!found.ok) {
        *error = found.error;
        return 0;
    }
    if (!found.value().isNull())
        return found.value().toInt();
    // No rooms and no persons: the folios must not count as occupied rooms.
    const StatementResult added = db.exec(
        QStringLiteral("INSERT INTO RES (DURUM,ODANO,MADI1,ACENTAID,CITARIHI,COUTTARIHI,HLIMITI,"
                       "RGUEST,ODA,KISI,KTARIHI) VALUES ('I',?,?,?,?,?,0,0,0,0,?) RETURNING KNO"),
        {folio.room, folio.name, agencyId, SqlDialect::bindDate(day),
         SqlDialect::bindDate(QDate(2099, 12, 31)), SqlDialect::bindDateTime(day.startOfDay())});
    if (!added.ok || !added.hasRows()) {
        *error = added.error;
        return 0;
    }
    return added.value().toInt();
}

// Whether a folio exists is judged only by a CIN row for the room; a room that has one is skipped
// even when its RES or REZKISI rows are absent. Returns false with *error set by whichever step
// failed.
bool ensureOneFolio(TZelvoriDB& db, const HotelFolio& folio, const QDate& day, QString* error) {
    const StatementResult inHouse =
        db.exec(QStringLiteral("SELECT COUNT(*) FROM CIN WHERE ODANO=?"), {folio.room});
    if (!inHouse.ok) {
        *error = inHouse.error;
        return false;
    }
    if (inHouse.value().toInt() > 0)
        return true;
    const int agencyId = folioAgencyId(db, error);
    if (agencyId == 0)
        return false;
    const int kno = folioReservation(db, folio, agencyId, day, error);
    if (kno == 0)
        return false;
    // CIN is filled from the RES row just found or made, so both carry the same KNO. ACENTA
    // receives the agency code, not its id, and the CAST gives the bound parameter a type inside
    // the select list.
    StatementResult r = db.exec(
        QStringLiteral("INSERT INTO CIN (KNO,ODANO,MADI1,ACENTA,CITARIHI,COUTTARIHI,HLIMITI,"
                       "RGUEST,ODA,KISI) SELECT KNO,ODANO,MADI1,CAST(? AS "
                       "varchar(20)),CITARIHI,COUTTARIHI,HLIMITI,"
                       "RGUEST,ODA,KISI FROM RES WHERE KNO=?"),
        {kFolioAgency, kno});
    if (r.ok) {
        // Runs only when the CIN insert worked. NOT EXISTS keeps a reused reservation that already
        // has persons from getting a second SIRA 1 row.
        r = db.exec(
            QStringLiteral(
                "INSERT INTO REZKISI (KNO,SIRA,KLIMITI) SELECT CAST(? AS integer),1,0 WHERE "
                "NOT EXISTS (SELECT 1 FROM REZKISI WHERE KNO=?)"),
            {kno, kno});
    }
    if (!r.ok)
        *error = r.error;
    return r.ok;
}

} // namespace

// With no CIN row MIN gives NULL, which toInt turns into 0. *error is written only on failure,
// never cleared.
int FolioOfRoom(TZelvoriDB& db, const QString& room, QString* error) {
    const StatementResult r =
        db.exec(QStringLiteral("SELECT MIN(KNO) FROM CIN WHERE ODANO=?"), {room});
    if (!r.ok)
        *error = r.error;
    return r.ok ? r.value().toInt() : 0;
}

// The cash folio comes first. The staff folio is left out when its setting is empty or names the
// cash room in any letter case; for example, both set to "900" give one entry, named as the cash
// folio.
std::vector<HotelFolio> RequiredHotelFolios() {
    std::vector<HotelFolio> folios;
    const QString cash = StoredCashFolioRoom();
    if (!cash.isEmpty())
        folios.push_back({cash, QStringLiteral("NAKIT HESABI")});
    const QString staff = StaffFolioRoom();
    if (!staff.isEmpty() && staff.compare(cash, Qt::CaseInsensitive) != 0)
        folios.push_back({staff, QStringLiteral("PERSONEL FOLYOSU")});
    return folios;
}

bool EnsureHotelFoliosOn(TZelvoriDB& db, const std::vector<HotelFolio>& folios, QString* error) {
    // Every folio of one call gets the program date, not the clock date.
    const QDate day = ProgramDate();
    UnitOfWork work(db);
    if (!work.started()) {
        *error = work.error();
        return false;
    }
    for (const HotelFolio& folio : folios) {
        if (!ensureOneFolio(db, folio, day, error))
            return false; // the unit rolls back
    }
    if (!work.commit()) {
        *error = work.error();
        return false;
    }
    return true;
}

bool EnsureHotelFolios() {
    // No data module means false with nothing reported; outside hotel mode the call succeeds
    // without touching the database.
    TFSDM* module = TFSDM::instance();
    if (!module)
        return false;
    if (!HotelMode())
        return true;
    QString error;
    if (EnsureHotelFoliosOn(module->DB, RequiredHotelFolios(), &error))
        return true;
    HandleError(QStringLiteral("Nakit ve Personel Folyoları Oluşturulamadı: ") + error);
    return false;
}

} // namespace pos
