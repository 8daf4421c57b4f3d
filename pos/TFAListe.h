#pragma once

#include "pos/TableMap.h"

#include <QDialog>
#include <vector>

class QLabel;
class QListWidget;

namespace pos {

class TFDM;

// The bill chooser: the open bills of a table (its own and its split bills), or of the whole
// department when no table is given, as large rows; the chosen one is opened on screen.
class TFAListe : public QDialog {
    Q_OBJECT
public:
    TFAListe(TFDM& fdm, const QString& department, const QString& table, QWidget* parent = nullptr);

    const std::vector<TableBill>& bills() const { return bills_; }
    // Opens the bill of the chosen row; false when none is chosen or it is gone.
    bool openChosen();

    // Shown modally through the dialog service; true when a bill was opened.
    static bool choose(TFDM& fdm, const QString& department, const QString& table);

private:
    TFDM& fdm_;
    std::vector<TableBill> bills_;
    QListWidget* LstAdisyon = nullptr;
    QLabel* LMasaNo = nullptr;
};

} // namespace pos
