/*
 * Edits the current ADSSATIR line of the bill for the extra-request window. `productId` gates
 * every operation and is 0 when there is no bill, the line set is inactive or there is no current
 * row. Adding or removing a listed feature appends " +name" or " -name" to the note, changes
 * BIRIMFIYAT by the feature's price and posts. The manual page edits the note without posting, and
 * `close` enforces a compulsory note, posts and recomputes the bill totals.
 */
#include "pos/ExtraRequests.h"

#include "pos/OrderEntry.h"

#include "core/Formatting.h"
#include "core/LoginContext.h"
#include "core/SqlServices.h"
#include "core/TFSDM.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include "pos/ProductMenu.h"
#include "pos/bill/PosState.h"
#include "pos/bill/TFDM.h"
#include <algorithm>
#include <cmath>
#include <optional>

namespace pos {

namespace {

void extrasRefuse(const QString& text) {
    ShowBigMessage(text, false, 20, QStringLiteral("red"));
}

double extrasNumber(const TDDSet& set, const char* field) {
    return set.value(QString::fromLatin1(field)).toDouble();
}

} // namespace

bool ProductNeedsNote(int productId) {
    // True only when the looked-up value equals exactly 1.
    return SqlLookupFloat(QStringLiteral("SELECT ACKZORUNLU FROM STOK WHERE STOKID=?"),
                          {productId}) == 1;
}

ExtraRequests::ExtraRequests(TFDM& fdm) : fdm_(fdm) {}

int ExtraRequests::productId() const {
    const TDDSet& line = fdm_.tAdsSatir;
    // A negative `recNo` means the set has no current row.
    if (!fdm_.hasBill() || !line.isActive() || line.recNo() < 0)
        return 0;
    return line.value(QStringLiteral("STOKID")).toInt();
}

QString ExtraRequests::note() const {
    return productId() > 0 ? fdm_.tAdsSatir.value(QStringLiteral("ACIKLAMA")).toString()
                           : QString();
}

bool ExtraRequests::noteRequired() const {
    return productId() > 0 && ProductNeedsNote(productId());
}

std::vector<ProductFeature> ExtraRequests::features() const {
    std::vector<ProductFeature> list;
    if (productId() <= 0)
        return list;
    // Features are listed in OZELLIKID order, and a failed query gives an empty list.
    auto rows = OpenQuery(QStringLiteral("SELECT OZELLIKID,ADI,FIYATI FROM OZELLIK WHERE "
                                         "STOKID=? ORDER BY OZELLIKID"),
                          {productId()});
    if (!rows)
        return list;
    for (int row = 0; row < rows->recordCount(); ++row)
        list.push_back({rows->valueAt(row, 0).toInt(), rows->valueAt(row, 1).toString(),
                        rows->valueAt(row, 2).toDouble()});
    return list;
}

bool ExtraRequests::defineFeature(const QString& typed) {
    const QString name = typed.trimmed();
    if (productId() <= 0 || name.isEmpty())
        return false;
    // The 30-character limit applies to the trimmed name.
    if (name.size() > 30) {
        extrasRefuse(QStringLiteral("Özellik adı en fazla 30 karakter olabilir."));
        return false;
    }
    // Written at once through the shared database, outside the bill's line set, with price 0.
    const StatementResult r = TFSDM::instance()->DB.exec(
        QStringLiteral("INSERT INTO OZELLIK (ADI,FIYATI,STOKID) VALUES (?,0,?)"),
        {name, productId()});
    if (!r.ok)
        extrasRefuse(QStringLiteral("Özellik Eklenemedi!\r") + r.error);
    return r.ok;
}

bool ExtraRequests::setNote(const QString& text) {
    if (productId() <= 0)
        return false;
    // The limit applies to the whole note, including feature text appended earlier.
    if (text.size() > OrderEntry::kNoteLength) {
        extrasRefuse(
            QStringLiteral("Açıklama %1 karakterden uzun olamaz.").arg(OrderEntry::kNoteLength));
        return false;
    }
    return fdm_.tAdsSatir.setValue(QStringLiteral("ACIKLAMA"), text);
}

bool ExtraRequests::addFeature(const ProductFeature& feature) {
    TDDSet& line = fdm_.tAdsSatir;
    // Example: note "" and unit price 10 with feature "Soğan" at 2 give " +Soğan" and 12. If the
    // price cannot be set, the note edit is cancelled too.
    if (!setNote(note() + QStringLiteral(" +") + feature.name))
        return false;
    if (!line.setValue(QStringLiteral("BIRIMFIYAT"),
                       extrasNumber(line, "BIRIMFIYAT") + feature.price)) {
        line.cancel();
        return false;
    }
    return line.post();
}

bool ExtraRequests::removeFeature(const ProductFeature& feature) {
    TDDSet& line = fdm_.tAdsSatir;
    if (!setNote(note() + QStringLiteral(" -") + feature.name))
        return false;
    // The earlier " +" text stays; " -name" is appended, so from 12 the price goes back to 10.
    if (!line.setValue(QStringLiteral("BIRIMFIYAT"),
                       extrasNumber(line, "BIRIMFIYAT") - feature.price)) {
        line.cancel();
        return false;
    }
    return line.post();
}

bool ExtraRequests::reset() {
    if (productId() <= 0 || !Confirm(QStringLiteral("Tüm Özellikler Sıfırlanacak ?")))
        return false;
    // Only the note is emptied, so prices added by features remain.
    return setNote(QString()) && fdm_.tAdsSatir.post();
}

bool ExtraRequests::beginManual() {
    return productId() > 0 && fdm_.tAdsSatir.edit();
}

bool ExtraRequests::appendText(const QString& text) {
    return setNote(note() + text);
}

bool ExtraRequests::backspace() {
    const QString current = note();
    // An empty note gives false. Otherwise the last character is dropped.
    return !current.isEmpty() && setNote(current.left(current.size() - 1));
}

bool ExtraRequests::clearNote() {
    return setNote(QString());
}

bool ExtraRequests::close() {
    // A printed line cannot take a note any more; insisting would lock the window.
    const bool editable = fdm_.tAdsSatir.value(QStringLiteral("YAZ")).toInt() == 0 ||
                          PosState::current().ComplimentaryInProgress;
    if (editable && noteRequired() && note().trimmed().isEmpty()) {
        extrasRefuse(QStringLiteral("Bu Ürün İçin Açıklama Girilmesi Zorunludur."));
        return false;
    }
    // Posting only happens while the set is active, and a post failure shows the set's last error.
    if (fdm_.tAdsSatir.isActive() && !fdm_.tAdsSatir.post()) {
        extrasRefuse(fdm_.tAdsSatir.lastError());
        return false;
    }
    fdm_.RecomputeBillTotals();
    return true;
}

} // namespace pos
