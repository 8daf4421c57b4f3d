#pragma once

#include "platform/SerialCardReader.h"

#include <QString>
#include <QStringList>

namespace pos {

// The settings of logins, users and rights, each key spelled once here. Every call reads the
// setting (through the parameter cache). Settings of a workstation take its computer name.

// ---- the terminal login
// "<station>"/"POS un Calısabildigi Departmanlar": the station's departments as a comma list;
// `allOutlets` is the default.
QString StationDepartmentList(const QString& station, const QString& allOutlets);
// "<station>"/"POS un Otomatik Acilan Departman Kodu"; `first` is the default.
QString StationAutoDepartmentCode(const QString& station, const QString& first);
// "Urun"/"<department> Nolu Departmanda Happy Hour Uygula" is a number other than 0.
bool DepartmentHappyHourOn(const QString& department);
// The station's "Garson"/"Masaya Sadece Açan Garson Devam Edebilsin" is "1": once a waiter is
// known, another waiter's code is refused.
bool OnlyOpeningWaiterContinues(const QString& station);
// "Login"/"Giris Resmi": the picture file of the touch login, or empty.
QString LoginPictureFile();
// The station's "Manyetik"/" Manyetik Okuyucu Aktif" is "1".
bool MagneticReaderActive(const QString& station);
// The station's magnetic reader port: "Manyetik"/" Port" (default "COM1") and " Hız" (9600).
SerialPortSettings MagneticReaderPort(const QString& station);
// What a magnetic card's track looks like: "Manyetik"/"Baslangic Karakterleri" (default "XY")
// and "KartNo Karakter Sayisi" (default 12).
struct CardTrackSettings {
    QString start;
    int numberLength = 12;
};
CardTrackSettings ReadCardTrackSettings();
// The station's "Kart Okuyucu"/" 1. Temizlenecek Karakter" and " 2. Temizlenecek Karakter":
// the texts removed from a card entry (empty ones included).
QStringList CardEntryStripTexts(const QString& station);

// ---- waiters
// "Garson"/"Standart Garson Kodu" and "Standart Garson Şifresi": the waiter a database without
// waiters gets. The password's built-in default is replaced by its waiter hash at its first use.
QString DefaultWaiterCode();
QString DefaultWaiterPassword();
void StoreDefaultWaiterPassword(const QString& hash);
// "Yetkilendirme"/"Garson Şifre Anahtarı": the installation's key of the waiter codes. A missing
// key is stored as `proposed`; when two terminals propose at once, the first row in CONFIG wins
// and both read it back.
QString StoredWaiterKey(const QString& proposed);

// ---- users and rights
// "Yetkilendirme"/"İlk Kullanıcı Kodu" (default "S"): the code the first user gets.
QString FirstUserCode();
// "Sube"/"Sube Kodu" (default "01").
QString BranchCode();
// "Sistem"/"Erisimleri izle" (default "1"): logins and logouts are kept in ERISIM.
bool AccessTrackingOn();
// "Log"/"Database LogTut Aktif" (default "1"): the connection carries the user's name.
bool DatabaseLogNamesUser();
// "Yetkilendirme"/"Hakların Sil haric hepsi TRUE gelsin" (default "1"): the modules added to a
// group get rights by the group's level; off, they get none.
bool NewRightsFollowLevel();

} // namespace pos
