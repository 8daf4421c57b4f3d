#pragma once

#include "platform/Task.h"

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace pos {

// "Rapor Çiktisi": the screen viewer of printed text, with saving, loading, page and raw
// printing and the output settings; the same function keys work on the window.
class TFCikti : public QDialog {
    Q_OBJECT
public:
    explicit TFCikti(const QStringList& lines, const QString& title = {},
                     QWidget* parent = nullptr);

    QPlainTextEdit* viewer() const { return viewer_; }
    QStringList lines() const;
    // The column header a raw print repeats on every page.
    void setRawHeaders(const QString& header1, const QString& header2);
    // "Satir Sayisi:" and "Yaklaşık Sayfa Sayısı:" by the raw job's lines per page.
    QString pageInfo() const;

    bool save();            // F1: to a text file, after the question
    void enlarge();         // F2: a larger viewer font (kept for this workstation)
    bool openFile();        // F3: loads a text file
    bool printGraphic();    // F4: on the page printer, or into a PDF file
    Task<bool> printText(); // F5: to a raw printer the user chooses
    void email();           // F7
    void openSettings();    // F8: "Ekran ve Yazici Ayarlari"

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFont();

    QString title_;
    QString header1_, header2_;
    QPlainTextEdit* viewer_;
    QWidget* toolBar_;
};

} // namespace pos
