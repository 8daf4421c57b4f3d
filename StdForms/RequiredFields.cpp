/*
 * Keeps a screen's required fields as a comma-terminated name list in FORMLAR.ZORUNLUALAN, checks
 * the current record against it before saving, and lets a user of level 5 or more change it.
 * ChooseRequiredFields shows a check list ticked from the stored list and saves the choice through
 * StoreRequiredFields; both pass the level check, which shows its own refusal.
 */
#include "StdForms/RequiredFields.h"

#include "core/LoginContext.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "platform/DialogService.h"
#include "ui/Translation.h"

namespace pos {

namespace {

// Callers only need the false result: the refusal message is shown here.
bool levelAllowsDesign() {
    if (LoginContext::current().Level >= 5)
        return true;
    ShowError(QStringLiteral("Yetki Seviyesi 5 ten küçük olduğu için yapılamaz."));
    return false;
}

} // namespace

QStringList ParseRequiredFields(const QString& stored) {
    QStringList fields;
    // Doubled and trailing commas give no empty names: "KODU,,ADI," gives KODU and ADI.
    for (const QString& part : stored.split(',', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            fields << name;
    }
    return fields;
}

bool IsRequiredField(const QString& stored, const QString& field) {
    return ParseRequiredFields(stored).contains(field.trimmed(), Qt::CaseInsensitive);
}

// The last name is followed by a comma too: KODU and ADI give "KODU,ADI,"; no names give an empty
// string.
QString JoinRequiredFields(const QStringList& fields) {
    QString joined;
    for (const QString& field : fields)
        joined += field.trimmed() + ',';
    return joined;
}

QString MissingRequiredFieldMessage(const TDDSet& set, const QString& stored,
                                    const std::function<QString(const QString&)>& displayLabel) {
    for (const QString& field : ParseRequiredFields(stored)) {
        const int index = set.fieldIndex(field);
        // Listed fields the dataset lacks are skipped, not reported.
        if (index < 0)
            continue;
        const QVariant value = set.value(field);
        // A zero number is filled; only null or empty text counts as missing.
        if (!value.isNull() && !value.toString().isEmpty())
            continue;
        // The label is asked for with the dataset's spelling of the name, not the stored one.
        const QString name = set.fieldNames().value(index);
        QString label = displayLabel ? displayLabel(name) : QString();
        if (label.isEmpty())
            label = name;
        return label + Translate(QStringLiteral(" Alanı Doldurulması Zorunludur. Lütfen "
                                                "Kaydetmeden Önce Bu Alanı Doldurunuz"));
    }
    return {};
}

std::optional<QString> ChooseRequiredFields(const QString& screenName, const QStringList& fields,
                                            const QString& stored) {
    if (!levelAllowsDesign())
        return std::nullopt;
    QStringList ticked;
    for (const QString& field : fields)
        if (IsRequiredField(stored, field))
            ticked << field;
    // A cancelled dialog returns nullopt without storing anything.
    const std::optional<QStringList> chosen =
        DialogService::instance().pickFromList(Translate(QStringLiteral("Liste")), fields, ticked);
    if (!chosen)
        return std::nullopt;
    const QString joined = JoinRequiredFields(*chosen);
    if (!StoreRequiredFields(screenName, joined))
        return std::nullopt;
    return joined;
}

bool StoreRequiredFields(const QString& screenName, const QString& stored) {
    if (!levelAllowsDesign())
        return false;
    // A list over 100 characters is refused before any update.
    if (stored.size() > 100) {
        ShowError(QStringLiteral("Zorunlu Alan Listesi Çok Uzun; Kaydedilemedi."));
        return false;
    }
    return ExecReported(QStringLiteral("UPDATE FORMLAR SET ZORUNLUALAN=? WHERE FORMADI=?"),
                        {stored, screenName})
        .ok;
}

} // namespace pos
