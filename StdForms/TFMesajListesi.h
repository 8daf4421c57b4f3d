#pragma once

#include "StdForms/TFStdDev.h"

class QCheckBox;

namespace pos {

// "Mesaj Listesi": the messages sent to the logged-in user, unread ones unless "Okundu Olanları
// Göster" is ticked. A new record is a message to send ("&Gönder", to one user or, with
// "Herkese Gönder", to every user); saving a received one marks it read ("&Okudum").
// (The message window of ShowInfo and Confirm is TFMesaj; this list has a name of its own.)
class TFMesajListesi : public TFStdDev {
    Q_OBJECT
public:
    explicit TFMesajListesi(QWidget* parent = nullptr);

    // Opens the list of the logged-in user.
    static void openList();

    void PCChange(int page) override;
    bool AKaydetExecute() override;

private:
    void showRead(bool on);

    QCheckBox* CbOkundu = nullptr;
    QCheckBox* CbHerkese = nullptr;
};

} // namespace pos
