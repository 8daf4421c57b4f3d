#include "core/CoreSettings.h"

#include "core/ParamStore.h"
#include "core/SqlServices.h"

namespace pos {

namespace {

const QString kCoreOn = QStringLiteral("1");
const QString kCoreSystem = QStringLiteral("Sistem");
const QString kCoreErrors = QStringLiteral("Error Handling");
const QString kCoreView = QStringLiteral("Gorunum");
const QString kCoreCurrency = QStringLiteral("TL");
const QString kCoreMarkers = QStringLiteral("Guncelleme");
const QString kCoreReportDesign = QStringLiteral("Rapor Tasarim");
const QString kCoreScreenOutputLock = QStringLiteral("Ekran Ciktisina Mudahale Edilemesin");

} // namespace

bool ErrorsShownOnScreen() {
    return ReadParam(kCoreErrors, QStringLiteral("Error Mesajlarini Goster"), kCoreOn) == kCoreOn;
}

bool ErrorsKeptInErrorLog() {
    return ReadParam(kCoreErrors, QStringLiteral("Error Mesajlarini Kaydet"), kCoreOn) == kCoreOn;
}

bool SlowStatementLogOn() {
    return ParamOn(kCoreSystem, QStringLiteral("UZUNSQL Log tutma aktif"), QStringLiteral("0"));
}

double SlowStatementSeconds() {
    bool numeric = false;
    const double seconds =
        ReadParam(kCoreSystem, QStringLiteral("UZUNSQL logu icin alt limit (3 sn.)"),
                  QStringLiteral("3"))
            .toDouble(&numeric);
    return numeric ? seconds : 3;
}

bool StatementTraceOn() {
    return ParamOn(kCoreSystem, QStringLiteral("SQL İzleme Dosyası Aktif"), QStringLiteral("0"));
}

bool TechnicalErrorsShown(const QString& station) {
    return ReadParam(StationSection(station, QStringLiteral("Database Islemleri")),
                     QStringLiteral("Teknik Hata Mesajlarini Uyar"),
                     QStringLiteral("0")) == kCoreOn;
}

int StatementTimeoutSeconds() {
    bool numeric = false;
    const int seconds = ReadParam(QStringLiteral("Raporlar"), QStringLiteral("Zaman Asimi Suresi"),
                                  QStringLiteral("300"))
                            .toInt(&numeric);
    return numeric && seconds > 0 ? seconds : 300;
}

bool SecuritySystemOn() {
    return ReadParam(QStringLiteral("Yetkilendirme"), QStringLiteral("Güvenlik Sistemi Devrede"),
                     QStringLiteral("0")) == kCoreOn;
}

QString CustomNoRightMessage() {
    return ReadParam(kCoreSystem, QStringLiteral("Ozel Yetkiniz Yok Mesajı"), QString());
}

bool SaveFormNamesOn() {
    return ParamOn(kCoreSystem, QStringLiteral("Form Adı Kaydet Modu"), QStringLiteral("0"));
}

bool UnreadMessagesAskedAtLogin() {
    return ParamOn(QStringLiteral("Mesaj"), QStringLiteral("Login Yaptığında Mesajları Kontrol Et"),
                   QStringLiteral("0"));
}

bool SettingsKeptInMemory() {
    return ReadParam(kCoreSystem, QStringLiteral("Parametreleri Hafızada Tut"), kCoreOn) == kCoreOn;
}

bool UserMenuByNetworkUser() {
    return ParamOn(QStringLiteral("Menu"),
                   QStringLiteral("Kullanıcı Tanımlı Raporlar Network User Name Gore"),
                   QStringLiteral("0"));
}

QString StoredHomeCurrencyCode() {
    return ReadParam(kCoreCurrency, QStringLiteral("TL Kodu"), QStringLiteral("TL"));
}

void StoreHomeCurrencyCode(const QString& code) {
    WriteParam(kCoreCurrency, QStringLiteral("TL Kodu"), code);
}

QString StoredMainCurrencyName() {
    return ReadParam(kCoreCurrency, QStringLiteral("Ana Para Birimi"), QStringLiteral("€"));
}

bool ExcelBackgroundColoursOn() {
    return ReadParam(QStringLiteral("Excel"), QStringLiteral("Excelde Background Renkleri Kullan"),
                     kCoreOn) == kCoreOn;
}

int StationListOutputKind(const QString& station) {
    return ReadParam(StationSection(station, QStringLiteral("Printer")),
                     QStringLiteral("Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya "
                                    "5:XML 9:Yazici)"),
                     QStringLiteral("0"))
        .toInt();
}

bool StandardFormsBold() {
    return ReadParam(kCoreView, QStringLiteral("Std Formda Koyu Yazi"), kCoreOn) == kCoreOn;
}

bool StandardFormsFontSizeChanges() {
    return ReadParam(kCoreView, QStringLiteral("Std Formda Yazi Buyuklugu Degissin"), kCoreOn) ==
           kCoreOn;
}

QString StandardFormsFontSize() {
    return ReadParam(kCoreView, QStringLiteral("Std Formda Yazi Fontu"), QStringLiteral("9"));
}

bool ListsInBold() {
    return ParamOn(kCoreSystem, QStringLiteral("Ekranda Listeler Koyu Formatta Gorunsun"),
                   QStringLiteral("0"));
}

QString StandardListSize() {
    return ReadParam(QStringLiteral("DataSet"), QStringLiteral("Listelerde Std Kayit Sayisi"),
                     QStringLiteral("1000"));
}

bool ReportsShowSqlWithFilters() {
    return ReadParam(QStringLiteral("Rapor Tasarım"),
                     QStringLiteral("Raporlarken SQL i Filitreleri ile Birlikte Göster"),
                     QStringLiteral("0")) == kCoreOn;
}

bool ScreenOutputLocked() {
    return ReadParam(kCoreReportDesign, kCoreScreenOutputLock, kCoreOn) == kCoreOn;
}

bool ReportViewerLocked() {
    return ParamOn(kCoreReportDesign, kCoreScreenOutputLock, kCoreOn);
}

bool TabbedWindowsOn() {
    return ParamOn(kCoreSystem, QStringLiteral("MDI Sistem Std Olarak Aktif"), kCoreOn);
}

int DepartmentHappyHourSetting(const QString& department) {
    return ReadParam(QStringLiteral("Urun"),
                     department + QStringLiteral(" Nolu Departmanda Happy Hour Uygula"),
                     QStringLiteral("0"))
        .toInt();
}

bool SchemaStepDone(const QString& marker) {
    return ReadParam(kCoreMarkers, marker, QStringLiteral("0")) != QLatin1String("0");
}

void SetSchemaStepDone(const QString& marker) {
    WriteParam(kCoreMarkers, marker, kCoreOn);
}

void ForgetSchemaSteps() {
    RunSql(QStringLiteral("DELETE FROM CONFIG WHERE PROGNAME='LUMA' AND SECTIONSTR=?"),
           {kCoreMarkers});
}

} // namespace pos
