#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pos {

class TDDSet;

// ZORUNLUALAN: field names, each followed by ",". Names are matched whole, so "KODU," never
// marks "EKKODU".
QStringList ParseRequiredFields(const QString& stored);
bool IsRequiredField(const QString& stored, const QString& field);
QString JoinRequiredFields(const QStringList& fields);

// The save check: the message of the first listed field of the dataset that is null or empty
// (its display label, else its name, and the translated request); empty when all are filled.
QString
MissingRequiredFieldMessage(const TDDSet& set, const QString& stored,
                            const std::function<QString(const QString& field)>& displayLabel = {});

// "Zorunlu Alanları Seç": a check list of the dataset's fields, ticked where required; on OK the
// ticked ones are stored for the screen. Needs level 5. Returns the new list, or nullopt when
// refused or cancelled (refusals told).
std::optional<QString> ChooseRequiredFields(const QString& screenName, const QStringList& fields,
                                            const QString& stored);
// Stores the list of a screen; false when refused (level below 5) or failed (both told).
bool StoreRequiredFields(const QString& screenName, const QString& stored);

} // namespace pos
