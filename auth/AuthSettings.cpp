#include "auth/AuthSettings.h"

#include "core/CoreSettings.h"
#include "core/ParamCache.h"
#include "core/ParamStore.h"

namespace pos {

namespace {

const QString kAuthOn = QStringLiteral("1");
const QString kAuthRights = QStringLiteral("Yetkilendirme");
const QString kAuthWaiter = QStringLiteral("Garson");
const QString kAuthMagnetic = QStringLiteral("Manyetik");

} // namespace

QString StationDepartmentList(const QString& station, const QString& allOutlets) {
    return ReadParam(station, QStringLiteral("POS un Calısabildigi Departmanlar"), allOutlets);
}

QString StationAutoDepartmentCode(const QString& station, const QString& first) {
    return ReadParam(station, QStringLiteral("POS un Otomatik Acilan Departman Kodu"), first);
}

bool DepartmentHappyHourOn(const QString& department) {
    return DepartmentHappyHourSetting(department) != 0;
}

bool OnlyOpeningWaiterContinues(const QString& station) {
    return ReadParam(StationSection(station, kAuthWaiter),
                     QStringLiteral("Masaya Sadece Açan Garson Devam Edebilsin"),
                     QStringLiteral("0")) == kAuthOn;
}

QString LoginPictureFile() {
    return ReadParam(QStringLiteral("Login"), QStringLiteral("Giris Resmi"), QString());
}

bool MagneticReaderActive(const QString& station) {
    return ReadParam(StationSection(station, kAuthMagnetic),
                     QStringLiteral(" Manyetik Okuyucu Aktif"), QStringLiteral("0")) == kAuthOn;
}

SerialPortSettings MagneticReaderPort(const QString& station) {
    const QString section = StationSection(station, kAuthMagnetic);
    SerialPortSettings port;
    port.portName = ReadParam(section, QStringLiteral(" Port"), QStringLiteral("COM1"));
    port.baudRate = ReadParam(section, QStringLiteral(" Hız"), QStringLiteral("9600")).toInt();
    return port;
}

CardTrackSettings ReadCardTrackSettings() {
    CardTrackSettings track;
    track.start =
        ReadParam(kAuthMagnetic, QStringLiteral("Baslangic Karakterleri"), QStringLiteral("XY"));
    track.numberLength =
        ReadParam(kAuthMagnetic, QStringLiteral("KartNo Karakter Sayisi"), QStringLiteral("12"))
            .toInt();
    return track;
}

QStringList CardEntryStripTexts(const QString& station) {
    const QString section = StationSection(station, QStringLiteral("Kart Okuyucu"));
    return {ReadParam(section, QStringLiteral(" 1. Temizlenecek Karakter"), QString()),
            ReadParam(section, QStringLiteral(" 2. Temizlenecek Karakter"), QString())};
}

QString DefaultWaiterCode() {
    return ReadParam(kAuthWaiter, QStringLiteral("Standart Garson Kodu"), QStringLiteral("GRS"));
}

QString DefaultWaiterPassword() {
    return ReadParam(kAuthWaiter, QStringLiteral("Standart Garson Şifresi"),
                     QStringLiteral("147258"));
}

QString StoredWaiterKey(const QString& proposed) {
    const QString key = QStringLiteral("Garson Şifre Anahtarı");
    const QString stored = ReadParam(kAuthRights, key, proposed);
    if (stored != proposed)
        return stored;
    // Ours was proposed: read again what the database holds, whoever stored it.
    ParamCache::instance().remove(kAuthRights, key);
    return ReadParam(kAuthRights, key, QString());
}

QString FirstUserCode() {
    return ReadParam(kAuthRights, QStringLiteral("İlk Kullanıcı Kodu"), QStringLiteral("S"));
}

QString BranchCode() {
    return ReadParam(QStringLiteral("Sube"), QStringLiteral("Sube Kodu"), QStringLiteral("01"));
}

bool AccessTrackingOn() {
    return ParamOn(QStringLiteral("Sistem"), QStringLiteral("Erisimleri izle"), kAuthOn);
}

bool DatabaseLogNamesUser() {
    return ParamOn(QStringLiteral("Log"), QStringLiteral("Database LogTut Aktif"), kAuthOn);
}

bool NewRightsFollowLevel() {
    return ParamOn(kAuthRights, QStringLiteral("Hakların Sil haric hepsi TRUE gelsin"), kAuthOn);
}

} // namespace pos
