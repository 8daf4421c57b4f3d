/*
 * Holds one help window's state. The constructor reads the text and notes once and remembers the
 * notes as stored, so close can tell whether the user changed them. save writes the text and then
 * the notes; close writes only the notes.
 */
#include "StdForms/HelpSession.h"

#include "StdForms/HelpFiles.h"
#include "platform/DialogService.h"

namespace pos {

HelpSession::HelpSession(QString screenName)
    : screen_(std::move(screenName)), text_(ReadHelpText(screen_)), notes_(ReadHelpNotes(screen_)),
      storedNotes_(notes_) {}

bool HelpSession::setText(const QString& text) {
    if (!writable_)
        return false;
    text_ = text;
    return true;
}

bool HelpSession::writeNotes() {
    QString error;
    if (!WriteHelpNotes(screen_, notes_, &error)) {
        ShowError(error);
        return false;
    }
    // Updated only after a successful write, so a later close asks again if saving failed.
    storedNotes_ = notes_;
    return true;
}

bool HelpSession::save() {
    if (!Confirm(QStringLiteral("Değişiklikler Kaydedilecektir; Emin misiniz ?")))
        return false;
    QString error;
    if (!WriteHelpText(screen_, text_, &error)) {
        ShowError(error);
        return false;
    }
    return writeNotes();
}

bool HelpSession::close() {
    if (notes_ != storedNotes_ &&
        !Confirm(QStringLiteral("Kullanıcı Notlarında Yaptığınız Değişiklikler Kaydedilecektir; "
                                "Emin misiniz ?")))
        return false;
    return writeNotes();
}

} // namespace pos
