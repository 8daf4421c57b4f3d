#pragma once

#include <QString>

namespace pos {

// What changes a screen for every user (its stored design, label texts) needs level 5 or the
// system password.
bool MayChangeScreenDesign();

// "Form Tasarımını Orjinale Çevir": after the question, the screen's FORMDETAY and FORMLAR rows
// go together; a second question drops the user's column layouts too. True when the rows went.
bool DropScreenConfig(const QString& screenName);

// Whether label texts of the screen may be changed now: not when its FORMLAR row locks them
// (ETIKETPASIF), and only with MayChangeScreenDesign. Refusals are told.
bool MayRelabelScreen(const QString& screenName);
// A new label text stored for everybody (ETIKETLER), after MayRelabelScreen.
bool RenameScreenLabel(const QString& screenName, const QString& component, const QString& caption);

} // namespace pos
