#pragma once

#include "pos/TableMap.h"
#include "pos/TableOperations.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QListWidget;

namespace pos {

class TFDM;

// "Masa Transfer": an open bill ("ILK MASA") to a free table ("SON MASA"), with a department on
// each side when the settings allow it.
class TFMASATRANSFER : public QDialog {
    Q_OBJECT
public:
    explicit TFMASATRANSFER(TFDM& fdm, QWidget* parent = nullptr);

    // "Aktarımı &Onayla": refused, or asked and done; false while the window stays open.
    bool BtnOnaylaClick();
    // The window over the bill on screen; the bill view is closed afterwards.
    static bool Run(TFDM& fdm);

private:
    void loadSource();
    void loadTarget();
    QString department(QComboBox* box) const;

    TFDM& fdm_;
    QList<DepartmentChoice> departments_;
    std::vector<TableBill> bills_;
    QStringList tables_;
    QComboBox* CbIlkDepart = nullptr;
    QComboBox* CbSonDepart = nullptr;
    QListWidget* LstIlkMasa = nullptr;
    QListWidget* LstSonMasa = nullptr;
};

} // namespace pos
