#pragma once

#include <QString>

namespace pos {

// What the help window of a screen does, without the window: the help text (read-only until
// made writable) and the users' notes, read from the help files when it opens.
class HelpSession {
public:
    explicit HelpSession(QString screenName);

    const QString& text() const { return text_; }
    const QString& notes() const { return notes_; }
    bool textWritable() const { return writable_; }

    // "Yazılabilir Yap".
    void makeTextWritable() { writable_ = true; }
    // False (nothing changes) while the text is read-only.
    bool setText(const QString& text);
    void setNotes(const QString& notes) { notes_ = notes; }

    // "Kaydet": after the question, both files are written. False when declined or failed
    // (told).
    bool save();
    // Closing: changed notes are written after the question (No keeps the window open);
    // unchanged notes are written back as they were. True when the window may close.
    bool close();

private:
    bool writeNotes();

    QString screen_;
    QString text_, notes_, storedNotes_;
    bool writable_ = false;
};

} // namespace pos
