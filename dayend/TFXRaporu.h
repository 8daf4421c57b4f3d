#pragma once

#include "platform/Task.h"

#include <QDialog>
#include <QStringList>

class QListWidget;
class QMenuBar;
class QPlainTextEdit;

namespace pos {

// The X report of a department (empty: all departments, "Genel X Raporu"): its time window
// first, then the report screen. The entry of the main window's and the options' X report.
void OpenXReport(const QString& department);
// "Eski X Raporlarını Gör": a saved report of "ZRAP/" opened in the desktop's text viewer.
void OpenOldReportFiles();

// "X Raporu": the report text MX1 with the X report, print, Z report, save and close buttons,
// the "İşlemler" menu and the text's popup "Eski Z Raporu".
class TFXRaporu : public QDialog {
    Q_OBJECT
public:
    explicit TFXRaporu(const QString& department, QWidget* parent = nullptr);

    QPlainTextEdit* reportText() const { return mx1_; }
    QMenuBar* menu() const { return menu_; }
    QStringList lines() const;

    bool buildReport();       // "&X Raporu": the access code, then the report
    Task<bool> printReport(); // "&Yazdır"
    bool saveReport();        // "&Dosyala"
    bool runZReport();        // "&Z Raporu"
    void openInViewer();      // "X Raporu Ac"
    bool printPage();         // "X Raporu Yazdır": on the page printer or into PDF
    bool loadOldZReport();    // "Eski Z Raporu"

private:
    bool hasReport();

    QString department_;
    QPlainTextEdit* mx1_;
    QMenuBar* menu_;
};

} // namespace pos
