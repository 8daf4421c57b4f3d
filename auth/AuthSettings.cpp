/*
 * Reads and writes the login, waiter, card-reader and rights settings, each through ReadSetting,
 * ReadStationSetting, SettingOn or WriteSetting with a key from the setting namespace. Station
 * settings take the computer name they are asked for. Text switches are on only when their value
 * is exactly "1", numeric ones when they are not 0. StoredWaiterKey is the one function that
 * reaches past the parameter cache, so that terminals racing to create the waiter key end up with
 * the same value.
 */
#include "auth/AuthSettings.h"

#include "core/CoreSettings.h"
#include "core/ParamCache.h"
#include "core/ParamStore.h"
#include "core/SettingsCatalogue.h"

namespace pos {

namespace {

// Compared as text, so "01", "true" or " 1" count as off.
const QString kAuthOn = QStringLiteral("1");

} // namespace

QString StationDepartmentList(const QString& station, const QString& allOutlets) {
    return ReadSetting(setting::StationDepartments(station), allOutlets);
}

QString StationAutoDepartmentCode(const QString& station, const QString& first) {
    return ReadSetting(setting::StationAutoDepartment(station), first);
}

bool DepartmentHappyHourOn(const QString& department) {
    // Any number other than 0 switches happy hour on, negative ones included.
    return DepartmentHappyHourSetting(department) != 0;
}

bool OnlyOpeningWaiterContinues(const QString& station) {
    return ReadStationSetting(setting::StationGarson_MasayaSadeceAcanGarsonDevamEdebilsin,
                              station) == kAuthOn;
}

QString LoginPictureFile() {
    return ReadSetting(setting::Login_GirisResmi);
}

bool MagneticReaderActive(const QString& station) {
    return ReadStationSetting(setting::StationManyetik_ManyetikOkuyucuAktif, station) == kAuthOn;
}

SerialPortSettings MagneticReaderPort(const QString& station) {
    SerialPortSettings port;
    port.portName = ReadStationSetting(setting::StationManyetik_Port, station);
    // A speed that is not a number becomes 0.
    port.baudRate = ReadStationSetting(setting::StationManyetik_Hiz, station).toInt();
    return port;
}

CardTrackSettings ReadCardTrackSettings() {
    CardTrackSettings track;
    track.start = ReadSetting(setting::Manyetik_BaslangicKarakterleri);
    // A length that is not a number becomes 0, and CardTrackCollector then never completes a card.
    track.numberLength = ReadSetting(setting::Manyetik_KartNoKarakterSayisi).toInt();
    return track;
}

QStringList CardEntryStripTexts(const QString& station) {
    return {ReadStationSetting(setting::StationKartOkuyucu_1TemizlenecekKarakter, station),
            ReadStationSetting(setting::StationKartOkuyucu_2TemizlenecekKarakter, station)};
}

QString DefaultWaiterCode() {
    return ReadSetting(setting::Garson_StandartGarsonKodu);
}

QString DefaultWaiterPassword() {
    return ReadSetting(setting::Garson_StandartGarsonSifresi);
}

void StoreDefaultWaiterPassword(const QString& hash) {
    WriteSetting(setting::Garson_StandartGarsonSifresi, hash);
}

QString StoredWaiterKey(const QString& proposed) {
    const Setting& key = setting::Yetkilendirme_GarsonSifreAnahtari;
    const QString stored = ReadSetting(key, proposed);
    // A value different from our proposal means another key was already stored, so it is returned
    // as it is.
    if (stored != proposed)
        return stored;
    // Ours was proposed: read again what the database holds, whoever stored it.
    ParamCache::instance().remove(key.section, key.key);
    // With an empty default, what comes back is the database's row. If another terminal stored its
    // key first, that key replaces our proposal.
    return ReadSetting(key, QString());
}

QString FirstUserCode() {
    return ReadSetting(setting::Yetkilendirme_IlkKullaniciKodu);
}

QString BranchCode() {
    return ReadSetting(setting::Sube_SubeKodu);
}

bool AccessTrackingOn() {
    return SettingOn(setting::Sistem_ErisimleriIzle);
}

bool DatabaseLogNamesUser() {
    return SettingOn(setting::Log_DatabaseLogTutAktif);
}

bool NewRightsFollowLevel() {
    return SettingOn(setting::Yetkilendirme_HaklarinSilHaricHepsiTRUEGelsin);
}

} // namespace pos
