#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace pos {

// The program's own text editor, for a template or a report file of the program folder where no
// desktop editor is at hand: the text, "Kaydet" and "Vazgeç". It saves only inside the program
// folder, in UTF-8.
class TFMetinEditor : public QDialog {
    Q_OBJECT
public:
    // A file outside the program folder is refused (isReady() false, told).
    explicit TFMetinEditor(const QString& path, QWidget* parent = nullptr);
    bool isReady() const { return ready_; }

    // Shows the editor modally on the file; false when it could not open the file (told).
    static bool edit(const QString& path);

    QPlainTextEdit* Metin = nullptr;

private:
    void BtnKaydetClick();

    QString path_;
    bool ready_ = false;
};

} // namespace pos
