#pragma once

#include <QString>
#include <QStringList>

namespace pos {

// The print templates a new installation starts with: the bill ("ADISYON.RPF", and
// "ADISYON2.RPF" at payment), the order slips ("SIPARIS.RPF", "SIPARISMARS.RPF"), the invoice
// ("TPFatura.RPF") and the paper cut ("SayfaKes.RPF").
QStringList DefaultTemplateNames();
// The built-in text of a template (name compared without case); empty when it is not ours.
QString DefaultTemplateText(const QString& name);
// Writes the built-in template into the folder when the file is missing; an existing (edited)
// file is never replaced. False when it had to be written and could not be.
bool InstallDefaultTemplate(const QString& tsrFolder, const QString& name);
// The same for every built-in template.
bool InstallDefaultTemplates(const QString& tsrFolder);

} // namespace pos
